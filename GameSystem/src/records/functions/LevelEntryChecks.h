#pragma once
// The flat functions through which the lobbies ask whether the logged-in
// player may enter a level, and set and read the game system's mode. They
// read my online record, which may be absent. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Answers of GLI_CheckSingleLevelEntry and the codes of the problem list.
enum ELevelEntryCode {
  kLevelEntryAllowed = 0,
  kLevelEntryWrongLevel = 1,     // no row, not a campaign level, or no record
  kLevelEntryWeaponLimit = 3,    // no bag meets the level's weapon limit
  kLevelEntryNoEnergy = 4,       // the energy does not cover the level
  kLevelEntryPlayerLevel = 5,    // the player's level is below the minimum
  kLevelEntryPlaysUsedUp = 6,    // today's plays of the level are used up
  kLevelEntrySpending = -1,      // checks passed, the energy spend is on its way
};

using LevelEntryDone = std::function<void(int code)>;

// Answers of GLI_CheckFatigueValue.
enum EFatigueCheck {
  kFatigueCheckPassed = 0,
  kFatigueCheckNotApplied = 1,  // offline or campaign mode, or no record
  kFatigueCheckFailed = 4,
  kFatigueCheckSpending = -1,  // the spend is on its way; the verdict comes later
};

using FatigueCheckDone = std::function<void(int verdict)>;

// The game system's current mode (a negative mode is stored as -1).
void GLI_SetGameMode(int mode);
int GLI_GetGameMode();

// The check before a campaign level starts (ELevelEntryCode). On success the
// level's energy has been spent: the call waits for the game server's
// answer.
int GLI_CheckSingleLevelEntry(int32_t levelId, bool skipLevelLimit);
// The same checks without holding the frame: a refusal, or kLevelEntryAllowed
// for a free level, is returned at once and done is never called;
// kLevelEntrySpending means the energy request is sent and done gets the
// server's verdict (kLevelEntryAllowed or kLevelEntryNoEnergy) from a later
// frame.
int GLI_CheckSingleLevelEntryLater(int32_t levelId, bool skipLevelLimit, const LevelEntryDone& done);
// Every failing code, in the order weapon limit, player level, daily plays,
// energy; nothing is spent. True when the list stayed empty.
bool GLI_GetSingleLevelEntryProblems(int32_t levelId, std::vector<int>* problems);
// The energy check of the current mode (EFatigueCheck); the arena modes
// spend their energy and wait for the server's answer.
int GLI_CheckFatigueValue();
// The same check without holding the frame: the arena modes return
// kFatigueCheckSpending once the spend is sent and done gets
// kFatigueCheckPassed or kFatigueCheckFailed from a later frame; every
// other answer comes at once and done is never called.
int GLI_CheckFatigueValueLater(const FatigueCheckDone& done);
// My energy covers a real-time versus battle; false without a record.
bool GLI_HasEnergyForRealTime();
// The room screens' name for the same test, before a listed room is entered.
bool GLI_HasEnoughFatigue();

// The current bag meets the level's weapon limit; false without level or
// record.
bool GLI_IsCurrentBagValidForLevel(int32_t levelId);
// The first bag (0 to 5) that meets the level's weapon limit becomes the
// current one; false when none does or the level or record is missing.
bool GLI_SelectBagForLevel(int32_t levelId);

// Replaces text by the open real-time levels of the competition mode (-1:
// any), each id followed by ";".
void GLI_GetCompetitionModeLevels(int competitionMode, std::string* text);
// The same levels as ids.
std::vector<int> GLI_ListCompetitionModeLevels(int competitionMode);

// The unlock list of the battle report: the levels of the game mode's group
// (column 12) still locked for me when a battle starts; the loading scene
// fills it.
void CollectLockedLevels(int mode);
// Drops the levels that cannot be read or are still locked; true when some
// are left, i.e. the battle unlocked them.
bool KeepUnlockedLevels();
// The first level of the list, taken off it; false when it is empty.
bool TakeFirstLockedLevel(int32_t* levelId);
