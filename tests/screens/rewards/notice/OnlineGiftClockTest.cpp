// The online gift's arithmetic: beats the server must confirm, the
// countdown's fields in any time zone, the local day check that restarts
// the count, and the claim area's state.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/COnlineClock.h"
#include "net/requests/server/CGameHttp_Server_Heart.h"
#include "screens/rewards/notice/OnlineGiftClock.h"
#include "tests/support/PinnedTimeZone.h"

namespace {

// 2026-12-20 00:00:00 UTC.
constexpr int64_t kOnlineUtcMidnight = 1797724800;

}  // namespace

// The rounding row 600 - 1 leaves 599 s, which is 19.97 beats of 30 s and so needs 20, while 600 -
// 30 is exactly 19. An interval already counted in full, or a zero or negative one, needs no beat.
// The last row spans 4294967295 s, which only fits if the subtraction is done in 64 bits.
TEST(OnlineGiftClockTest, BeatsNeededRoundUpAndNeverGoNegative) {
  struct SCase {
    int32_t interval, counted, beats;
  };
  const SCase cases[] = {{600, 0, 20}, {600, 1, 20}, {600, 30, 19}, {601, 0, 21}, {1800, 600, 40},
                         {600, 600, 0}, {600, 900, 0}, {0, 0, 0},     {-5, 0, 0},    {INT32_MAX, INT32_MIN, 143165577}};
  for (const SCase& c : cases) {
    EXPECT_EQ(OnlineBeatsNeeded(c.interval, c.counted), c.beats) << c.interval << " - " << c.counted;
  }
}

// The day's total already contains the beats confirmed since the clock started, so they are taken
// off at 30 s each to avoid counting them twice: 900 - 10 * 30 leaves 600. More beats than seconds
// gives 0, as in 300 - 600, and the INT32_MAX row would overflow if the product were taken in 32
// bits.
TEST(OnlineGiftClockTest, SecondsCountedBeforeTheStartLeaveOutTheConfirmedBeats) {
  EXPECT_EQ(OnlineSecondsCountedBefore(900, 0), 900);
  EXPECT_EQ(OnlineSecondsCountedBefore(900, 10), 600);
  EXPECT_EQ(OnlineSecondsCountedBefore(300, 20), 0);
  EXPECT_EQ(OnlineSecondsCountedBefore(INT32_MAX, INT32_MAX), 0);
}

// An interval of 0 wins over everything else. Time comes next: 0 s remaining still counts down,
// and only a negative remainder lets the beats decide. With 600 s already counted of 1800, 1200 s
// are open, so 39 beats leave the gift unconfirmed and 40 make it ready.
TEST(OnlineGiftClockTest, StateFollowsTimeAndConfirmedBeats) {
  struct SCase {
    int32_t interval;
    int64_t remaining;
    int32_t beats, counted;
    EOnlineGiftState state;
  };
  const SCase cases[] = {
      {0, -10, 100, 0, EOnlineGiftState::kNoneLeft},        {600, 1, 100, 0, EOnlineGiftState::kCountingDown},
      {600, 0, 100, 0, EOnlineGiftState::kCountingDown},    {600, -1, 19, 0, EOnlineGiftState::kUnconfirmed},
      {600, -1, 20, 0, EOnlineGiftState::kReady},           {600, -1, 0, 600, EOnlineGiftState::kReady},
      {1800, -1, 39, 600, EOnlineGiftState::kUnconfirmed}, {1800, -1, 40, 600, EOnlineGiftState::kReady},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(OnlineGiftStateOf(c.interval, c.remaining, c.beats, c.counted), c.state)
        << c.interval << " " << c.remaining << " " << c.beats << " " << c.counted;
  }
  // The interval less the seconds counted before the start and the seconds since it: 600 - 100 -
  // (1400 - 1000) = 100.
  EXPECT_EQ(OnlineSecondsRemaining(600, 100, 1000 + 400, 1000), 100);
}

// The span must be split by plain division, not read through a calendar time: two of the zones are
// offset by a half hour, which would shift the minutes. Minutes do not wrap at 60, so 3699 s reads
// 61:39 and a whole day 1440:00; a negative span reads as zero.
TEST(OnlineGiftClockTest, CountdownShowsMinutesAndSecondsOfTheSpanInAnyZone) {
  for (const char* zone : {"UTC", "Asia/Kolkata", "America/St_Johns"}) {
    CPinnedTimeZone pinned(zone);
    struct SCase {
      int64_t remaining;
      int32_t minutes, seconds;
    };
    const SCase cases[] = {{3699, 61, 39}, {0, 0, 0}, {59, 0, 59}, {600, 10, 0}, {-5, 0, 0}, {86400, 1440, 0}};
    for (const SCase& c : cases) {
      const SOnlineCountdown fields = OnlineCountdownOf(c.remaining);
      EXPECT_EQ(fields.minutes, c.minutes) << zone << " " << c.remaining;
      EXPECT_EQ(fields.seconds, c.seconds) << zone << " " << c.remaining;
    }
  }
}

TEST(OnlineGiftClockTest, TheDayIsTheLocalCalendarDay) {
  {
    CPinnedTimeZone pinned("UTC");
    EXPECT_TRUE(IsSameLocalDay(kOnlineUtcMidnight, kOnlineUtcMidnight + 86399));
    EXPECT_FALSE(IsSameLocalDay(kOnlineUtcMidnight - 1, kOnlineUtcMidnight));
  }
  {
    // 18:30 UTC is midnight in India.
    CPinnedTimeZone pinned("Asia/Kolkata");
    const int64_t indianMidnight = kOnlineUtcMidnight + 18 * 3600 + 1800;
    // Midnight in UTC is 05:30 in India, so the second before it belongs to the same Indian day.
    EXPECT_TRUE(IsSameLocalDay(kOnlineUtcMidnight - 1, kOnlineUtcMidnight));
    EXPECT_FALSE(IsSameLocalDay(indianMidnight - 1, indianMidnight));
  }
}

// The check also changes state. Within the day it leaves the clock and beats alone; on a new day
// it answers false, restarts the clock at the time passed in and zeroes the beats. Asking again at
// 6 s past midnight is therefore true, since the day anchor has moved.
TEST(OnlineGiftClockTest, ANewDayRestartsTheCountAndTheConfirmedBeats) {
  CPinnedTimeZone pinned("UTC");
  CGameHttp_Server_Heart* heart = CGameHttp_Server_Heart::GetSharedInstance();
  COnlineClock::Start(kOnlineUtcMidnight - 3600);
  heart->SetConfirmedBeats(7);
  EXPECT_TRUE(IsSameOnlineDay(kOnlineUtcMidnight - 1));
  EXPECT_EQ(COnlineClock::StartedAt(), kOnlineUtcMidnight - 3600);
  EXPECT_EQ(heart->GetConfirmedBeats(), 7);

  EXPECT_FALSE(IsSameOnlineDay(kOnlineUtcMidnight + 5));
  EXPECT_EQ(COnlineClock::StartedAt(), kOnlineUtcMidnight + 5);
  EXPECT_EQ(COnlineClock::DayAnchor(), kOnlineUtcMidnight + 5);
  EXPECT_EQ(heart->GetConfirmedBeats(), 0);
  EXPECT_TRUE(IsSameOnlineDay(kOnlineUtcMidnight + 6));
  COnlineClock::Stop();
}

TEST(OnlineGiftClockTest, TheWaitingMarkFollowsTheRecordTheClockAndTheBeats) {
  CPinnedTimeZone pinned("UTC");
  const int64_t start = kOnlineUtcMidnight + 3600;
  SWebSavePlayerData mine;
  mine.AddOnlineGift(600, 0, 100, 0);
  mine.AddOnlineGift(1800, 1, 5, 0);
  CGameHttp_Server_Heart* heart = CGameHttp_Server_Heart::GetSharedInstance();
  COnlineClock::Start(start);
  // 600 s counted by the server's heart replies, 20 beats of them since the start.
  mine.m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds] = 600;
  heart->SetConfirmedBeats(20);
  EXPECT_FALSE(IsOnlineGiftWaiting(nullptr, start + 601));
  // The 20 beats account for all 600 counted seconds, so nothing was counted before the start. At
  // 600 s the remainder is 0, which still counts down; one second later it is -1 and the gift
  // waits.
  EXPECT_FALSE(IsOnlineGiftWaiting(&mine, start + 600));
  EXPECT_TRUE(IsOnlineGiftWaiting(&mine, start + 601));
  // The 20th beat not yet confirmed.
  mine.m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds] = 570;
  heart->SetConfirmedBeats(19);
  EXPECT_FALSE(IsOnlineGiftWaiting(&mine, start + 601));
  mine.m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds] = 600;
  heart->SetConfirmedBeats(20);
  // The clock was started the day before, so its long elapsed time does not count towards a gift
  // on the new day.
  EXPECT_FALSE(IsOnlineGiftWaiting(&mine, kOnlineUtcMidnight + 86400 + 10));
  // The last step taken: nothing left.
  mine.m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineLastGiftSeconds] = 1800;
  EXPECT_FALSE(IsOnlineGiftWaiting(&mine, start + 5000));
  // The heart request and the online clock are shared by the whole process, so both are put back
  // for the tests that follow.
  heart->SetConfirmedBeats(0);
  COnlineClock::Stop();
}
