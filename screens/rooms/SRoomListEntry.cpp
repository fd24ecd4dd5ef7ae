/*
 * Copies server rows into entries that hold no pointer back to the row, so an entry stays usable
 * after the rows are gone. FromRows converts row by row and keeps the order; FromRow puts the
 * password flag and the setting text into the forms that HasPassword and HasAimAssist read.
 */
#include "screens/rooms/SRoomListEntry.h"

#include <strings.h>

#include <string>

#include "net/requests/server/SRoomListRow.h"
#include "screens/framework/util/kit/CUITexts.h"

namespace {

// The server writes the setting as '0'/'1' characters: team balance, then
// aim assist.
int32_t SettingBits(const std::string& setting) {
  int32_t bits = 0;
  // Character i becomes bit i: "01" gives 2, aim assist alone, and "11" gives 3. A shorter text
  // leaves the missing bits off, and characters after the second are ignored.
  for (size_t i = 0; i < setting.size() && i < 2; ++i) {
    if (setting[i] == '1') bits |= 1 << i;
  }
  return bits;
}

}  // namespace

SRoomListEntry SRoomListEntry::FromRow(const SRoomListRow& row) {
  SRoomListEntry entry;
  CUITexts::CopyWhole(entry.m_szRoomId, kTextSize, std::to_string(row.m_nRoomId).c_str());
  CUITexts::CopyWhole(entry.m_szPassword, kTextSize, row.m_bHasPassword ? "1" : "0");
  CUITexts::CopyWhole(entry.m_szName, kTextSize, row.m_Name.c_str());
  entry.m_nMapId = row.m_nMapId;
  entry.m_nMaxPlayers = row.m_nMaxPlayers;
  entry.m_nCurrPlayers = row.m_nCurrPlayers;
  entry.m_nCompetitionMode = row.m_nCompetitionMode;
  entry.m_nGameStatus = row.m_nGameStatus;
  entry.m_nRoomSetting = SettingBits(row.m_RoomSetting);
  entry.m_nRoomId = row.m_nRoomId;
  CUITexts::CopyWhole(entry.m_szServerAddress, kTextSize, row.m_PsIp.c_str());
  entry.m_nServerPort = row.m_nPsPort;
  return entry;
}

std::vector<SRoomListEntry> SRoomListEntry::FromRows(const std::vector<SRoomListRow>& rows) {
  std::vector<SRoomListEntry> entries;
  entries.reserve(rows.size());
  for (const SRoomListRow& row : rows) entries.push_back(FromRow(row));
  return entries;
}

// Compares the flag that FromRow wrote, not a password.
bool SRoomListEntry::HasPassword() const { return strcasecmp(m_szPassword, "1") == 0; }
