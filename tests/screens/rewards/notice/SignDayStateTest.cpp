// The sign-in week's pure parts: a day's state by week day, status and a
// signed week; the week read by "week_day"; the server's week day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "screens/rewards/notice/CDayGiftLayer.h"
#include "screens/rewards/notice/CSignLayer.h"
#include "tests/support/PinnedTimeZone.h"

namespace {

using Cell = CDayGiftLayer;

// Days run from 1, Sunday, to 7, Saturday; 8 is the gift for the whole week. Only day 8 depends on
// allSigned, the others are compared with today.
struct SSignStateCase {
  int32_t weekDay;
  int32_t status;
  bool allSigned;
  int32_t today;
  int32_t state;
};

TEST(SignDayState, EvaluatesByWeekDayStatusAndSignedWeek) {
  // The status is judged first: 1 is signed and anything but 0 or 1 is unset, even for a past day
  // such as {3, 2}. With status 0 a day before today is missed, today is claimable and a later one
  // is not yet. Day 8 is claimable once the week is signed, whatever today is.
  const SSignStateCase cases[] = {
      {1, 1, false, 4, Cell::kStateSigned},     {2, 0, false, 4, Cell::kStateMissed},
      {4, 0, false, 4, Cell::kStateClaimable},  {5, 0, false, 4, Cell::kStateNotYet},
      {7, 0, true, 7, Cell::kStateClaimable},   {1, 0, false, 1, Cell::kStateClaimable},
      {7, 0, false, 1, Cell::kStateNotYet},     {4, 1, false, 4, Cell::kStateSigned},
      {8, 0, false, 4, Cell::kStateNotYet},     {8, 0, true, 4, Cell::kStateClaimable},
      {8, 1, true, 4, Cell::kStateSigned},      {3, 2, false, 4, Cell::kStateUnset},
      {8, -1, true, 4, Cell::kStateUnset},
  };
  for (const SSignStateCase& c : cases) {
    EXPECT_EQ(Cell::EvaluateState(c.weekDay, c.status, c.allSigned, c.today), c.state)
        << c.weekDay << " " << c.status << " " << c.allSigned << " " << c.today;
  }
  // The same state reads differently on day 8, which waits for the other days and not for a date.
  EXPECT_STREQ(Cell::StateTextKey(Cell::kStateNotYet, 8), "GAME_UI_NOTICE_CANNOT_GET");
  EXPECT_STREQ(Cell::StateTextKey(Cell::kStateNotYet, 7), "GAME_UI_NOTICE_TIME_NOTREACH");
  EXPECT_EQ(Cell::StateTextKey(Cell::kStateUnset, 1), nullptr);
  EXPECT_EQ(Cell::DayTitleKey(9), nullptr);
}

std::shared_ptr<const SSignDayInfo> SignDay(int32_t weekDay, int32_t status, int32_t count = 1) {
  auto day = std::make_shared<SSignDayInfo>();
  day->m_nWeekDay = weekDay;
  day->m_nStatus = status;
  day->m_nGiftType = 101;
  day->m_nGiftCnt = count;
  return day;
}

TEST(SignDayState, WeekTakesDaysByWeekDayDroppingDuplicatesAndStrangers) {
  CGameHttp_Player_GetSignList::DayList list;
  // Listed backwards, with each count equal to its day, so the count tells below which listing
  // filled a slot.
  for (int32_t d = 8; d >= 1; --d) list.push_back(SignDay(d, d == 1 ? 1 : 0, d));
  // Were this second day 4 to win, its slot would hold count 99 and show as signed instead of
  // claimable.
  list.push_back(SignDay(4, 1, 99));
  // Slots are weekDay - 1, so days 0 and 9 would land at -1 and 8, just outside the array of
  // eight.
  list.push_back(SignDay(0, 1));
  list.push_back(SignDay(9, 1));
  list.push_back(nullptr);
  const CSignLayer::SignWeek week = CSignLayer::WeekFromList(list);
  for (int32_t d = 1; d <= 8; ++d) {
    ASSERT_TRUE(week[d - 1].has_value()) << d;
    EXPECT_EQ(week[d - 1]->m_nWeekDay, d);
    EXPECT_EQ(week[d - 1]->m_nGiftCnt, d) << "the first listing wins";
  }
  // With today at 4, day 1 is signed (1), 2 and 3 are missed (0), 4 is claimable (2) and the rest
  // are not yet (3), day 8 included because the week isn't fully signed.
  const std::array<int32_t, 8> states = CSignLayer::WeekStates(week, 4);
  EXPECT_EQ(states, (std::array<int32_t, 8>{1, 0, 0, 2, 3, 3, 3, 3}));

  // An empty week counts as signed; a missing day leaves its cell out.
  EXPECT_TRUE(CSignLayer::IsWeekSigned(CSignLayer::SignWeek()));
  // Days 2 to 7 are absent and come out as -1. They don't hold the week back: day 1, the only
  // listed weekday, is signed, so day 8 is claimable.
  CGameHttp_Player_GetSignList::DayList partial = {SignDay(1, 1), SignDay(8, 0)};
  const std::array<int32_t, 8> some = CSignLayer::WeekStates(CSignLayer::WeekFromList(partial), 3);
  EXPECT_EQ(some, (std::array<int32_t, 8>{1, -1, -1, -1, -1, -1, -1, 2}));
}

TEST(SignDayState, TodayIsTheServerSecondsLocalWeekDay) {
  // The same instant is paired with two zones to show that the local day counts, not the UTC one.
  // The last row is the first second of a Sunday, the lowest week day.
  struct SZoneCase {
    const char* zone;
    int64_t seconds;
    int32_t weekDay;
  };
  // 2025-12-16 20:00 UTC: Tuesday there, Wednesday 04:00 in Shanghai.
  const SZoneCase cases[] = {{"UTC", 1765915200, 3}, {"Asia/Shanghai", 1765915200, 4}, {"UTC", 1765670400, 1}};
  for (const SZoneCase& c : cases) {
    // Pinned inside the loop, before the call, because local time conversion reads the process's
    // zone and each row needs its own.
    CPinnedTimeZone pinned(c.zone);
    EXPECT_EQ(CSignLayer::WeekDayAt(c.seconds), c.weekDay) << c.zone;
  }
}

}  // namespace
