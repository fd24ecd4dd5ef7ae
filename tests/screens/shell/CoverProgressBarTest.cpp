/*
 * Checks the cover's progress bar both by its nodes and by the pixels of drawn frames, and the
 * update's sleep helper by the clock. The fixture writes the two bar pictures as solid colours and
 * makes an unbuilt bar; a test then builds it on m_menu, sets values and runs a frame before
 * looking at the result. The frame matters because a text that was set reaches the label with the
 * next frame. Tests that read pixels call DrawWholeFrames first and use Columns to turn one pixel
 * row into the span a colour covers. One test sets the bar from a second thread while frames are
 * drawn.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/shell/CGameUI_CoverProgressBar.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace {

// The two colours lie much further apart than the tolerance in Is (90 against 250 in red), so no
// pixel can count as both track and fill.
constexpr unsigned char kTrackGrey[3] = {90, 90, 90};
constexpr unsigned char kFillOrange[3] = {250, 140, 0};

// The bar on a layer of the test scene, its pictures solid colours. The
// 480 x 320 window gives a UI scale of 0.5: the bar is 300 wide, centred,
// its middle 50 above the bottom.
class CoverProgressBarTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    WriteSolid("GameUI_components_update_process_0.png", kTrackGrey);
    WriteSolid("GameUI_components_update_process_1.png", kFillOrange);
    // Made with new, so the fixture holds a reference of its own beside the parent layer's. It is
    // given back in TearDown before the scene is taken down.
    m_bar = new CGameUI_CoverProgressBar();
    m_bar->init();
  }
  void TearDown() override {
    m_bar->release();
    ScreensTest::TearDown();
  }
  // Each channel may be off by up to 7, which allows for small rounding in drawing.
  static bool Is(const SPixel& pixel, const unsigned char* rgb) {
    return std::abs(pixel.r - rgb[0]) < 8 && std::abs(pixel.g - rgb[1]) < 8 && std::abs(pixel.b - rgb[2]) < 8;
  }
  // The first and one past the last column of the row in the colour; -1, -1
  // when it is nowhere.
  std::pair<int, int> Columns(int row, const unsigned char* rgb) const {
    // The end is one past the last match, so second minus first is the width: columns 90 to 239
    // give {90, 240}, which is 150. Gaps inside the span are not noticed.
    int first = -1;
    int last = -1;
    for (int x = 0; x < m_wide; ++x) {
      if (!Is(Pixel(x, row), rgb)) continue;
      if (first < 0) first = x;
      last = x + 1;
    }
    return {first, last};
  }
  CGameUI_CoverProgressBar* m_bar = nullptr;
};

TEST_F(CoverProgressBarTest, HalfFillsThreeHundredScaledFromTheLeftEdge) {
  DrawWholeFrames();
  m_bar->Build(m_menu);
  EXPECT_EQ(m_bar->getParent(), m_menu);
  EXPECT_EQ(m_bar->getZOrder(), 300);
  Frame(1.0 / 60);
  EXPECT_EQ(Columns(50, kTrackGrey).first, -1) << "built hidden";

  // The bar is 300 wide in a window of 480, so it starts at (480 - 300) / 2 = 90. Half of it fills
  // 150 columns up to 240, and the track can be seen from there to 390, since the fill covers its
  // left part.
  m_bar->SetProgress(0.5f);
  Frame(1.0 / 60);
  const std::pair<int, int> track = Columns(50, kTrackGrey);
  const std::pair<int, int> fill = Columns(50, kFillOrange);
  // 600 * 0.5 wide in all, the left half filled.
  EXPECT_NEAR(fill.first, 90, 1);
  EXPECT_NEAR(fill.second - fill.first, 150, 1);
  EXPECT_NEAR(track.first, 240, 1);
  EXPECT_NEAR(track.second, 390, 1);
  // A height of 10 around 50 reaches from 45 to 55: row 40 lies outside the bar, row 46 inside.
  EXPECT_EQ(Columns(40, kFillOrange).first, -1) << "10 high around 50";
  EXPECT_NE(Columns(46, kFillOrange).first, -1);

  // 1.25 * 300 = 375, so the fill ends at 465, past the track's end at 390 but still inside the
  // 480 columns that can be read.
  m_bar->SetProgress(1.25f);
  Frame(1.0 / 60);
  EXPECT_NEAR(Columns(50, kFillOrange).second, 90 + 375, 1) << "the fraction is not clamped";
  m_bar->Reset();
  Frame(1.0 / 60);
  EXPECT_EQ(Columns(50, kFillOrange).first, -1);
  EXPECT_NEAR(Columns(50, kTrackGrey).first, 90, 1) << "reset shows the empty bar";
  m_bar->Hide();
  Frame(1.0 / 60);
  EXPECT_EQ(Columns(50, kTrackGrey).first, -1);
}

// Two texts set before one frame leave the later one, because the label is not touched until the
// frame runs. The label sits 20 above the bar's middle, at 70.
TEST_F(CoverProgressBarTest, TheLabelShowsTheLastTextFromTheNextFrame) {
  m_bar->Build(m_menu);
  CCLabelTTF* label = m_bar->GetBarLabel();
  ASSERT_NE(label, nullptr);
  m_bar->SetText("Unpacking 1/3");
  m_bar->SetText("Unpacking 2/3");
  EXPECT_STREQ(label->getString(), "") << "the worker's text waits for the frame";
  Frame(1.0 / 60);
  EXPECT_STREQ(label->getString(), "Unpacking 2/3");
  EXPECT_TRUE(label->isVisible());
  EXPECT_FLOAT_EQ(label->getPositionY(), 50 + 20);
  m_bar->Hide();
  Frame(1.0 / 60);
  EXPECT_FALSE(label->isVisible());
}

// Before Build there are no nodes, so the setters have nothing to act on and their values are not
// kept for later. Building again goes back to the state after the first build: empty, hidden and
// without text.
TEST_F(CoverProgressBarTest, CallsBeforeBuildChangeNothingAndASecondBuildEmptiesAndHides) {
  DrawWholeFrames();
  m_bar->SetProgress(0.5f);
  m_bar->SetText("early");
  m_bar->Reset();
  m_bar->Hide();
  EXPECT_FALSE(m_bar->IsBuilt());
  EXPECT_EQ(m_bar->getChildrenCount(), 0u);
  EXPECT_EQ(m_bar->GetBarLabel(), nullptr);

  m_bar->Build(m_menu);
  Frame(1.0 / 60);
  EXPECT_FALSE(m_bar->GetBarLabel()->isVisible()) << "the early text was dropped";
  m_bar->SetProgress(0.8f);
  m_bar->SetText("halfway");
  Frame(1.0 / 60);
  // Kept to compare after the further builds: the same fill pointer and the same child count show
  // that the nodes are reused and not added a second time.
  CCSprite* fill = m_bar->GetBarFill();
  const unsigned int children = m_bar->getChildrenCount();

  // A second build on another layer moves the bar there, keeps its nodes.
  CCLayer* other = CCLayer::create();
  m_scene->addChild(other);
  m_bar->Build(m_menu);
  m_bar->Build(other);
  Frame(1.0 / 60);
  EXPECT_EQ(m_bar->getParent(), m_menu) << "only the first build places the layer";
  EXPECT_EQ(m_bar->GetBarFill(), fill);
  EXPECT_EQ(m_bar->getChildrenCount(), children);
  EXPECT_FLOAT_EQ(fill->boundingBox().size.width, 0);
  EXPECT_FALSE(fill->isVisible());
  EXPECT_FALSE(m_bar->GetBarLabel()->isVisible());
  EXPECT_EQ(Columns(50, kTrackGrey).first, -1);
}

// The worker changes progress, text and reset without pause while this thread draws 60 frames. Its
// values stay in range, 0 to 0.99, so the load comes from the timing and not from odd numbers.
TEST_F(CoverProgressBarTest, AWorkerSettingTheBarWhileFramesDrawStaysSafe) {
  DrawWholeFrames();
  m_bar->Build(m_menu);
  std::atomic<bool> stop{false};
  std::thread worker([this, &stop] {
    for (int i = 0; !stop.load(); ++i) {
      m_bar->SetProgress(static_cast<float>(i % 100) / 100.0f);
      m_bar->SetText(("file " + std::to_string(i % 7)).c_str());
      if (i % 50 == 0) m_bar->Reset();
    }
  });
  for (int frame = 0; frame < 60; ++frame) Frame(1.0 / 60);
  stop = true;
  // Must come before the final values are set: with the worker ended, nothing can overwrite them
  // and the last frame can be predicted. The thread also uses the local stop flag, so it has to
  // end before this function does.
  worker.join();
  m_bar->SetProgress(0.5f);
  m_bar->SetText("done");
  Frame(1.0 / 60);
  EXPECT_STREQ(m_bar->GetBarLabel()->getString(), "done");
  EXPECT_NEAR(Columns(50, kFillOrange).second - Columns(50, kFillOrange).first, 150, 1);
}

// One second with 0 ms must return in under 100 ms, which shows that the seconds have no effect.
// 250 ms must take at least 240, with 10 ms of slack for the clock, and may take up to 2000 on a
// busy machine. A negative time returns at once.
TEST(SleepForUpdateStepTest, WaitsTheMillisecondsAndIgnoresTheSeconds) {
  using Clock = std::chrono::steady_clock;
  struct Case {
    int seconds, milliseconds;
    int atLeastMs, below;
  };
  const Case cases[] = {{1, 0, 0, 100}, {0, 250, 240, 2000}, {0, -5, 0, 100}};
  for (const Case& c : cases) {
    const Clock::time_point start = Clock::now();
    SleepForUpdateStep(c.seconds, c.milliseconds);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_GE(took, c.atLeastMs) << c.seconds << ", " << c.milliseconds;
    EXPECT_LT(took, c.below) << c.seconds << ", " << c.milliseconds;
  }
}

}  // namespace
