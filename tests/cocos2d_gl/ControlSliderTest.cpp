/*
 * Drives a slider with scripted touches and checks its value, thumb position, progress width and
 * the events it sends. The fixture installs a fake view in the director, and touches sent to that
 * view reach the slider as real ones would. The slider belongs to no scene, so the fixture enters
 * and exits it by hand. Value changes are recorded by a listener that the tests clear before
 * counting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cocos2d/extensions/CCControlSlider.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCMenuItemSprite.h"
#include "tests/cocos2d/TouchScript.h"
#include "tests/cocos2d_gl/SpriteTestSupport.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Records the slider's value at each value-changed event, so a test can check how many were sent
// as well as what they carried.
class Values : public CCObject {
 public:
  void onChange(CCObject* sender, CCControlEvent) { values.push_back(static_cast<CCControlSlider*>(sender)->getValue()); }
  std::vector<float> values;
};

constexpr float kWindowHigh = 320;

// A slider over a 200 x 16 track with a 20 x 20 thumb, its lower-left corner
// at the window's: it spans x 0..248 and y 0..36.
class ControlSliderTest : public sprite_test::SpriteGLTest {
 protected:
  void SetUp() override {
    SpriteGLTest::SetUp();
    m_view = new TouchScript();
    m_view->setFrameSize(480, kWindowHigh);
    CCDirector::sharedDirector()->setOpenGLView(m_view);
    CCMenuItemSprite* thumb = CCMenuItemSprite::create(Sprite(20, 20), Sprite(20, 20), nullptr);
    m_slider = CCControlSlider::create(Sprite(200, 16), Sprite(200, 16), thumb);
    ASSERT_NE(m_slider, nullptr);
    // No parent node holds the slider, so this reference keeps it alive until TearDown releases
    // it.
    m_slider->retain();
    // Placing it at half its size puts its lower-left corner at the origin, so the tests can use
    // window coordinates directly.
    m_slider->setPosition(m_slider->getContentSize().width / 2, m_slider->getContentSize().height / 2);
    m_slider->addTargetWithActionForControlEvents(&m_values, cccontrol_selector(Values::onChange),
                                                  CCControlEventValueChanged);
    m_slider->onEnter();
  }
  void TearDown() override {
    // Exit comes before the release, while the slider still exists, and the view is taken away
    // only after the touch delegates are gone.
    m_slider->onExit();
    m_slider->release();
    CCDirector* director = CCDirector::sharedDirector();
    director->getTouchDispatcher()->removeAllDelegates();
    director->setOpenGLView(nullptr);
    SpriteGLTest::TearDown();
  }
  CCSprite* Sprite(unsigned int w, unsigned int h) { return CCSprite::createWithTexture(Blank(w, h)); }
  void Touch(float x, float y = 18) {
    // The view measures y from the top, the tests from the bottom: y = 18 is sent as 320 - 18 =
    // 302.
    m_view->down({{1, x, kWindowHigh - y}});
    m_view->up({{1, x, kWindowHigh - y}});
  }

  TouchScript* m_view = nullptr;  // the director's
  CCControlSlider* m_slider = nullptr;
  Values m_values;
};

TEST_F(ControlSliderTest, ATouchSetsTheValueFromItsPlaceOnTheTrack) {
  EXPECT_TRUE(m_slider->getContentSize().equals(CCSize(248, 36)));
  // The track runs from x = 24 to 224, and the value is (x - 24) / 200. A touch at 124 gives 0.5
  // and a progress width of 100; touches at 10 and 240 are held to the ends of the track.
  const struct {
    float x;
    float value;
    float thumb;
    float progress;
  } cases[] = {{124, 0.5f, 124, 100}, {10, 0, 24, 0}, {224, 1, 224, 200}, {240, 1, 224, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    m_values.values.clear();
    Touch(c.x);
    EXPECT_FLOAT_EQ(m_slider->getValue(), c.value);
    EXPECT_FLOAT_EQ(m_slider->getThumbItem()->getPositionX(), c.thumb);
    EXPECT_FLOAT_EQ(m_slider->getProgressSprite()->getTextureRect().size.width, c.progress);
    EXPECT_EQ(m_values.values, (std::vector<float>{c.value, c.value})) << "began, then ended from the thumb";
  }
  m_values.values.clear();
  // y = 60 is above the box, which ends at 36, so the touch must not be taken up at all.
  Touch(124, 60);
  EXPECT_TRUE(m_values.values.empty()) << "above the slider's box";
}

TEST_F(ControlSliderTest, TheThumbShowsItsSelectedImageWhileTouched) {
  CCMenuItem* thumb = m_slider->getThumbItem();
  m_view->down({{1, 50, kWindowHigh - 18}});
  EXPECT_TRUE(thumb->isSelected());
  // The finger has left the box in both directions, but a touch that began inside keeps steering
  // the slider.
  m_view->move({{1, 300, kWindowHigh - 100}});
  EXPECT_FLOAT_EQ(m_slider->getValue(), 1) << "dragging needs no inside test; x is held to 224";
  EXPECT_FLOAT_EQ(m_slider->getThumbItem()->getPositionX(), 224);
  m_view->up({{1, 300, kWindowHigh - 100}});
  EXPECT_FALSE(thumb->isSelected());
  EXPECT_FLOAT_EQ(m_slider->getValue(), 1);
}

TEST_F(ControlSliderTest, SnappingRangesAndRepeatsFollowTheirRules) {
  m_slider->setSnappingInterval(0.25f);
  // Values go to the nearest multiple of 0.25: 0.6 is 2.4 intervals and becomes 2, or 0.5, while
  // 0.63 is 2.52 and becomes 3, or 0.75. A value of 2.0 ends at the maximum of 1.
  const struct {
    float asked;
    float got;
  } snaps[] = {{0.6f, 0.5f}, {0.63f, 0.75f}, {2.0f, 1.0f}};
  for (const auto& c : snaps) {
    m_slider->setValue(c.asked);
    EXPECT_FLOAT_EQ(m_slider->getValue(), c.got) << c.asked;
  }
  m_slider->setSnappingInterval(0);
  m_slider->setValue(0.63f);
  EXPECT_FLOAT_EQ(m_slider->getValue(), 0.63f) << "an interval of 0 is no snapping";

  m_values.values.clear();
  m_slider->setValue(0.3f);
  m_slider->setValue(0.3f);
  EXPECT_EQ(m_values.values.size(), 2u) << "every set sends value-changed";

  // A minimum at or above the maximum pushes the maximum to one more than it, here 6, and the
  // value is raised from 0.3 to 5.
  m_slider->setMinimumValue(5);
  EXPECT_FLOAT_EQ(m_slider->getMinimumValue(), 5);
  EXPECT_FLOAT_EQ(m_slider->getMaximumValue(), 6);
  EXPECT_FLOAT_EQ(m_slider->getValue(), 5);
  // The same rule in the other direction: the minimum drops to -3 - 1 = -4, and the value comes
  // down from 5 to -3.
  m_slider->setMaximumValue(-3);
  EXPECT_FLOAT_EQ(m_slider->getMinimumValue(), -4);
  EXPECT_FLOAT_EQ(m_slider->getValue(), -3);
}

TEST_F(ControlSliderTest, PicturesThatCannotBeLoadedGiveNoSlider) {
  ASSERT_NE(SolidPicture("track.png", 100, 8, SPixel{0, 0, 0, 255}), nullptr);
  ASSERT_NE(SolidPicture("thumb.png", 10, 10, SPixel{255, 255, 255, 255}), nullptr);
  CCControlSlider* made = CCControlSlider::create("track.png", "track.png", "thumb.png");
  ASSERT_NE(made, nullptr);
  CCMenuItemSprite* thumb = static_cast<CCMenuItemSprite*>(made->getThumbItem());
  EXPECT_EQ(static_cast<CCSprite*>(thumb->getSelectedImage())->getColor().r, 166) << "the pressed thumb is grey";
  EXPECT_EQ(CCControlSlider::create("track.png", "missing.png", "thumb.png"), nullptr);
  EXPECT_EQ(CCControlSlider::create("track.png", "track.png", "missing.png"), nullptr);
  // A null sprite is refused just like a picture that fails to load.
  EXPECT_EQ(CCControlSlider::create(nullptr, Sprite(4, 4), nullptr), nullptr);
}

}  // namespace
