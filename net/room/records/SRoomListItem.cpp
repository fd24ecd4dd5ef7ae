#include "net/room/records/SRoomListItem.h"

#include <limits>

#include "net/requests/server/SRoomListRow.h"
#include "net/room/records/RoomTexts.h"
#include "net/wire/ApiNames.h"

namespace {

// A switch of the list's setting text: on unless its character is '0'.
int32_t SettingSwitch(const std::string& setting, size_t index) {
  return index < setting.size() && setting[index] == '0' ? 0 : 1;
}

}  // namespace

void SRoomListItem::FillFromRoomListEntry(const SRoomListRow& entry) {
  const bool idFits = entry.m_nRoomId >= std::numeric_limits<int32_t>::min() &&
                      entry.m_nRoomId <= std::numeric_limits<int32_t>::max();
  m_nRoomId = idFits ? static_cast<int32_t>(entry.m_nRoomId) : -1;
  m_nLevelId = entry.m_nMapId;
  m_eCompetitionMode = entry.m_nCompetitionMode;
  CopyRoomText(m_szServerAddress, kAddressSize, entry.m_PsIp.c_str());
  m_nServerPort = entry.m_nPsPort;
  CopyRoomText(m_szName, kNameSize, entry.m_Name.c_str());
  m_bSettingB = SettingSwitch(entry.m_RoomSetting, 1);
  m_bSettingA = SettingSwitch(entry.m_RoomSetting, 0);
  m_nMaxPlayers = entry.m_nMaxPlayers;
  m_nCurPlayers = entry.m_nCurrPlayers;
  // The list marks a room that waits for players with its own status.
  m_bInGame = entry.m_nGameStatus != 0 && entry.m_nGameStatus != ApiNames::Lobby::kRoomWaiting ? 1 : 0;
}
