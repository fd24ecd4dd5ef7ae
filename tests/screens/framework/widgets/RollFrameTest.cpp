/*
 * Feeds the rolling text strip through the shared chat cache: a test puts messages into the cache,
 * runs frames until the strip's poll has emptied it, and then looks at the running label and the
 * lines still waiting. The cache is global and outlives a test, so it is reset before the strip is
 * created and again afterwards. Roll stands in for the strip's owner and calls Update before each
 * frame.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/records/chat/SChatCache.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/widgets/GameUI_RollFrame.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace {

SChatMessage Message(int64_t uid, const char* nickname, const char* body) {
  SChatMessage message;
  message.m_nSenderUid = uid;
  message.m_sNickname = nickname;
  message.m_sBody = body;
  return message;
}

class RollFrameTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    GetChatCache().Reset();
    m_roll = GameUI_RollFrame::create(CCSize(400, 40), 100, 60, 1);
    m_scene->addChild(m_roll);
  }
  void TearDown() override {
    GetChatCache().Reset();
    ScreensTest::TearDown();
  }
  // Frames of 1/60 s, the owner updating the frame in each.
  void Roll(double seconds, CCNode* blink = nullptr) {
    // Adding 0.5 rounds to the nearest frame: 12.0 seconds give 720, and 1.0 / 60 gives one frame
    // even if the product lands just below 1.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      m_roll->Update(blink);
      Frame(1.0 / 60);
    }
  }
  // Frames until the frame's poll has taken the cache's messages.
  void PollOnce() {
    for (int i = 0; i < 200 && GetChatCache().HasPendingMessages(); ++i) Roll(1.0 / 60);
    // Reached after at most 200 frames, about 3.3 s. A fatal failure here leaves only this helper,
    // and the calling test carries on.
    ASSERT_FALSE(GetChatCache().HasPendingMessages());
  }
  GameUI_RollFrame* m_roll = nullptr;
};

TEST_F(RollFrameTest, ANoticeWithoutSenderRunsThreeTimesAndOneWithASenderOnce) {
  GetChatCache().ApplyNewList({Message(0, "", "maintenance"), Message(7, "gm", "hello")}, {});
  PollOnce();
  ASSERT_NE(m_roll->GetCurrentLabel(), nullptr);
  EXPECT_STREQ(m_roll->GetCurrentLabel()->getString(), "maintenance");
  EXPECT_EQ(m_roll->GetCurrentKind(), 0);
  // One of the three maintenance runs is already on the strip, so two wait, behind the notice that
  // has a sender.
  EXPECT_EQ(m_roll->GetPendingTexts(), (std::vector<std::string>{"gm:hello", "maintenance", "maintenance"}));
  EXPECT_EQ(m_roll->GetCurrentLabel()->getColor().g, 205);
  EXPECT_TRUE(m_roll->GetBackground()->isVisible());
  EXPECT_GE(GetChatCache().GetHistory().size(), 2u) << "the notices join the history";
  EXPECT_FALSE(GetChatCache().HasPendingMessages());
}

TEST_F(RollFrameTest, ChatRecordsOfOnePollRunLastFirstBeforeTheWaitingNotices) {
  GetChatCache().ApplyNewList({Message(0, "", "n1"), Message(0, "", "n2")}, {});
  PollOnce();
  GetChatCache().ApplyNewList({}, {Message(1, "a", "1"), Message(2, "b", "2"), Message(3, "c", "3")});
  PollOnce();
  const std::vector<std::string> pending = m_roll->GetPendingTexts();
  ASSERT_GE(pending.size(), 3u);
  // Only the front of the queue is compared, because the number of n1 and n2 runs still waiting
  // depends on how many frames the poll took.
  EXPECT_EQ(std::vector<std::string>(pending.begin(), pending.begin() + 3),
            (std::vector<std::string>{"c:3", "b:2", "a:1"}));
  EXPECT_EQ(m_roll->GetLastChat().m_sNickname, "a") << "the first record of the last chat list";
}

TEST_F(RollFrameTest, LinesFollowEachOtherWithTheGapAndTheStripDrainsAndHides) {
  GetChatCache().ApplyNewList({Message(9, "x", "y")}, {Message(1, "a", "b")});
  PollOnce();
  ASSERT_NE(m_roll->GetCurrentLabel(), nullptr);
  EXPECT_STREQ(m_roll->GetCurrentLabel()->getString(), "a:b");
  CCNode* button = CCNode::create();
  m_scene->addChild(button);
  Roll(12.0, button);
  EXPECT_TRUE(m_roll->GetPendingTexts().empty());
  EXPECT_TRUE(m_roll->IsDrained());
  EXPECT_FALSE(m_roll->GetBackground()->isVisible()) << "hidden when the last line ended with the queue dry";
}

}  // namespace
