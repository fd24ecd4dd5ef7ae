// One read mail off a box's unread counter, and whether the build's channel
// is the TV box's (whose remote cannot write mail).
#include <gtest/gtest.h>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/ProductTexts.h"
#include "GameSystem/system/GameNeighbourDoubles.h"

namespace {

// A box to lower and the three counters expected afterwards.
struct SLowerCase {
  int32_t box;
  int32_t system, user, request;
};

class LowerUnreadMailTest : public ::testing::TestWithParam<SLowerCase> {};

TEST_P(LowerUnreadMailTest, OneOffItsOwnBoxNeverBelowZero) {
  const SLowerCase& expected = GetParam();
  SWebSavePlayerData mine;
  mine.SetUnreadMailCounts(2, 1, 0);
  // Set to 1 beforehand, so that a lowering that also touched the notice would show.
  mine.m_UnreadMail.m_nRequestNotice = 1;
  mine.LowerUnreadMailCount(expected.box);
  EXPECT_EQ(mine.GetUnreadMailCounts().m_nSystem, expected.system);
  EXPECT_EQ(mine.GetUnreadMailCounts().m_nUser, expected.user);
  EXPECT_EQ(mine.GetUnreadMailCounts().m_nRequest, expected.request);
  EXPECT_EQ(mine.GetUnreadMailCounts().m_nRequestNotice, 1) << "the notice flag is not a counter";
}

// From (2, 1, 0): the request box is at 0 already; -1 and 3 name no box.
INSTANTIATE_TEST_SUITE_P(Boxes, LowerUnreadMailTest,
                         ::testing::Values(SLowerCase{0, 1, 1, 0}, SLowerCase{1, 2, 0, 0}, SLowerCase{2, 2, 1, 0},
                                           SLowerCase{-1, 2, 1, 0}, SLowerCase{3, 2, 1, 0},
                                           SLowerCase{INT32_MIN, 2, 1, 0}));

TEST(LowerUnreadMailTwiceTest, TheLastMailLeavesZero) {
  SWebSavePlayerData mine;
  mine.SetUnreadMailCounts(0, 1, 0);
  mine.LowerUnreadMailCount(1);
  // The second call finds the counter at 0 and must leave it there: 1, 0, 0.
  mine.LowerUnreadMailCount(1);
  EXPECT_EQ(mine.GetUnreadMailCounts().m_nUser, 0);
}

// Lets a test choose the TV box name. The returned pointer belongs to m_sTVBox and holds until
// that string is next changed.
class CTVBoxPlatform : public CRecordingPlatform {
 public:
  const char* GetTVBoxChannelName() override { return m_sTVBox.c_str(); }
  std::string m_sTVBox;
};

TEST(TVBoxChannelTest, OnlyTheBuildsTVBoxNameIsTheTVBox) {
  // This test has no fixture to restore the global neighbours, so it keeps a copy and puts it back
  // on its last line.
  const SGameNeighbours kept = g_GameNeighbours;
  CTVBoxPlatform platform;
  g_GameNeighbours.platform = &platform;
  // CHANNEL_TV2 begins with the whole of CHANNEL_TV and still does not match, so the names are
  // compared in full and not by prefix.
  const struct {
    const char* tvBox;
    const char* channel;
    bool isTVBox;
  } cases[] = {
      {"", "CHANNEL_Test", false},
      {"", "", false},
      {"CHANNEL_TV", "CHANNEL_Test", false},
      {"CHANNEL_TV", "CHANNEL_TV", true},
      {"CHANNEL_TV", "CHANNEL_TV2", false},
  };
  // The same platform object changes its strings between cases, so the answer must be worked out
  // anew at each call.
  for (const auto& test : cases) {
    platform.m_sTVBox = test.tvBox;
    platform.m_sChannel = test.channel;
    EXPECT_EQ(IsTVBoxChannel(), test.isTVBox) << test.tvBox << " / " << test.channel;
  }
  // The bridge's own default names none.
  CRecordingPlatform plain;
  plain.m_sChannel = "";
  g_GameNeighbours.platform = &plain;
  EXPECT_FALSE(IsTVBoxChannel());
  // With no platform to ask, the answer is false and nothing is dereferenced.
  g_GameNeighbours.platform = nullptr;
  EXPECT_FALSE(IsTVBoxChannel());
  // platform and plain are locals, so the global must not keep pointing at either once the test
  // returns.
  g_GameNeighbours = kept;
}

}  // namespace
