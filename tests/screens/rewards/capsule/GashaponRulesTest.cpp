// The capsule machine's timing rules as tables: the mode a reply chooses,
// whether the free draw is due after a draw, and the countdown's parts.
#include <gtest/gtest.h>

#include "screens/rewards/capsule/GashaponRules.h"

namespace {

constexpr int64_t kRulesNow = 1765800000;

// The expected countdown is interval minus time since the last draw minus 2, and it runs only
// while that is above 0. 100 s into an hour leaves 3600 - 100 - 2 = 3498; at 3597 s 1 is left, at
// 3598 s none.
TEST(GashaponRulesTest, TheReplyChoosesACountdownUntilTheIntervalIsAlmostOver) {
  struct SCase {
    const char* what;
    int64_t sinceLast;
    int64_t interval;
    bool running;
    float countdown;
  } cases[] = {
      {"drawn 100 s ago of an hour", 100, 3600, true, 3498},
      {"a second more than the last countdown second", 3597, 3600, true, 1},
      {"two seconds before the hour is over", 3598, 3600, false, 0},
      {"the hour over", 3600, 3600, false, 0},
      {"never drawn", kRulesNow, 86400, false, 0},
      {"drawn just now", 0, 86400, true, 86398},
  };
  for (const SCase& one : cases) {
    // The rule takes the last draw as an absolute time, so the "never drawn" row, with kRulesNow
    // as its age, passes 0.
    const SGashaponFreeState state = GashaponFreeStateAt(kRulesNow, kRulesNow - one.sinceLast, one.interval);
    EXPECT_EQ(state.countdownRunning, one.running) << one.what;
    EXPECT_FLOAT_EQ(state.countdown, one.countdown) << one.what;
  }
}

// This limit lies one second later than the reply's: at 3598 s of 3600 the countdown no longer
// runs, yet the draw is not due until 3599.
TEST(GashaponRulesTest, AfterADrawTheFreeDrawIsDueFromOneSecondBeforeTheInterval) {
  struct SCase {
    int64_t sinceLast;
    bool due;
  } cases[] = {{0, false}, {3598, false}, {3599, true}, {3600, true}, {100000, true}};
  for (const SCase& one : cases) {
    EXPECT_EQ(GashaponFreeDueAfterDraw(kRulesNow, kRulesNow - one.sinceLast, 3600), one.due) << one.sinceLast;
  }
}

// Fractions are dropped, not rounded: 3725.9 is 3600 + 2 * 60 + 5, and 59.99 stays 59. A negative
// countdown gives zeros.
TEST(GashaponRulesTest, TheCountdownIsCutIntoWholeHoursMinutesAndSeconds) {
  struct SCase {
    float seconds;
    int32_t hours, minutes, seconds_;
  } cases[] = {
      {3725.9f, 1, 2, 5}, {3498, 0, 58, 18}, {59.99f, 0, 0, 59}, {0.05f, 0, 0, 0},
      {86398, 23, 59, 58}, {-3, 0, 0, 0},
  };
  for (const SCase& one : cases) {
    const SGashaponClockParts parts = SplitGashaponCountdown(one.seconds);
    EXPECT_EQ(parts.hours, one.hours) << one.seconds;
    EXPECT_EQ(parts.minutes, one.minutes) << one.seconds;
    EXPECT_EQ(parts.seconds, one.seconds_) << one.seconds;
  }
}

}  // namespace
