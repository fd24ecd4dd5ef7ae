/*
 * Settles a kill mission by total kills, whatever the monster.
 */
#include "ai/rules/CKillCompetitionRules.h"

void CKillCompetitionRules::CheckResult(float dt) {
  // A dead player's result is not overwritten here.
  if (IsLocalPlayerAlive()) {
    m_nResultCode = GetTotalKills() >= m_LevelDesc.m_nTargetCount ? kResultMet : kResultRunning;
  }
  CCompetitionRulesBase::CheckResult(dt);
}

void CKillCompetitionRules::UpdateObjectiveHud(float dt) {
  ShowCountObjective(dt, GetTotalKills(), m_LevelDesc.m_nTargetCount);
}
