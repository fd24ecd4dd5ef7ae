/*
 * Settles a wave mission from the host's wave counter and shows the progress.
 */
#include "ai/rules/CPassWaveCompetitionRules.h"

#include "ai/rules/ICompetitionHost.h"

void CPassWaveCompetitionRules::CheckResult(float dt) {
  if (IsLocalPlayerAlive()) {
    // Without a host the count is 0. The HUD uses a separate number, GetShownWaveNumber.
    const int32_t waves = m_pHost != nullptr ? m_pHost->GetWaveCounter() : 0;
    m_nResultCode = waves >= m_LevelDesc.m_nTargetWaveCount ? kResultMet : kResultRunning;
  }
  CCompetitionRulesBase::CheckResult(dt);
}

void CPassWaveCompetitionRules::UpdateObjectiveHud(float dt) {
  const bool wrapped = StepBlink(dt);
  const int32_t shown = m_pHost != nullptr ? m_pHost->GetShownWaveNumber() : 0;
  // Once the target is shown, the blink flips at each timer wrap.
  if (shown >= m_LevelDesc.m_nTargetWaveCount && wrapped) m_nBlink = !m_nBlink;
  if (m_pHost != nullptr) m_pHost->ShowObjective(true, m_nBlink != 0, 1, shown, m_LevelDesc.m_nTargetWaveCount);
}
