// SWebSavePlayerData: support units, their construction and their call
// into a battle.
#include <algorithm>
#include <cmath>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/IRecordBattle.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"

namespace {

// Keeps the player's stock of support units: ready, used and under construction, per type and
// level. Bought units enter through StartBuilding, which folds lower levels into the best one, so
// most queries look only at the highest level of a type. BuildTick turns building units into ready
// ones frame by frame, and CatchUpBuild does the same from the server clock after a gap. When a
// type has nothing under construction, BuildTick may trigger an automatic purchase. Changes reach
// the server through SendUnitSave.
constexpr int32_t kStatusInvalid = static_cast<int32_t>(0x80070057u);
constexpr int32_t kStatusFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kCooldownEffect = 7;
constexpr int32_t kBuildSpeedEffect = 8;
constexpr int32_t kSupportTypes = 4;
// "vip.txt" columns: the units that may be held, and automatic buying.
constexpr int kVIPUnitCapColumn = 10;
constexpr int kVIPAutoBuildColumn = 17;
constexpr float kLicencePassSeconds = 60.0f;
// The server merchandise class of support units.
constexpr int32_t kUnitClass = 10;

// One automatic purchase per type at a time, until its answer comes.
bool g_abAutoBuyInFlight[kSupportTypes] = {};

// The type starts at -1, so a lookup that writes nothing yields a value IsSupportType refuses.
int32_t LicenceTypeOf(int32_t merchandiseId) {
  int32_t type = -1;
  int32_t level = 0;
  GetLicenceMonsterValue(RecordTables(), &type, &level, merchandiseId);
  return type;
}

bool IsSupportType(int32_t type) { return type >= 0 && type < kSupportTypes; }

// The record's money covers the cached price of one unit.
bool CanPay(const SWebSaveRoleInfo& role, const SMSvrInfo& info) {
  const bool coins = role.GetCoins() >= info.GetGoldPrice();
  const bool credits = role.GetCredits() >= info.GetPointPrice();
  const bool pops = role.GetPop() >= info.GetPopPrice();
  // The combined pay types need both currencies at once. An unknown pay type is refused, so
  // nothing is bought at a price that cannot be checked.
  switch (info.m_nPayType) {
    case SMSvrInfo::kPayCoins:
      return coins;
    case SMSvrInfo::kPayCredits:
      return credits;
    case SMSvrInfo::kPayPops:
      return pops;
    case SMSvrInfo::kPayCoinsAndPops:
      return coins && pops;
    case SMSvrInfo::kPayCreditsAndPops:
      return credits && pops;
    default:
      return false;
  }
}

}  // namespace

// A positive level asks for that exact level and gives null when it is not held. Zero or less asks
// for the highest level held, which is why callers here pass -1.
SWebSaveConsumableInfo* SWebSavePlayerData::FindUnit(int32_t type, int32_t level) {
  SWebSaveConsumableInfo* best = nullptr;
  for (SWebSaveConsumableInfo& unit : m_Units) {
    if (unit.m_nType != type) continue;
    if (level > 0) {
      if (unit.m_nLevel == level) return &unit;
    } else if (best == nullptr || unit.m_nLevel > best->m_nLevel) {
      best = &unit;
    }
  }
  return best;
}

const SWebSaveConsumableInfo* SWebSavePlayerData::FindUnit(int32_t type, int32_t level) const {
  return const_cast<SWebSavePlayerData*>(this)->FindUnit(type, level);
}

// An entry with the same merchandise id is left as it is, not overwritten, which keeps ids unique
// in m_Units.
void SWebSavePlayerData::SetUAVRecord(const SWebSaveConsumableInfo& entry) {
  if (FindUnitByMerchandise(entry.m_nMerchandiseId) == nullptr) m_Units.push_back(entry);
}

SWebSaveConsumableInfo* SWebSavePlayerData::FindUnitByMerchandise(int32_t merchandiseId) {
  for (SWebSaveConsumableInfo& unit : m_Units) {
    if (unit.m_nMerchandiseId == merchandiseId) return &unit;
  }
  return nullptr;
}

void SWebSavePlayerData::GetUnitsOfType(int32_t type, std::vector<SWebSaveConsumableInfo*>* out) {
  out->clear();
  for (SWebSaveConsumableInfo& unit : m_Units) {
    if (unit.m_nType == type) out->push_back(&unit);
  }
}

// Counts the highest level only. MergeLowerLevelUnits moves lower stock there, so without that
// merge the lower units would be missing from this number.
int32_t SWebSavePlayerData::GetUAVCount(int32_t type) const {
  const SWebSaveConsumableInfo* unit = FindUnit(type, -1);
  return unit != nullptr ? unit->GetAvailable() : 0;
}

int32_t SWebSavePlayerData::GetUAVBuildingCount(int32_t type) const {
  const SWebSaveConsumableInfo* unit = FindUnit(type, -1);
  return unit != nullptr ? unit->m_Building.Get() : 0;
}

float SWebSavePlayerData::GetUAVBuildProgress(int32_t type) const {
  const SWebSaveConsumableInfo* unit = FindUnit(type, -1);
  // A period near zero would make the division below meaningless, so progress reads as 0.
  if (unit == nullptr || unit->m_fBuildPeriod < 0.001f) return 0.0f;
  return unit->m_fBuildProgress / unit->m_fBuildPeriod;
}

// A call raises m_Used and leaves m_Ready alone, so SaveUsedUnits can later tell which units were
// called. The result is what remains available.
int32_t SWebSavePlayerData::UseUnit(int32_t type) {
  SWebSaveConsumableInfo* unit = FindUnit(type, -1);
  if (unit == nullptr) return 0;
  const int32_t available = unit->GetAvailable();
  if (available <= 0) return available;
  unit->m_Used.Add(1);
  return unit->GetAvailable();
}

// Turns a percentage bonus into a multiplier for the cooldown: a value of 25 gives 1 / 1.25 = 0.8.
// Without the effect the factor is 1.
float SWebSavePlayerData::GetCallCooldownFactor() const {
  int32_t value = 0;
  if (!GetPropEffectValue(kCooldownEffect, true, &value)) return 1.0f;
  const float divisor = 1.0f + static_cast<float>(value) * 0.01f;
  // A value of -100 makes the divisor 0; a very large factor stands in for the division.
  return std::fabs(divisor) <= 1e-4f ? 10000.0f : 1.0f / divisor;
}

float SWebSavePlayerData::GetBuildSpeedFactor() const {
  int32_t value = 0;
  // Build speed multiplies progress directly, so a value of 50 gives 1.5.
  return GetPropEffectValue(kBuildSpeedEffect, true, &value) ? 1.0f + static_cast<float>(value) * 0.01f : 1.0f;
}

// An unreadable VIP row counts as exceeded, so buying stops when the limit is unknown.
bool SWebSavePlayerData::IsUnitLimitExceeded(int32_t type, int32_t n) const {
  SVIPDesc vip;
  if (FillVIPDesc(RecordTables(), m_Role.m_nVIPLevel, &vip) != kTableOk) return true;
  const int32_t limit = vip.GetValue(kVIPUnitCapColumn);
  // A negative limit means no limit. Ready units are not counted: with a limit of 3 and 2 under
  // construction, one more fits and two do not. The 64-bit sum keeps a large n from overflowing.
  return limit >= 0 && limit < static_cast<int64_t>(n) + GetUAVBuildingCount(type);
}

bool SWebSavePlayerData::IsUAVVIPLimitReached(int32_t merchandiseId, int32_t n) const {
  return IsUnitLimitExceeded(LicenceTypeOf(merchandiseId), n);
}

// Returns 0 once the units are entered, 1 when n is below 1, and kStatusInvalid when the VIP row
// is unreadable or the cap would be passed. The cap is checked before anything changes, so a
// refusal leaves the record untouched.
int32_t SWebSavePlayerData::StartBuilding(int32_t merchandiseId, int32_t n, int32_t startTime) {
  if (n < 1) return 1;
  SVIPDesc vip;
  if (FillVIPDesc(RecordTables(), m_Role.m_nVIPLevel, &vip) != kTableOk) return kStatusInvalid;
  const int32_t cap = vip.GetValue(kVIPUnitCapColumn);
  int32_t type = -1;
  if (SWebSaveConsumableInfo* unit = FindUnitByMerchandise(merchandiseId)) {
    const int32_t building = unit->m_Building.Get();
    if (cap >= 0 && cap < static_cast<int64_t>(building) + n) return kStatusInvalid;
    unit->m_Building.Add(n);
    // The start time and progress belong to the unit now being built. They are reset only when
    // nothing was under construction; otherwise the new units simply queue behind it.
    if (building <= 0) {
      unit->m_nBuildStart = startTime;
      unit->m_fBuildProgress = 0.0f;
    }
    type = unit->m_nType;
  } else {
    if (cap >= 0 && cap < n) return kStatusInvalid;
    SWebSaveConsumableInfo fresh;
    fresh.SetResID(merchandiseId);
    fresh.m_Building.Set(n);
    fresh.m_nBuildStart = startTime;
    SetUAVRecord(fresh);
    type = fresh.m_nType;
  }
  // If the ordered unit is below the best level held, its construction moves to the best level
  // here.
  return MergeLowerLevelUnits(type);
}

// Moves everything held at lower levels into the highest one. A lower level with 2 available and 1
// building adds 2 to the best unit's ready count and 1 to its building count, then stands at zero.
// Returns 1 if the type is not held at all.
int32_t SWebSavePlayerData::MergeLowerLevelUnits(int32_t type) {
  SWebSaveConsumableInfo* best = FindUnit(type, -1);
  if (best == nullptr) return 1;
  std::vector<const SWebSaveConsumableInfo*> changed;
  int64_t available = 0;
  int64_t building = 0;
  int32_t latestStart = 0;
  float furthest = 0.0f;
  for (SWebSaveConsumableInfo& unit : m_Units) {
    if (unit.m_nType != type || &unit == best) continue;
    const int32_t left = unit.GetAvailable();
    const int32_t under = unit.m_Building.Get();
    // Must be read before the fields are cleared below; it decides which emptied entries are sent,
    // so that the server empties them too.
    const bool touched = left != 0 || under != 0 || unit.m_Ready.Get() != 0 || unit.m_Used.Get() != 0 ||
                         unit.m_nBuildStart != 0 || unit.m_fBuildProgress != 0.0f;
    available += left;
    building += under;
    latestStart = std::max(latestStart, unit.m_nBuildStart);
    furthest = std::max(furthest, unit.m_fBuildProgress);
    unit.m_Ready.Set(0);
    unit.m_Used.Set(0);
    unit.m_Building.Set(0);
    unit.m_fBuildProgress = 0.0f;
    unit.m_nBuildStart = 0;
    if (touched) changed.push_back(&unit);
  }
  if (!changed.empty()) {
    best->m_Ready.Add(ClampToInt32(available));
    best->m_Building.Add(ClampToInt32(building));
    // The best unit's own start and progress win. The latest start and furthest progress of the
    // lower levels are used only where it has none.
    if (best->m_nBuildStart == 0) best->m_nBuildStart = latestStart;
    if (best->m_fBuildProgress < 0.001f) best->m_fBuildProgress = furthest;
    changed.push_back(best);
  }
  SendUnitSave(changed);
  return 0;
}

void SWebSavePlayerData::SaveUsedUnits() {
  std::vector<const SWebSaveConsumableInfo*> used;
  for (const SWebSaveConsumableInfo& unit : m_Units) {
    if (unit.m_Used.Get() > 0) used.push_back(&unit);
  }
  SendUnitSave(used);
}

void SWebSavePlayerData::SaveChangedUAVs() {
  std::vector<const SWebSaveConsumableInfo*> changed;
  for (SWebSaveConsumableInfo& unit : m_Units) {
    if (CatchUpBuild(&unit)) changed.push_back(&unit);
  }
  SendUnitSave(changed);
}

// Nothing is sent for an empty list or without a request service, so callers pass their lists
// unchecked. The values are copied out here, and the unit pointers are not kept.
void SWebSavePlayerData::SendUnitSave(const std::vector<const SWebSaveConsumableInfo*>& entries) {
  IGameServerRequests* requests = RecordRequests();
  if (entries.empty() || requests == nullptr) return;
  std::vector<SSupportUnitSave> saves;
  for (const SWebSaveConsumableInfo* unit : entries) {
    SSupportUnitSave save;
    save.m_nMerchandiseId = unit->m_nMerchandiseId;
    // What is left after the battle's calls: the server keeps its own count
    // and takes only a lower one.
    save.m_nReady = unit->GetAvailable();
    save.m_nBuilding = unit->m_Building.Get();
    save.m_nBuildStart = unit->m_nBuildStart;
    save.m_fBuildProgress = unit->m_fBuildProgress;
    saves.push_back(save);
  }
  requests->SaveSupportUnits(saves, nullptr);
}

// A licence that is not held or not yet effective changes nothing. The period comes from the
// merchandise that shares the licence's item, and applies to every level of the type.
void SWebSavePlayerData::ApplyLicenceToUnits(int32_t licenceMerchandiseId) {
  const SWebSaveEquipBaseInfo* licence = FindByMerchandise(m_Licences, licenceMerchandiseId);
  if (licence == nullptr || licence->GetRemainToEffective() > 0) return;
  const int32_t type = LicenceTypeOf(licenceMerchandiseId);
  const float period =
      GetMerchandiseColumn15(RecordTables(), FindOtherMerchandiseOfItem(RecordTables(), licenceMerchandiseId));
  for (SWebSaveConsumableInfo& unit : m_Units) {
    // The period can only rise here, so repeated passes with the same licence leave it unchanged.
    if (unit.m_nType == type) unit.m_fBuildPeriod = std::max(unit.m_fBuildPeriod, period);
  }
}

// The check repeats because a licence can become effective while the game runs. Surplus time is
// dropped at each pass.
void SWebSavePlayerData::RefreshLicenceEffects(float elapsed) {
  m_fLicenceClock += elapsed;
  if (m_fLicenceClock <= kLicencePassSeconds) return;
  m_fLicenceClock = 0.0f;
  for (int32_t type = 0; type < kSupportTypes; ++type) ApplyLicenceToUnits(GetBestLicenceMerchandise(type));
}

int32_t SWebSavePlayerData::GetAutoBuild(int32_t type) const {
  return IsSupportType(type) ? m_Role.m_anAutoBuild[type] : 0;
}

// An invalid type, a VIP level below 1 or an unreadable row leaves the old setting. A VIP row
// without the right to automatic buying forces it to 0, even when on is set.
void SWebSavePlayerData::SetAutoBuild(int32_t type, int32_t on) {
  SVIPDesc vip;
  if (m_Role.m_nVIPLevel < 1 || !IsSupportType(type) || FillVIPDesc(RecordTables(), m_Role.m_nVIPLevel, &vip) != kTableOk) {
    return;
  }
  m_Role.m_anAutoBuild[type] = vip.GetValue(kVIPAutoBuildColumn) != 0 ? on : 0;
}

// BuildTick calls this on every frame for an idle unit, so the cheap tests come first and the
// in-flight flag holds back repeats.
void SWebSavePlayerData::AutoBuyNextUnit(int32_t type) {
  if (!IsSupportType(type) || GetAutoBuild(type) == 0 || g_abAutoBuyInFlight[type]) return;
  const SWebSaveConsumableInfo* best = FindUnit(type, -1);
  // An idle lower level also leads here; the order waits while the best level of the type is still
  // building.
  if (best != nullptr && best->m_Building.Get() > 0) return;
  IGameServerRequests* requests = RecordRequests();
  if (requests == nullptr) return;
  const int32_t unitMerchandise = FindOtherMerchandiseOfItem(RecordTables(), GetBestLicenceMerchandise(type));
  SMSvrInfo info;
  if (unitMerchandise == -1 || !requests->GetMerchInfo(&info, kUnitClass, unitMerchandise)) return;
  // The price and the holding limit are checked before anything is sent.
  if (!CanPay(m_Role, info) || IsUAVVIPLimitReached(unitMerchandise, 1)) return;
  // Set before the request goes out, so that a callback running at once is not overwritten. The
  // callback clears the flag on success and on failure, which lets a failed purchase be tried
  // again.
  g_abAutoBuyInFlight[type] = true;
  requests->BuySupportUnit(info, 1, [type](bool) { g_abAutoBuyInFlight[type] = false; });
}

// Needs a running battle, an available unit, its table row and a free spot, and returns
// kStatusFail if one is missing. It checks the stock without reducing it; UseUnit does the
// counting.
int32_t SWebSavePlayerData::CallUnitInBattle(int32_t type) {
  IRecordBattle* battle = g_GameNeighbours.recordBattle;
  if (!IsRecordBattleRunning() || battle == nullptr) return kStatusFail;
  const SWebSaveConsumableInfo* unit = FindUnit(type, -1);
  SMerchandiseDesc row;
  if (unit == nullptr || unit->GetAvailable() < 1 ||
      FillMerchandiseDesc(RecordTables(), unit->m_nMerchandiseId, &row, RecordConsole()) != kTableOk ||
      !battle->HasAIManager()) {
    return kStatusFail;
  }
  SSupportUnitSpot spot;
  if (!battle->FindSupportUnitSpot(m_Role.m_nUid, &spot)) return kStatusFail;
  if (spot.m_bLocalPlayer) m_Quests.AddProgress(702, LicenceTypeOf(unit->m_nMerchandiseId), 0);
  // The product is formed in 64 bits and clamped, so a large item id cannot overflow.
  const int32_t created = battle->CreateSupportUnit(spot, ClampToInt32(static_cast<int64_t>(row.m_nItemId) * 10));
  if (created == -1) return kStatusFail;
  // Runs only after a successful creation, so a failed call does not retire the owner's earlier
  // units. The new unit's id is passed along with the type and owner.
  battle->RetireOwnedSupportUnits(type, spot.m_nOwnerId, created);
  return 0;
}

// Progress is in seconds scaled by build speed: a 0.5 second frame at factor 1.5 adds 0.75. At
// most one unit per entry finishes in a tick, and the surplus is not carried to the next.
void SWebSavePlayerData::BuildTick(float elapsed) {
  const float factor = GetBuildSpeedFactor();
  std::vector<const SWebSaveConsumableInfo*> finished;
  for (SWebSaveConsumableInfo& unit : m_Units) {
    if (unit.m_Building.Get() <= 0) {
      AutoBuyNextUnit(unit.m_nType);
      continue;
    }
    unit.m_fBuildProgress += elapsed * factor;
    if (unit.m_fBuildProgress < unit.m_fBuildPeriod) continue;
    unit.m_Ready.Add(1);
    unit.m_Building.Sub(1);
    unit.m_fBuildProgress = 0.0f;
    // The next queued unit starts now on the server clock, the base CatchUpBuild counts from. Zero
    // marks an idle entry, which MergeLowerLevelUnits relies on.
    unit.m_nBuildStart = unit.m_Building.Get() > 0 ? static_cast<int32_t>(RecordServerTime()) : 0;
    finished.push_back(&unit);
  }
  SendUnitSave(finished);
}

// Returns false only when nothing is under construction, so the caller saves just the entries
// worked on. Example at factor 1 with period 100, no progress, start 1000 and 3 building: at 1250
// the first ended at 1100 and a second at 1200, leaving 1 building with start 1200 and progress
// 50.
bool SWebSavePlayerData::CatchUpBuild(SWebSaveConsumableInfo* entry) {
  const int32_t building = entry->m_Building.Get();
  if (building <= 0) return false;
  const double factor = GetBuildSpeedFactor();
  const double now = static_cast<double>(RecordServerTime());
  const double period = entry->m_fBuildPeriod;
  const double passed = factor * (now - entry->m_nBuildStart);
  const double remaining = period - entry->m_fBuildProgress;
  if (passed <= remaining) {
    entry->m_fBuildProgress += static_cast<float>(passed);
    return true;
  }
  // The unit in progress is done. Each further unit ordered takes a whole
  // period from where the previous one ended, until the time runs out
  // (the rest is the next unit's progress) or every unit is done; counted,
  // not stepped, so that no stored clock can keep the frame waiting.
  entry->m_Ready.Add(1);
  entry->m_Building.Sub(1);
  entry->m_fBuildProgress = 0.0f;
  // Assumes that all remaining units are done; the cases below lower this when time ran out
  // earlier. A period under one second keeps it, as step would be 0 and could not divide.
  int64_t further = building - 1;
  const double start = static_cast<double>(entry->m_nBuildStart) + std::trunc(remaining);
  const double step = std::trunc(period);
  double stoppedAt = -1.0;
  if (building > 1) {
    // The second unit is still in progress. In the example above, at 1150 only the first is done,
    // and 50 seconds count towards the next.
    if (factor * (now - start) <= period) {
      further = 0;
      stoppedAt = start;
    } else if (step >= 1.0) {
      // Counts whole periods, leaving the last one begun as progress. At 1250 this is ceil((1250 -
      // 1100 - 100) / 100) = 1, below the 2 left, so one more is finished. At 1400 it is 2, and
      // everything is done.
      const double more = std::max(1.0, std::ceil((now - start - period / factor) / step));
      if (more < static_cast<double>(building - 1)) {
        further = static_cast<int64_t>(more);
        stoppedAt = start + more * step;
      }
    }
  }
  entry->m_Ready.Add(ClampToInt32(further));
  entry->m_Building.Sub(ClampToInt32(further));
  // stoppedAt keeps its -1 when every unit was finished, and the entry then returns to the idle
  // state with zero start and progress.
  if (stoppedAt >= 0.0 && entry->m_Building.Get() > 0) {
    entry->m_nBuildStart = TruncateToInt32(stoppedAt);
    entry->m_fBuildProgress = static_cast<float>(factor * (now - stoppedAt));
  } else {
    entry->m_nBuildStart = 0;
    entry->m_fBuildProgress = 0.0f;
  }
  return true;
}
