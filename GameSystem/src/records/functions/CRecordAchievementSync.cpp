/*
 * Forwards the achievement hook's call to the player record's progress function.
 */
#include "GameSystem/src/records/functions/CRecordAchievementSync.h"

#include "GameSystem/src/records/functions/PlayerRecordProgress.h"

void CRecordAchievementSync::SyncPrologAchievements() { GLI_SyncPrologAchievements(); }
