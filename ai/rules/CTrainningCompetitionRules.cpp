/*
 * Measures total kills against the level's target while the local player lives, and shows the same
 * pair as the objective.
 */
#include "ai/rules/CTrainningCompetitionRules.h"

void CTrainningCompetitionRules::CheckResult(float dt) {
  if (IsLocalPlayerAlive()) {
    m_nResultCode = GetTotalKills() >= m_LevelDesc.m_nTargetCount ? kResultMet : kResultRunning;
  }
  CCompetitionRulesBase::CheckResult(dt);
}

void CTrainningCompetitionRules::UpdateObjectiveHud(float dt) {
  ShowCountObjective(dt, GetTotalKills(), m_LevelDesc.m_nTargetCount);
}
