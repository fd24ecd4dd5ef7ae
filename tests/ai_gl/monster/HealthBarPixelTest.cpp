#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "ai/monster/CMonster.h"
#include "tests/support/CContentScreen2D.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A monster's bar at a quarter of its hit points, drawn by the GL ES 2.0
// device through the 2D layer over a black screen: red over the left
// quarter of its width, grey over the rest, nothing beside it.
TEST(HealthBarPixelTest, TheRedShareIsTheHitPointsShareOfTheWidth) {
  CContentScreen2D screen;
  ASSERT_NO_FATAL_FAILURE(screen.Open(kWidth, kHeight));
  CHeadlessGL* gl = &screen.GL();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Screen rectangles from the top left; 48 wide, 8 high.
  const float background[4] = {8.0f, 10.0f, 56.0f, 18.0f};
  const float red[4] = {8.0f, 10.0f, 20.0f, 18.0f};
  DrawMonsterHealthBar(background, red);
  glFinish();
  // GL rows count from the bottom: screen row 14 is GL row 33.
  const SPixel left = gl->ReadPixel(10, 33);
  EXPECT_GT(left.r, 250) << left;
  EXPECT_LT(left.g + left.b, 6) << left;
  const SPixel edge = gl->ReadPixel(18, 33);
  EXPECT_GT(edge.r, 250) << edge;
  const SPixel right = gl->ReadPixel(22, 33);
  EXPECT_NEAR(right.r, 128, 3) << right;
  EXPECT_NEAR(right.g, 128, 3) << right;
  const SPixel end = gl->ReadPixel(54, 33);
  EXPECT_NEAR(end.b, 128, 3) << end;
  const SPixel outside = gl->ReadPixel(60, 33);
  EXPECT_EQ(outside.r + outside.g + outside.b, 0) << outside;
  const SPixel below = gl->ReadPixel(30, 25);
  EXPECT_EQ(below.r + below.g + below.b, 0) << below;
}

}  // namespace
