/*
 * Feeds living players instead of scores to the inherited deciders, so a wiped-out team ends the
 * round at once and 3 survivors against 2 at time-out give red the round.
 */
#include "ai/rules/CTKCompetitionRules.h"

#include "GameSystem/src/config/SGameSettings.h"
#include "ai/rules/ICompetitionHost.h"

int32_t CTKCompetitionRules::GetMaxRounds() const { return g_GameSettings.n_Team_Kill_RoundNum & 0xFF; }

void CTKCompetitionRules::CheckResult(float dt) {
  m_nResultCode = kResultRunning;
  const int32_t red = m_pHost != nullptr ? m_pHost->GetTeamAliveCount(kTeamRed) : 0;
  const int32_t blue = m_pHost != nullptr ? m_pHost->GetTeamAliveCount(kTeamBlue) : 0;
  if (!DecideByEmptyTeam(red, blue) && m_fRoundTime >= GetTimeLimit()) DecideByCounts(red, blue);
  CCompetitionRulesBase::CheckResult(dt);
}
