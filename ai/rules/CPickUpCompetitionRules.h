#pragma once
// Pick-up mission: won at the target count of pick-ups of the level's item.
#include "ai/rules/CCompetitionRulesBase.h"

class CPickUpCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModePickUp; }
  void CheckResult(float dt) override;
};
