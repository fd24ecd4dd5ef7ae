/*
 * Forwards kill progress to the achievement and quest lists of my current record, which it looks
 * up again at each call because login, logout and the game mode change which record is mine.
 */
#include "GameSystem/src/records/CRecordKillProgress.h"

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"

void CRecordKillProgress::AdvanceAchievement(int achievementId, int amount) {
  SWebSavePlayerData* mine = m_pStore != nullptr ? m_pStore->GetMyPlayerDataPtr() : nullptr;
  if (mine != nullptr) mine->m_Achievements.UpdateProgress(achievementId, amount);
}

void CRecordKillProgress::AdvanceQuest(int event, int first, int second) {
  SWebSavePlayerData* mine = m_pStore != nullptr ? m_pStore->GetMyPlayerDataPtr() : nullptr;
  if (mine != nullptr) mine->m_Quests.AddProgress(event, first, second);
}
