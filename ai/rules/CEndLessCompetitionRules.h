#pragma once
// Endless waves: no objective; the match ends by a forced game over or when
// the battle is left.
#include "ai/rules/CCompetitionRulesBase.h"

class CEndLessCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModeEndLess; }
};
