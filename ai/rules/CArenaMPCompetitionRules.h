#pragma once
// Arena versus: team rules in which only kills of a VIP score.
#include "ai/rules/CTDMCompetitionRules.h"

class CArenaMPCompetitionRules : public CTDMCompetitionRules {
 public:
  int32_t GetType() const override { return kModeArenaVS; }
  int32_t GetMaxRounds() const override;
  void OnEnterPlaying() override;
};
