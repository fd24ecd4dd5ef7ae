/*
 * Checks that scheduled notifications and the badge number live in a text file in the folder,
 * survive a new store object, and stay within a fixed limit.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/CLocalNotifications.h"
#include "tests/support/TempFolder.h"

using platform::CLocalNotifications;

namespace {

TEST(LocalNotificationsTest, NotificationsCarryTheNextBadgeAndSurviveReloading) {
  TempFolder folder("notifications");
  CLocalNotifications store(folder.path());
  EXPECT_EQ(store.GetBadgeNumber(), 0);
  ASSERT_TRUE(store.SetBadgeNumber(2));
  ASSERT_TRUE(store.Schedule(1000, "energy\tfull\nsoon"));
  ASSERT_TRUE(store.Schedule(2000, "second"));

  std::vector<CLocalNotifications::SNotification> listed = CLocalNotifications(folder.path()).List();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].fireTime, 1000);
  EXPECT_EQ(listed[0].text, "energy\tfull\nsoon");
  // Each carries the current badge plus one, 2 + 1 = 3. Scheduling does not raise the badge
  // itself, so the second gets 3 too.
  EXPECT_EQ(listed[0].badge, 3);
  EXPECT_EQ(listed[1].badge, 3);
  EXPECT_EQ(store.GetBadgeNumber(), 2);

  ASSERT_TRUE(store.CancelAll());
  EXPECT_TRUE(store.List().empty());
  // Cancelling also sets the badge back to zero.
  EXPECT_EQ(store.GetBadgeNumber(), 0);
}

TEST(LocalNotificationsTest, DamagedLinesAreSkippedAndTheStoreIsBounded) {
  TempFolder folder("notifications_bounds");
  // Besides the badge line only "ok" is well formed; the others lack fields, have a badge that is
  // no number, or hold an unknown escape.
  std::ofstream(folder.path() + "/notifications.txt") << "badge\t1\nnonsense\n10\t2\tok\n10\tx\tbad\n20\t1\t\\q\n";
  CLocalNotifications store(folder.path());
  std::vector<CLocalNotifications::SNotification> listed = store.List();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].text, "ok");
  EXPECT_EQ(store.GetBadgeNumber(), 1);

  while (store.List().size() < CLocalNotifications::kMaxScheduled) ASSERT_TRUE(store.Schedule(5, "n"));
  // A full store refuses the new entry.
  EXPECT_FALSE(store.Schedule(5, "one too many"));
}

}  // namespace
