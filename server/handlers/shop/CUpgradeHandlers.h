#pragma once
// The armory's paid changes to a gun or armour piece, each one transaction
// on the asking player's record in its zone: "prop/repair" (durability back
// to full for coins), "prop/upgrade" (one attribute one step up, the outcome
// and the new values drawn here), "prop/upgrade_unfreeze" (a coins upgrade's
// delivery ended now for credits) and "prop/upgrade_ex" (a level up that
// consumes other pieces). Every price, refund, experience and skill the
// client sends is computed again with the game's own formulas and refused
// (5004) when it differs; the reply carries the new balances.
#include <cstdint>
#include <memory>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"

class CEquipRecord;
class CGameRules;
class CHandlerTable;
class CRecordClock;
class CRecordSession;
class CServerClock;
class CServerConfig;
class CServerLog;
class CServerRandom;
struct SRequestContext;
struct json_object;

class CUpgradeHandlers {
 public:
  CUpgradeHandlers(const CServerConfig& config, const CGameRules& rules, CServerRandom& random,
                   const CServerClock& clock, const CRecordClock& recordClock, CServerLog& log);
  void AddTo(CHandlerTable& table);

  // The draw of one upgrade attempt: success with the coins or the credits
  // probability of the attribute's next upgrade (upgrades already made + 1).
  // Call inside a formula scope.
  static bool RollOutcome(int type, int32_t upgrades, bool credits, CServerRandom& random);
  // The coin list price an upgrade is priced from: the merchandise's price
  // when it is sold for coins, else 0.
  static int32_t CoinListPrice(const CEquipRecord& item);
  // The values one successful roll of the type can give the item (the
  // second only for damage, its PVP value; else 0). Call inside a formula
  // scope.
  static bool IsOneStep(const CEquipRecord& item, int type, int64_t value1, int64_t value2);

 private:
  // One request's work on the opened record; 0 to keep it.
  using Work = int (CUpgradeHandlers::*)(SRequestContext&, CRecordSession&, const char* path);
  // Opens the asking player's record, does the work, saves it and replies
  // the balances; any refusal keeps nothing and replies nothing.
  int Run(SRequestContext& request, const char* path, Work work);
  int Repair(SRequestContext& request, CRecordSession& session, const char* path);
  int Upgrade(SRequestContext& request, CRecordSession& session, const char* path);
  int Unfreeze(SRequestContext& request, CRecordSession& session, const char* path);
  int LevelUp(SRequestContext& request, CRecordSession& session, const char* path);

  // The player's VIP row grants sure credit upgrades.
  int SureUpgrade(json_object* role) const;
  // Refuses with a log line; the code.
  int Refuse(const SRequestContext& request, const char* path, int code, const char* why) const;
  static void ReplyBalances(SRequestContext& request, json_object* role);

  const CGameRules& m_Rules;
  CServerRandom& m_Random;
  const CServerClock& m_Clock;
  const CRecordClock& m_RecordClock;
  CServerLog& m_Log;
  // The game's constants with the server's own repair values ("re_a",
  // "re_b" of "formula") over them, as the client has them after entry.
  SFormulaConstants m_Constants;
  // "prop_upgrade_freeze_time" of "config_info".
  int64_t m_nFreezeSeconds;
};
