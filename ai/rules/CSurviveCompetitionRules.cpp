/*
 * While the local player lives, weighs the round clock against the time limit before the base
 * check runs.
 */
#include "ai/rules/CSurviveCompetitionRules.h"

void CSurviveCompetitionRules::CheckResult(float dt) {
  if (IsLocalPlayerAlive()) {
    m_nResultCode = GetRoundTime() >= GetTimeLimit() ? kResultMet : kResultRunning;
  }
  CCompetitionRulesBase::CheckResult(dt);
}

void CSurviveCompetitionRules::UpdateObjectiveHud(float dt) { ShowTimeObjective(dt); }
