#pragma once
// Arena hero: team rules in which only kills of a VIP score.
#include "ai/rules/CTDMCompetitionRules.h"

class CArenaHeroCompetitionRules : public CTDMCompetitionRules {
 public:
  int32_t GetType() const override { return kModeArenaHero; }
  int32_t GetMaxRounds() const override;
  void OnEnterPlaying() override;
};
