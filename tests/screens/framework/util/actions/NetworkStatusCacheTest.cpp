// The network status as the menus read it every frame: asked of the
// machine at most once a second, the last answer kept in between, asked
// again at once after a new source or a clock that cannot be read.
#include <gtest/gtest.h>

#include "platform/app/CManualClock.h"
#include "screens/framework/util/actions/CNetworkStatusCache.h"

namespace network_status_cache_test {

int g_nStatus = 1;
int g_nAsked = 0;
int CountedStatus() {
  ++g_nAsked;
  return g_nStatus;
}

class NetworkStatusCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&m_clock);
    g_nStatus = 1;
    g_nAsked = 0;
    CNetworkStatusCache::SetSource(&CountedStatus);
  }
  void TearDown() override {
    CNetworkStatusCache::SetSource(nullptr);
    platform::SetClock(nullptr);
  }
  platform::CManualClock m_clock;
};

TEST_F(NetworkStatusCacheTest, FiftyFramesASecondAskOnceASecond) {
  for (int frame = 0; frame < 150; ++frame) {
    if (frame == 25) g_nStatus = 0;  // the network goes away mid-second
    const bool reachable = CNetworkStatusCache::IsReachable();
    // Kept until the second since the last question is over.
    EXPECT_EQ(reachable, frame < 50) << frame;
    m_clock.AdvanceMicroseconds(20000);
  }
  EXPECT_EQ(g_nAsked, 3);
}

TEST_F(NetworkStatusCacheTest, ANewSourceOrAnUnreadableClockAsksAgain) {
  EXPECT_EQ(CNetworkStatusCache::Get(), 1);
  g_nStatus = 2;
  EXPECT_EQ(CNetworkStatusCache::Get(), 1);
  CNetworkStatusCache::SetSource(&CountedStatus);
  EXPECT_EQ(CNetworkStatusCache::Get(), 2);
  m_clock.SetFailing(true);
  g_nStatus = 0;
  EXPECT_EQ(CNetworkStatusCache::Get(), 0);
  EXPECT_FALSE(CNetworkStatusCache::IsReachable());
  EXPECT_EQ(g_nAsked, 4) << "no clock: every read asks";
}

}  // namespace network_status_cache_test
