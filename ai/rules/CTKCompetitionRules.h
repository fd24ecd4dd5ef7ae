#pragma once
// Team kill: rounds are decided by the living players of each team, with
// no score limit; more survivors at time-out win.
#include "ai/rules/CTDMCompetitionRules.h"

class CTKCompetitionRules : public CTDMCompetitionRules {
 public:
  int32_t GetType() const override { return kModeTeamKill; }
  int32_t GetMaxRounds() const override;
  void CheckResult(float dt) override;
};
