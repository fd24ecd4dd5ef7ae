/*
 * Takes its round count, kept within 0 to 255, from the settings and selects VIPs on entering
 * Playing.
 */
#include "ai/rules/CArenaHeroCompetitionRules.h"

#include "GameSystem/src/config/SGameSettings.h"

int32_t CArenaHeroCompetitionRules::GetMaxRounds() const { return g_GameSettings.n_Team_Death_Match_RoundNum & 0xFF; }

void CArenaHeroCompetitionRules::OnEnterPlaying() {
  CCompetitionRulesBase::OnEnterPlaying();
  SelectVIPs();
}
