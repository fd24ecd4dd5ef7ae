/*
 * Settles a mission by kills of one monster id; the check and the HUD read the same counter.
 */
#include "ai/rules/CKillTargetCompetitionRules.h"

void CKillTargetCompetitionRules::CheckResult(float dt) {
  // Kills are not evaluated while the player is dead.
  if (IsLocalPlayerAlive()) {
    m_nResultCode =
        GetMonsterKills(m_LevelDesc.m_nTargetMonsterId) >= m_LevelDesc.m_nTargetCount ? kResultMet : kResultRunning;
  }
  CCompetitionRulesBase::CheckResult(dt);
}

void CKillTargetCompetitionRules::UpdateObjectiveHud(float dt) {
  ShowCountObjective(dt, GetMonsterKills(m_LevelDesc.m_nTargetMonsterId), m_LevelDesc.m_nTargetCount);
}
