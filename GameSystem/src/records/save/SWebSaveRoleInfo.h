#pragma once
// The role of a player record: identity, the three currencies with the
// battle's pending earnings, level and experience, the two stamina pools
// (power regenerates on a clock, energy comes at scheduled daily times),
// the VIP level and the daily counters the server keeps. Money and the
// level live in key-data holders. Texts from the server are kept whole.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "VoEngine/src/core/VoKeyData.h"

struct SWebSaveRoleInfo {
  // The daily counters, in the server's order.
  enum EDailyCounter {
    kPropDeliverBuys,     // "prop_deliver_day_buy_cnt"
    kUpgradeUnfreezeBuys, // "upgrade_unfreeze_day_buy_cnt"
    kArenaUnfreezeBuys,   // "arena_unfreeze_day_buy_cnt"
    kPowerBuys,           // "power_day_buy_cnt"
    kShares,              // "user_share_day_cnt"
    kGoldBuys,            // "gold_buy_day_cnt"
    kGlobalChats,         // "chat_global_day_cnt"
    kLevelDownGiftState,  // "lvl_down_gift_state"
    kOnlineSeconds,       // "day_online_sec"
    kOnlineLastGiftSeconds,  // "day_online_last_gift_sec"
    kPayOnceGiftStatus,   // "pay_once_gift_status"
    kPayOnceGiftType,     // "pay_once_gift_type"
    kPayOnceGiftResId,    // "pay_once_gift_res_id"
    kPayOnceGiftCount,    // "pay_once_gift_cnt"
    kDailyCounterCount
  };
  // Shares a day that give power.
  static constexpr int32_t kShareCap = 3;
  // Called once with the outcome of a fatigue spending that was accepted.
  using FatigueDone = std::function<void(bool success)>;

  SWebSaveRoleInfo();
  void Reset();

  // A null text changes nothing.
  void SetNickname(const char* text);
  void SetUserTitle(const char* text);
  void SetAvatarUrl(const char* text);

  int32_t GetCoins() const { return m_Coins.Get(); }
  int32_t GetCredits() const { return m_Credits.Get(); }
  int32_t GetPop() const { return m_Pop.Get(); }
  int32_t GetLevel() const { return m_Level.Get(); }
  // A changed value first reports its crossing of a 10000 step.
  void SetCoins(int32_t value);
  void SetCredits(int32_t value);
  void SetPop(int32_t value);
  void SetLevel(int32_t value) { m_Level.Set(value); }
  void CommitPendingCoins();
  void CommitPendingPop();
  // Only with both amounts at least 1: coins gained, credits spent (0 at
  // least), the daily gold-purchase counter += count.
  void ApplyGoldPurchase(int32_t count, int32_t creditsSpent, int32_t coinsGained);
  void ClaimFirstShareReward();

  // A changed experience reports its 10000 steps and sets the level from
  // "RankExp.txt"; a new level counts for my own quests of goal 101.
  void SetExp(int64_t experience);
  int64_t GetExp() const { return m_nExp; }
  // pending += amount when add, else pending = max(0, pending - amount).
  void AddPendingExp(int32_t amount, bool add);
  void RefreshLevelWithPendingExp();

  // False for n below 1 or a full pool; else fills up to the maximum and
  // refreshes the player bar.
  bool AddPower(int32_t n);
  bool AddEnergy(int32_t n);
  bool IsPowerFull() const;
  // The countdown becomes what is left of the interval since t.
  void SetPowerMarkTime(int32_t t);
  // The countdown runs down by elapsed seconds; catchUp also recovers
  // every interval that passed meanwhile.
  void AdvancePowerTimer(float elapsed, bool catchUp);
  // Once a minute of elapsed time: energy for every scheduled daily time
  // reached today and not yet supplied (the store's schedule).
  void SupplyScheduledEnergy(float elapsed);

  // The fatigue cost of the fight type, with the discount of my fatigue
  // prop (effect 32).
  int32_t GetFatigueCost(int32_t fightType) const;
  bool HasEnoughFatigue(int32_t fightType) const;
  // Fight type 0 is free (done at once); 101, 201 to 203, 301 and 302 spend
  // their cost; any other type is refused. False when refused: done is
  // then never called.
  bool SpendFatigueForFightType(int32_t fightType, const FatigueDone& done);
  bool UseFatigueForLevel(int32_t levelId, const FatigueDone& done);
  // The same spending holding the calling (main) thread until the game
  // server has answered, delivering that answer itself between short
  // sleeps: the server's verdict. 301 and 302 answer true once sent.
  bool SpendFatigueAndWait(int32_t fightType);
  bool UseFatigueForLevelAndWait(int32_t levelId);
  // Sends the fatigue request. Campaign and arena fights (101, 201 to 203)
  // call done with the server's answer when it comes; the others at once.
  // False (nothing sent) for a cost below 1, a shortage, a request still
  // in flight or no game-server client.
  bool UseFatigue(int32_t fightType, int32_t cost, const FatigueDone& done);
  // A fatigue request is on its way.
  static bool IsFatigueRequestInFlight();

  // On a new day of the server clock since the last reset (or the server
  // entry), the daily purchase, share and arena counters are zeroed.
  void ResetDailyCountersIfNewDay();
  void CountArenaFight() { ++m_nArenaFightsToday; }
  // The VIP row's daily stamina purchases ("vip.txt" column 14) minus those
  // made today, at least 0; 0 without the row.
  int32_t GetStaminaPurchasesLeft() const;
  bool CanBuyStamina() const { return GetStaminaPurchasesLeft() > 0; }
  void ClaimShareReward();
  bool CanClaimShareReward() const { return m_anDaily[kShares] < kShareCap; }

  // Analytics of a value crossing a multiple of step upwards.
  static void ReportRoleThreshold(const char* name, int32_t oldValue, int32_t newValue, int32_t step);
  static void ReportRoleThreshold64(const char* name, int64_t oldValue, int64_t newValue, int64_t step);

  int64_t m_nUid = 0;  // "uid"
  std::string m_sNickname;  // "nickname"
  std::string m_sTitle;
  Engine::CKeyData<int> m_Coins;         // "gold"
  Engine::CKeyData<int> m_PendingCoins;
  Engine::CKeyData<int> m_Credits;       // "point"
  Engine::CKeyData<int> m_Level{1};      // "level"
  std::string m_sAvatarUrl;  // "avatar_url"
  int32_t m_nPower = 0;            // "power"
  int32_t m_nPowerMarkTime = 0;    // "power_mark_time"
  float m_fPowerCountdown = 0.0f;  // seconds to the next recovery
  int32_t m_nEnergy = 0;           // "energy"
  int32_t m_nEnergyMarkTime = 0;   // "energy_mark_time"
  Engine::CKeyData<int> m_Pop;           // "pop"
  Engine::CKeyData<int> m_PendingPop;
  int32_t m_nVIPLevel = -1;  // "vip"
  int64_t m_nExp = 0;        // "exp"
  int32_t m_nPendingExp = 0;
  int32_t m_anDaily[kDailyCounterCount] = {};
  int32_t m_nUpgradeUserItemId = 0;  // "upgrade_user_prop_id"
  int32_t m_nUpgradeEndTime = 0;     // "upgrade_effected_time"
  int32_t m_nUpgradeType = 0;        // "upgrade_type": 1 damage, 2 rate of fire, 3 defence, 4 move speed
  int32_t m_nUpgradeNotice = 0;      // "upgrade_notice"
  int32_t m_nCapsuleToyFreeTime = 0; // "capsule_toy_free_use_time"
  int32_t m_nFirstShareDone = 0;     // "weibo_first"
  int32_t m_nArenaFightsToday = 0;   // "arena_fight_day_cnt"
  int32_t m_nArenaFightsBought = 0;  // "arena_fight_day_buy_cnt"
  int32_t m_nGuideStep = 0;          // "guide_step"
  // The matchmaking agent: host and auto-match switches (0 or 1), the
  // competition mode and the map id it looks for (-1 any).
  int32_t m_nAgentHost = 0;          // "agent_host"
  int32_t m_nAgentAutoMatch = 0;     // "agent_auto_match"
  int32_t m_nAgentMode = -1;         // "agent_mode"
  int32_t m_nAgentMapId = -1;        // "agent_mid"
  int32_t m_anAutoBuild[4] = {};     // per support-unit type
  // Automatic calls of each combo strike and UAV type, switched in the
  // support dialog.
  uint8_t m_abComboAutoUse[4] = {};
  uint8_t m_abUAVAutoUse[4] = {};
  // The day of the last daily reset; -1: the day of the server entry.
  int32_t m_nDailyResetDay = -1;
  float m_fEnergyClock = 0.0f;

 private:
  // This role is the role of my own record.
  bool IsMyRole() const;
  // Level from experience; a new level counts for my quests.
  int32_t LevelUp(int64_t experience);
};
