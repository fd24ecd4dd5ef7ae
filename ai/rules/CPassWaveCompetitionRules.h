#pragma once
// Wave clearing: won when the wave counter reaches the level's target wave.
#include "ai/rules/CCompetitionRulesBase.h"

class CPassWaveCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModePassWave; }
  void CheckResult(float dt) override;
  void UpdateObjectiveHud(float dt) override;
};
