#pragma once
// Defence: won when the time limit passes, lost when more defended objects are destroyed than allowed.
#include "ai/rules/CCompetitionRulesBase.h"

class CDefenseCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModeDefense; }
  void CheckResult(float dt) override;
  void UpdateObjectiveHud(float dt) override;
};
