#pragma once
// What the player records and the fight-end report ask of an offline
// battle: the room logic's rules, their results settled into the record
// for the local fighter, and the death-match and side questions. The
// fighter's carried items, the kill-streak charges bought in the shop and
// the support units are not reachable from here yet: those entries answer
// "none" and do nothing, each marked. Installed in
// g_GameNeighbours.recordBattle by the program. Main thread only.
#include "GameSystem/src/system/hooks/IRecordBattle.h"

class CCompetitionRulesBase;
class CNetRoomManager;

class CRoomRecordBattle : public IRecordBattle {
 public:
  explicit CRoomRecordBattle(CNetRoomManager* room) : m_pRoom(room) {}

  bool GetRules(SRulesView* rules) override;
  // The fight-stat block, then the settlement (rating, achievements,
  // quests, rewards) for the local fighter; nothing without rules or
  // fighter.
  void ApplyRulesResults(SWebSavePlayerData* record) override;
  int GetDMLeaderRelation() override;
  int GetTeamOfSide(int side) override;

  bool HasLocalPlayer() override;
  // The fighter's carried items come with the battle items.
  bool LocalPlayerCarries(int) override { return false; }
  void AddLocalPlayerItem(int, int32_t) override {}
  void InitLocalPlayerItem(int, int32_t, int32_t, int32_t) override {}
  void RefreshLocalSpecialItems() override {}
  void NotifyLocalPassiveProp(int) override {}
  // Charges bought outside a battle reach my support manager with the shop.
  bool AddMySupportCharges(int, int32_t) override { return false; }

  bool HasAIManager() override;
  // Support units are called through the kill-streak supports' own path.
  bool FindSupportUnitSpot(int64_t, SSupportUnitSpot*) override { return false; }
  int32_t CreateSupportUnit(const SSupportUnitSpot&, int32_t) override { return -1; }
  void RetireOwnedSupportUnits(int32_t, int32_t, int32_t) override {}

 private:
  CCompetitionRulesBase* Rules() const;

  CNetRoomManager* m_pRoom;
};
