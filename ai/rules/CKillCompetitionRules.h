#pragma once
// Kill mission: won at the target count of kills of any kind.
#include "ai/rules/CCompetitionRulesBase.h"

class CKillCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModeKill; }
  void CheckResult(float dt) override;
  void UpdateObjectiveHud(float dt) override;
};
