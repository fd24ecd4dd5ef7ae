/*
 * Keeps the inherited round checks and has the host pick VIPs after the base entry step.
 */
#include "ai/rules/CVIPCompetitionRules.h"

#include "GameSystem/src/config/SGameSettings.h"

int32_t CVIPCompetitionRules::GetMaxRounds() const { return g_GameSettings.n_VIP_RoundNum & 0xFF; }

void CVIPCompetitionRules::OnEnterPlaying() {
  CCompetitionRulesBase::OnEnterPlaying();
  SelectVIPs();
}
