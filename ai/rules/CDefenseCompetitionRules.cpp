/*
 * Settles a defence mission from the round time and the host's count of destroyed objects.
 */
#include "ai/rules/CDefenseCompetitionRules.h"

#include "ai/rules/ICompetitionHost.h"

void CDefenseCompetitionRules::CheckResult(float dt) {
  if (IsLocalPlayerAlive()) {
    // Time is tested first, so reaching the limit wins regardless of losses.
    if (GetRoundTime() >= GetTimeLimit()) {
      m_nResultCode = kResultMet;
    } else {
      const int32_t destroyed =
          m_pHost != nullptr ? m_pHost->GetDestroyedTaskObjects(m_LevelDesc.m_nDefendedObjectId) : 0;
      // With a limit of 2, the third destroyed object loses.
      m_nResultCode = destroyed > m_LevelDesc.m_nDefendedObjectLimit ? kResultDefenceLost : kResultRunning;
    }
  }
  CCompetitionRulesBase::CheckResult(dt);
}

void CDefenseCompetitionRules::UpdateObjectiveHud(float dt) { ShowTimeObjective(dt); }
