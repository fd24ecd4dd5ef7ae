/*
 * Turns target kills into a result for the base check, but only while the local player lives, so a
 * death result stands.
 */
#include "ai/rules/CBossCompetitionRules.h"

void CBossCompetitionRules::CheckResult(float dt) {
  if (IsLocalPlayerAlive()) {
    m_nResultCode =
        GetMonsterKills(m_LevelDesc.m_nTargetMonsterId) >= m_LevelDesc.m_nTargetCount ? kResultMet : kResultRunning;
  }
  CCompetitionRulesBase::CheckResult(dt);
}

void CBossCompetitionRules::UpdateObjectiveHud(float dt) {
  ShowCountObjective(dt, GetMonsterKills(m_LevelDesc.m_nTargetMonsterId), m_LevelDesc.m_nTargetCount);
}
