// The match rules against a recording room logic: states, rounds, results,
// host authority and the host's broadcasts.
#include <gtest/gtest.h>

#include "Actor/src/damage/SDamagePara.h"
#include "ai/rules/CDMCompetitionRules.h"
#include "ai/rules/CDefenseCompetitionRules.h"
#include "ai/rules/CEscapeCompetitionRules.h"
#include "ai/rules/CTDMCompetitionRules.h"
#include "ai/rules/CTKCompetitionRules.h"
#include "ai/rules/CTrainningCompetitionRules.h"
#include "ai/rules/CVIPCompetitionRules.h"
#include "ai/rules/CompetitionMessages.h"
#include "ai/rules/RecordingCompetitionHost.h"

namespace {

TEST_F(CompetitionRulesTest, OfflineWaitingAndCountDownPassWithinTwoFrames) {
  auto rules = Make(new CTrainningCompetitionRules(), 2001);
  // Make has already run Reset, which leaves the rules in Waiting with the local player's control
  // locked. The lock is lifted by the time Playing is reached.
  ASSERT_EQ(rules->GetState(), kCompetitionWaiting);
  EXPECT_TRUE(m_host.m_bLocked);
  // StepUntilChange counts from 1, so a result of 1 means the very first frame left the state. A
  // result of 3 here would mean that nothing changed in two frames.
  EXPECT_EQ(StepUntilChange(*rules, 2), 1);
  EXPECT_EQ(rules->GetState(), kCompetitionCountDown);
  EXPECT_EQ(rules->GetRound(), 1);
  EXPECT_EQ(StepUntilChange(*rules, 1), 1);
  EXPECT_EQ(rules->GetState(), kCompetitionPlaying);
  EXPECT_FALSE(m_host.m_bLocked);
  for (const std::string& call : m_calls) EXPECT_EQ(call.find("ShowCountDown"), std::string::npos) << call;
  // A single-player match sends no state messages.
  EXPECT_TRUE(m_room.m_Messages.empty());
}

TEST_F(CompetitionRulesTest, TeamRoundsAreDecidedByTheTable) {
  struct SCase {
    const char* name;
    bool teamKill;
    // For team kill these numbers go into the alive counts only, while the team counts stay at 2.
    int red, blue;            // players (alive players for team kill)
    int redScore, blueScore;  // at the score limit 5
    // The limit is inclusive: the rows with exactly 300.0 are expected to be decided by time,
    // those with 10.0 only by players or score.
    float roundTime;          // the limit is 300 s
    int32_t expected;
  };
  const SCase cases[] = {
      {"blue gone", false, 2, 0, 0, 0, 10.0f, kRoundRedWon},
      {"red gone", false, 0, 2, 3, 0, 10.0f, kRoundBlueWon},
      {"both at the limit", false, 2, 2, 5, 5, 10.0f, kRoundDraw},
      {"red at the limit", false, 2, 2, 5, 4, 10.0f, kRoundRedWon},
      {"time up, blue ahead", false, 2, 2, 1, 3, 300.0f, kRoundBlueWon},
      {"running", false, 2, 2, 4, 4, 10.0f, kRoundContinue},
      {"team kill time-out 2 v 2", true, 2, 2, 0, 0, 300.0f, kRoundDraw},
      {"team kill time-out 2 v 1", true, 2, 1, 0, 0, 300.0f, kRoundRedWon},
      {"team kill, no score limit", true, 2, 2, 9, 0, 10.0f, kRoundContinue},
      {"team kill, blue all dead", true, 1, 0, 0, 0, 10.0f, kRoundRedWon},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Keeping both teams at 2 for team kill makes the alive counts the only difference between its
    // rows. With 1 and 0 alive, red must win although blue still has two members.
    m_host.m_TeamCounts = {{1, c.teamKill ? 2 : c.red}, {2, c.teamKill ? 2 : c.blue}};
    m_host.m_AliveCounts = {{1, c.red}, {2, c.blue}};
    // The two branches have different pointer types, so one is cast to the base class to give the
    // conditional a common type.
    CCompetitionRulesBase* made =
        c.teamKill ? static_cast<CCompetitionRulesBase*>(new CTKCompetitionRules()) : new CTDMCompetitionRules();
    auto rules = Make(made, 2002);
    // The second argument forces the change, which takes the match straight to Playing without
    // running the waiting and count-down frames.
    rules->SetState(kCompetitionPlaying, true);
    rules->SetRedScore(c.redScore);
    rules->SetBlueScore(c.blueScore);
    rules->SetRoundTime(c.roundTime);
    // Zero elapsed time leaves the round time exactly as the row set it. For "time up, blue
    // ahead", 300 meets the limit while 1 and 3 are both below 5, so the higher score decides.
    rules->CheckResult(0.0f);
    EXPECT_EQ(rules->GetRoundResult(), c.expected);
    const bool decided = c.expected != kRoundContinue;
    EXPECT_EQ(rules->GetResultCode(), decided ? kResultMet : kResultRunning);
    EXPECT_EQ(rules->GetState(), decided ? kCompetitionEnd : kCompetitionPlaying);
  }
}

TEST_F(CompetitionRulesTest, ANonHostStateChangeIsLoggedAndIgnored) {
  // The flag is cleared before Make, so Reset already runs as on a non-host device. Reset still
  // reaches Waiting because it forces the state.
  m_room.m_bHost = false;
  auto rules = Make(new CTDMCompetitionRules(), 2002);
  ASSERT_EQ(rules->GetState(), kCompetitionWaiting);  // Reset forces it
  rules->SetState(kCompetitionCountDown, false);
  EXPECT_EQ(rules->GetState(), kCompetitionWaiting);
  EXPECT_TRUE(Logged("不能设置比赛规则状态为(CountDown)状态"));
  // A refused result must leave the round counter alone as well. Red would otherwise gain a won
  // round on this device without the host having decided it.
  rules->SetRoundResult(kRoundRedWon, false);
  EXPECT_EQ(rules->GetRoundResult(), kRoundContinue);
  EXPECT_EQ(rules->GetRedRoundsWon(), 0);
  EXPECT_TRUE(m_room.m_Messages.empty());
  // Without a room logic nobody may change it either.
  m_room.m_bHost = true;
  // The room reports this device as host again, so the refusal that follows can come only from the
  // missing room logic.
  rules->SetHost(nullptr);
  rules->SetState(kCompetitionCountDown, false);
  EXPECT_EQ(rules->GetState(), kCompetitionWaiting);
}

TEST_F(CompetitionRulesTest, ADeviceTurningHostMidMatchSendsTheRoundTimeAtOnce) {
  m_room.m_bHost = false;
  auto rules = Make(new CTDMCompetitionRules(), 2002);
  rules->SetState(kCompetitionPlaying, true);
  // Drops whatever the set-up may have recorded, so the checks below see only what Update sends.
  m_room.m_Messages.clear();
  // Thirty frames of 0.5 s make 15 s of play, during which no message may leave this device.
  for (int i = 0; i < 30; ++i) rules->Update(0.5f);
  EXPECT_TRUE(m_room.m_Messages.empty()) << "a non-host sends no round time";
  // Its host left: the next frame tells the round time, then every interval.
  m_room.m_bHost = true;
  rules->Update(0.1f);
  EXPECT_EQ(MessageIds(), (std::vector<uint16_t>{kMsgHostRoundPassTime}));
  // Only 0.1 s has passed since the last message, which is less than the sending interval, so the
  // count stays at one.
  rules->Update(0.1f);
  EXPECT_EQ(m_room.m_Messages.size(), 1u);
}

TEST_F(CompetitionRulesTest, HostChangesGoOutAs103And109And116AndReplayOnAClient) {
  struct SCase {
    // A function rather than an object, because each case needs two instances of the same class,
    // one as host and one as client. Lambdas without captures convert to this pointer type.
    CCompetitionRulesBase* (*make)();
    uint16_t id;
  };
  const SCase cases[] = {
      {[]() -> CCompetitionRulesBase* { return new CTDMCompetitionRules(); }, kMsgHostTDMRules},
      {[]() -> CCompetitionRulesBase* { return new CDMCompetitionRules(); }, kMsgHostDMRules},
      {[]() -> CCompetitionRulesBase* { return new CTKCompetitionRules(); }, kMsgHostTKRules},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.id);
    // Cleared before Make, so anything Reset sends counts towards the three messages expected
    // below.
    m_room.m_Messages.clear();
    auto host = Make(c.make(), 2002);
    host->SetState(kCompetitionCountDown, false);
    host->SetRedScore(3);
    host->SetState(kCompetitionPlaying, true);
    host->SetRoundTime(12.5f);
    ASSERT_EQ(MessageIds(), (std::vector<uint16_t>{c.id, c.id, c.id}));
    EXPECT_EQ(m_room.m_Messages.back().target, -1);
    // A forced change to the current state sends nothing.
    host->SetState(kCompetitionPlaying, true);
    EXPECT_EQ(m_room.m_Messages.size(), 3u);

    // The bytes replayed into a device that is not the host.
    const std::vector<uint8_t> body = WriteHostRulesBody(c.id, *host);
    // The flag must drop before the client is made, so that its Reset runs as a non-host. Net id 4
    // is then the only sender whose rules it accepts.
    m_room.m_bHost = false;
    m_room.m_nHostNetId = 4;
    auto client = Make(c.make(), 2002);
    // Sender 5 is not the host's net id 4, so the intact body is refused with 0 and the client
    // stays in Waiting.
    EXPECT_EQ(OnHostRulesMessage(client.get(), 5, c.id, body.data(), uint32_t(body.size())), 0);
    EXPECT_EQ(client->GetState(), kCompetitionWaiting);
    ASSERT_EQ(OnHostRulesMessage(client.get(), 4, c.id, body.data(), uint32_t(body.size())), 1);
    EXPECT_EQ(client->GetState(), kCompetitionPlaying);
    EXPECT_EQ(client->GetRound(), 1);
    EXPECT_FLOAT_EQ(client->GetRoundTime(), 12.5f);
    // Only the kMsgHostTDMRules body brings the red score over. With the other two ids the client
    // keeps 0 although the host holds 3.
    EXPECT_EQ(client->GetRedScore(), c.id == kMsgHostTDMRules ? 3 : 0);
    // A cut body is refused.
    EXPECT_EQ(OnHostRulesMessage(client.get(), 4, c.id, body.data(), uint32_t(body.size() - 1)), 0);
    // The next case makes its host first, so the room must report this device as host again before
    // the loop goes round.
    m_room.m_bHost = true;
    m_room.m_nHostNetId = -1;
  }
}

TEST_F(CompetitionRulesTest, AThreeRoundTeamMatchGoesFromEndToReportAfterRoundThree) {
  // This changes a global that other tests read. TearDown puts the saved settings back.
  g_GameSettings.n_Team_Death_Match_RoundNum = 3;
  m_host.m_nGameMode = 301;
  auto rules = Make(new CTDMCompetitionRules(), 2002);
  // Modes 301 and 302 wait for the room logic.
  EXPECT_EQ(StepUntilChange(*rules, 10), 11);
  // Not forced, so it passes only because the recording room reports this device as host.
  rules->SetState(kCompetitionCountDown, false);
  std::vector<int32_t> states;
  // Frames of 1/64 s add up to whole seconds exactly.
  for (int frame = 0; frame < 64 * 60 && rules->GetState() != kCompetitionReport; ++frame) {
    const int32_t before = rules->GetState();
    // Set before Update, so the score limit of 5 is met within the same frame. It is repeated in
    // each Playing frame because every round has to be won anew.
    if (before == kCompetitionPlaying) rules->SetRedScore(5);
    rules->Update(1.0f / 64.0f);
    // States are sampled once per frame, so two changes within one Update would show up as the
    // last one only.
    if (rules->GetState() != before) states.push_back(rules->GetState());
  }
  const std::vector<int32_t> expected = {kCompetitionPlaying, kCompetitionEnd, kCompetitionCountDown,
                                         kCompetitionPlaying, kCompetitionEnd, kCompetitionCountDown,
                                         kCompetitionPlaying, kCompetitionEnd, kCompetitionReport};
  EXPECT_EQ(states, expected);
  EXPECT_EQ(rules->GetRound(), 3);
  EXPECT_EQ(rules->GetRedRoundsWon(), 3);
  // Three rounds have two gaps between them, and the local player is revived once in each.
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "ReviveLocalPlayerAtPoint"), 2);
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "OnMatchReport 1"), 1);
  // Each count-down ticks at 4, 3, 2 and 1 and ends with the versus call.
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "PlayInterfaceSound ui_timer_tick.ogg"), 3 * 4);
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "PlayInterfaceSound m_gogogo.ogg"), 3);
}

TEST_F(CompetitionRulesTest, TheReportEntryWaitsForAPurchaseAndRunsOnce) {
  auto rules = Make(new CTrainningCompetitionRules(), 2001);
  m_host.m_bPurchaseOpen = true;
  // The state is Report at once, but the work of entering it is held back while the purchase
  // window is open.
  rules->SetState(kCompetitionReport, false);
  for (int i = 0; i < 3; ++i) rules->Update(0.1f);
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "OnMatchReport 0"), 0);
  m_host.m_bPurchaseOpen = false;
  // Three frames rather than one: the count of 1 shows that the entry ran and also that the later
  // frames did not repeat it.
  for (int i = 0; i < 3; ++i) rules->Update(0.1f);
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "OnMatchReport 0"), 1);
}

TEST_F(CompetitionRulesTest, SinglePlayerObjectivesAndTheDeadLocalPlayer) {
  auto training = Make(new CTrainningCompetitionRules(), 2001);
  training->SetState(kCompetitionPlaying, true);
  // The ids alternate between 20010 and 20011, and both count towards the ten kills the level asks
  // for.
  for (int i = 0; i < 10; ++i) training->AddMonsterKill(20010 + i % 2);
  // The kills are already complete, yet a dead local player takes precedence. The result code
  // changes but the match stays in Playing, so a revival can still lead to the win.
  m_host.m_nLifeState = 2;
  training->Update(0.1f);
  EXPECT_EQ(training->GetResultCode(), kResultLocalDead);
  EXPECT_EQ(training->GetState(), kCompetitionPlaying);
  m_host.m_nLifeState = 0;
  training->Update(0.1f);
  EXPECT_EQ(training->GetResultCode(), kResultMet);
  EXPECT_EQ(training->GetState(), kCompetitionEnd);

  // Defence with an allowance of 2 loses on the third destroyed object.
  m_host.m_nDefendedKind = 40;
  auto defence = Make(new CDefenseCompetitionRules(), 2003);
  defence->SetState(kCompetitionPlaying, true);
  m_host.m_nDestroyed = 2;
  defence->CheckResult(0.0f);
  EXPECT_EQ(defence->GetResultCode(), kResultRunning);
  m_host.m_nDestroyed = 3;
  defence->CheckResult(0.0f);
  EXPECT_EQ(defence->GetResultCode(), kResultDefenceLost);
  EXPECT_EQ(defence->GetState(), kCompetitionEnd);

  // Escape after the time limit loses even at the escape point.
  auto escape = Make(new CEscapeCompetitionRules(), 2004);
  escape->SetState(kCompetitionPlaying, true);
  escape->SetEscapePoint(9);
  // Exactly the 60 s limit of level 2004, which already counts as time up. Point 9 is that level's
  // escape point, so without the time check this would be a win.
  escape->SetRoundTime(60.0f);
  escape->CheckResult(0.0f);
  EXPECT_EQ(escape->GetResultCode(), kResultEscapeTimeUp);
}

TEST_F(CompetitionRulesTest, DeathmatchScoresSaturateAndRankTheLeader) {
  auto rules = Make(new CDMCompetitionRules(), 2002);
  SDamagePara kill;
  kill.m_AttackerCRID = 9;
  // More kills than a byte can hold: a wrapping counter would end at 300 - 256 = 44 instead of
  // staying at 255.
  for (int i = 0; i < 300; ++i) rules->OnPlayerKilled(20, kill);
  EXPECT_EQ(rules->GetDMScore(9), 255);
  kill.m_AttackerCRID = 20;
  rules->OnPlayerKilled(20, kill);  // a suicide counts nothing
  EXPECT_EQ(rules->GetDMScore(20), 0);
  // The local player (7) leads on a tie with the best score.
  std::map<int32_t, uint8_t> scores = {{3, 4}, {7, 4}, {12, 4}, {15, 1}};
  rules->SetDMScores(scores);
  EXPECT_EQ(rules->GetDMLeader(), 7);
  EXPECT_EQ(rules->GetDMRank(12), 1);
  // Equal scores share a rank and the next lower score takes the next number. Three players hold
  // 4, so score 1 is rank 2, not rank 4.
  EXPECT_EQ(rules->GetDMRank(15), 2);
  EXPECT_EQ(rules->GetDMRank(99), 0);  // score 0 held by nobody
}

TEST_F(CompetitionRulesTest, TeamKillsScoreForTheKillersTeam) {
  auto rules = Make(new CTDMCompetitionRules(), 2002);
  // Team 1 is red and team 2 is blue. Killer 30 is on team 2, so its kill must raise the blue
  // score.
  m_host.m_Teams = {{30, 2}, {31, 1}};
  SDamagePara kill;
  kill.m_AttackerCRID = 30;
  rules->OnPlayerKilled(31, kill);
  kill.m_AttackerCRID = 44;  // not a living object
  // Id 44 has no entry in m_Teams, so the team lookup fails. The kill is logged with that id and
  // scores for neither side.
  rules->OnPlayerKilled(31, kill);
  EXPECT_EQ(rules->GetBlueScore(), 1);
  EXPECT_EQ(rules->GetRedScore(), 0);
  EXPECT_TRUE(Logged("CRID（=44）"));
  // After the end a kill counts nothing.
  rules->SetState(kCompetitionEnd, true);
  kill.m_AttackerCRID = 30;
  rules->OnPlayerKilled(31, kill);
  EXPECT_EQ(rules->GetBlueScore(), 1);
}

TEST_F(CompetitionRulesTest, EndTimersRunInRealTimeUnderSlowMotion) {
  auto rules = Make(new CTrainningCompetitionRules(), 2001);
  rules->SetState(kCompetitionPlaying, true);
  for (int i = 0; i < 10; ++i) rules->AddMonsterKill(30010);
  rules->CheckResult(0.0f);
  ASSERT_EQ(rules->GetState(), kCompetitionEnd);
  // The room logic hands the rules the frame time already scaled.
  m_host.m_fTimeScale = 0.25f;
  int frames = 0;
  while (rules->GetState() == kCompetitionEnd && frames < 10000) {
    // At a scale of 0.25 a real frame of 1/64 s arrives as 1/256 s. The rules have to divide by
    // the scale to get the real time back; counting scaled time would take four times as many
    // frames.
    rules->Update(0.25f / 64.0f);
    ++frames;
  }
  // Two frames through sub-states 0 and 1, then the show-score time in
  // real frames of 1/64 s.
  const float shown = g_GameSettings.Level_fSurvivalWaveWinSlowTime;
  EXPECT_EQ(rules->GetState(), kCompetitionReport);
  // A show time of 2 s, for example, would take 2 + 128 = 130 frames. The tolerance allows one
  // frame of rounding.
  EXPECT_NEAR(static_cast<float>(frames - 2) / 64.0f, shown, 1.0f / 64.0f);
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "SetBattleOutcome 1"), 1);
}

TEST_F(CompetitionRulesTest, CountModesBlinkNearTheTarget) {
  auto rules = Make(new CTrainningCompetitionRules(), 2001);
  rules->SetState(kCompetitionPlaying, true);
  // Seven of ten is 0.7, just under the 0.8 at which blinking starts.
  for (int i = 0; i < 7; ++i) rules->AddMonsterKill(30010);
  rules->Update(0.25f);
  EXPECT_TRUE(m_host.m_Objective.visible);
  EXPECT_FALSE(m_host.m_Objective.blink);
  EXPECT_EQ(m_host.m_Objective.kind, 1);
  EXPECT_EQ(m_host.m_Objective.current, 7);
  EXPECT_EQ(m_host.m_Objective.target, 10);
  rules->AddMonsterKill(30010);  // 8 of 10 reaches "Level_fSurvivalWaveRedKill" 0.8
  bool blinked = false;
  // Two seconds of frames are gathered into one flag, because a blinking display need not be lit
  // in any particular frame.
  for (int i = 0; i < 8; ++i) {
    rules->Update(0.25f);
    blinked = blinked || m_host.m_Objective.blink;
  }
  EXPECT_TRUE(blinked);
}

TEST_F(CompetitionRulesTest, VIPModesChooseOnTheHostAndScoreOnlyVIPKills) {
  auto host = Make(new CVIPCompetitionRules(), 2002);
  host->SetState(kCompetitionPlaying, true);
  // The -1 is the excluded player id, meaning that nobody is left out of the first choice.
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "SelectVIP 1 -1"), 1);
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "SelectVIP 2 -1"), 1);
  m_host.m_Teams = {{30, 1}};
  m_host.m_VIPs = {{41, true}};
  SDamagePara kill;
  kill.m_AttackerCRID = 30;
  // Player 40 is missing from m_VIPs, so of these two kills only the one on 41 may score.
  host->OnPlayerKilled(40, kill);  // not a VIP
  host->OnPlayerKilled(41, kill);
  EXPECT_EQ(host->GetRedScore(), 1);

  // Removes the host's own SelectVIP lines, which would otherwise be counted against the client.
  m_calls.clear();
  m_room.m_bHost = false;
  auto client = Make(new CVIPCompetitionRules(), 2002);
  client->SetState(kCompetitionPlaying, true);
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "SelectVIP 1 -1"), 0);
}

}  // namespace
