#pragma once
// Survival: won when the time limit is lived through.
#include "ai/rules/CCompetitionRulesBase.h"

class CSurviveCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModeSurvive; }
  void CheckResult(float dt) override;
  void UpdateObjectiveHud(float dt) override;
};
