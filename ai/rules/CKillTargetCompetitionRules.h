#pragma once
// Kill-target mission: won at the target count of kills of the target monster.
#include "ai/rules/CCompetitionRulesBase.h"

class CKillTargetCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModeKillTarget; }
  void CheckResult(float dt) override;
  void UpdateObjectiveHud(float dt) override;
};
