#pragma once
// Achievements the device earned before the account's record arrived (the
// prologue levels passed offline), carried into the record after server
// entry. The real-time functions install theirs; until then the default
// does nothing. Main thread only.
class IAchievementSync {
 public:
  virtual ~IAchievementSync() = default;
  virtual void SyncPrologAchievements() {}

  // The process-wide one; null brings back the default.
  static void Install(IAchievementSync* sync);
  // Never null.
  static IAchievementSync* Get();
};
