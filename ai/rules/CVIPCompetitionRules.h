#pragma once
// VIP match: team rules in which only kills of a VIP score.
#include "ai/rules/CTDMCompetitionRules.h"

class CVIPCompetitionRules : public CTDMCompetitionRules {
 public:
  int32_t GetType() const override { return kModeVIP; }
  int32_t GetMaxRounds() const override;
  void OnEnterPlaying() override;
};
