#pragma once
// Training: won at the level's target count of kills of any kind.
#include "ai/rules/CCompetitionRulesBase.h"

class CTrainningCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModeTrainning; }
  void CheckResult(float dt) override;
  void UpdateObjectiveHud(float dt) override;
};
