/*
 * Runs a match as a state machine: Waiting, CountDown, Playing, End and Report, with End going
 * back to CountDown until the last round is over. Update steps the current state, while SetState
 * runs the new state's entry step and then sends the rules out. Unless forced, only the battle
 * host may change the state or the round result. Kills and pick-ups feed counters, derived rules
 * can turn these into m_nResultCode, and CheckResult moves a finished result on to End. Effects on
 * the game go through m_pHost, which may be null.
 */
#include "ai/rules/CCompetitionRulesBase.h"

#include <algorithm>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "ai/rules/CompetitionMessages.h"
#include "ai/rules/ICompetitionHost.h"
#include "net/CSerializer.h"

namespace {

// Timers below this count as run out, so float remainders near zero do not cost another frame.
constexpr float kExpired = 0.001f;
constexpr int32_t kModeArenaChallengeGame = 201;

bool IsArenaMode(int32_t mode) { return mode >= 201 && mode <= 203; }
bool IsOfflineOrCampaign(int32_t mode) { return mode == 0 || mode == 101; }

}  // namespace

CCompetitionRulesBase::CCompetitionRulesBase() = default;

CCompetitionRulesBase::~CCompetitionRulesBase() { CCompetitionRulesBase::Clear(); }

// The status of the level lookup is only passed on: the rest of the reset runs whatever it is. A
// zero time limit is logged and does not stop the reset either.
int32_t CCompetitionRulesBase::Reset(const CTableMng* tables, int32_t levelId) {
  m_LevelDesc.Reset();
  const int32_t status = FillLevelInfoDesc(tables, levelId, &m_LevelDesc);
  m_fTotalTime = m_fRoundTime = 0.0f;
  m_byRound = 0;
  m_nRoundResult = kRoundContinue;
  m_byBlueRoundsWon = m_byRedRoundsWon = 0;
  m_nResultCode = kResultUndecided;
  m_fBlinkTimer = 0.0f;
  m_nBlink = 0;
  m_nResultCompanion = 3;
  m_MonsterKills.clear();
  m_nEscapePoint = m_nCurrentWave = -1;
  m_bReportPending = m_bReportDone = false;
  if (GetTimeLimit() <= kExpired) GameLog("异常：<游戏逻辑>比赛时间为 0 ！\n");
  // Forced, so that a device which is not the host, or has no m_pHost yet, can reset too.
  SetState(kCompetitionWaiting, true);
  return status;
}

void CCompetitionRulesBase::Clear() {
  m_MonsterKills.clear();
  m_PickUps.clear();
  m_DMScores.clear();
  m_nResultCompanion = 3;
}

bool CCompetitionRulesBase::Serialize(CSerializer& serializer) { return !serializer.IsFailed(); }

// Without a host object the mode reads 0, which IsOfflineOrCampaign accepts as offline.
int32_t CCompetitionRulesBase::GetGameMode() const { return m_pHost != nullptr ? m_pHost->GetGameMode() : 0; }

bool CCompetitionRulesBase::IsHost() const { return IsBattleHost(); }

bool CCompetitionRulesBase::CanSend() const { return IsHost() && m_pHost != nullptr && m_pHost->HasLocalPlayer(); }

// The choice follows the level's own mode, not GetGameMode, so it depends on Reset having filled
// m_LevelDesc.
float CCompetitionRulesBase::GetTimeLimit() const {
  return IsArenaMode(m_LevelDesc.m_eGameMode2) ? m_LevelDesc.m_fArenaTimeLimit : m_LevelDesc.m_fTimeLimit;
}

int32_t CCompetitionRulesBase::GetScoreLimit() const {
  return IsArenaMode(m_LevelDesc.m_eGameMode2) ? m_LevelDesc.m_nColumn30 : m_LevelDesc.m_nColumn23;
}

// An unforced call needs both m_pHost and the host role. Setting the current state again does
// nothing, even when forced, so an entry step runs once per change.
void CCompetitionRulesBase::SetState(int32_t state, bool forced) {
  if (!forced && (m_pHost == nullptr || !IsHost())) {
    GameLog("在非强制设置比赛规则状态的条件下，本地不是主机，不能设置比赛规则状态为(%s)状态\n",
            CompetitionStateName(state));
    return;
  }
  if (state == m_nState) return;
  m_nState = state;
  GameLog("比赛规则进入(%s)状态\n", CompetitionStateName(state));
  switch (state) {
    case kCompetitionWaiting:
      OnEnterWaiting();
      break;
    case kCompetitionCountDown:
      OnEnterCountDown();
      break;
    case kCompetitionPlaying:
      OnEnterPlaying();
      break;
    case kCompetitionEnd:
      OnEnterEnd();
      break;
    case kCompetitionReport:
      // Marks the report entry as owed. If the killer's card has a purchase open, the entry is
      // skipped here and UpdateReport runs it in a later frame.
      m_bReportPending = true;
      if (m_pHost == nullptr || !m_pHost->IsKillerCardPurchaseOpen()) OnEnterReport();
      break;
    default:
      break;
  }
  // Sent after the entry step so that the message is built from the values that step has set, such
  // as the raised round number and zeroed scores of CountDown.
  SendStateMessage();
}

// Rules types outside these cases send no state message. VIP shares the team death-match one.
void CCompetitionRulesBase::SendStateMessage() {
  if (!CanSend()) return;
  switch (GetType()) {
    case kModeTDM:
    case kModeVIP:
      SendHostTDMRules(*this);
      break;
    case kModeDM:
      SendHostDMRules(*this);
      break;
    case kModeTeamKill:
      SendHostTKRules(*this);
      break;
    default:
      break;
  }
}

// Each call with a winner adds a won round, so call it once per round. Forcing skips the host test
// but sends nothing from a guest, because CanSend tests the role again.
void CCompetitionRulesBase::SetRoundResult(int32_t result, bool forced) {
  if (!forced && !IsHost()) {
    GameLog("在非强制设置每轮比赛结果的条件下，本地不是主机，不能设置每轮比赛结果为(%s)\n", RoundResultName(result));
    return;
  }
  m_nRoundResult = result;
  if (result == kRoundBlueWon) ++m_byBlueRoundsWon;
  if (result == kRoundRedWon) ++m_byRedRoundsWon;
  if (CanSend()) SendHostRoundResult(result);
}

void CCompetitionRulesBase::SetEndSubState(int32_t sub) {
  m_nEndSubState = sub;
  GameLog("比赛规则进入结束状态的(%d)子状态\n", int{sub});
  // With the timer at zero, the next UpdateEnd leaves sub-state 3 at once.
  if (sub == 3) m_fNextRoundTimer = 0.0f;
  if (sub == 2) {
    m_fShowScoreTimer = g_GameSettings.Level_fSurvivalWaveWinSlowTime;
    if (m_pHost != nullptr && IsOfflineOrCampaign(GetGameMode()))
      m_pHost->EaseGreyScreen(g_GameSettings.f_Bullettime_TargetGrayAlpha, 0.1f);
  }
}

void CCompetitionRulesBase::LockLocalPlayerControl(bool lock) {
  if (m_pHost != nullptr && m_pHost->HasLocalPlayer()) m_pHost->LockLocalPlayerControl(lock);
}

// Entry steps.

void CCompetitionRulesBase::OnEnterWaiting() {
  if (m_pHost != nullptr) m_pHost->HideRulesHud();
  m_nRedScore = m_nBlueScore = 0;
  if (m_pHost != nullptr) m_pHost->ResumeGame();
  LockLocalPlayerControl(true);
}

// Starts a round. From m_byRound 0 the total time is cleared and the round becomes 1 with nobody
// revived; the next entry makes it 2, keeps the total and revives the local player. Scores restart
// every round, while the rounds won carry on.
void CCompetitionRulesBase::OnEnterCountDown() {
  if (m_pHost != nullptr) {
    if (m_pHost->IsBattleRunning() && m_pHost->GetRunningSceneTag() == 3) m_pHost->PopScene();
    m_pHost->EaseGreyScreen(0.0f, 0.0006f);
    m_pHost->HideRulesHud();
  }
  m_nRedScore = m_nBlueScore = 0;
  if (m_byRound == 0) m_fTotalTime = 0.0f;
  ++m_byRound;
  m_fRoundTime = 0.0f;
  if (m_pHost != nullptr) {
    m_pHost->SetRoomStatus(3);
    if (m_byRound > 1) m_pHost->ReviveLocalPlayerAtPoint();
  }
  LockLocalPlayerControl(true);
  // Lets UpdatePlaying start the end music once more in the new round.
  m_nEndMusicStarted = 0;
  if (m_pHost != nullptr && IsArenaMode(GetGameMode()) && m_pHost->IsBattleRunning() && m_byRound > 1)
    m_pHost->ReviveAIPlayersAtPoints();
  // A won challenge pays for the opponent's level at the fight end.
  if (m_pHost != nullptr && GetGameMode() == kModeArenaChallengeGame && m_pHost->IsBattleRunning() && m_byRound == 1) {
    const int32_t level = m_pHost->GetChallengeOpponentLevel();
    // A level of 0 or less leaves the stored one as it was.
    if (level > 0) m_nOpponentLevel = level;
  }
}

void CCompetitionRulesBase::OnEnterPlaying() {
  if (m_pHost == nullptr) return;
  m_pHost->HideCountDown();
  LockLocalPlayerControl(false);
  m_pHost->StartPlayers();
}

// The round result seen from the local player's team: 1 won, 2 lost, 3 draw. With kRoundRedWon a
// red player gets 1 and a blue one 2. Without a host object the player counts as red.
int32_t CCompetitionRulesBase::GetOutcome() const {
  // Team 1 red, team 2 blue; no result and a draw are draws.
  const int32_t team = m_pHost != nullptr ? m_pHost->GetLocalPlayerTeam() : kTeamRed;
  if (m_nRoundResult == kRoundRedWon) return team == kTeamRed ? 1 : 2;
  if (m_nRoundResult == kRoundBlueWon) return team == kTeamBlue ? 1 : 2;
  return 3;
}

// Shows the result and starts the sub-states that UpdateEnd walks through. Offline and campaign
// battles judge by m_nResultCode, the other modes by the round result. An offline code that is
// neither met nor lost keeps outcome 0 and has no sound or easing.
void CCompetitionRulesBase::OnEnterEnd() {
  if (m_pHost == nullptr) return;
  m_pHost->PostUIEvent("GAME_EVENT_UI_FIGHT_ITEM_LIST_CLOSE");
  m_pHost->ShowObjective(false, false, 0, 0, 0);
  m_pHost->ClearComboTimer();
  SetEndSubState(0);
  const float transition = g_GameSettings.MissionAccomplished_fTransitionTime;
  int32_t outcome = 0;
  if (IsOfflineOrCampaign(GetGameMode())) {
    if (m_nResultCode == kResultMet) {
      outcome = 1;
      // A running kill camera keeps its time scale and grey level; the sound plays either way.
      if (!m_pHost->IsKillCameraRunning()) {
        m_pHost->EaseTimeScale(g_GameSettings.MissionAccomplished_fSlowRatio, transition);
        m_pHost->EaseGreyScreen(0.0f, transition);
      }
      m_pHost->PlayInterfaceSound("ui_mission_accomplished.ogg");
    } else if (IsResultLost(m_nResultCode)) {
      outcome = 2;
      m_pHost->EaseTimeScale(g_GameSettings.MissionAccomplished_fSlowRatio, transition);
      m_pHost->EaseGreyScreen(1.0f, transition);
      m_pHost->PlayInterfaceSound("ui_gameover.ogg");
    }
  } else {
    outcome = GetOutcome();
    if (outcome == 3) {
      m_pHost->PlayInterfaceSound("m_mission_draw.ogg");
      m_pHost->EaseGreyScreen(g_GameSettings.f_Bullettime_TargetGrayAlpha, transition);
    } else if (outcome == 2) {
      m_pHost->PlayInterfaceSound("m_mission_failed.ogg");
      m_pHost->EaseGreyScreen(1.0f, transition);
    } else {
      m_pHost->PlayInterfaceSound("m_mission_completed.ogg");
      m_pHost->EaseGreyScreen(0.0f, transition);
    }
  }
  m_pHost->OnMatchEnded(m_nResultCode, outcome);
  LockLocalPlayerControl(true);
}

// Runs in full once per match: m_bReportDone stays set until Reset, and a repeated call only
// clears the pending flag.
void CCompetitionRulesBase::OnEnterReport() {
  m_bReportPending = false;
  if (m_bReportDone || m_pHost == nullptr) return;
  m_bReportDone = true;
  m_pHost->HideRulesHud();
  m_pHost->SetPauseDelay(0.2f);
  const float transition = g_GameSettings.MissionAccomplished_fTransitionTime;
  if (IsOfflineOrCampaign(GetGameMode())) {
    // Undoes the slow motion from OnEnterEnd, which the other modes do not get there.
    m_pHost->EaseTimeScale(1.0f, transition);
    m_pHost->EaseGreyScreen(0.0f, transition);
  } else {
    m_pHost->EaseGreyScreen(0.0f, 0.1f);
  }
  LockLocalPlayerControl(true);
  m_pHost->SetLocalRoomState(5);
  m_pHost->OnMatchReport(m_nResultCode);
  m_pHost->SetRoomStatus(1);
  m_pHost->SetAutoReadyMode(false);
}

// Frame steps.

void CCompetitionRulesBase::Update(float dt) {
  // In arena modes the whole step stops while the killer's card shows, so round time and end
  // timers stand still as well.
  if (m_pHost != nullptr && IsArenaMode(GetGameMode()) && m_pHost->IsKillerCardShowing()) return;
  switch (m_nState) {
    case kCompetitionWaiting:
      UpdateWaiting(dt);
      break;
    case kCompetitionCountDown:
      UpdateCountDown(dt);
      break;
    case kCompetitionPlaying:
      // Drawn before UpdatePlaying, which may end the match: OnEnterEnd hides the objective, and a
      // HUD step after it could show it again.
      UpdateObjectiveHud(dt);
      UpdatePlaying(dt);
      break;
    case kCompetitionEnd:
      UpdateEnd(dt);
      break;
    case kCompetitionReport:
      UpdateReport(dt);
      break;
    default:
      break;
  }
}

// Offline, campaign and arena matches start by themselves; in the other modes this step leaves the
// state alone.
void CCompetitionRulesBase::UpdateWaiting(float) {
  const int32_t mode = GetGameMode();
  if (IsOfflineOrCampaign(mode) || IsArenaMode(mode)) SetState(kCompetitionCountDown, false);
}

// Offline and campaign skip the count. Elsewhere an expired count asks for Playing, but on a guest
// SetState refuses, so the guest stays in CountDown until a forced change.
void CCompetitionRulesBase::UpdateCountDown(float dt) {
  const int32_t mode = GetGameMode();
  if (IsOfflineOrCampaign(mode) || m_fCountDownLeft < kExpired) {
    SetState(kCompetitionPlaying, false);
    return;
  }
  m_fCountDownLeft -= dt;
  m_fSecondAccumulator += dt;
  // Truncated, so 2.9 seconds left shows 2, and 0.9 shows 0 and takes the closing sound instead of
  // the tick.
  m_nCountDownSeconds = static_cast<int32_t>(m_fCountDownLeft);
  if (m_pHost == nullptr) return;
  if (m_fSecondAccumulator >= 1.0f) {
    m_fSecondAccumulator = 0.0f;
    if (m_nCountDownSeconds >= 1) {
      m_pHost->PlayInterfaceSound("ui_timer_tick.ogg");
    } else {
      const bool go = mode == 201 || mode == 202 || mode == 301;
      m_pHost->PlayInterfaceSound(go ? "m_gogogo.ogg" : "ui_timer_done.ogg");
    }
  }
  m_pHost->ShowCountDown(m_nCountDownSeconds);
}

// Loads the time that UpdateCountDown runs down. If nothing is left on that timer, CountDown
// passes to Playing at its first step on the host.
void CCompetitionRulesBase::StartCountDown() {
  m_fCountDownLeft = static_cast<float>(g_GameSettings.Level_nSurvivalWaveStartTick);
  m_fSecondAccumulator = 0.0f;
  m_nCountDownSeconds = g_GameSettings.Level_nSurvivalWaveStartTick;
}

void CCompetitionRulesBase::UpdatePlaying(float dt) {
  m_fTotalTime += dt;
  m_fRoundTime += dt;
  // The first step loads the full interval, so the timer does not start from an unset value.
  if (!m_bPassTimeStarted) {
    m_bPassTimeStarted = true;
    m_fPassTimeTimer = g_FormulaConstants.f_SyncRoundPassTimeInterval;
  }
  // A device that has just become the host (its host left mid-match) tells
  // the round time at once rather than at its old timer's next turn.
  const bool sends = CanSend();
  if (sends && !m_bSentAsHost) m_fPassTimeTimer = 0.0f;
  m_bSentAsHost = sends;
  // Subtracted after the possible reset to zero, so a new host's timer falls below zero and sends
  // in this same frame.
  m_fPassTimeTimer -= dt;
  if (m_fPassTimeTimer < 0.0f) {
    m_fPassTimeTimer = g_FormulaConstants.f_SyncRoundPassTimeInterval;
    if (CanSend()) SendHostRoundPassTime(m_fRoundTime);
  }
  if (m_pHost != nullptr) {
    if (IsHost()) m_pHost->UpdateWaveSystem(dt);
    m_pHost->UpdateDropItems(dt);
  }
  CheckResult(dt);
  if (m_nEndMusicStarted == 0 && m_pHost != nullptr &&
      GetTimeLimit() - m_fRoundTime < static_cast<float>(g_GameSettings.n_TimeToPlayBattleEndMusic)) {
    m_nEndMusicStarted = 1;
    m_pHost->StartBattleEndMusic();
  }
}

// Derived rules set m_nResultCode first and then call this. The change is unforced, so a guest
// with a finished result stays in Playing.
void CCompetitionRulesBase::CheckResult(float) {
#ifdef ZORVO_DEBUG_CONSOLE
  // Only the debug console forces a game over, never a message.
  bool win = false;
  if (m_pHost != nullptr && m_pHost->TakeForcedGameOver(&win)) {
    Test_ForceGameOver(win);
    return;
  }
#endif
  if (IsResultOver(m_nResultCode)) SetState(kCompetitionEnd, false);
}

void CCompetitionRulesBase::Test_ForceGameOver(bool win) {
  const int32_t type = GetType();
  const int32_t mode = GetGameMode();
  const bool single = IsOfflineOrCampaign(mode);
  if (!single && type != kModeTDM && type != kModeArenaHero) {
    GameLog("Test_ForceGameOver()未实现本比赛规则（%d）\n", int{type});
    return;
  }
  // Time and round are put at their ends so that the state matches a match played to its finish.
  m_fRoundTime = GetTimeLimit() + 0.01f;
  m_byRound = static_cast<uint8_t>(GetMaxRounds());
  if (single) m_nResultCode = win ? kResultMet : kResultEscapeTimeUp;
  // For these types the winner comes from the current scores, not from the argument: red 5 to blue
  // 3 gives kRoundRedWon.
  if (type == kModeTDM || type == kModeArenaHero) {
    m_nResultCode = kResultMet;
    const int32_t result = m_nRedScore > m_nBlueScore    ? kRoundRedWon
                           : m_nRedScore == m_nBlueScore ? kRoundDraw
                                                         : kRoundBlueWon;
    SetRoundResult(result, false);
  }
  GameLog("整场比赛结束，比赛结果：%s\n", RoundResultName(m_nRoundResult));
  SetState(kCompetitionEnd, false);
}

// Steps the end sequence, one sub-state at most per frame. Offline: wait for the kill camera, set
// the outcome, show the score, then Report. Other modes add sub-state 3, which chooses between
// Report and the next round.
void CCompetitionRulesBase::UpdateEnd(float dt) {
  if (m_pHost == nullptr) return;
  if (!m_pHost->IsKillerCardPurchaseOpen()) m_pHost->PostUIEvent("GAME_EVENT_UI_POP_SIGN_CLOSE");
  // End timers run in real time.
  const float scale = m_pHost->GetTimeScale();
  // At scale 0.25 a dt of 0.01 becomes 0.04. The test keeps a stopped or nearly stopped time scale
  // from dividing by zero.
  if (scale > 0.0001f) dt /= scale;
  if (IsOfflineOrCampaign(GetGameMode())) {
    if (m_nEndSubState == 0) {
      if (!m_pHost->IsKillCameraRunning()) SetEndSubState(1);
    } else if (m_nEndSubState == 1) {
      SetEndSubState(2);
      // Relies on the order of the result codes: the whole range from kResultLocalDead to
      // kResultLostOther counts as lost.
      m_pHost->SetBattleOutcome(m_nResultCode == kResultMet                                              ? 1
                                : m_nResultCode >= kResultLocalDead && m_nResultCode <= kResultLostOther ? 2
                                                                                                         : 0);
    } else if (m_nEndSubState == 2) {
      m_fShowScoreTimer -= dt;
      if (m_fShowScoreTimer < kExpired) SetState(kCompetitionReport, false);
    }
    return;
  }
  if (m_nEndSubState == 0) {
    SetEndSubState(1);
  } else if (m_nEndSubState == 1) {
    SetEndSubState(2);
    m_pHost->SetBattleOutcome(GetOutcome());
  } else if (m_nEndSubState == 2) {
    // Scenes above the battle are popped one at a time: one frame pops, the next only clears this
    // flag, and the one after tests the scene tag again. The score timer waits until no pop is
    // needed.
    if (m_bPoppedScene) {
      m_bPoppedScene = false;
      return;
    }
    if (m_pHost->IsBattleRunning() && m_pHost->GetRunningSceneTag() != 1) {
      m_pHost->PopScene();
      m_bPoppedScene = true;
      return;
    }
    m_fShowScoreTimer -= dt;
    if (m_fShowScoreTimer < kExpired) SetEndSubState(3);
  } else if (m_nEndSubState == 3) {
    m_fNextRoundTimer -= dt;
    if (m_fNextRoundTimer < kExpired) {
      if (IsLastRound()) {
        SetState(kCompetitionReport, false);
      } else {
        // Teams change before the new round's entry step revives the local player.
        if (GetGameMode() == 301) m_pHost->RebalanceTeams();
        SetState(kCompetitionCountDown, false);
      }
    }
  }
}

void CCompetitionRulesBase::UpdateReport(float) {
  LockLocalPlayerControl(true);
  // The entry waits for a purchase from the killer's card, and runs once.
  if (m_bReportPending && m_pHost != nullptr && !m_pHost->IsKillerCardPurchaseOpen()) OnEnterReport();
}

// Counters.

void CCompetitionRulesBase::AddMonsterKill(int32_t monsterId) { ++m_MonsterKills[monsterId]; }

// Uses find rather than [], so asking about a monster never killed gives 0 without adding an
// entry.
int32_t CCompetitionRulesBase::GetMonsterKills(int32_t monsterId) const {
  const auto found = m_MonsterKills.find(monsterId);
  return found != m_MonsterKills.end() ? found->second : 0;
}

int32_t CCompetitionRulesBase::GetTotalKills() const {
  int32_t total = 0;
  for (const auto& kind : m_MonsterKills) total += kind.second;
  return total;
}

// True only during Playing. A target count of 0 is reached at once, since 0 kills already satisfy
// it.
bool CCompetitionRulesBase::IsKillObjectiveReached() const {
  if (m_nState != kCompetitionPlaying) return false;
  const int32_t type = GetType();
  if (type == kModeBoss || type == kModeKillTarget)
    return GetMonsterKills(m_LevelDesc.m_nTargetMonsterId) >= m_LevelDesc.m_nTargetCount;
  if (type == kModeKill) return GetTotalKills() >= m_LevelDesc.m_nTargetCount;
  return false;
}

void CCompetitionRulesBase::SetEscapePoint(int32_t waypointId) {
  if (GetType() == kModeEscape) m_nEscapePoint = waypointId;
}

void CCompetitionRulesBase::AddPickUp(int32_t itemId) { ++m_PickUps[itemId]; }

int32_t CCompetitionRulesBase::GetPickUpCount(int32_t itemId) const {
  const auto found = m_PickUps.find(itemId);
  return found != m_PickUps.end() ? found->second : 0;
}

// Credits a kill. Death match counts per killer, team modes per killer's team, and the VIP modes
// only when the victim is a VIP. Killing oneself scores nothing.
void CCompetitionRulesBase::OnPlayerKilled(int32_t victimId, const SDamagePara& damage) {
  const int32_t killer = damage.m_AttackerCRID;
  // Once the match has ended its scores stand: a shot still in flight on
  // one device must not put it out of step with the host's final scores.
  if (killer == victimId || m_nState >= kCompetitionEnd) return;
  const int32_t type = GetType();
  if (type == kModeDM) {
    uint8_t& score = m_DMScores[killer];
    // Held at 255, because the 8-bit score would wrap to 0.
    if (score < 255) ++score;
    return;
  }
  const bool vipModes = type == kModeVIP || type == kModeArenaVS || type == kModeArenaHero;
  if (type != kModeTDM && !vipModes) return;
  if (m_pHost == nullptr) return;
  if (vipModes && !m_pHost->IsTeamVIP(victimId)) return;
  int32_t team = 0;
  if (!m_pHost->GetLivingObjTeam(killer, &team)) {
    GameLog(
        "Error: LivingObj_GetPtr()根据CRID（=%d）取得相应的对象，发现返回的对象并不是从CLivingObj派生的，"
        "这可能是因为网络同步或类型转换引起的严重错误!\n",
        int{killer});
    return;
  }
  // A killer on neither team leaves both scores unchanged.
  if (team == kTeamBlue) ++m_nBlueScore;
  if (team == kTeamRed) ++m_nRedScore;
}

void CCompetitionRulesBase::RemovePlayerScore(int32_t playerId) { m_DMScores.erase(playerId); }

int32_t CCompetitionRulesBase::GetDMScore(int32_t playerId) const {
  const auto found = m_DMScores.find(playerId);
  return found != m_DMScores.end() ? found->second : 0;
}

// On equal scores the entry met later wins, but the local player wins any tie for the top. With no
// entries the local player leads with 0 against -1; without a local player the answer is then -1.
int32_t CCompetitionRulesBase::GetDMLeader() const {
  int32_t leader = -1;
  int32_t best = -1;
  for (const auto& entry : m_DMScores) {
    if (entry.second >= best) {
      best = entry.second;
      leader = entry.first;
    }
  }
  if (m_pHost != nullptr && m_pHost->HasLocalPlayer()) {
    const int32_t local = m_pHost->GetLocalPlayerId();
    if (GetDMScore(local) >= best) leader = local;
  }
  return leader;
}

// Equal scores share a place and leave no gap: with 5, 5 and 3 the places are 1, 1 and 2. An empty
// table gives 1, and a score that no entry holds gives 0.
int32_t CCompetitionRulesBase::GetDMRank(int32_t playerId) const {
  if (m_DMScores.empty()) return 1;
  const int32_t score = GetDMScore(playerId);
  int32_t place = 0;
  int32_t higher = 0;
  int32_t previous = -1;
  // Distinct values from the highest down.
  std::vector<int32_t> values;
  for (const auto& entry : m_DMScores) values.push_back(entry.second);
  std::sort(values.rbegin(), values.rend());
  for (int32_t value : values) {
    if (value == previous) continue;
    previous = value;
    ++higher;
    if (value == score) place = higher;
  }
  return place;
}

void CCompetitionRulesBase::GetResult(SResult* out) const {
  if (out == nullptr) return;
  out->m_nCode = m_nResultCode;
  out->m_nCompanion = m_nResultCompanion;
}

// More than a question: life state 2 also sets kResultLocalDead, which ends the match at the next
// CheckResult on the host. Other nonzero states only answer false. Without a local player the
// answer is true.
bool CCompetitionRulesBase::IsLocalPlayerAlive() {
  const int32_t life = m_pHost != nullptr && m_pHost->HasLocalPlayer() ? m_pHost->GetLocalPlayerLifeState() : 0;
  if (life == 0) return true;
  if (life == 2) m_nResultCode = kResultLocalDead;
  return false;
}

// True in the frame the timer wraps, about twice a second: 0.48 plus 0.03 exceeds 0.5, so it
// restarts at 0. Both objective displays share this timer, so step it once a frame.
bool CCompetitionRulesBase::StepBlink(float dt) {
  m_fBlinkTimer += dt;
  if (m_fBlinkTimer > 0.5f) m_fBlinkTimer = 0.0f;
  return m_fBlinkTimer < kExpired;
}

void CCompetitionRulesBase::ShowCountObjective(float dt, int32_t count, int32_t target) {
  const bool wrapped = StepBlink(dt);
  // The target test prevents a division by zero. With a threshold of 0.8, 8 kills of 10 start the
  // blinking.
  const bool near =
      target > 0 && static_cast<float>(count) / static_cast<float>(target) >= g_GameSettings.Level_fSurvivalWaveRedKill;
  if (near && wrapped) m_nBlink = !m_nBlink;
  if (m_pHost != nullptr) m_pHost->ShowObjective(true, m_nBlink != 0, 1, count, target);
}

void CCompetitionRulesBase::ShowTimeObjective(float dt) {
  const bool wrapped = StepBlink(dt);
  const float limit = GetTimeLimit();
  // With a limit of 60 and a red time of 10, blinking starts at 50 seconds. Before that the flag
  // is cleared, so a new round begins with a steady display.
  if (limit - m_fRoundTime <= static_cast<float>(g_GameSettings.Level_nSurvivalWaveRedTime)) {
    if (wrapped) m_nBlink = !m_nBlink;
  } else {
    m_nBlink = 0;
  }
  if (m_pHost != nullptr)
    m_pHost->ShowObjective(true, m_nBlink != 0, 2, static_cast<int>(m_fRoundTime), static_cast<int>(limit));
}
