// A room list's reply as the matchmaking agent takes it: the list request
// reads the reply's JSON as the frame's dispatch does, and the agent fills
// its pending rooms from the entries. Whatever the reply: at most a page of
// rooms, each with an id the room server can take and every text ended
// within its field, the settings and status plain switches; and a room the
// prompt took out with an offer never comes back.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "RoomListReply.h"
#include "net/wire/ApiNames.h"
#include "screens/rooms/CRTMPAgent.h"

namespace {

bool Ended(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

bool IsSwitch(int32_t value) { return value == 0 || value == 1; }

void CheckPending(const CRTMPAgent& agent) {
  fuzz::FuzzCheck(agent.GetPendingRooms().size() <= static_cast<size_t>(ApiNames::Lobby::kMaxPageSize),
                  "more rooms than a page");
  for (const SRoomListItem& room : agent.GetPendingRooms()) {
    fuzz::FuzzCheck(room.m_nRoomId >= 0, "a pending room without a usable id");
    fuzz::FuzzCheck(Ended(room.m_szName, SRoomListItem::kNameSize), "a name past its field");
    fuzz::FuzzCheck(Ended(room.m_szServerAddress, SRoomListItem::kAddressSize), "an address past its field");
    fuzz::FuzzCheck(Ended(room.m_szPassword, SRoomListItem::kPasswordSize), "a password past its field");
    fuzz::FuzzCheck(IsSwitch(room.m_bSettingA) && IsSwitch(room.m_bSettingB), "a setting that is not a switch");
    fuzz::FuzzCheck(IsSwitch(room.m_bInGame), "a status that is not a switch");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  std::vector<SRoomListRow> rows;
  int32_t count = 0;
  if (!fuzz::ReadRoomListReply(data, size, &rows, &count)) return 0;

  CRTMPAgent agent;
  agent.TakeRoomList(count, rows);
  CheckPending(agent);
  if (agent.GetPendingRooms().empty()) return 0;
  const int32_t offered = agent.GetPendingRooms().front().m_nRoomId;
  fuzz::FuzzCheck(agent.TakePendingRoom(true), "a pending room not taken");
  agent.TakeRoomList(0, rows);
  CheckPending(agent);
  for (const SRoomListItem& room : agent.GetPendingRooms()) {
    fuzz::FuzzCheck(room.m_nRoomId != offered, "an offered room pending again");
  }
  return 0;
}
