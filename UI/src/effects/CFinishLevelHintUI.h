#pragma once
// The finish picture ("FinishLevelHintUI"): the element is visible but its
// picture stays hidden; the end of a level is shown by the battle scene.
#include <cstdint>

#include "UI/src/hud/CBaseUI.h"

class CFinishLevelHintUI : public CBaseUI {
 public:
  const char* GetName() const override { return "FinishLevelHintUI"; }
  void BuildKeys() override;
  CFinishLevelHintUI* AsFinishLevelHintUI() override { return this; }
  // The rules and the waves report the end of a level; nothing to show.
  void ShowResult(int32_t, int32_t) {}
};
