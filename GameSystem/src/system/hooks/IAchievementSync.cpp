/*
 * Holds the installed achievement sync without owning it, and falls back to a shared do-nothing
 * object when none is set.
 */
#include "GameSystem/src/system/hooks/IAchievementSync.h"

namespace {

IAchievementSync* g_pAchievementSync = nullptr;

}  // namespace

void IAchievementSync::Install(IAchievementSync* sync) { g_pAchievementSync = sync; }

IAchievementSync* IAchievementSync::Get() {
  static IAchievementSync nothing;
  return g_pAchievementSync != nullptr ? g_pAchievementSync : &nothing;
}
