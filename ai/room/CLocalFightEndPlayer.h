#pragma once
// The fight-end settlement's view of a fighter: its statistics, its battle
// coins and pop and its equipment, all the fighter's own.
#include "ai/rules/IFightEndPlayer.h"

class CActorPlayer;

class CLocalFightEndPlayer : public IFightEndPlayer {
 public:
  explicit CLocalFightEndPlayer(CActorPlayer* player) : m_pPlayer(player) {}

  // Null without a fighter.
  SBattleStatistics* GetStatistics() override;
  void AddBattleCoins(int32_t coins, int kind) override;
  void AddBattlePop(int32_t pop, int kind) override;
  bool CarriesEquipmentOfKind(int kind) override;

 private:
  CActorPlayer* m_pPlayer;
};
