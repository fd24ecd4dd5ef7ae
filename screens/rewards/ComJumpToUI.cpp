#include "screens/rewards/ComJumpToUI.h"

#include <map>

#include "GameSystem/src/system/functions/GameLog.h"

namespace {

std::map<int32_t, JumpBuilder>& Builders() {
  static std::map<int32_t, JumpBuilder> builders;
  return builders;
}

}  // namespace

void RegisterJumpTarget(int32_t mark, JumpBuilder builder) {
  if (builder == nullptr) {
    Builders().erase(mark);
  } else {
    Builders()[mark] = builder;
  }
}

bool Com_JumpToUI(int32_t mark, int32_t from) {
  const auto found = Builders().find(mark);
  if (found == Builders().end()) {
    GameLog("Warning: Com_JumpToUI(%d) no screen has this mark", mark);
    return false;
  }
  found->second(mark, from);
  return true;
}

void ClearJumpTargets() { Builders().clear(); }
