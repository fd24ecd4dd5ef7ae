/*
 * Decides whether the player may enter a level or start a fight in the current mode, and picks
 * bags and lists levels to match. The waiting and the later variant of a check share one helper,
 * which returns either a final answer or kSpendNeeded, and they differ only in how the energy is
 * then spent. The record and the level's row are fetched anew for a check. The unlock list is the
 * state held here: it is collected before a battle, filtered after it and then emptied level by
 * level.
 */
#include "GameSystem/src/records/functions/LevelEntryChecks.h"

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/queries/CGameLevelQueryHost.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/levels/CLockedLevelWatch.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"

namespace {

void EntryLog(const char* line) { ConsolePrintf(RecordConsole(), 1, "%s", line); }

bool ReadLevel(int32_t levelId, SLevelInfoDesc* level) {
  if (FillLevelInfoDesc(RecordTables(), levelId, level) == kTableOk) return true;
  EntryLog("关卡数据错误，不能进入\n");
  return false;
}

// One fitting bag is enough, even if it is not the current one; GLI_SelectBagForLevel can then
// make it current.
bool AnyBagMeetsLimit(const SWebSavePlayerData& mine, const SLevelInfoDesc& level) {
  return mine.FindBagForRequirement(level.m_nWeaponRestriction) >= 0;
}

// A player exactly at the minimum passes: with a minimum of 10, level 9 is refused and level 10 is
// not.
bool BelowLevelMinimum(const SWebSavePlayerData& mine, const SLevelInfoDesc& level) {
  // Column 11 holds the minimum player level.
  return mine.m_Role.GetLevel() < level.m_nRequiredExp;
}

// Used where the level or the record can't be read or the level has the wrong mode, so the single
// checks have nothing to judge.
void SetAllProblems(std::vector<int>* problems) {
  *problems = {kLevelEntryWrongLevel, kLevelEntryWeaponLimit, kLevelEntryNoEnergy, kLevelEntryPlayerLevel,
               kLevelEntryPlaysUsedUp};
}

}  // namespace

void GLI_SetGameMode(int mode) { ActiveGameSystem()->SetGameMode(mode); }

int GLI_GetGameMode() { return ActiveGameSystem()->GetGameMode(); }

namespace {

// Every check before the stamina spend: the refusal, else kSpendNeeded with
// my record in *mine, else kLevelEntryAllowed for a free level.
constexpr int kSpendNeeded = -1;

// The first failure decides: a missed weapon limit hides a missed player level, which hides
// used-up plays. Callers may use *mine only after kSpendNeeded, because the early returns can
// leave it null.
int CheckBeforeSpend(int32_t levelId, bool skipLevelLimit, SWebSavePlayerData** mine) {
  SLevelInfoDesc level;
  if (!ReadLevel(levelId, &level)) return kLevelEntryWrongLevel;
  // Offline levels leave before the record is fetched, so they can be entered without one.
  if (level.m_eGameMode == kGameModeOffline) return kLevelEntryAllowed;
  if (level.m_eGameMode != kGameModeCampaign) {
    EntryLog("关卡不是单人模式，不能进入\n");
    return kLevelEntryWrongLevel;
  }
  *mine = GLI_GetPlayerSave();
  if (*mine == nullptr) {
    EntryLog("角色数据指针为空，不能进入\n");
    return kLevelEntryWrongLevel;
  }
  if (!AnyBagMeetsLimit(**mine, level)) {
    EntryLog("武器限定，不能进入\n");
    return kLevelEntryWeaponLimit;
  }
  // skipLevelLimit waives the player level only; the weapon limit, the daily plays and the energy
  // still count.
  if (!skipLevelLimit && BelowLevelMinimum(**mine, level)) {
    EntryLog("等级限定，不能进入\n");
    return kLevelEntryPlayerLevel;
  }
  if ((*mine)->IsLevelPlayLimitReached(levelId)) return kLevelEntryPlaysUsedUp;
  return kSpendNeeded;
}

}  // namespace

int GLI_CheckSingleLevelEntry(int32_t levelId, bool skipLevelLimit) {
  SWebSavePlayerData* mine = nullptr;
  const int code = CheckBeforeSpend(levelId, skipLevelLimit, &mine);
  if (code != kSpendNeeded) return code;
  // A spend that fails for whatever reason is reported as missing energy.
  return mine->m_Role.UseFatigueForLevelAndWait(levelId) ? kLevelEntryAllowed : kLevelEntryNoEnergy;
}

int GLI_CheckSingleLevelEntryLater(int32_t levelId, bool skipLevelLimit, const LevelEntryDone& done) {
  SWebSavePlayerData* mine = nullptr;
  const int code = CheckBeforeSpend(levelId, skipLevelLimit, &mine);
  // kSpendNeeded has the same value, -1, as kLevelEntrySpending, but it is not passed on: past
  // this line the answer depends on whether the request was sent.
  if (code != kSpendNeeded) return code;
  // The closure holds its own copy of `done`, because the caller's reference may be gone when the
  // answer arrives.
  const bool sent = mine->m_Role.UseFatigueForLevel(levelId, [done](bool success) {
    if (done) done(success ? kLevelEntryAllowed : kLevelEntryNoEnergy);
  });
  return sent ? kLevelEntrySpending : kLevelEntryNoEnergy;
}

// Unlike the entry check, this goes on after a failure. A record that misses the weapon limit and
// the energy gives {3, 4}. A null list returns false without any check.
bool GLI_GetSingleLevelEntryProblems(int32_t levelId, std::vector<int>* problems) {
  if (problems == nullptr) return false;
  problems->clear();
  SLevelInfoDesc level;
  if (!ReadLevel(levelId, &level)) {
    SetAllProblems(problems);
    return false;
  }
  if (level.m_eGameMode == kGameModeOffline) return true;
  if (level.m_eGameMode != kGameModeCampaign) {
    EntryLog("关卡不是单人模式，不能进入\n");
    SetAllProblems(problems);
    return false;
  }
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) {
    EntryLog("角色数据指针为空，不能进入\n");
    SetAllProblems(problems);
    return false;
  }
  if (!AnyBagMeetsLimit(*mine, level)) {
    EntryLog("武器限定，不能进入\n");
    problems->push_back(kLevelEntryWeaponLimit);
  }
  if (BelowLevelMinimum(*mine, level)) {
    EntryLog("等级限定，不能进入\n");
    problems->push_back(kLevelEntryPlayerLevel);
  }
  if (mine->IsLevelPlayLimitReached(levelId)) problems->push_back(kLevelEntryPlaysUsedUp);
  // Only campaign levels get this far, so the mode passed is kGameModeCampaign. This tests the
  // energy without spending it.
  if (!mine->m_Role.HasEnoughFatigue(level.m_eGameMode)) {
    EntryLog("检测游戏疲劳值，游戏疲劳值不足了\n");
    problems->push_back(kLevelEntryNoEnergy);
  }
  return problems->empty();
}

namespace {

// The answer for modes that spend nothing, else kSpendNeeded with my record
// in *mine (the arena modes).
int FatigueBeforeSpend(int mode, SWebSavePlayerData** mine) {
  *mine = GLI_GetPlayerSave();
  // The null test has to come before the record is used below, so a missing record gives the same
  // answer as a mode without a check.
  if (mode == kGameModeOffline || mode == kGameModeCampaign || *mine == nullptr) return kFatigueCheckNotApplied;
  // This is a range test, so the arena modes must keep neighbouring values with no other mode
  // between them. Their energy is not tested here, because the spend itself gives the verdict.
  if (mode >= kGameModeArenaChallenge && mode <= kGameModeArenaCooperation) return kSpendNeeded;
  // The remaining modes are only tested; no energy is taken from the record here.
  if ((*mine)->m_Role.HasEnoughFatigue(mode)) return kFatigueCheckPassed;
  EntryLog("检测游戏疲劳值，游戏疲劳值不足了\n");
  return kFatigueCheckFailed;
}

}  // namespace

int GLI_CheckFatigueValue() {
  const int mode = GLI_GetGameMode();
  SWebSavePlayerData* mine = nullptr;
  const int code = FatigueBeforeSpend(mode, &mine);
  if (code != kSpendNeeded) return code;
  return mine->m_Role.SpendFatigueAndWait(mode) ? kFatigueCheckPassed : kFatigueCheckFailed;
}

int GLI_CheckFatigueValueLater(const FatigueCheckDone& done) {
  const int mode = GLI_GetGameMode();
  SWebSavePlayerData* mine = nullptr;
  const int code = FatigueBeforeSpend(mode, &mine);
  if (code != kSpendNeeded) return code;
  const bool sent = mine->m_Role.SpendFatigueForFightType(mode, [done](bool success) {
    if (done) done(success ? kFatigueCheckPassed : kFatigueCheckFailed);
  });
  // A request that could not be sent counts as a failed check at once.
  return sent ? kFatigueCheckSpending : kFatigueCheckFailed;
}

bool GLI_HasEnergyForRealTime() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // The mode is fixed, so the answer does not depend on the game system's current mode.
  return mine != nullptr && mine->m_Role.HasEnoughFatigue(kGameModeMPVS);
}

bool GLI_HasEnoughFatigue() { return GLI_HasEnergyForRealTime(); }

bool GLI_IsCurrentBagValidForLevel(int32_t levelId) {
  SLevelInfoDesc level;
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // The row is read without ReadLevel, so a missing level gives false and no console line.
  if (mine == nullptr || FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk) return false;
  return mine->CurrentBagMeetsRequirement(level.m_nWeaponRestriction);
}

bool GLI_SelectBagForLevel(int32_t levelId) {
  SLevelInfoDesc level;
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr || FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk) return false;
  const int32_t bag = mine->FindBagForRequirement(level.m_nWeaponRestriction);
  // Bag 0 is a valid answer, so only a negative one means that no bag fits.
  if (bag < 0) return false;
  // This also sends the player state to the server, even when the bag is already the current one.
  GLI_SetCurrentBag(bag);
  return true;
}

void GLI_GetCompetitionModeLevels(int competitionMode, std::string* text) {
  if (text == nullptr) return;
  text->clear();
  ListOpenRealTimeLevels(RecordTables(), CGameLevelQueryHost(), competitionMode, text);
}

std::vector<int> GLI_ListCompetitionModeLevels(int competitionMode) {
  return OpenRealTimeLevelIds(RecordTables(), CGameLevelQueryHost(), competitionMode);
}

namespace {

// One watch serves the three functions below. KeepUnlockedLevels has to run between collecting and
// taking, or TakeFirstLockedLevel would hand out levels that are still locked.
CLockedLevelWatch& LockedLevels() {
  static CLockedLevelWatch watch;
  return watch;
}

}  // namespace

void CollectLockedLevels(int mode) { LockedLevels().RememberLockedLevelsOfGroup(RecordTables(), CGameLevelQueryHost(), mode); }

bool KeepUnlockedLevels() { return LockedLevels().AnyRememberedLevelUnlocked(RecordTables(), CGameLevelQueryHost()); }

bool TakeFirstLockedLevel(int32_t* levelId) { return LockedLevels().TakeFirst(levelId); }
