#pragma once
// Boss fight: won at the target count of kills of the target monster.
#include "ai/rules/CCompetitionRulesBase.h"

class CBossCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModeBoss; }
  void CheckResult(float dt) override;
  void UpdateObjectiveHud(float dt) override;
};
