/*
 * These tests set up a 2D camera through its setters and read the result back, then check which
 * rectangles count as visible. The visible area starts at the camera position and takes its size
 * from the viewport, with the sides swapped for landscape.
 */
#include <gtest/gtest.h>

#include "VoEngine/src/scene/VoCamera2D.h"

namespace {

using Engine::CCamera2D;

TEST(VoCamera2DTest, LayerPlaneIgnoresZ) {
  CCamera2D camera;
  camera.SetPosition(3.0f, 4.0f, 9.0f);
  camera.SetOffset(5.0f, 6.0f, 9.0f);
  EXPECT_EQ(camera.GetPosition()[2], 1.0f);
  EXPECT_EQ(camera.GetOffset()[2], 0.0f);
  const float xy[2] = {7.0f, 8.0f};
  camera.SetPosition(xy);
  camera.SetOffset(xy);
  // A null pointer is ignored, so the 7 and 8 set just before must still be there.
  camera.SetPosition(static_cast<const float*>(nullptr));
  EXPECT_EQ(camera.GetPosition()[0], 7.0f);
  EXPECT_EQ(camera.GetPosition()[2], 1.0f);
  EXPECT_EQ(camera.GetOffset()[1], 8.0f);
  EXPECT_EQ(camera.GetOffset()[2], 0.0f);
  EXPECT_EQ(camera.GetCameraType(), 0);
}

TEST(VoCamera2DTest, SetOrthoTakesBottomBeforeTop) {
  CCamera2D camera;
  // Six different values, so a swapped pair would show.
  camera.SetOrtho(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(camera.GetLeft(), 1);
  EXPECT_EQ(camera.GetRight(), 2);
  EXPECT_EQ(camera.GetBottom(), 3);
  EXPECT_EQ(camera.GetTop(), 4);
  EXPECT_EQ(camera.GetNear(), 5);
  EXPECT_EQ(camera.GetFar(), 6);
}

// Camera at (100, 50) with the default 1024x768 viewport.
TEST(VoCamera2DTest, RectVisibility) {
  // The area runs from 100 to 1124 across and from 50 to 818 down, edges included. Orientations 2
  // and 3 make it 100 to 868 and 50 to 1074.
  struct {
    int orientation;
    float minX, minY, maxX, maxY;
    int visible;
  } const cases[] = {
      {0, 200, 200, 300, 300, 1},
      {0, 1124, 200, 1200, 300, 1},  // touches the right edge
      {0, 1125, 200, 1200, 300, 0},
      {0, 0, 0, 99, 300, 0},         // left of the area
      {0, 200, 818, 300, 900, 1},    // touches the bottom edge
      {0, 200, 819, 300, 900, 0},
      {2, 900, 200, 1000, 300, 0},   // landscape: the area is 768 wide
      {3, 200, 1000, 300, 1074, 1},  // and 1024 high
  };
  for (const auto& c : cases) {
    CCamera2D camera;
    camera.SetOrientation(c.orientation);
    camera.SetPosition(100.0f, 50.0f, 0.0f);
    EXPECT_EQ(camera.IsRectVisible(c.minX, c.minY, c.maxX, c.maxY), c.visible)
        << c.orientation << " " << c.minX << "," << c.minY;
  }
}

}  // namespace
