/*
 * Schedules local notifications and reports Game Center results through the bridge, then reads
 * them back from the stores on disk. Each test has its own save folder and a manual clock, so fire
 * times can be compared exactly. The stores are opened on the same folder that the bridge writes
 * to, which is how the tests see the effect of calls that return nothing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ios/IOSBridge.h"
#include "platform/app/CManualClock.h"
#include "platform/services/CGameCenterStore.h"
#include "platform/services/CLocalNotifications.h"
#include "tests/ios/ShellTestDoubles.h"

namespace {

// strncpy fills the rest of the field with zeros, but a text as long as the field or longer is
// left without a terminator.
SLocalNotificationRecord Record(const char* text, int32_t delay) {
  SLocalNotificationRecord record{};
  std::strncpy(record.text, text, sizeof(record.text));
  record.delay = delay;
  return record;
}

class BridgeNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetClock(&m_clock); }
  void TearDown() override { platform::SetClock(nullptr); }

  int64_t Now() const {
    platform::STimeValue now;
    m_clock.Now(&now);
    return now.seconds;
  }

  ScopedSaveFolder m_folder{"notifications"};
  platform::CManualClock m_clock;
};

// A delay must be above zero: 0 and -5 are dropped, and 60 fires at the clock's time plus 60
// seconds.
TEST_F(BridgeNotificationsTest, OnlyFutureDelaysAreScheduled) {
  const SLocalNotificationRecord records[] = {Record("now", 0), Record("energy full", 60), Record("past", -5)};
  ScheduleLocalNotifications(records, 3);

  std::vector<platform::CLocalNotifications::SNotification> scheduled =
      platform::CLocalNotifications(m_folder.path()).List();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].text, "energy full");
  EXPECT_EQ(scheduled[0].fireTime, Now() + 60);
  EXPECT_EQ(scheduled[0].badge, 1);
}

TEST_F(BridgeNotificationsTest, TextIsBoundedByItsRecordAndMustBeUtf8) {
  SLocalNotificationRecord records[3];
  // The whole field is filled, so reading has to stop at its end; the result is exactly 256
  // characters.
  std::memset(records[0].text, 'a', sizeof(records[0].text));  // no terminator
  records[0].delay = 10;
  records[1] = Record("\xE4\xBD\xA0\xE5\xA5\xBD", 20);
  // C3 opens a two-byte UTF-8 character, but 28 is no continuation byte, so the whole record is
  // dropped.
  records[2] = Record("bad \xC3\x28", 30);
  ScheduleLocalNotifications(records, 3);

  std::vector<platform::CLocalNotifications::SNotification> scheduled =
      platform::CLocalNotifications(m_folder.path()).List();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].text, std::string(256, 'a'));
  EXPECT_EQ(scheduled[1].text, "\xE4\xBD\xA0\xE5\xA5\xBD");
  // Scheduled together, both carry the same next badge number.
  EXPECT_EQ(scheduled[0].badge, scheduled[1].badge);
}

TEST_F(BridgeNotificationsTest, CancelRemovesEverythingAndClearsTheBadge) {
  platform::CLocalNotifications(m_folder.path()).SetBadgeNumber(4);
  const SLocalNotificationRecord record = Record("later", 100);
  ScheduleLocalNotification(&record);
  // The badge continues from the application's current number: 4 + 1 = 5.
  EXPECT_EQ(platform::CLocalNotifications(m_folder.path()).List().at(0).badge, 5);

  CancelLocalNotifications();
  EXPECT_TRUE(platform::CLocalNotifications(m_folder.path()).List().empty());
  EXPECT_EQ(GetApplicationBadgeNumber(), 0);
}

// Reports made before the sign-in are discarded, not kept for later, and both lookups fail. After
// it, the scores 10 and 30 leave a best of 30.
TEST_F(BridgeNotificationsTest, GameCenterReportsNeedTheSignedInPlayer) {
  ReportScore("board", 10);
  ReportAchievement("first_win", 100.0);
  platform::CGameCenterStore store(m_folder.path() + "/gamecenter");
  int64_t best = 0;
  double percent = 0.0;
  EXPECT_FALSE(store.GetBestScore("board", &best));
  EXPECT_FALSE(store.GetAchievement("first_win", &percent));

  AuthenticateLocalPlayer();
  ASSERT_TRUE(IsGameCenterAvailable());
  ReportScore("board", 10);
  ReportScore("board", 30);
  ReportAchievement("first_win", 100.0);
  EXPECT_TRUE(store.GetBestScore("board", &best));
  EXPECT_EQ(best, 30);
  EXPECT_TRUE(store.GetAchievement("first_win", &percent));
  EXPECT_EQ(percent, 100.0);
}

}  // namespace
