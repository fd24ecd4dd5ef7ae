#pragma once
// What the player records and the game-flow hooks ask of a running battle
// that is built elsewhere: the competition rules and their results, the
// local player's carried items, the kill-streak supports and the spawning
// of support units. Installed in g_GameNeighbours.recordBattle once those
// parts exist; without it there are no rules to report, no local player to
// hand goods to and no support unit can be called.
#include <cstdint>

struct SWebSavePlayerData;

// The current competition rules as the hooks read them.
struct SRulesView {
  int32_t m_nType = 0;     // 0 training, 4 escape, 10 arena versus, 11 arena hero, 100 death match
  int32_t m_nState = 0;    // 0 Invalid .. 3 Playing, 4 End, 5 Report
  int32_t m_nLevelId = -1; // the rules' level record
  int32_t m_nResult = 0;   // the first value of the result pair: 1 won, 4 to 7 other ends
  int32_t m_nWinnerSide = 0;
};

// Where a support unit of a player appears and who owns it.
struct SSupportUnitSpot {
  float m_afPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fFacing = 0.0f;
  int32_t m_nOwnerSession = -1;  // the device that drives the unit
  int32_t m_nTeam = 0;
  int32_t m_nOwnerId = -1;       // the player's runtime id
  bool m_bLocalPlayer = false;
};

class IRecordBattle {
 public:
  virtual ~IRecordBattle() = default;

  // False without a rules object.
  virtual bool GetRules(SRulesView* rules) = 0;
  // The rules write the battle's results and statistics into the record.
  virtual void ApplyRulesResults(SWebSavePlayerData* record) = 0;
  // Death-match lead: 1 the local player leads, 2 another player, 3 no such rules.
  virtual int GetDMLeaderRelation() = 0;
  // The team of the rules' side value.
  virtual int GetTeamOfSide(int side) = 0;

  // The local player and its carried items (effect types 0 to 32).
  virtual bool HasLocalPlayer() = 0;
  virtual bool LocalPlayerCarries(int effectType) = 0;
  virtual void AddLocalPlayerItem(int effectType, int32_t count) = 0;
  virtual void InitLocalPlayerItem(int effectType, int32_t value1, int32_t value2, int32_t count) = 0;
  // Special items changed: the player refreshes them and moves on its
  // current special item.
  virtual void RefreshLocalSpecialItems() = 0;
  // A passive prop the player did not carry before.
  virtual void NotifyLocalPassiveProp(int effectType) = 0;

  // Kill-streak supports: my support manager's stored count of the kind
  // (0 to 3) grows; false without the support system or my manager.
  virtual bool AddMySupportCharges(int kind, int32_t count) = 0;

  // Support units.
  virtual bool HasAIManager() = 0;
  // The player of the uid exists, is not jumping and has a free spot
  // beside it.
  virtual bool FindSupportUnitSpot(int64_t uid, SSupportUnitSpot* spot) = 0;
  // A unit monster of the code at the spot; its runtime id, or -1.
  virtual int32_t CreateSupportUnit(const SSupportUnitSpot& spot, int32_t monsterCode) = 0;
  // The owner's earlier units of the type destroy themselves, but one.
  virtual void RetireOwnedSupportUnits(int32_t type, int32_t ownerId, int32_t exceptId) = 0;
};
