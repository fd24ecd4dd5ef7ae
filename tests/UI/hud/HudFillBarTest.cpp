/*
 * Checks the screen and texture rectangles a fill bar works out from its value, maximum and mode,
 * with Init giving the texture and texel area, SetValue the fill and place, and GetQuad the
 * result.
 */
#include <gtest/gtest.h>

#include "UI/src/hud/SHudFillBar.h"

namespace {

// Rectangles are left, top, right, bottom. Texture values are shares of the texture's size: 20 of
// 200 is 0.1, 40 of 100 is 0.4.
struct SCase {
  int32_t mode;
  float value;
  float screen[4];
  float texture[4];
};

// A 40 x 10 texel bar at (100, 50) of a 200 x 100 texture, texels
// (20, 30)-(60, 40), scale 2 x 1.
TEST(HudFillBarTest, EachFillModeDrawsItsShareOfTheRectangle) {
  // At half value mode 0 keeps the lower half, mode 1 the upper, and modes 2 and 3 the left, with
  // mode 2 mirroring the texture. A value of 0.0005 gives zero width, yet GetQuad still returns
  // true.
  const SCase cases[] = {
      {0, 5.0f, {100, 55, 180, 60}, {0.1f, 0.35f, 0.3f, 0.4f}},
      {1, 5.0f, {100, 50, 180, 55}, {0.1f, 0.3f, 0.3f, 0.35f}},
      {2, 5.0f, {100, 50, 140, 60}, {0.2f, 0.3f, 0.1f, 0.4f}},
      {3, 5.0f, {100, 50, 140, 60}, {0.1f, 0.3f, 0.2f, 0.4f}},
      {3, 10.0f, {100, 50, 180, 60}, {0.1f, 0.3f, 0.3f, 0.4f}},
      {0, 10.0f, {100, 50, 180, 60}, {0.1f, 0.3f, 0.3f, 0.4f}},
      {3, 0.0005f, {100, 50, 100, 60}, {0.1f, 0.3f, 0.1f, 0.4f}},
  };
  for (const SCase& c : cases) {
    SHudFillBar bar;
    bar.Init(nullptr, 200.0f, 100.0f, 20.0f, 30.0f, 60.0f, 40.0f, 0, 0, 3, nullptr, 2.0f, 1.0f);
    bar.SetValue(c.value, 10.0f, 100, 50, c.mode, nullptr);
    float screen[4];
    float texture[4];
    ASSERT_TRUE(bar.GetQuad(screen, texture)) << c.mode;
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(screen[i], c.screen[i]) << "mode " << c.mode << " value " << c.value << " screen " << i;
      EXPECT_FLOAT_EQ(texture[i], c.texture[i]) << "mode " << c.mode << " value " << c.value << " texture " << i;
    }
  }
}

TEST(HudFillBarTest, OtherModesAndEmptyMaximaDrawNothing) {
  SHudFillBar bar;
  float screen[4];
  float texture[4];
  bar.Init(nullptr, 200.0f, 100.0f, 20.0f, 30.0f, 60.0f, 40.0f, 0, 0, 4, nullptr, 1.0f, 1.0f);
  EXPECT_FALSE(bar.GetQuad(screen, texture));
  // A maximum of 0 gives no quad even in a drawable mode.
  bar.SetValue(5.0f, 0.0f, 0, 0, 3, nullptr);
  EXPECT_FALSE(bar.GetQuad(screen, texture));
  const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  bar.SetValue(5.0f, 10.0f, 0, 0, 3, red);
  EXPECT_TRUE(bar.GetQuad(screen, texture));
  EXPECT_FLOAT_EQ(bar.m_Colour[1], 0.0f);
  // A null colour keeps the red given before.
  bar.SetValue(5.0f, 10.0f, 0, 0, 3, nullptr);
  EXPECT_FLOAT_EQ(bar.m_Colour[1], 0.0f);
}

}  // namespace
