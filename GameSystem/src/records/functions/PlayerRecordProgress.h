#pragma once
// The flat functions through which screens and replies push the logged-in
// player's achievement progress to the server, read and store the guide
// step and report the online time. Without a logged-in record they send
// nothing and answer 0. Main thread only.
#include <cstdint>
#include <functional>

struct SWebSaveAchievementList;

// The achievement's id, progress and whether it met its target go to the
// server. Counted: only while the target is not yet met. True when sent;
// never without the record's entry or the request seam.
bool SendAchievementUpdate(const SWebSaveAchievementList& list, int32_t id, bool counted);
// After a battle report: the battle achievements (39 to 43 only for a count
// of 5), then the one of the game mode; an unknown mode stops before it.
// How many updates went out.
int GLI_SendBattleAchievements(int gameMode, int offlineFlag, int count);
// After a purchase: 24, then 25 for kind 1, else 26. How many went out.
int GLI_SendBuyAchievements(int kind);
// After a server gift was applied: 37 and 38.
int GLI_SendGiftAchievements();
// After a gun part came with a purchase or reward: 37 and 38.
int GLI_SendGunPartAchievements();
// After a share: 12 to 16.
int GLI_SendShareAchievements();
// A share was made: 12 to 16 reach 1, the next achievement toast shows,
// they are sent, and the quests count the share (event 601).
void GLI_OnShare();
// After the server entry: the prologue levels this device passed reach
// their achievements (the training level 30, all three chapter finals 36).
void GLI_SyncPrologAchievements();
// The first listing of the id leaves the record's reached-and-unreported
// list and its achievement is marked reported.
void GLI_TakePendingAchievement(int32_t id);

// The screens' achievement toast: shows the next reached achievement of
// the record. Until the screens install theirs, asking for it is logged and
// nothing shows. Null uninstalls.
using AchievementPopShower = std::function<void()>;
void SetAchievementPopShower(AchievementPopShower shower);
void ShowNextAchievementPop();

bool IsGuideCheckpoint(int32_t step);
// The greatest checkpoint below the step; a step of 0 or less itself.
int32_t GetCheckpointBelow(int32_t step);
void GLI_SetGuideStep(int32_t step);
// The saved step brought back to its checkpoint; 0 without a record.
int32_t GLI_GetGuideStep();
// The guide step from which the test guide runs ("n_TestFreshGuideIndex").
int32_t GLI_GetTestGuideIndex();

// Every frame from the game system's update: the online-time heart beat,
// which counts only after the server entry and reports outside battles.
void GLI_UpdateOnlineTime(float dt);
