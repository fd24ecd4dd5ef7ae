/*
 * Keeps a player's role data and applies the rules for changing it. Money and experience setters
 * report crossed thresholds to the analytics before storing, and new experience can raise the
 * level and advance quests. Stamina sits in two pools: timers and scheduled supplies fill them,
 * while a fight first checks their sum and then asks the server to spend. That request is guarded
 * by one flag shared by all roles, so a second one is refused until the first is answered.
 */
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Used for experience as well as for the currencies.
constexpr int32_t kMoneyStep = 10000;
constexpr int32_t kLevelStep = 10;
// "vip.txt" column of the stamina purchases a day.
constexpr int kVIPStaminaBuysColumn = 14;
// The prop effect that discounts fatigue.
constexpr int32_t kFatigueDiscountEffect = 32;
constexpr float kEnergyPassSeconds = 60.0f;

// Set when UseFatigue sends its request and cleared by the answer.
bool g_bFatigueInFlight = false;
// The pause between two looks for the fatigue answer while the level start
// waits for it.
constexpr int kFatigueWaitStepMs = 10;

// The events the analytics keep.
bool IsReportedEvent(const char* name) {
  static const char* const kEvents[] = {"role_Arrive_Level",    "role_Arrive_Exp",       "role_Arrive_Pop",
                                        "role_Arrive_Credit",   "role_Arrive_Coin",      "role_Arrive_SP_Count",
                                        "role_Arrive_AMP_Count", "role_Arrive_RTMP_Count"};
  const uint32_t hash = Engine::HashName(name);
  for (const char* event : kEvents) {
    if (Engine::HashName(event) == hash) return true;
  }
  return false;
}

void LogEvent(const char* name, const char* label) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(name, label);
}

// The event of a value crossing a multiple of step upwards, labelled with
// the new multiple, when the event is one the analytics keep.
void ReportCrossing(const char* name, int64_t oldValue, int64_t newValue, int64_t step, bool kept) {
  if (name == nullptr || step <= 0 || !kept) return;
  // A value that falls, or starts below the first step, reports nothing. With step 10000, going
  // from 9000 to 12000 is silent, 19000 to 21000 reports 2, and 19000 to 45000 reports a single
  // event with 4.
  if (newValue < oldValue || oldValue < step || oldValue / step == newValue / step) return;
  char label[32];
  std::snprintf(label, sizeof label, "%lld", static_cast<long long>(newValue / step));
  LogEvent(name, label);
}

// The fatigue percent of my fatigue prop's first value; 100 without one.
int32_t MyFatiguePercent() {
  const CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyPlayerDataPtr() : nullptr;
  const SWebSaveItemInfo* prop = mine != nullptr ? mine->FindUsablePropByEffect(kFatigueDiscountEffect) : nullptr;
  // 100 means the full cost.
  return prop != nullptr ? prop->m_Item.m_nPassiveSkillValue1 : 100;
}

// A stamina pool grows by n up to its maximum; the player bar shows it.
bool FillPool(int32_t* pool, int32_t n, int32_t maximum) {
  // A pool already above the maximum is left as it is, not cut down.
  if (n < 1 || *pool >= maximum) return false;
  // Summed in 64 bits before the cap: 95 plus 10 with a maximum of 100 gives 100.
  const int64_t filled = static_cast<int64_t>(*pool) + n;
  *pool = filled < maximum ? static_cast<int32_t>(filled) : maximum;
  NotifyUI_RefreshPlayerBar();
  return true;
}

// Campaign and arena fights wait for the server's answer before they load.
bool WaitsForFatigueAnswer(int32_t fightType) { return fightType == 101 || (fightType >= 201 && fightType <= 203); }

// Shared by the three currency setters. An unchanged value returns early, and the report needs the
// old value, so it comes before the store.
void SetMoney(Engine::CKeyData<int>* holder, const char* event, int32_t value) {
  const int32_t old = holder->Get();
  if (value == old) return;
  SWebSaveRoleInfo::ReportRoleThreshold(event, old, value, kMoneyStep);
  holder->Set(value);
}

}  // namespace

SWebSaveRoleInfo::SWebSaveRoleInfo() { Reset(); }

void SWebSaveRoleInfo::Reset() {
  m_nUid = 0;
  m_sNickname.clear();
  m_sTitle.clear();
  m_sAvatarUrl.clear();
  for (Engine::CKeyData<int>* money : {&m_Coins, &m_PendingCoins, &m_Credits, &m_Pop, &m_PendingPop}) money->Set(0);
  m_Level.Set(1);
  m_nExp = 0;
  m_nPendingExp = 0;
  m_nPower = 0;
  m_nEnergy = 0;
  m_nPowerMarkTime = 0;
  m_nEnergyMarkTime = 0;
  // Starts with a full interval, as configured at the moment of the reset.
  m_fPowerCountdown = static_cast<float>(GetPowerRecoverInterval());
  m_nVIPLevel = -1;
  for (int32_t& counter : m_anDaily) counter = 0;
  m_nUpgradeUserItemId = 0;
  m_nUpgradeEndTime = 0;
  m_nUpgradeType = 0;
  m_nUpgradeNotice = 0;
  m_nCapsuleToyFreeTime = 0;
  m_nFirstShareDone = 0;
  m_nArenaFightsToday = 0;
  m_nArenaFightsBought = 0;
  m_nGuideStep = 0;
  for (int32_t& on : m_anAutoBuild) on = 0;
  for (uint8_t& on : m_abComboAutoUse) on = 0;
  for (uint8_t& on : m_abUAVAutoUse) on = 0;
  // Makes ResetDailyCountersIfNewDay compare with the day of the server entry.
  m_nDailyResetDay = -1;
  m_fEnergyClock = 0.0f;
}

void SWebSaveRoleInfo::SetNickname(const char* text) {
  if (text != nullptr) m_sNickname = text;
}

void SWebSaveRoleInfo::SetUserTitle(const char* text) {
  if (text != nullptr) m_sTitle = text;
}

void SWebSaveRoleInfo::SetAvatarUrl(const char* text) {
  if (text != nullptr) m_sAvatarUrl = text;
}

void SWebSaveRoleInfo::SetCoins(int32_t value) { SetMoney(&m_Coins, "role_Arrive_Coin", value); }

void SWebSaveRoleInfo::SetCredits(int32_t value) { SetMoney(&m_Credits, "role_Arrive_Credit", value); }

void SWebSaveRoleInfo::SetPop(int32_t value) { SetMoney(&m_Pop, "role_Arrive_Pop", value); }

void SWebSaveRoleInfo::CommitPendingCoins() {
  // Adds to the holder directly, so unlike SetCoins no threshold is reported. Clearing pending
  // afterwards keeps a second call from paying again.
  m_Coins.Add(m_PendingCoins.Get());
  m_PendingCoins.Set(0);
}

void SWebSaveRoleInfo::CommitPendingPop() {
  m_Pop.Add(m_PendingPop.Get());
  m_PendingPop.Set(0);
}

void SWebSaveRoleInfo::ApplyGoldPurchase(int32_t count, int32_t creditsSpent, int32_t coinsGained) {
  if (creditsSpent < 1 || coinsGained < 1) return;
  m_Coins.Add(coinsGained);
  m_Credits.Sub(creditsSpent);
  // Credits stop at 0: holding 30 and spending 50 leaves 0.
  if (m_Credits.Get() <= 0) m_Credits.Set(0);
  m_anDaily[kGoldBuys] = ClampToInt32(static_cast<int64_t>(m_anDaily[kGoldBuys]) + count);
}

void SWebSaveRoleInfo::ClaimFirstShareReward() {
  m_nFirstShareDone = 1;
  m_Credits.Add(g_RecordServerConfig.m_nFirstShareCredits);
}

bool SWebSaveRoleInfo::IsMyRole() const {
  const CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyPlayerDataPtr() : nullptr;
  // Compares the uid and not the address, so a copy of my record counts as mine too.
  return mine != nullptr && mine->m_Role.m_nUid == m_nUid;
}

// Returns the level from before the call, changed or not, so that SetExp can tell whether a step
// was taken.
int32_t SWebSaveRoleInfo::LevelUp(int64_t experience) {
  const int32_t oldLevel = GetLevel();
  const int32_t level = GetRankByExp(RecordTables(), experience, g_GameSettings.n_PlayerMaxRankLevel);
  // Without the rank table the level stays as it is.
  if (level < 1 || level == oldLevel) return oldLevel;
  // Has to be set before the quests hear of it, because goal 101 ignores the event's count and
  // reads the level back from the quest's owner.
  m_Level.Set(level);
  if (IsMyRole()) {
    CWebSaveSystem* store = GetWebSaveSystem();
    if (SWebSavePlayerData* mine = store->GetMyPlayerDataPtr()) mine->m_Quests.AddProgress(101, 0, 0);
  }
  return oldLevel;
}

void SWebSaveRoleInfo::SetExp(int64_t experience) {
  if (experience == m_nExp) return;
  // Reported while m_nExp still holds the old value.
  ReportRoleThreshold64("role_Arrive_Exp", m_nExp, experience, kMoneyStep);
  m_nExp = experience;
  const int32_t oldLevel = LevelUp(experience);
  // With a step of 10, going from level 19 to 20 reports 2.
  if (oldLevel != GetLevel()) ReportRoleThreshold("role_Arrive_Level", oldLevel, GetLevel(), kLevelStep);
}

void SWebSaveRoleInfo::AddPendingExp(int32_t amount, bool add) {
  // The amount is widened before it is negated, since the lowest 32-bit value has no positive
  // counterpart.
  const int64_t pending = static_cast<int64_t>(m_nPendingExp) + (add ? amount : -static_cast<int64_t>(amount));
  m_nPendingExp = add ? ClampToInt32(pending) : ClampToInt32(pending > 0 ? pending : 0);
}

// Shows the level that pending experience would give. m_nExp itself is not changed, so a call
// after pending is taken back returns to the earlier level.
void SWebSaveRoleInfo::RefreshLevelWithPendingExp() { LevelUp(m_nExp + m_nPendingExp); }

bool SWebSaveRoleInfo::AddPower(int32_t n) { return FillPool(&m_nPower, n, g_RecordServerConfig.m_nPowerMax); }

bool SWebSaveRoleInfo::AddEnergy(int32_t n) { return FillPool(&m_nEnergy, n, g_RecordServerConfig.m_nEnergyMax); }

bool SWebSaveRoleInfo::IsPowerFull() const { return m_nPower >= g_RecordServerConfig.m_nPowerMax; }

void SWebSaveRoleInfo::SetPowerMarkTime(int32_t t) {
  m_nPowerMarkTime = t;
  // With an interval of 300 and a mark 100 seconds ago, 200 remain. An older mark gives a negative
  // countdown: 700 seconds ago gives -400, which a catch-up call turns into two recoveries.
  m_fPowerCountdown = static_cast<float>(GetPowerRecoverInterval() - (RecordServerTime() - t));
}

// An ordinary tick recovers at most once. A catch-up with interval 300, countdown 100 and elapsed
// 750 recovers once for the first 100 seconds and twice for the remaining 650, which leaves 50
// over and a countdown of 250.
void SWebSaveRoleInfo::AdvancePowerTimer(float elapsed, bool catchUp) {
  const int32_t interval = GetPowerRecoverInterval();
  const int32_t recover = GetPowerRecoverValue();
  // A catch-up shorter than the countdown has no interval to recover, so it runs as an ordinary
  // tick.
  if (!catchUp || m_fPowerCountdown > elapsed) {
    m_fPowerCountdown -= elapsed;
    // The small margin absorbs float rounding. The countdown restarts from a full interval,
    // without carrying over any overshoot.
    if (m_fPowerCountdown < 0.001f) {
      m_fPowerCountdown = static_cast<float>(interval);
      AddPower(recover);
    }
    return;
  }
  // Back from the background: the interval that ran out, then every whole
  // one that passed; a full pool takes no more.
  AddPower(recover);
  const double rest = static_cast<double>(elapsed) - m_fPowerCountdown;
  // The cap keeps the conversion to a 64-bit integer within range. The interval divides here, so
  // it has to be at least 1.
  const int64_t whole = static_cast<int64_t>(rest < 1e15 ? rest : 1e15) / interval;
  for (int64_t i = 0; i < whole; ++i) {
    // Stopping at a full pool also keeps the loop short after a very long absence.
    if (!AddPower(recover)) break;
  }
  const double leftover = rest - static_cast<double>(whole) * interval;
  m_fPowerCountdown = static_cast<float>(interval - leftover);
}

void SWebSaveRoleInfo::SupplyScheduledEnergy(float elapsed) {
  CWebSaveSystem* store = GetWebSaveSystem();
  if (store == nullptr || !store->HasDailySchedule()) return;
  m_fEnergyClock += elapsed;
  // Time gathers across calls until a minute is reached, so the schedule is not asked on every
  // frame.
  if (m_fEnergyClock < kEnergyPassSeconds) return;
  m_fEnergyClock = 0.0f;
  const int due = store->TakeDueDailySupplies(RecordServerTime());
  // Each supply is worth the whole maximum, so one fills the pool and AddEnergy refuses the rest.
  for (int i = 0; i < due; ++i) AddEnergy(g_RecordServerConfig.m_nEnergyMax);
}

int32_t SWebSaveRoleInfo::GetFatigueCost(int32_t fightType) const {
  // A percent of 80 becomes a factor of 0.8. The prop is looked up in my own record, even when
  // this role belongs to another player.
  return GetEnterLevelTiredCost(fightType, static_cast<float>(MyFatiguePercent()) / 100.0f);
}

bool SWebSaveRoleInfo::HasEnoughFatigue(int32_t fightType) const {
  // Power and energy count together: 3 power and 4 energy cover a cost of 7.
  return static_cast<int64_t>(m_nPower) + m_nEnergy >= GetFatigueCost(fightType);
}

// True means that the spending was accepted, not that the server has agreed; the outcome comes
// through done.
bool SWebSaveRoleInfo::SpendFatigueForFightType(int32_t fightType, const FatigueDone& done) {
  if (fightType == 0) {
    if (done) done(true);
    return true;
  }
  const bool spends = fightType == 101 || (fightType >= 201 && fightType <= 203) || fightType == 301 ||
                      fightType == 302;
  if (!spends) return false;
  return UseFatigue(fightType, GetFatigueCost(fightType), done);
}

bool SWebSaveRoleInfo::UseFatigueForLevel(int32_t levelId, const FatigueDone& done) {
  SLevelInfoDesc level;
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk) return false;
  // The game mode of the level's row serves as the fight type.
  return SpendFatigueForFightType(level.m_eGameMode, done);
}

bool SWebSaveRoleInfo::SpendFatigueAndWait(int32_t fightType) {
  // The answer outlives this call when the wait has to give up.
  auto answer = std::make_shared<int>(-1);
  // The answer is -1 while open, then 1 or 0. The callback holds its own share of it, so a late
  // answer still writes to live memory. For types 0, 301 and 302 it is set before this call
  // returns, and the loop below is skipped.
  if (!SpendFatigueForFightType(fightType, [answer](bool success) { *answer = success ? 1 : 0; })) return false;
  IGameServerRequests* requests = RecordRequests();
  while (*answer < 0) {
    // This thread is held here, so the answer has to be delivered from inside the loop. A false
    // result ends the wait and counts as a refusal.
    if (requests == nullptr || !requests->DeliverFatigueAnswer()) {
      GameLog("Error! SWebSaveRoleInfo::SpendFatigueAndWait(), the answer cannot be waited for");
      return false;
    }
    if (*answer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(kFatigueWaitStepMs));
  }
  return *answer == 1;
}

bool SWebSaveRoleInfo::UseFatigueForLevelAndWait(int32_t levelId) {
  SLevelInfoDesc level;
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk) return false;
  return SpendFatigueAndWait(level.m_eGameMode);
}

bool SWebSaveRoleInfo::UseFatigue(int32_t fightType, int32_t cost, const FatigueDone& done) {
  // The bar is refreshed even when the request is then refused.
  NotifyUI_RefreshPlayerBar();
  // The cost serves only this local check. The request carries the fight type and percent, and the
  // pools are not lowered in this method.
  if (cost < 1 || static_cast<int64_t>(m_nPower) + m_nEnergy < cost) return false;
  if (g_bFatigueInFlight) return false;
  IGameServerRequests* requests = RecordRequests();
  if (requests == nullptr) {
    GameLog("Error! SWebSaveRoleInfo::UseFatigue(), no game-server client");
    return false;
  }
  const int32_t percent = MyFatiguePercent();
  const bool waits = WaitsForFatigueAnswer(fightType);
  // Set before sending, so that an answer arriving within the call itself clears it; the other
  // order would leave it set.
  g_bFatigueInFlight = true;
  // The answer comes on a later frame; the game goes on meanwhile.
  requests->UseFatigue(fightType, percent, [waits, done](bool success) {
    g_bFatigueInFlight = false;
    // For fights that do not wait, done has already been called below, and a second call would
    // break its promise of being called once.
    if (!waits) return;
    if (!success) ConsolePrintf(RecordConsole(), 1, "扣除游戏疲劳值，游戏疲劳值不足了\n");
    if (done) done(success);
  });
  if (!waits && done) done(true);
  return true;
}

bool SWebSaveRoleInfo::IsFatigueRequestInFlight() { return g_bFatigueInFlight; }

void SWebSaveRoleInfo::ResetDailyCountersIfNewDay() {
  const int32_t today = RecordDayKey(RecordServerTime());
  // Until the first reset the day of the server entry stands in as the last one.
  const int32_t last =
      m_nDailyResetDay >= 0 ? m_nDailyResetDay : RecordDayKey(g_RecordServerConfig.m_nEntryServerTime);
  // A negative key is no usable day. Any other day than the last one resets, not just a later one.
  if (today < 0 || today == last) return;
  m_nDailyResetDay = today;
  m_nArenaFightsToday = 0;
  m_nArenaFightsBought = 0;
  // The counters are listed one by one because the array also holds gift fields, such as
  // kPayOnceGiftType, which keep their values over a new day.
  for (int counter : {kPropDeliverBuys, kUpgradeUnfreezeBuys, kArenaUnfreezeBuys, kPowerBuys, kShares, kGoldBuys,
                      kOnlineSeconds, kOnlineLastGiftSeconds}) {
    m_anDaily[counter] = 0;
  }
}

int32_t SWebSaveRoleInfo::GetStaminaPurchasesLeft() const {
  SVIPDesc vip;
  if (FillVIPDesc(RecordTables(), m_nVIPLevel, &vip) != kTableOk) return 0;
  // A row that allows 5 with 2 bought today leaves 3.
  const int64_t left = static_cast<int64_t>(vip.GetValue(kVIPStaminaBuysColumn)) - m_anDaily[kPowerBuys];
  return left > 0 ? ClampToInt32(left) : 0;
}

void SWebSaveRoleInfo::ClaimShareReward() {
  AddPower(g_RecordServerConfig.m_nSharePower);
  // The count stops at kShareCap, and from there CanClaimShareReward answers false.
  if (m_anDaily[kShares] < kShareCap) ++m_anDaily[kShares];
}

void SWebSaveRoleInfo::ReportRoleThreshold(const char* name, int32_t oldValue, int32_t newValue, int32_t step) {
  // This variant accepts the names listed in IsReportedEvent, while the 64-bit one accepts only
  // the experience event.
  ReportCrossing(name, oldValue, newValue, step, IsReportedEvent(name));
}

void SWebSaveRoleInfo::ReportRoleThreshold64(const char* name, int64_t oldValue, int64_t newValue, int64_t step) {
  ReportCrossing(name, oldValue, newValue, step, Engine::HashName(name) == Engine::HashName("role_Arrive_Exp"));
}
