/*
 * Settles an escape mission from the round time and the point reached.
 */
#include "ai/rules/CEscapeCompetitionRules.h"

void CEscapeCompetitionRules::CheckResult(float dt) {
  if (IsLocalPlayerAlive()) {
    // Tested first, so arriving as time expires still loses.
    if (GetRoundTime() >= GetTimeLimit()) {
      m_nResultCode = kResultEscapeTimeUp;
    } else {
      m_nResultCode = GetEscapePoint() == m_LevelDesc.m_nEscapePointId ? kResultMet : kResultRunning;
    }
  }
  CCompetitionRulesBase::CheckResult(dt);
}

void CEscapeCompetitionRules::UpdateObjectiveHud(float dt) { ShowTimeObjective(dt); }
