// The channel tests over the shell's own bridge and build settings, with
// the build's channel set to each edition in turn: the partner-store set is
// five whole names, store B's two and store A's Android channel are tested
// by themselves, and this build's own channel keeps its links.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ios/BuildValues.h"
#include "ios/CShellPlatformBridge.h"

namespace {

// One channel name and the answers expected from the three channel tests while it is the build's
// channel.
struct SChannelCase {
  std::string channel;
  bool partnerStore;
  bool storeB;
  bool storeAAndroid;
};

class DistributionChannelsTest : public ::testing::Test {
 protected:
  // The channel tests ask the bridge in the global neighbours, so the fixture puts its own there
  // and keeps the earlier pointer for TearDown.
  void SetUp() override {
    m_pKept = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_Bridge;
  }
  void TearDown() override {
    // The override outlives the fixture, so it is undone here even when a test stops early at a
    // failed assertion.
    OverrideChannelName(nullptr);
    g_GameNeighbours.platform = m_pKept;
  }

  CShellPlatformBridge m_Bridge;
  IGamePlatformBridge* m_pKept = nullptr;
};

TEST_F(DistributionChannelsTest, EachEditionsChannelAnswersTheThreeTests) {
  const std::string aIos = GetStoreChannelName(EStoreChannel::kStoreAIos);
  const std::string aAndroid = GetStoreChannelName(EStoreChannel::kStoreAAndroid);
  const std::string bIos = GetStoreChannelName(EStoreChannel::kStoreBIos);
  const std::string bAndroid = GetStoreChannelName(EStoreChannel::kStoreBAndroid);
  const std::string cIos = GetStoreChannelName(EStoreChannel::kStoreCIos);
  const std::string partner = GetPartnerChannelName();
  const std::string own = GetChannelName();
  std::string shouted = bIos;
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The last four rows are near misses: store B's name in capitals, two names with a trailing
  // space and one without its last letter. They must fail all three tests, which rules out
  // matching by prefix, by substring or without regard to case. Store A's Android channel answers
  // only its own test and is not in the partner-store set.
  const SChannelCase cases[] = {
      {aIos, true, false, false},
      {bIos, true, true, false},
      {bAndroid, true, true, false},
      {cIos, true, false, false},
      {partner, true, false, false},
      {aAndroid, false, false, true},
      {own, false, false, false},
      {shouted, false, false, false},
      {aIos + " ", false, false, false},
      {bAndroid + " ", false, false, false},
      {aIos.substr(0, aIos.size() - 1), false, false, false},
  };
  for (const SChannelCase& c : cases) {
    SCOPED_TRACE("'" + c.channel + "'");
    // An empty name would make the row meaningless, so the test stops there.
    ASSERT_FALSE(c.channel.empty());
    OverrideChannelName(c.channel.c_str());
    // Confirms that the override reaches the bridge before the answers that depend on it are
    // judged.
    ASSERT_EQ(m_Bridge.GetChannelName(), c.channel);
    EXPECT_EQ(Common_IsPartnerStoreChannel(), c.partnerStore);
    EXPECT_EQ(IsPartnerStoreBChannel(), c.storeB);
    EXPECT_EQ(IsPartnerStoreAAndroidChannel(), c.storeAAndroid);
  }
}

TEST_F(DistributionChannelsTest, ThisBuildsOwnChannelIsOutsideThePartnerStoresSoItsLinksShow) {
  EXPECT_STREQ(m_Bridge.GetChannelName(), GetChannelName());
  EXPECT_FALSE(Common_IsPartnerStoreChannel());
  OverrideChannelName(GetPartnerChannelName());
  EXPECT_TRUE(Common_IsPartnerStoreChannel());
  OverrideChannelName(nullptr);
  EXPECT_FALSE(Common_IsPartnerStoreChannel()) << "the override is undone";
  // With no bridge installed the tests must answer false instead of following the null pointer.
  // TearDown puts the earlier bridge back.
  g_GameNeighbours.platform = nullptr;
  EXPECT_FALSE(Common_IsPartnerStoreChannel()) << "without a bridge no channel is a partner's";
  EXPECT_FALSE(IsPartnerStoreBChannel());
}

}  // namespace
