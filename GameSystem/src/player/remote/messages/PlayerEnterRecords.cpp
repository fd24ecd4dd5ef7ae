/*
 * Copies a player's identity, equipment and placement into the two introduction messages, and from
 * a received one into the init record for its mirror. The templates handle the fields both
 * messages share; the public functions add what differs.
 */
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"

#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"

namespace {

template <class Msg>
void FillFromPlayer(const CActorPlayer& player, Msg* out) {
  out->m_Equip = player.GetEquipInfo();
  out->m_uUid = player.GetPlayerInfo().m_uUserId;
  out->m_nPack = player.GetPack();
  out->m_nPosition = player.GetPosition();
}

template <class Msg>
void FillCommon(const Msg& msg, int32_t session, SPlayerInit* out) {
  // The session comes from the caller, as neither message carries it.
  out->m_nSessionId = session;
  out->m_Equip = msg.m_Equip;
  out->m_nUid = static_cast<int64_t>(msg.m_uUid);
  out->m_nStartWeapon = msg.m_nPosition;
}

}  // namespace

void MakeEnterGameMsg(const CActorPlayer& player, const SPlayerInit& init, SSyncPlayerEnterGameMsg* out) {
  FillFromPlayer(player, out);
  for (int i = 0; i < 3; ++i) out->m_vStartPosition[i] = init.m_afRevivePosition[i];
  out->m_fStartFacing = init.m_fReviveFacing;
}

void MakeAddPlayerMsg(const CActorPlayer& player, SRequirePlayerAddPlayerMsg* out) {
  FillFromPlayer(player, out);
  out->m_Statistics = player.GetStatistics();
  out->m_bVIP = player.IsVIP() != 0 ? 1 : 0;
}

void FillPlayerInit(const SSyncPlayerEnterGameMsg& msg, int32_t session, SPlayerInit* out) {
  FillCommon(msg, session, out);
  for (int i = 0; i < 3; ++i) {
    // The one start position fills both the revive position and the start point.
    out->m_afRevivePosition[i] = msg.m_vStartPosition[i];
    out->m_vStartPoint[i] = msg.m_vStartPosition[i];
  }
  out->m_fReviveFacing = msg.m_fStartFacing;
}

void FillPlayerInit(const SRequirePlayerAddPlayerMsg& msg, int32_t session, SPlayerInit* out) {
  // This message has no position or facing, so those fields of out stay as the caller left them.
  FillCommon(msg, session, out);
}
