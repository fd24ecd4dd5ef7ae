/*
 * Decides a deathmatch round by choosing a winner and a result code, then hands over to the base
 * class check. GetOutcome later compares that stored winner with the local player.
 */
#include "ai/rules/CDMCompetitionRules.h"

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "ai/rules/ICompetitionHost.h"

int32_t CDMCompetitionRules::Reset(const CTableMng* tables, int32_t levelId) {
  m_nWinner = -1;
  return CCompetitionRulesBase::Reset(tables, levelId);
}

// Keeps the low 8 bits, the width of the round counter; a setting of 256 would become 0.
int32_t CDMCompetitionRules::GetMaxRounds() const { return g_GameSettings.n_Death_Match_RoundNum & 0xFF; }

void CDMCompetitionRules::CheckResult(float dt) {
  m_nResultCode = kResultRunning;
  // With nobody else left the local player wins at once, before time or scores are looked at.
  if (m_pHost == nullptr || m_pHost->GetRemotePlayerCount() == 0) {
    m_nWinner = m_pHost != nullptr ? m_pHost->GetLocalPlayerId() : -1;
    m_nResultCode = kResultMet;
  } else if (m_byRound > GetMaxRounds()) {
    GameLog("异常：当前回合数大于了最大回合数！！！\n");
  } else if (m_fRoundTime >= GetTimeLimit()) {
    m_nWinner = GetDMLeader();
    m_nResultCode = kResultMet;
  } else {
    // The map runs in ascending player id, so of two players at the limit the lower id wins.
    for (const auto& entry : m_DMScores) {
      if (entry.second >= GetScoreLimit()) {
        m_nWinner = entry.first;
        m_nResultCode = kResultMet;
        break;
      }
    }
  }
  CCompetitionRulesBase::CheckResult(dt);
}

bool CDMCompetitionRules::IsLastRound() const {
  if (m_pHost == nullptr || m_pHost->GetRemotePlayerCount() == 0) return true;
  return m_byRound >= GetMaxRounds();
}

void CDMCompetitionRules::OnEnterCountDown() {
  StartCountDown();
  CCompetitionRulesBase::OnEnterCountDown();
}

void CDMCompetitionRules::UpdateObjectiveHud(float dt) { ShowTimeObjective(dt); }

int32_t CDMCompetitionRules::GetOutcome() const {
  // Without a host or local player the outcome is 2; a draw is never returned.
  const bool local = m_pHost != nullptr && m_pHost->HasLocalPlayer() && m_nWinner == m_pHost->GetLocalPlayerId();
  return local ? 1 : 2;
}
