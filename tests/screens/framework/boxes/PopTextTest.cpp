/*
 * Drives floating texts on a test scene in two ways. The first test feeds records to a queue and
 * steps queue and scene together, noting when each record leaves the queue and what the delegate
 * hears. The second creates texts directly and reads anchor, shadow, movement and picture place
 * from the returned node.
 */
#include <gtest/gtest.h>

#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_PopText.h"
#include "screens/framework/boxes/CPopTextDelegate.h"
#include "screens/framework/boxes/CPopTextFIFO.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace {

class TextLog : public CPopTextDelegate {
 public:
  // Runs once per finished text. The attached flag is overwritten on each call, so after several
  // texts it tells only about the last one.
  void OnPopTextFinished(CGameUI_PopText* text, int tag) override {
    ends.push_back(tag);
    attached = text->getParent() != nullptr;
  }
  std::vector<int> ends;
  bool attached = false;
};

using PopTextTest = screens_test::ScreensTest;

const ccColor3B kWhite = {255, 255, 255};

TEST_F(PopTextTest, QueuedRecordsShowOneAfterAnotherByTheirDurations) {
  CPopTextFIFO queue;
  TextLog log;
  SPopTextInfo record;
  record.delegate = &log;
  record.position = CCPoint(100, 100);
  const float durations[3] = {1.0f, 1.0f, 2.0f};
  // One record is refilled for each push; the tags 0, 1, 2 come back at the end only because the
  // queue keeps a copy of each.
  for (int i = 0; i < 3; ++i) {
    record.strText = "+" + std::to_string(i);
    record.duration = durations[i];
    record.tag = i;
    EXPECT_EQ(queue.Push(record), 0);
  }
  // A record without a duration is refused with a failure code and leaves the count at 3.
  record.duration = 0.0f;
  EXPECT_EQ(queue.Push(record), static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(queue.GetCount(), 3u);

  // Each next text waits for the update after the wait ran out: a frame or
  // two late at 60 frames a second.
  std::vector<double> shownAt;
  const unsigned int before = m_scene->getChildrenCount();
  double now = 0;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    queue.Update(1.0f / 60);
    // The sum drops below 3 once for each record that leaves: at 2 queued and 0 noted the time is
    // stored, then 2 + 1 blocks further entries until the queue falls to 1.
    if (queue.GetCount() + shownAt.size() < 3) shownAt.push_back(now);
    Frame(1.0 / 60);
    now += 1.0 / 60;
  }
  ASSERT_EQ(shownAt.size(), 3u);
  EXPECT_NEAR(shownAt[0], 0.0, 0.02);
  EXPECT_NEAR(shownAt[1], 1.0, 0.05);
  EXPECT_NEAR(shownAt[2], 2.0, 0.1);
  // The last text starts at about 2 s and lasts 2 s, so the 5 s loop leaves room for all three
  // ends.
  EXPECT_EQ(log.ends, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(log.attached) << "told before the removal";
  EXPECT_EQ(m_scene->getChildrenCount(), before);
  queue.Clear();
  EXPECT_EQ(queue.GetWait(), -1.0f);
}

TEST_F(PopTextTest, AlignmentShadowRiseAndPictureSide) {
  EXPECT_EQ(CGameUI_PopText::ShowText(nullptr, CCPoint(0, 0), nullptr, nullptr, 0, kWhite, 1, 20, false, 0, 0, 0),
            nullptr);
  CGameUI_PopText* corner =
      CGameUI_PopText::ShowText("Hi", CCPoint(50, 60), nullptr, nullptr, 0, kWhite, 1, 20, true, 2, 0, 0);
  ASSERT_NE(corner, nullptr);
  EXPECT_TRUE(corner->GetTextLabel()->getAnchorPoint().equals(CCPoint(1, 1))) << "top-right at the point";
  EXPECT_TRUE(corner->getPosition().equals(CCPoint(50, 60)));
  const float s = 0.5f;
  ASSERT_NE(corner->GetShadowLabel(), nullptr);
  EXPECT_TRUE(corner->GetShadowLabel()->getPosition().equals(CCPoint(2 * s, -2 * s)));
  EXPECT_EQ(corner->GetShadowLabel()->getColor().r, 0);

  CGameUI_PopText* rising =
      CGameUI_PopText::ShowText("+5", CCPoint(100, 100), nullptr, nullptr, 0, kWhite, 1.0f, 20, false, 1, 1, 2);
  // Keeps the node readable after the run, even if its parent lets go of it.
  rising->retain();
  Run(0.9);
  // The rise is 40 * 0.5 = 20 points a second. Of the 0.9 s, the 0.05 s delay and one starting
  // frame do not count, which leaves about 0.83 s and a y near 116.7.
  EXPECT_NEAR(rising->getPosition().y, 100 + 40 * s * (0.9 - 0.05 - 1.0 / 60) / 1.0, 2.0);
  rising->release();

  CGameUI_PopText* left =
      CGameUI_PopText::ShowTextWithPicture("GameUI_icon_gamepad_A.png", CCSize(20, 20), 1, 0, "coins",
                                           CCPoint(200, 100), nullptr, nullptr, 0, kWhite, 1, 20, false, 1, 1, 0);
  ASSERT_NE(left->GetPicture(), nullptr);
  const float textWidth = left->GetTextLabel()->boundingBox().size.width;
  // The text is centred on the node, so the picture's centre lies left by half the picture (5),
  // half the text width and a gap of 2. A text 30 wide gives -22.
  EXPECT_NEAR(left->GetPicture()->getPosition().x, -(10 * s) - 0.5f * textWidth - 4 * s, 0.01f);
}

}  // namespace
