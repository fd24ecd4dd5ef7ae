/*
 * Forwards the settlement's reads and writes to the wrapped fighter and checks the pointer on each
 * call, so without a fighter the additions do nothing and the equipment question answers false.
 */
#include "ai/room/CLocalFightEndPlayer.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"

SBattleStatistics* CLocalFightEndPlayer::GetStatistics() {
  return m_pPlayer != nullptr ? &m_pPlayer->GetStatistics() : nullptr;
}

void CLocalFightEndPlayer::AddBattleCoins(int32_t coins, int kind) {
  if (m_pPlayer != nullptr) m_pPlayer->AddBattleCoins(coins, kind);
}

void CLocalFightEndPlayer::AddBattlePop(int32_t pop, int kind) {
  if (m_pPlayer != nullptr) m_pPlayer->AddBattlePop(pop, kind);
}

bool CLocalFightEndPlayer::CarriesEquipmentOfKind(int kind) {
  return m_pPlayer != nullptr && m_pPlayer->CarriesEquipOfKind(kind);
}
