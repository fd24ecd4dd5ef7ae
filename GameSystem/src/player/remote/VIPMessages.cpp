/*
 * Carries the VIP question from a player to the host and the answers back. The asking side sends
 * one request with a flag per team; the host side checks its own role, the body and the sender in
 * that order, then looks up each wanted team through vipOf. Both sides reach the room through
 * g_GameNeighbours and do nothing without it.
 */
#include "GameSystem/src/player/remote/VIPMessages.h"

#include "GameSystem/src/player/remote/messages/SRequireHostVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

int SendRequireHostVIPInfo(int32_t playerId, bool needRed, bool needBlue) {
  IRoomServices* room = g_GameNeighbours.room;
  // The host knows the VIPs itself.
  if (room == nullptr || room->IsHost() || (!needRed && !needBlue)) return 0;
  SRequireHostVIPInfoMsg msg;
  msg.m_nRequesterId = playerId;
  msg.m_bNeedRed = needRed ? 1 : 0;
  msg.m_bNeedBlue = needBlue ? 1 : 0;
  return SendSyncMsg(msg, room->GetHostNetId());
}

int OnRequireHostVIPInfo(int32_t senderNetId, const uint8_t* body, uint32_t size,
                         const std::function<int32_t(int32_t team)>& vipOf) {
  IRoomServices* room = g_GameNeighbours.room;
  if (room == nullptr || !room->IsHost()) {
    GameLog("Error: VIP request from player %d refused: this device is not the host", int{senderNetId});
    return 0;
  }
  SRequireHostVIPInfoMsg request;
  if (!ReadSyncMsgBody(request, body, size)) {
    GameLog("Error: VIP request from player %d refused: a body of %u bytes", int{senderNetId}, unsigned{size});
    return 0;
  }
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // Even a well-formed request is answered only if its sender is a player in the current battle.
  if (battle == nullptr || battle->GetPlayerByNetId(senderNetId) == nullptr) {
    GameLog("Error: VIP request from unknown player %d refused", int{senderNetId});
    return 0;
  }
  // A wrong id in the body is only logged, since the answer goes to senderNetId anyway.
  if (request.m_nRequesterId != senderNetId) {
    GameLog("Warning: VIP request from player %d names player %d; answered to the sender", int{senderNetId},
            int{request.m_nRequesterId});
  }
  int answers = 0;
  // Blue first, then red.
  const int32_t asked[2][2] = {{2, request.m_bNeedBlue}, {1, request.m_bNeedRed}};
  for (const auto& team : asked) {
    SRequirePlayerVIPInfoMsg answer;
    // An unwanted team, an empty vipOf and a team without a VIP all give -1, so no message goes
    // out and the asker hears nothing for that team.
    answer.m_nVIPId = team[1] != 0 && vipOf ? vipOf(team[0]) : -1;
    if (answer.m_nVIPId < 0) continue;
    answers += SendSyncMsg(answer, senderNetId);
  }
  return answers;
}
