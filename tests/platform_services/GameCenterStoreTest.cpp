/*
 * Drives the local score and achievement store from refusal before sign-in, through accepted and
 * invalid reports, to reading the values back. Reports need AuthenticateLocalPlayer first, and
 * that needs a usable path.
 */
#include <gtest/gtest.h>

#include "platform/services/CGameCenterStore.h"
#include "tests/support/TempFolder.h"

using platform::CGameCenterStore;

namespace {

TEST(GameCenterStoreTest, ReportsNeedAuthenticationAndValidValues) {
  TempFolder folder("gamecenter");
  CGameCenterStore store(folder.path() + "/gc");
  std::string error;
  EXPECT_FALSE(store.ReportScore("board", 5, &error));
  // A report before sign-in fails without an error text, unlike an invalid one.
  EXPECT_TRUE(error.empty());

  store.AuthenticateLocalPlayer();
  ASSERT_TRUE(store.IsAuthenticated());
  EXPECT_TRUE(store.ReportScore("board", 5, &error));
  // Accepted, yet it does not replace the best score of 5 read below.
  EXPECT_TRUE(store.ReportScore("board", -2, &error));
  EXPECT_TRUE(store.ReportScore("other board", 99, &error));
  EXPECT_TRUE(store.ReportAchievement("a.b", 50.0, &error));
  EXPECT_TRUE(store.ReportAchievement("a.b", 75.5, &error));

  EXPECT_FALSE(store.ReportScore("", 1, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(store.ReportAchievement("x", 101.0, &error));
  // Tabs and line breaks are refused in identifiers, while the space in "other board" is allowed.
  EXPECT_FALSE(store.ReportAchievement("bad\nid", 1.0, &error));
  EXPECT_FALSE(store.ReportScore("tab\tid", 1, &error));

  int64_t best = 0;
  double percent = 0.0;
  ASSERT_TRUE(store.GetBestScore("board", &best));
  EXPECT_EQ(best, 5);
  ASSERT_TRUE(store.GetBestScore("other board", &best));
  EXPECT_EQ(best, 99);
  ASSERT_TRUE(store.GetAchievement("a.b", &percent));
  EXPECT_EQ(percent, 75.5);
  // The refused 101 percent left no entry behind.
  EXPECT_FALSE(store.GetAchievement("x", &percent));

  CGameCenterStore nowhere("");
  nowhere.AuthenticateLocalPlayer();
  EXPECT_FALSE(nowhere.IsAvailable());
  EXPECT_FALSE(nowhere.IsAuthenticated());
}

}  // namespace
