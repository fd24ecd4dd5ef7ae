/*
 * Decides a team round on each check: an empty team comes first, then the score limit while time
 * remains, then the higher score once it is up. The result is settled before the base class check
 * runs. The deciding helpers take plain numbers, so a derived mode can feed them other counts.
 */
#include "ai/rules/CTDMCompetitionRules.h"

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "ai/rules/ICompetitionHost.h"

int32_t CTDMCompetitionRules::GetMaxRounds() const { return g_GameSettings.n_Team_Death_Match_RoundNum & 0xFF; }

bool CTDMCompetitionRules::DecideByEmptyTeam(int32_t red, int32_t blue) {
  if (red == 0 || blue == 0) {
    SetRoundResult(red == 0 ? kRoundBlueWon : kRoundRedWon, false);
    m_nResultCode = kResultMet;
    return true;
  }
  // Returning true here skips the score and time tests while the result code stays at
  // kResultRunning.
  if (m_byRound > GetMaxRounds()) {
    GameLog("异常：当前回合数大于了最大回合数！！！\n");
    return true;
  }
  return false;
}

void CTDMCompetitionRules::DecideByCounts(int32_t red, int32_t blue) {
  m_nResultCode = kResultMet;
  SetRoundResult(red > blue ? kRoundRedWon : red == blue ? kRoundDraw : kRoundBlueWon, false);
}

void CTDMCompetitionRules::CheckResult(float dt) {
  // Starting from running on each pass keeps an earlier kResultMet from outliving the condition
  // that set it.
  m_nResultCode = kResultRunning;
  const int32_t red = m_pHost != nullptr ? m_pHost->GetTeamCount(kTeamRed) : 0;
  const int32_t blue = m_pHost != nullptr ? m_pHost->GetTeamCount(kTeamBlue) : 0;
  if (!DecideByEmptyTeam(red, blue)) {
    if (m_fRoundTime < GetTimeLimit()) {
      const int32_t limit = GetScoreLimit();
      const bool redAt = m_nRedScore >= limit;
      const bool blueAt = m_nBlueScore >= limit;
      if (redAt || blueAt) {
        // With a limit of 50, scores of 50 and 50 in one check draw, while 50 and 49 give red the
        // round.
        SetRoundResult(redAt && blueAt ? kRoundDraw : redAt ? kRoundRedWon : kRoundBlueWon, false);
        m_nResultCode = kResultMet;
      }
    } else {
      DecideByCounts(m_nRedScore, m_nBlueScore);
    }
  }
  CCompetitionRulesBase::CheckResult(dt);
}

bool CTDMCompetitionRules::IsLastRound() const {
  if (m_pHost != nullptr && (m_pHost->GetTeamCount(kTeamRed) == 0 || m_pHost->GetTeamCount(kTeamBlue) == 0))
    return true;
  // With three rounds, round 3 is the last, yet DecideByEmptyTeam still lets it play because it
  // stops only above 3.
  return m_byRound >= GetMaxRounds();
}

void CTDMCompetitionRules::OnEnterCountDown() {
  StartCountDown();
  CCompetitionRulesBase::OnEnterCountDown();
}

void CTDMCompetitionRules::UpdateObjectiveHud(float dt) { ShowTimeObjective(dt); }

void CTDMCompetitionRules::SelectVIPs() {
  if (m_pHost == nullptr || !IsHost()) return;
  m_pHost->SelectVIP(kTeamRed, -1);
  m_pHost->SelectVIP(kTeamBlue, -1);
}
