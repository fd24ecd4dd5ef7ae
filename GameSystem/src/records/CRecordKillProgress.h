#pragma once
// The kill accounting's view of my player record: achievement and quest
// progress offered to its lists. Without a record of mine, kills move
// nothing.
#include "GameSystem/src/system/hooks/IKillProgress.h"

class CWebSaveSystem;

class CRecordKillProgress : public IKillProgress {
 public:
  // The store must outlive this object.
  explicit CRecordKillProgress(CWebSaveSystem* store) : m_pStore(store) {}

  void AdvanceAchievement(int achievementId, int amount) override;
  void AdvanceQuest(int event, int first, int second) override;

 private:
  CWebSaveSystem* m_pStore;
};
