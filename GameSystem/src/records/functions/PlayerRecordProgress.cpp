/*
 * Sends achievement progress to the game server, triggers the achievement toast and keeps the
 * guide step. SendAchievementUpdate reads the progress out of the record, so it has to be raised
 * before the send, as GLI_OnShare does. The batch functions use its counted form and answer how
 * many updates went out. The guide step is stored as given and moved back to a checkpoint only
 * when read.
 */
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

// Must stay ascending: GetCheckpointBelow keeps the last entry smaller than the step.
constexpr int32_t kGuideCheckpoints[] = {0,    24,   26,   34,   1000, 1006, 1008, 2000,
                                         2003, 3000, 3001, 4000, 4003, 5000, 5004, 9999};
constexpr int32_t kBattleAchievements[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19, 20, 21, 22, 23};
constexpr int32_t kFullBattleAchievements[] = {39, 40, 41, 42, 43};
constexpr int kFullBattleCount = 5;
constexpr int32_t kFirstShareAchievement = 12;
constexpr int32_t kLastShareAchievement = 16;
constexpr int32_t kShareQuestEvent = 601;
constexpr int32_t kTrainingAchievement = 30;
constexpr int32_t kPrologueAchievement = 36;

AchievementPopShower g_AchievementPopShower;

// The counted form over the ids, in order; how many went out.
int SendCounted(std::initializer_list<int32_t> ids) {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return 0;
  int sent = 0;
  for (int32_t id : ids) sent += SendAchievementUpdate(mine->m_Achievements, id, true) ? 1 : 0;
  return sent;
}

// The mode's own achievement after the leading ones, or -1 to stop.
int32_t ModeAchievement(int gameMode, int offlineFlag, const SWebSaveAchievementList& list, int* sent) {
  switch (gameMode) {
    case 0:
      return offlineFlag != 0 ? 36 : 30;
    // This mode has three achievements: two are sent and added to the total here, and the third is
    // returned for the caller to send.
    case 101:
      *sent += SendAchievementUpdate(list, 31, true) ? 1 : 0;
      *sent += SendAchievementUpdate(list, 32, true) ? 1 : 0;
      return 33;
    case 201:
    case 202:
    case 301:
      return 35;
    case 203:
    case 302:
      return 34;
    default:
      return -1;
  }
}

}  // namespace

// True means that the request was handed over, not that the server accepted it. An id missing from
// the list sends nothing.
bool SendAchievementUpdate(const SWebSaveAchievementList& list, int32_t id, bool counted) {
  auto found = list.m_Achievements.find(id);
  IGameServerRequests* requests = RecordRequests();
  if (found == list.m_Achievements.end() || requests == nullptr) return false;
  const SWebSaveAchievementInfo& achievement = found->second;
  // The counted form is for progress still short of its goal; a reached achievement goes out only
  // through a call with counted false, such as GLI_RefreshProgressAchievements makes.
  if (counted && achievement.IsReached()) return false;
  requests->UpdateAchievement(id, achievement.GetProgress(), achievement.IsReached() ? 1 : 0, nullptr);
  return true;
}

// Tries the 17 general ids, five more when count is exactly 5, then those of the mode. Mode 101
// with count 5 thus tries 25 ids; mode 301 with count 4 tries 18. The answer is lower when ids are
// reached or not in the list.
int GLI_SendBattleAchievements(int gameMode, int offlineFlag, int count) {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return 0;
  const SWebSaveAchievementList& list = mine->m_Achievements;
  int sent = 0;
  for (int32_t id : kBattleAchievements) sent += SendAchievementUpdate(list, id, true) ? 1 : 0;
  if (count == kFullBattleCount) {
    for (int32_t id : kFullBattleAchievements) sent += SendAchievementUpdate(list, id, true) ? 1 : 0;
  }
  const int32_t modeId = ModeAchievement(gameMode, offlineFlag, list, &sent);
  if (modeId > 0) sent += SendAchievementUpdate(list, modeId, true) ? 1 : 0;
  return sent;
}

// Kind 1 sends 24 and 25, any other kind 24 and 26.
int GLI_SendBuyAchievements(int kind) { return SendCounted({24, kind == 1 ? 25 : 26}); }

int GLI_SendGiftAchievements() { return SendCounted({37, 38}); }

int GLI_SendGunPartAchievements() { return GLI_SendGiftAchievements(); }

int GLI_SendShareAchievements() { return SendCounted({12, 13, 14, 15, 16}); }

void GLI_OnShare() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  // Raised before the send below, which reads the new progress; an achievement that reaches its
  // goal here is left out by the counted form.
  for (int32_t id = kFirstShareAchievement; id <= kLastShareAchievement; ++id) {
    mine->m_Achievements.UpdateProgress(id, 1);
  }
  ShowNextAchievementPop();
  GLI_SendShareAchievements();
  mine->m_Quests.AddProgress(kShareQuestEvent, 0, 0);
}

void GLI_SyncPrologAchievements() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  std::vector<int32_t> passed;
  mine->GetPassedLevelIds(&passed);
  auto isPassed = [&passed](int32_t level) { return std::find(passed.begin(), passed.end(), level) != passed.end(); };
  if (isPassed(g_GameSettings.n_PrologTrainLevelID)) {
    mine->m_Achievements.UpdateProgress(kTrainingAchievement, 1);
    ShowNextAchievementPop();
  }
  // All three final levels must be passed; one or two leave the prologue achievement as it is.
  const bool chaptersPassed = isPassed(g_GameSettings.n_PrologChapterFinalLevelID_1) &&
                              isPassed(g_GameSettings.n_PrologChapterFinalLevelID_2) &&
                              isPassed(g_GameSettings.n_PrologChapterFinalLevelID_3);
  if (chaptersPassed) {
    mine->m_Achievements.UpdateProgress(kPrologueAchievement, 1);
    ShowNextAchievementPop();
  }
}

void GLI_TakePendingAchievement(int32_t id) {
  if (SWebSavePlayerData* mine = GLI_GetPlayerSave()) mine->m_Achievements.MarkReported(id);
}

// Replaces the shower set before. An empty one turns the toasts off, and ShowNextAchievementPop
// then only logs.
void SetAchievementPopShower(AchievementPopShower shower) { g_AchievementPopShower = std::move(shower); }

void ShowNextAchievementPop() {
  // Calling an empty std::function would throw, so this case has to return first.
  if (!g_AchievementPopShower) {
    GameLog("ShowNextAchievementPop: no achievement toast is installed; nothing shows");
    return;
  }
  g_AchievementPopShower();
}

bool IsGuideCheckpoint(int32_t step) {
  for (int32_t checkpoint : kGuideCheckpoints) {
    if (checkpoint == step) return true;
  }
  return false;
}

// Strictly below: 30 gives 26, but 26 itself gives 24. A step of 0 or less comes back unchanged;
// any positive step has at least checkpoint 0 beneath it.
int32_t GetCheckpointBelow(int32_t step) {
  if (step <= 0) return step;
  int32_t below = step;
  for (int32_t checkpoint : kGuideCheckpoints) {
    if (checkpoint < step) below = checkpoint;
  }
  return below;
}

void GLI_SetGuideStep(int32_t step) {
  if (SWebSavePlayerData* mine = GLI_GetPlayerSave()) mine->m_Role.m_nGuideStep = step;
}

int32_t GLI_GetGuideStep() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return 0;
  const int32_t saved = mine->m_Role.m_nGuideStep;
  // The check keeps a saved checkpoint where it is: 1006 stays, while 1007 goes back to 1006.
  // Without it, 1006 would fall to 1000.
  return IsGuideCheckpoint(saved) ? saved : GetCheckpointBelow(saved);
}

int32_t GLI_GetTestGuideIndex() { return g_GameSettings.n_TestFreshGuideIndex; }

// Needs no player record, only the server requests; without them the elapsed time is dropped.
void GLI_UpdateOnlineTime(float dt) {
  if (IGameServerRequests* requests = g_GameNeighbours.serverRequests) requests->TickOnlineHeartBeat(dt);
}
