#pragma once
// The server entry's carry of the prologue levels passed on this device
// into my record's achievements (GLI_SyncPrologAchievements), installed by
// the program beside its game-server client. Main thread only.
#include "GameSystem/src/system/hooks/IAchievementSync.h"

class CRecordAchievementSync : public IAchievementSync {
 public:
  void SyncPrologAchievements() override;
};
