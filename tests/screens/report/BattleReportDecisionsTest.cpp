// The battle report's pure decisions: where continue and exit lead, when
// the rate-me prompt shows and how its state moves on, the count of the
// earned experience and coins, and the report's random index.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "screens/report/CReportTransfer.h"
#include "screens/report/RateMeDecision.h"
#include "screens/report/ReportRandom.h"
#include "screens/report/ReportRouting.h"

namespace {

// Runs tables of inputs and expected answers through the report's free decision functions, then
// steps CReportTransfer frame by frame until its count ends. Randomness enters as a function
// pointer, passed with the call to ShouldShowRateMe but installed globally for DrawReportIndex, so
// the tests can put fixed draws in its place. The rate-me draw and its call counter are globals,
// because a plain function carries no state of its own, and they have to be set before the call
// that uses them.
struct SReportRouteRow {
  int mode;
  int result;
  bool dead;
  int current;
  EReportRoute route;
};

TEST(BattleReportDecisionsTest, ContinueLeadsByModeResultAndDeath) {
  // In mode 101 a win with current 101 reaches the lottery, while the same win with current 0 goes
  // to the campaign lobby. Death leads to the revive in 101 and 302, yet 203 and 301 lead
  // elsewhere even when dead.
  const SReportRouteRow rows[] = {
      {101, 0, true, 101, EReportRoute::kRevive},          {101, 2, false, 101, EReportRoute::kCampaignLobby},
      {101, 1, false, 101, EReportRoute::kLottery},        {101, 1, false, 0, EReportRoute::kCampaignLobby},
      {201, 1, false, 201, EReportRoute::kWinnerTab},      {202, 2, false, 202, EReportRoute::kWinnerTab},
      {301, 0, true, 301, EReportRoute::kWinnerTab},       {203, 0, true, 203, EReportRoute::kArenaLobby},
      {302, 0, true, 302, EReportRoute::kRevive},          {302, 1, false, 302, EReportRoute::kCoopChart},
      {0, 1, false, 0, EReportRoute::kCoverOrOffline},     {0, 0, true, 0, EReportRoute::kCoverOrOffline}};
  for (const SReportRouteRow& row : rows) {
    EXPECT_EQ(GetReportContinueRoute(row.mode, row.result, row.dead, row.current), row.route)
        << "mode " << row.mode << " result " << row.result << " dead " << row.dead << " current " << row.current;
  }
  EXPECT_EQ(GetReportExitRoute(101), EReportRoute::kCampaignLobby);
  EXPECT_EQ(GetReportExitRoute(203), EReportRoute::kArenaLobby);
  EXPECT_EQ(GetReportExitRoute(301), EReportRoute::kRealTimeLobby);
  EXPECT_EQ(GetReportExitRoute(302), EReportRoute::kRealTimeLobby);
  EXPECT_EQ(GetReportExitRoute(0), EReportRoute::kCoverOrOffline);
}

TEST(BattleReportDecisionsTest, DeathScreensOfModeZeroHaveNoExitAndTheMainKeyIsRefusedWhereTheyRevive) {
  EXPECT_FALSE(HasReportExitButton(0, true));
  EXPECT_STREQ(GetReportContinueCaption(0, true), "GAME_UI_REPORT_BTN_EXIT");
  EXPECT_TRUE(HasReportExitButton(101, true));
  EXPECT_STREQ(GetReportContinueCaption(101, true), "GAME_UI_REPORT_BTN_REVIVE");
  EXPECT_STREQ(GetReportContinueCaption(301, true), "GAME_UI_LOADING_CONTINUE");
  EXPECT_FALSE(HasReportExitButton(101, false));
  for (int mode : {101, 203, 302}) EXPECT_TRUE(IgnoresReportMainKey(mode, true)) << mode;
  for (int mode : {0, 201, 202, 301}) EXPECT_FALSE(IgnoresReportMainKey(mode, true)) << mode;
  EXPECT_FALSE(IgnoresReportMainKey(101, false));
}

int32_t g_ReportTestDraw = 0;
int g_ReportTestDraws = 0;
int32_t ReportTestDraw() {
  ++g_ReportTestDraws;
  return g_ReportTestDraw;
}

struct SRateMeRow {
  int state;
  int clientType;
  int level;
  const char* channel;
  int32_t draw;
  bool shown;
};

TEST(BattleReportDecisionsTest, RateMeShowsByStateLevelChannelAndDraw) {
  // 2^31 / 100 per step of the roll: the roll of 5 × 2^31 / 100 is 5.
  const int32_t rollFive = static_cast<int32_t>(5LL * (1LL << 31) / 100 + 1);
  // The division truncates, so the + 1 lifts the draw over the step's edge: 6 × 2^31 / 100 is
  // 128849018.88, and 128849019 rolls 6 where 128849018 would still roll 5. The LL operands keep
  // the product from overflowing 32 bits.
  const int32_t rollSix = static_cast<int32_t>(6LL * (1LL << 31) / 100 + 1);
  // Levels 6, 10 and 14 are the first that pass in states 0, 1 and 2. State 99 goes by channel and
  // roll: 5 passes, 6 does not. The refused rows with draw 0 have the lowest roll, so chance
  // cannot be what refuses them.
  const SRateMeRow rows[] = {
      {0, 0, 5, "", 0, false},   {0, 0, 6, "", 0, true},    {1, 0, 9, "", 0, false},
      {1, 0, 10, "", 0, true},   {2, 0, 13, "", 0, false},  {2, 0, 14, "", 0, true},
      {2, 3, 30, "", 0, false},  {99, 0, 30, "CHANNEL_iOS_Apple", rollFive, true},
      {99, 0, 30, "CHANNEL_Android_Google", rollFive, true}, {99, 0, 30, "CHANNEL_iOS_Apple", rollSix, false},
      {99, 0, 30, "CHANNEL_Android_DozIro_TV", 0, false},    {99, 3, 30, "CHANNEL_iOS_Apple", 0, false},
      {100, 0, 30, "CHANNEL_iOS_Apple", 0, false},           {50, 0, 30, "CHANNEL_iOS_Apple", 0, false}};
  for (const SRateMeRow& row : rows) {
    SRateMeInput input;
    input.state = row.state;
    input.clientType = row.clientType;
    input.playerLevel = row.level;
    input.channel = row.channel;
    g_ReportTestDraw = row.draw;
    EXPECT_EQ(ShouldShowRateMe(input, &ReportTestDraw), row.shown)
        << "state " << row.state << " client " << row.clientType << " level " << row.level << " " << row.channel;
  }
  // A sure chance draws nothing.
  SRateMeInput sure;
  sure.state = 99;
  sure.channel = kRateMeAppleChannel;
  sure.randomPercent = 100;
  g_ReportTestDraws = 0;
  EXPECT_TRUE(ShouldShowRateMe(sure, &ReportTestDraw));
  EXPECT_EQ(g_ReportTestDraws, 0);
  EXPECT_EQ(RateMeStateAfterDecline(0), 1);
  EXPECT_EQ(RateMeStateAfterDecline(1), 2);
  EXPECT_EQ(RateMeStateAfterDecline(2), 99);
  EXPECT_EQ(RateMeStateAfterDecline(99), 99);
  EXPECT_EQ(RateMeStateAfterDecline(100), 100);
}

// Frames of 1/60 s until the count is done, and the values it showed last.
int ReportTransferFrames(CReportTransfer* transfer, const std::vector<int>& rankUpFrames = {}) {
  int frames = 0;
  int64_t expStep = 0;
  int32_t coinStep = 0;
  int64_t lastExp = transfer->GetShownExp();
  // The cap ends the loop if the count never finishes, so the caller's frame check fails instead
  // of the test hanging.
  while (transfer->IsRunning() && frames < 100000) {
    for (int at : rankUpFrames) {
      if (at == frames) transfer->AddSeconds(4.0f);
    }
    transfer->Step(1.0f / 60.0f, &expStep, &coinStep);
    EXPECT_GE(transfer->GetShownExp(), lastExp);
    lastExp = transfer->GetShownExp();
    ++frames;
  }
  return frames;
}

TEST(BattleReportDecisionsTest, TheCountLandsExactlyOnTheTotalsInItsTime) {
  CReportTransfer small;
  small.Start(1000, 50, 200, 7);
  // The time grows with the amount: 50 experience take 1 s, 300 take 3 s and 10000 take 6 s. One
  // frame of slack absorbs the rounding of 1/60 summed in floats.
  EXPECT_NEAR(ReportTransferFrames(&small), 60, 1);
  EXPECT_EQ(small.GetShownExp(), 1050);
  EXPECT_EQ(small.GetShownCoins(), 207);

  CReportTransfer large;
  large.Start(0, 10000, 0, 12345);
  EXPECT_NEAR(ReportTransferFrames(&large), 360, 1);
  EXPECT_EQ(large.GetShownExp(), 10000);
  EXPECT_EQ(large.GetShownCoins(), 12345);

  // Two rank-ups hold the count 8 s longer; it still lands on the totals.
  CReportTransfer ranks;
  ranks.Start(0, 300, 0, 30);
  // 300 experience alone take 180 frames, and twice 4 s at 60 frames a second add 480. The second
  // rank-up, at frame 90, has to fall before the count ends, or it would not be added.
  EXPECT_NEAR(ReportTransferFrames(&ranks, {20, 90}), 180 + 480, 1);
  EXPECT_EQ(ranks.GetShownExp(), 300);
  EXPECT_EQ(ranks.GetShownCoins(), 30);
}

int32_t ReportTestTopDraw() { return 0x7FFFFFFF; }

TEST(BattleReportDecisionsTest, TheRandomIndexStaysInRangeForLargeCounts) {
  SetReportRandomSource(&ReportTestTopDraw);
  // The highest draw must give the last index and not the count itself. Its product with 1000000
  // no longer fits 32 bits, which a narrower multiplication would show here.
  EXPECT_EQ(DrawReportIndex(1000000), 999999);
  EXPECT_EQ(DrawReportIndex(3), 2);
  EXPECT_EQ(DrawReportIndex(0), 0);
  // The source is global and outlives the test, so it is cleared here; otherwise later draws would
  // still get the top value.
  SetReportRandomSource(nullptr);
}

}  // namespace
