/*
 * Fetches one page of rooms by mode, map, level and join filter, and keeps the rows with the
 * server's room count. FillFields drops the old page and writes the filters, ParseResponse fills
 * the new page on code 0, and GetRooms hands out a copy made under the lock.
 */
#include "net/requests/server/CGameHttp_roomList.h"

#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/CReplyValues.h"
#include "net/wire/CWireWriter.h"

namespace {

namespace Lobby = ApiNames::Lobby;

void ReadRoom(const CReplyFieldReader& entry, SRoomListRow* room) {
  std::string password;
  entry.Int64(Lobby::kRoomId, &room->m_nRoomId);
  // Only the exact text "1" means a password; any other text that is read gives false, and when
  // none is read the row's default stays.
  if (entry.Text(Lobby::kRoomPwd, SRoomListRow::kMaxTextBytes, &password)) room->m_bHasPassword = password == "1";
  entry.Text(Lobby::kName, SRoomListRow::kMaxTextBytes, &room->m_Name);
  entry.Int32(Lobby::kMapId, &room->m_nMapId);
  entry.Int32(Lobby::kMaxPlayer, &room->m_nMaxPlayers);
  entry.Int32(Lobby::kCurrPlayer, &room->m_nCurrPlayers);
  entry.Int32(Lobby::kCompetionMode, &room->m_nCompetitionMode);
  entry.Int32(Lobby::kGameStatus, &room->m_nGameStatus);
  entry.Text(Lobby::kRoomSetting, SRoomListRow::kMaxTextBytes, &room->m_RoomSetting);
  entry.Text(Lobby::kPsIp, SRoomListRow::kMaxTextBytes, &room->m_PsIp);
  entry.Int32(Lobby::kPsPort, &room->m_nPsPort);
}

}  // namespace

int32_t CGameHttp_roomList::GetRoomCount() const {
  Lock();
  const int32_t count = m_nRoomCount;
  Unlock();
  return count;
}

std::vector<SRoomListRow> CGameHttp_roomList::GetRooms() const {
  Lock();
  std::vector<SRoomListRow> rooms = m_vecRooms;
  Unlock();
  return rooms;
}

bool CGameHttp_roomList::RemoveRoom(size_t index) {
  Lock();
  const bool there = index < m_vecRooms.size();
  // The check and the erase share one lock, so the list can't shrink between them. Later rooms
  // move down one place. m_nRoomCount is the reply's number, not the size of this list, and isn't
  // lowered.
  if (there) m_vecRooms.erase(m_vecRooms.begin() + static_cast<std::ptrdiff_t>(index));
  Unlock();
  return there;
}

void CGameHttp_roomList::ClearCache() {
  Lock();
  m_vecRooms.clear();
  // The count goes with the rooms, so an error code after a send leaves no old total behind.
  m_nRoomCount = 0;
  Unlock();
}

void CGameHttp_roomList::FillFields(CWireWriter& fields) {
  // The last reply's rooms belong to the send that asked for them.
  ClearCache();
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  fields.SetInt(Lobby::kCompetionMode, m_nCompetitionMode).SetInt(Lobby::kPageSize, m_nPageSize);
  fields.SetInt(Lobby::kPageIndex, m_nPageIndex).SetInt(Lobby::kJoinFilter, m_nJoinFilter);
  fields.SetInt(Lobby::kRoomLvl, m_nRoomLevel).SetInt(Lobby::kMapId, m_nMapId);
  // Without a platform bridge the client type is sent as 0.
  fields.SetInt(Lobby::kCltType, platform != nullptr ? platform->GetClientType() : 0);
}

void CGameHttp_roomList::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  Lock();
  CReplyFieldReader(reply, GetPath()).Int32(Lobby::kRoomCnt, &m_nRoomCount);
  // Rooms are appended, so this relies on FillFields having emptied the list before the send.
  CReplyFieldReader::ForEachEntry(CReplyValues::Array(reply, Lobby::kRoomList), Lobby::kRoomList,
                                  Lobby::kMaxPageSize, [this](const CReplyFieldReader& entry) {
                                    m_vecRooms.emplace_back();
                                    ReadRoom(entry, &m_vecRooms.back());
                                  });
  Unlock();
}
