#include <gtest/gtest.h>

#include "ios/AnalyticsBridge.h"
#include "tests/ios/ShellTestDoubles.h"

namespace {

TEST(AnalyticsBridgeTest, BothClientsGetEveryEventEachInItsOwnForm) {
  ScopedSaveFolder folder("analytics");
  StartAnalytics();
  ASSERT_EQ(GetAnalyticsLogPath(), folder.path() + "/analytics.log");

  LogAnalyticsEventToBoth("state_appstart", nullptr);
  LogAnalyticsEventToBoth("screen", "");
  LogAnalyticsEventToBoth("error_rtmp", "socketDisconnect(err=2)\t\"x\"");

  std::vector<SLoggedEvent> first = ReadAnalyticsEvents(GetAnalyticsLogPath(), "first");
  std::vector<SLoggedEvent> second = ReadAnalyticsEvents(GetAnalyticsLogPath(), "second");
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);

  EXPECT_EQ(first[0].event, "state_appstart");
  EXPECT_FALSE(first[0].hasPayload);
  EXPECT_FALSE(second[0].hasPayload);

  // An empty label is a label: a parameter table with an empty value for the
  // first client, an empty label for the second.
  EXPECT_TRUE(first[1].hasPayload);
  EXPECT_EQ(first[1].payload, "{\"parameter\":\"\"}");
  EXPECT_TRUE(second[1].hasPayload);
  EXPECT_EQ(second[1].payload, "");

  // A label never breaks the line format.
  EXPECT_EQ(first[2].payload, "{\"parameter\":\"socketDisconnect(err=2)\\\\t\\\\\"x\\\\\"\"}");
  EXPECT_EQ(second[2].payload, "socketDisconnect(err=2)\\t\"x\"");
}

}  // namespace
