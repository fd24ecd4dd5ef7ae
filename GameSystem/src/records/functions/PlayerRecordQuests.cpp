/*
 * Quest events are counted locally in the record's m_Quests, while the sync and refresh calls go
 * to the game-server client and leave the record alone. QuestRequests joins the two conditions for
 * sending, a record and a client, into one pointer to test.
 */
#include "GameSystem/src/records/functions/PlayerRecordQuests.h"

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"

namespace {

// Indexed by the upgrade kind; kinds 2 and 3 share an event.
constexpr int32_t kUpgradeQuestEvents[] = {400, 401, 402, 402};
constexpr int32_t kDrawQuestEvent = 602;

// The client to send with, when there is my record to send about.
IGameServerRequests* QuestRequests() { return GLI_GetPlayerSave() != nullptr ? RecordRequests() : nullptr; }

}  // namespace

void GLI_AddUpgradeQuestProgress(int kind) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // Taken from the array's size, here 4, so the range check follows when an event is added to the
  // table.
  const int kinds = static_cast<int>(sizeof(kUpgradeQuestEvents) / sizeof(kUpgradeQuestEvents[0]));
  if (mine == nullptr || kind < 0 || kind >= kinds) return;
  mine->m_Quests.AddProgress(kUpgradeQuestEvents[kind], 0, 0);
}

void GLI_AddDrawQuestProgress(int32_t value, int32_t amount) {
  if (SWebSavePlayerData* mine = GLI_GetPlayerSave()) {
    // For the value 0 the passed amount is ignored: (0, 10) counts 1, (5, 10) counts 10.
    mine->m_Quests.AddProgress(kDrawQuestEvent, value, value == 0 ? 1 : amount);
  }
}

int GLI_SyncTaskTargets() {
  IGameServerRequests* requests = QuestRequests();
  if (requests == nullptr) return 0;
  requests->UpdateTaskTarget(IGameServerRequests::kAllGoals, nullptr);
  return 1;
}

int GLI_SyncTaskTarget(int32_t taskId) {
  IGameServerRequests* requests = QuestRequests();
  if (requests == nullptr) return 0;
  requests->UpdateOneTaskTarget(taskId, nullptr);
  return 1;
}

int GLI_RefreshTaskList() {
  IGameServerRequests* requests = QuestRequests();
  if (requests == nullptr) return 0;
  requests->RefreshTaskList(nullptr);
  return 1;
}
