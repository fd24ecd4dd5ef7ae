#pragma once
// The local player as the fight-end settlement sees it: its battle
// statistics, the settlement's battle coins and pop, and whether it
// carries a piece of equipment of a kind (0 to 2). CLocalFightEndPlayer
// answers for the battle's local fighter.
#include <cstdint>

struct SBattleStatistics;

class IFightEndPlayer {
 public:
  virtual ~IFightEndPlayer() = default;
  virtual SBattleStatistics* GetStatistics() = 0;
  virtual void AddBattleCoins(int32_t coins, int kind) = 0;
  virtual void AddBattlePop(int32_t pop, int kind) = 0;
  virtual bool CarriesEquipmentOfKind(int kind) = 0;
};
