/*
 * Extends the player-record request with side flags, looked up by uid in two lists that must be
 * filled before the reply is applied.
 */
#include "net/requests/arena/CGameHttp_AIProtectorData.h"

#include <algorithm>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"

void CGameHttp_AIProtectorData::Reset() {
  CGameHttp_AIPlayerData::Reset();
  m_vecOwnSide.clear();
  m_vecOpponentSide.clear();
}

void CGameHttp_AIProtectorData::AddAIRoomPlayer(const SWebSavePlayerData& record) {
  SAIRoomPlayer player = RoomPlayerOf(record);
  auto listed = [&player](const std::vector<int64_t>& uids) {
    return std::find(uids.begin(), uids.end(), player.uid) != uids.end();
  };
  // The lookups are independent; a uid on neither list leaves both flags false.
  player.ownSide = listed(m_vecOwnSide);
  player.opponentSide = listed(m_vecOpponentSide);
  SendToRoom(player);
}
