/*
 * Draws one fill bar over a blue screen and reads pixels back to see which part of it is filled.
 * Each check goes through DrawBar, which builds a new bar, sets its value and draws it, and then
 * through At, which turns a point of the bar into a screen pixel. The tests cover the edge each
 * mode fills from, the full bar, the values that draw nothing, and the part of the texture that a
 * partly filled bar shows.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "UI/src/hud/SHudFillBar.h"
#include "tests/support/CContentScreen2D.h"

namespace fill_bar_draw {

// Leaves room around the bar, 30 + 100 + 30 across and 20 + 20 + 20 down, so that points just
// outside it are still on the screen.
constexpr int kWidth = 160;
constexpr int kHeight = 60;
// A 100 x 20 bar at (30, 20), the whole of a white texture tinted red.
constexpr int kX = 30;
constexpr int kY = 20;
constexpr float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};

// Red alone: the blue of the clear colour and the green half of the texture both fail it.
bool IsBar(const SPixel& pixel) { return pixel.r > 200 && pixel.g < 40 && pixel.b < 40; }
bool IsGreen(const SPixel& pixel) { return pixel.r < 80 && pixel.g > 180 && pixel.b < 100; }
bool IsClear(const SPixel& pixel) { return pixel.r < 40 && pixel.g < 40 && pixel.b > 200; }

class HudFillBarDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_Screen.Open(kWidth, kHeight)); }

  // The bar drawn alone over the clear colour.
  void DrawBar(float value, float maximum, int32_t mode, const char* material = "ui_white.material",
               const float* colour = kRed) {
    SHudFillBar bar;
    bar.Init(material, 100.0f, 20.0f, 0.0f, 0.0f, 100.0f, 20.0f, 0, 0, 3, nullptr, 1.0f, 1.0f);
    // A failed assertion returns from DrawBar only, so the callers wrap the call to stop as well.
    ASSERT_FALSE(bar.m_pMaterial.IsNull()) << material;
    bar.SetValue(value, maximum, kX, kY, mode, colour);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    bar.Draw();
    glFinish();
  }
  // A point of the bar, counted from its top-left corner (GL rows count
  // from the bottom).
  SPixel At(int dx, int dy) { return m_Screen.GL().ReadPixel(kX + dx, kHeight - 1 - (kY + dy)); }

  CContentScreen2D m_Screen;
};

// Inner points near each edge and the middle, and points just outside.
const std::vector<std::pair<int, int>> kInside = {{2, 2}, {97, 2}, {2, 17}, {97, 17}, {50, 10}};
// Three pixels beyond each edge: dx 103 is screen column 133, and the bar ends at 130.
const std::vector<std::pair<int, int>> kOutside = {{-3, 10}, {103, 10}, {50, -3}, {50, 23}};

TEST_F(HudFillBarDrawTest, HalfABarFillsFromItsModesEdge) {
  struct SCase {
    int32_t mode;
    std::pair<int, int> filled;
    std::pair<int, int> empty;
  };
  // Mode 3 fills from the left, 2 from the right, 1 from the top and 0 from the bottom. At half in
  // mode 3 the first 50 pixels are filled, so 25 is red and 75 clear.
  const SCase cases[] = {{3, {25, 10}, {75, 10}}, {2, {75, 10}, {25, 10}}, {1, {50, 5}, {50, 15}},
                         {0, {50, 15}, {50, 5}}};
  for (const SCase& c : cases) {
    ASSERT_NO_FATAL_FAILURE(DrawBar(0.5f, 1.0f, c.mode));
    EXPECT_TRUE(IsBar(At(c.filled.first, c.filled.second))) << c.mode << ": " << At(c.filled.first, c.filled.second);
    EXPECT_TRUE(IsClear(At(c.empty.first, c.empty.second))) << c.mode << ": " << At(c.empty.first, c.empty.second);
  }
}

TEST_F(HudFillBarDrawTest, TheMaximumFillsTheWholeBarInEveryMode) {
  for (int32_t mode : {0, 1, 2, 3}) {
    ASSERT_NO_FATAL_FAILURE(DrawBar(40.0f, 40.0f, mode));
    for (const auto& point : kInside) {
      EXPECT_TRUE(IsBar(At(point.first, point.second))) << mode << " at " << point.first << "," << point.second;
    }
    for (const auto& point : kOutside) {
      EXPECT_TRUE(IsClear(At(point.first, point.second))) << mode << " at " << point.first << "," << point.second;
    }
  }
}

TEST_F(HudFillBarDrawTest, AnUnknownModeATinyValueOrNoMaximumDrawsNothing) {
  struct SCase {
    float value;
    float maximum;
    int32_t mode;
  };
  // 0.0005 of 0.001 is half a bar and still draws nothing, so the value itself is tested and not
  // just its share. Likewise -5 of -10 gives a share of 0.5, but a negative maximum draws nothing.
  const SCase cases[] = {{1.0f, 1.0f, 4}, {1.0f, 1.0f, -1}, {0.0005f, 1.0f, 3}, {0.0005f, 0.001f, 0},
                         {5.0f, 0.0f, 3}, {5.0f, -10.0f, 3}, {-5.0f, -10.0f, 2}};
  for (const SCase& c : cases) {
    ASSERT_NO_FATAL_FAILURE(DrawBar(c.value, c.maximum, c.mode));
    for (const auto& point : kInside) {
      EXPECT_TRUE(IsClear(At(point.first, point.second)))
          << c.value << "/" << c.maximum << " mode " << c.mode << " at " << point.first << "," << point.second;
    }
  }
}

// The texture's left half is green, its right half red: a part-filled bar
// shows its texture cut, not squeezed, and right-to-left bars mirror it.
TEST_F(HudFillBarDrawTest, AFilledPartShowsItsShareOfTheTexture) {
  struct SCase {
    int32_t mode;
    float value;
    int dx;
    bool green;
  };
  // In mode 3 at half, dx 45 shows the texture at 0.45, which is green; squeezed into 50 pixels it
  // would show 0.9, red. Mode 2 is mirrored: dx 55 is 45 pixels from the right edge and shows 0.45
  // too.
  const SCase cases[] = {{3, 1.0f, 25, true},  {3, 1.0f, 75, false}, {3, 0.5f, 10, true}, {3, 0.5f, 45, true},
                         {2, 1.0f, 25, false}, {2, 1.0f, 75, true},  {2, 0.5f, 55, true}, {2, 0.5f, 95, true}};
  // White leaves the texture's colours as they are; the default red tint would take the green
  // away.
  constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (const SCase& c : cases) {
    ASSERT_NO_FATAL_FAILURE(DrawBar(c.value, 1.0f, c.mode, "hud_fill_halves.material", kWhite));
    const SPixel pixel = At(c.dx, 10);
    EXPECT_EQ(IsGreen(pixel), c.green) << c.mode << " " << c.value << " at " << c.dx << ": " << pixel;
    // Together the two checks ask for one colour or the other, so a pixel left blue fails in both
    // cases.
    EXPECT_EQ(IsBar(pixel), !c.green) << c.mode << " " << c.value << " at " << c.dx << ": " << pixel;
  }
}

}  // namespace fill_bar_draw
