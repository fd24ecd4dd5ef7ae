/*
 * Sends phased touches (0 begins, 1 moves, 2 ends) at a 100 x 100 control on a running scene and
 * compares the recorded event names, click sounds, start point and move delta. The fixture
 * registers one log as the target for three control events, so the order of its strings is the
 * order in which the control sent them. A last test runs a timed action on a full-window container
 * that takes itself off the scene.
 */
#include <gtest/gtest.h>

#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCSequence.h"
#include "screens/framework/base/CCLayerContainer.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

class EventLog : public CCObject {
 public:
  void Down(CCObject*, unsigned int) { events.push_back("down"); }
  void UpInside(CCObject*, unsigned int) { events.push_back("up inside"); }
  void UpOutside(CCObject*, unsigned int) { events.push_back("up outside"); }
  std::vector<std::string> events;
};

class ControlTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    m_control = GameUI_control::create(CCSize(100, 100));
    ASSERT_NE(m_control, nullptr);
    m_control->setPosition(CCPoint(240, 160));  // covers 190..290 x 110..210
    m_control->addTargetWithActionForControlEvents(&m_log, cccontrol_selector(EventLog::Down), CCControlEventTouchDown);
    m_control->addTargetWithActionForControlEvents(&m_log, cccontrol_selector(EventLog::UpInside),
                                                   CCControlEventTouchUpInside);
    m_control->addTargetWithActionForControlEvents(&m_log, cccontrol_selector(EventLog::UpOutside),
                                                   CCControlEventTouchUpOutside);
    m_scene->addChild(m_control);
  }
  GameUI_control* m_control = nullptr;
  EventLog m_log;
};

// The delta is measured from the previous move, not from the touch's start: 210,125 to 230,140
// gives 20,15, where the start at 200,120 would give 30,20.
TEST_F(ControlTest, TwoMovesBetweenFramesGiveTheLastMovesDelta) {
  Touch(0, 200, 120);
  EXPECT_EQ(m_log.events, (std::vector<std::string>{"down"}));
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"}));
  Touch(1, 210, 125);
  Touch(1, 230, 140);
  EXPECT_FLOAT_EQ(m_control->GetMoveDelta().width, 20);
  EXPECT_FLOAT_EQ(m_control->GetMoveDelta().height, 15);
  Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(m_control->GetMoveDelta().width, 0) << "a drawn frame without movement";
  // Leaving the rectangle is a move of 170 points, yet the delta stays at the 0 which the drawn
  // frame left.
  Touch(1, 400, 300);  // outside
  EXPECT_FLOAT_EQ(m_control->GetMoveDelta().width, 0);
  Touch(2, 400, 300);
  EXPECT_EQ(m_log.events, (std::vector<std::string>{"down", "up outside"}));
}

TEST_F(ControlTest, OutsideOrDisabledTouchesAreNotClaimed) {
  Touch(0, 10, 10);
  Touch(2, 10, 10);
  EXPECT_TRUE(m_log.events.empty());
  EXPECT_FLOAT_EQ(m_control->GetStartPoint().x, 0) << "the points stay where they were";
  m_control->setEnabled(false);
  Touch(0, 250, 150);
  Touch(2, 250, 150);
  EXPECT_TRUE(m_log.events.empty());
  EXPECT_TRUE(m_kit->sounds.empty());
  // The start point is in the control's own coordinates: 250 minus the left edge at 190 is 60. A
  // disabled control records it although it sends no event and plays no sound.
  EXPECT_FLOAT_EQ(m_control->GetStartPoint().x, 60) << "the points are set all the same";
  m_control->setEnabled(true);
  Touch(0, 250, 150);
  Touch(2, 260, 150);
  EXPECT_EQ(m_log.events, (std::vector<std::string>{"down", "up inside"}));
}

TEST_F(ControlTest, AContainerCoversTheWindowAndRemovesItselfAtTheEndOfItsSequence) {
  CCLayerContainer* container = CCLayerContainer::create();
  ASSERT_NE(container, nullptr);
  EXPECT_FLOAT_EQ(container->getContentSize().width, kWide);
  m_scene->addChild(container);
  container->runAction(CCSequence::createWithTwoActions(
      CCDelayTime::create(0.1f), CCCallFunc::create(container, callfunc_selector(CCLayerContainer::RemoveSelf))));
  // Removal drops the scene's reference, so the test holds its own to be able to ask for the
  // parent afterwards. The run of 0.2 seconds outlasts the delay of 0.1.
  container->retain();
  Run(0.2);
  EXPECT_EQ(container->getParent(), nullptr);
  container->release();
}

}  // namespace
