/*
 * While the local player lives, sets the result from the item tally before the base check runs.
 */
#include "ai/rules/CPickUpCompetitionRules.h"

void CPickUpCompetitionRules::CheckResult(float dt) {
  if (IsLocalPlayerAlive()) {
    m_nResultCode =
        GetPickUpCount(m_LevelDesc.m_nPickUpItemId) >= m_LevelDesc.m_nPickUpCount ? kResultMet : kResultRunning;
  }
  CCompetitionRulesBase::CheckResult(dt);
}
