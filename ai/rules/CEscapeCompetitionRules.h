#pragma once
// Escape: won at the level's escape point, lost when the time runs out first.
#include "ai/rules/CCompetitionRulesBase.h"

class CEscapeCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModeEscape; }
  void CheckResult(float dt) override;
  void UpdateObjectiveHud(float dt) override;
};
