/*
 * Checks a progress bar by its stored value and by how much of its picture it reveals, and a check
 * box by taps, sounds and drawn pixels. The bar limits and snaps a value, then sets the width of
 * the progress picture's texture rectangle to the value's share of the range. The check box tells
 * its delegate about changes made by a tap, but not about those made in code.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/widgets/CCheckBoxDelegate.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace {

class ProgressAndCheckBoxTest : public screens_test::ScreensTest {
 protected:
  // The first picture is the background, the second the progress picture laid over it.
  GameUI_progress* Bar() {
    return GameUI_progress::create(CCSprite::create("GameUI_bg_shell.png"),
                                   CCSprite::create("GameUI_frame_mssagebox.png"), CCSize(200, 20));
  }
};

// The minimum is kept below the maximum by moving the other limit 1 away: a maximum of 0 pushes
// the minimum to -1, and a minimum of 10 pushes the maximum to 11. Snapping goes to the nearest
// multiple with the half going up, so 34 becomes 30 and 35 becomes 40; an interval of 0 or less
// turns it off.
TEST_F(ProgressAndCheckBoxTest, BarClampsSnapsAndRevealsItsShare) {
  struct Case {
    const char* what;
    float minimum, maximum, snapping, value;
    float stored, shownMinimum, shownMaximum;
  };
  const Case cases[] = {
      {"half", 0, 100, -1, 50, 50, 0, 100},
      {"above", 0, 100, -1, 150, 100, 0, 100},
      {"below", 0, 100, -1, -5, 0, 0, 100},
      {"snapped down", 0, 100, 10, 34, 30, 0, 100},
      {"snapped up", 0, 100, 10, 35, 40, 0, 100},
      {"interval 0 does not snap", 0, 100, 0, 34, 34, 0, 100},
      {"maximum 0 moves the minimum", 0, 0, -1, 0, 0, -1, 0},
      {"minimum 10 over maximum 5", 10, 5, -1, 10, 10, 10, 11},
  };
  for (const Case& c : cases) {
    GameUI_progress* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getProgressSprite()->getTextureRect().size.width, 0) << "nothing after create";
    // Interval and limits come before the value, so that setValue works with all of them.
    bar->setSnappingInterval(c.snapping);
    // The limit set last is the one that wins.
    if (c.maximum < c.minimum) {
      bar->setMaximumValue(c.maximum);
      bar->setMinimumValue(c.minimum);
    } else {
      bar->setMinimumValue(c.minimum);
      bar->setMaximumValue(c.maximum);
    }
    bar->setValue(c.value);
    EXPECT_FLOAT_EQ(bar->getValue(), c.stored) << c.what;
    EXPECT_FLOAT_EQ(bar->getMinimumValue(), c.shownMinimum) << c.what;
    EXPECT_FLOAT_EQ(bar->getMaximumValue(), c.shownMaximum) << c.what;
    // The progress picture is 8 wide, so a share of 0.3 reveals 2.4 of it. In the row with maximum
    // 0 the moved minimum makes the share (0 + 1) / 1, a full bar.
    const float share = (c.stored - c.shownMinimum) / (c.shownMaximum - c.shownMinimum);
    EXPECT_FLOAT_EQ(bar->getProgressSprite()->getTextureRect().size.width, share * 8) << c.what;
  }
}

TEST_F(ProgressAndCheckBoxTest, HalfABarIsDrawnOverTheLeftHalf) {
  DrawWholeFrames();
  GameUI_progress* bar = Bar();
  bar->setPosition(CCPoint(240, 160));  // by its centre: 140..340
  m_scene->addChild(bar);
  // A new bar has not been given limits here; 50 is half because it starts with 0 to 100. The edge
  // is at x = 240, and the two samples lie 10 points inside either end.
  bar->setValue(50);
  Frame(1.0 / 60);
  EXPECT_EQ(Pixel(150, 160).g, screens_test::kPanelGreen[1]) << "the progress picture, left";
  EXPECT_EQ(Pixel(330, 160).g, screens_test::kDimGrey[1]) << "the background, right";
}

// Keeps the identifier with the new state, so the order and the sender of the calls can both be
// compared.
class Recorder : public CCheckBoxDelegate {
 public:
  void OnCheckBoxChanged(CGameUI_CheckBox*, int32_t identifier, bool checked) override {
    calls.push_back({identifier, checked});
  }
  std::vector<std::pair<int32_t, bool>> calls;
};

TEST_F(ProgressAndCheckBoxTest, CheckBoxTapTogglesAndTellsButSetCheckedIsSilent) {
  DrawWholeFrames();
  Recorder delegate;
  // A missing picture name, or a missing frame name as in the next call, makes create return null.
  EXPECT_EQ(CGameUI_CheckBox::create(nullptr, "b.png", &delegate, 1, CCSize(40, 40), "frame", true), nullptr);
  EXPECT_EQ(CGameUI_CheckBox::create("a.png", "b.png", &delegate, 1, CCSize(40, 40), nullptr, true), nullptr);
  CGameUI_CheckBox* box = CGameUI_CheckBox::create("GameUI_frame_mssagebox.png", "GameUI_bg_shell.png", &delegate,
                                                   42, CCSize(40, 40), "frame", false);
  ASSERT_NE(box, nullptr);
  box->setPosition(CCPoint(100, 100));  // by its corner: 100..140
  m_scene->addChild(box);
  Frame(1.0 / 60);
  EXPECT_EQ(Pixel(120, 120).g, screens_test::kDimGrey[1]) << "unchecked picture";

  Tap(120, 120);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg", "ui_click.ogg"})) << "down and up";
  Tap(120, 120);
  EXPECT_EQ(delegate.calls, (std::vector<std::pair<int32_t, bool>>{{42, true}, {42, false}}));

  // The touch begins on the box, so it still plays the sound of going down, but it neither toggles
  // the box nor calls the delegate.
  Touch(0, 120, 120);
  Touch(2, 300, 300);
  EXPECT_FALSE(box->IsChecked()) << "a touch ending outside changes nothing";

  box->SetChecked(true);
  box->SetChecked(true);
  EXPECT_EQ(delegate.calls.size(), 2u) << "silent";
  // Two taps with two sounds each, and one from the touch that ended outside. SetChecked adds
  // none.
  EXPECT_EQ(m_kit->sounds.size(), 5u);
  // The new picture reaches the pixels only when a frame is drawn.
  Frame(1.0 / 60);
  EXPECT_EQ(Pixel(120, 120).g, screens_test::kPanelGreen[1]) << "checked picture";
}

}  // namespace
