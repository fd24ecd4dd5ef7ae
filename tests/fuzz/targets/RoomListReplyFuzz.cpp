// A room list's reply as the room list screen takes it: the list request
// reads the reply's JSON as the frame's dispatch does, and the screen makes
// its own entries from the rooms. Whatever the reply: at most a page of
// entries, every text ended within its field, the password flag "1" or "0"
// as the row says, the setting only its two bits, and the room server's
// port and room id as listed.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "RoomListReply.h"
#include "net/wire/ApiNames.h"
#include "screens/rooms/SRoomListEntry.h"

namespace {

bool Ended(const char* text) { return std::memchr(text, '\0', SRoomListEntry::kTextSize) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  std::vector<SRoomListRow> rows;
  int32_t count = 0;
  if (!fuzz::ReadRoomListReply(data, size, &rows, &count)) return 0;

  const std::vector<SRoomListEntry> entries = SRoomListEntry::FromRows(rows);
  fuzz::FuzzCheck(entries.size() == rows.size(), "an entry lost or added");
  fuzz::FuzzCheck(entries.size() <= static_cast<size_t>(ApiNames::Lobby::kMaxPageSize), "more entries than a page");
  for (size_t i = 0; i < entries.size(); ++i) {
    const SRoomListEntry& entry = entries[i];
    fuzz::FuzzCheck(Ended(entry.m_szRoomId) && Ended(entry.m_szPassword) && Ended(entry.m_szName) &&
                        Ended(entry.m_szServerAddress),
                    "a text past its field");
    fuzz::FuzzCheck(std::strcmp(entry.m_szPassword, rows[i].m_bHasPassword ? "1" : "0") == 0,
                    "a password flag other than the row's");
    fuzz::FuzzCheck(entry.HasPassword() == rows[i].m_bHasPassword, "a lock other than the row's");
    fuzz::FuzzCheck((entry.m_nRoomSetting & ~3) == 0, "a setting beyond its two bits");
    fuzz::FuzzCheck(entry.m_nRoomId == rows[i].m_nRoomId && entry.m_nServerPort == rows[i].m_nPsPort,
                    "a room or port other than listed");
    fuzz::FuzzCheck(std::strlen(entry.m_szName) <= rows[i].m_Name.size(), "a name longer than the row's");
  }
  return 0;
}
