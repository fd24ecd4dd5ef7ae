/*
 * These tests pin down the 3D camera's projection, view matrix, screen mapping and box culling
 * with numbers worked out by hand. Setters for the lens show in the projection matrix without
 * further calls, whereas position and direction take effect through Update, which the tests call
 * before they read the view, the frustum planes or screen points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "VoEngine/src/scene/VoCamera3D.h"

namespace {

using Engine::CCamera3D;
using Engine::SBoundingBox;

TEST(VoCamera3DTest, NewCameraHasDefaultPerspective) {
  CCamera3D camera;
  const float* p = camera.GetProjectionMatrix();
  // 1.7320508 is 1 / tan(30), from half of the 60 degree field of view; the horizontal scale
  // divides it by the 4:3 aspect.
  EXPECT_NEAR(p[0], 1.7320508f / 1.3333334f, 1e-5);
  EXPECT_NEAR(p[5], 1.7320508f, 1e-5);
  EXPECT_NEAR(p[10], -1.00002f, 1e-6);
  EXPECT_FLOAT_EQ(p[11], -1.0f);
  // This is -2 * far * near / (far - near). With a far plane this distant it comes to little more
  // than twice the near distance of 0.64.
  EXPECT_NEAR(p[14], -1.28001f, 1e-5);
  for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15}) EXPECT_EQ(p[i], 0.0f) << i;
  EXPECT_EQ(camera.GetCameraType(), 1);
  EXPECT_TRUE(Engine::IsKindOf(&camera, &Engine::CCamera::s_ClassInfo));
}

TEST(VoCamera3DTest, FovAndAspectFollowOrientation) {
  // 75.18 degrees is the wider side of a 60 degree view at 4:3, that is 2 * atan(tan(30) * 4 / 3).
  // Orientations 2 and 3 swap the two angles and turn the aspect into 3:4.
  struct {
    int orientation;
    float fov, otherFov, aspect;
  } const cases[] = {
      {0, 60.0f, 75.18f, 1.3333334f},
      {1, 60.0f, 75.18f, 1.3333334f},
      {2, 75.18f, 60.0f, 0.75f},
      {3, 75.18f, 60.0f, 0.75f},
  };
  for (const auto& c : cases) {
    CCamera3D camera;
    camera.SetOrientation(c.orientation);
    EXPECT_NEAR(camera.GetFov(), c.fov, 0.01) << c.orientation;
    EXPECT_NEAR(camera.GetOtherFov(), c.otherFov, 0.01) << c.orientation;
    EXPECT_NEAR(camera.GetAspect(), c.aspect, 1e-6) << c.orientation;
  }
}

TEST(VoCamera3DTest, SetFovAndNearKeepTheOtherParameters) {
  CCamera3D camera;
  camera.SetPerspective(90.0f, 2.0f, 1.0f, 100.0f);
  camera.SetFov(45.0f);
  camera.SetNear(2.0f);
  EXPECT_FLOAT_EQ(camera.GetFov(), 45.0f);
  EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f);
  EXPECT_FLOAT_EQ(camera.GetNear(), 2.0f);
  EXPECT_FLOAT_EQ(camera.GetFar(), 100.0f);
  // Shows that SetNear rebuilt the matrix: near 2 and far 100 give about -4.08, where the earlier
  // near of 1 would give about -2.02.
  EXPECT_NEAR(camera.GetProjectionMatrix()[14], -2.0f * 2.0f * 100.0f / 98.0f, 1e-4);
}

// Eye at (10, 20, 30) looking down -Z, unless a case turns it.
TEST(VoCamera3DTest, WorldToScreenPerOrientation) {
  // In orientation 0, x is 512 * (1 + r) and y is 384 * (1 - u), r and u being the projected
  // offsets to the right and up. The point {20, 20, 20} lies 10 right and 10 ahead, so r is 10 /
  // 10 * 1.299. At {20, 20, 40} the depth is -10, which flips the sign and mirrors the point to
  // the left. In orientations 2 and 3, straight ahead lands at (384.5, 512.5).
  struct {
    int orientation;
    float point[3];
    float x, y;
  } const cases[] = {
      {0, {10, 20, 0}, 512.0f, 384.0f},            // straight ahead
      {1, {10, 20, -500}, 512.0f, 384.0f},         // straight ahead
      {2, {10, 20, 0}, 512.0f - 127.5f, 384.0f + 128.5f},
      {3, {10, 20, 0}, 512.0f - 127.5f, 384.0f + 128.5f},
      {0, {10, 20, 60}, 512.0f, 384.0f},           // straight behind: mirrored onto the centre
      {0, {20, 20, 20}, 512.0f * (1.0f + 1.2990381f), 384.0f},  // 45 degrees right: beyond the edge
      {0, {10, 30, 20}, 512.0f, 384.0f * (1.0f - 1.7320508f)},  // up: towards the top
      {0, {20, 20, 40}, 512.0f * (1.0f - 1.2990381f), 384.0f},  // right but behind: mirrored left
  };
  for (const auto& c : cases) {
    CCamera3D camera;
    camera.SetOrientation(c.orientation);
    camera.SetPosition(10.0f, 20.0f, 30.0f);
    camera.Update();
    float out[2];
    EXPECT_EQ(camera.WorldToScreen(out, c.point), out);
    EXPECT_NEAR(out[0], c.x, 0.01) << c.orientation << " " << c.point[0] << "," << c.point[1] << "," << c.point[2];
    EXPECT_NEAR(out[1], c.y, 0.01) << c.orientation << " " << c.point[0] << "," << c.point[1] << "," << c.point[2];
  }
}

// Many points at once give the very bits of one point at a time, in each
// orientation, a point on the eye plane (infinities) among them.
TEST(VoCamera3DTest, ManyPointsAtOnceAreThePointsOneByOne) {
  // The last point shares the eye's z of 30, so its depth is zero and the division has no finite
  // result.
  const float points[5][3] = {{10, 20, 0}, {20, 20, 20}, {10, 30, 20}, {20, 20, 40}, {15, 25, 30}};
  for (int orientation = 0; orientation < 4; ++orientation) {
    CCamera3D camera;
    camera.SetOrientation(orientation);
    camera.SetPosition(10.0f, 20.0f, 30.0f);
    camera.Update();
    float many[5][2];
    // Points are read and written back to back: fifteen floats in, ten floats out.
    camera.WorldToScreen(many[0], points[0], 5);
    for (int i = 0; i < 5; ++i) {
      float one[2];
      camera.WorldToScreen(one, points[i]);
      // Comparing bytes is stricter than comparing floats, since it tells 0 from -0, and it also
      // lets a NaN match an identical NaN.
      EXPECT_EQ(std::memcmp(one, many[i], sizeof one), 0) << orientation << " " << i;
    }
    EXPECT_FALSE(std::isfinite(many[4][0]));
  }
}

TEST(VoCamera3DTest, UpdateBuildsViewAsInverseOfCameraMatrix) {
  CCamera3D camera;
  camera.SetPosition(1.0f, 2.0f, 3.0f);
  camera.SetDirection(1.0f, 0.0f, 0.0f);
  camera.Update();
  // Looking along +X: the view sends a point ahead of the eye to -Z.
  const float* v = camera.GetViewMatrix();
  // Five units ahead of the eye at x = 1. Only the z part of the product is worked out below, and
  // it must come to -5.
  float p[3] = {6.0f, 2.0f, 3.0f};
  float z = p[0] * v[2] + p[1] * v[6] + p[2] * v[10] + v[14];
  EXPECT_NEAR(z, -5.0f, 1e-5);
  const float* c = camera.GetCameraMatrix();
  // The third axis of the camera matrix points backwards, so looking along +X gives -1 here;
  // elements 12 to 14 hold the eye position.
  EXPECT_FLOAT_EQ(c[8], -1.0f);
  EXPECT_FLOAT_EQ(c[12], 1.0f);
  EXPECT_FLOAT_EQ(c[14], 3.0f);
  // Near plane: its world point lies ahead of the eye, its normal points ahead.
  const Engine::SFrustumPlane* nearPlane = camera.GetFrustumPlane(CCamera3D::kPlaneNear);
  ASSERT_NE(nearPlane, nullptr);
  // Eye x of 1 plus the near distance of 0.64.
  EXPECT_NEAR(nearPlane->m_WorldPoint[0], 1.64f, 1e-5);
  EXPECT_NEAR(nearPlane->m_WorldNormal[0], 1.0f, 1e-6);
  EXPECT_EQ(camera.GetFrustumPlane(6), nullptr);
  EXPECT_EQ(camera.GetFrustumPlane(-1), nullptr);
}

TEST(VoCamera3DTest, DirectionParallelToUpGivesZeroBasis) {
  CCamera3D camera;
  // The direction runs along the up axis, so their cross product is zero and no sideways axis
  // exists. Both axes derived from it must come out as zeros rather than the NaN that normalising
  // a zero vector could give.
  camera.SetDirection(0.0f, 1.0f, 0.0f);
  camera.Update();
  const float* c = camera.GetCameraMatrix();
  for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(c[i], 0.0f) << i;
}

// The corners must be given lowest first; the centre is computed from them, but nothing sorts
// them.
SBoundingBox Box(float x0, float y0, float z0, float x1, float y1, float z1) {
  return SBoundingBox{{(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2}, {x0, y0, z0}, {x1, y1, z1}};
}

TEST(VoCamera3DTest, BoxVisibility) {
  // The untouched camera looks down -Z from the origin. The box without extent sits in the middle
  // of the visible first box, so it is refused for its size and not for its place. The straddling
  // box reaches from behind the eye to past the near plane and still counts as visible.
  struct {
    SBoundingBox box;
    int visible;
  } const cases[] = {
      {Box(-1, -1, -11, 1, 1, -9), 1},         // ahead
      {Box(0, 0, -10, 0, 0, -10), 0},          // no extent
      {Box(-1, -1, 5, 1, 1, 7), 0},            // behind
      {Box(-1, -1, -1, 1, 1, 2), 1},           // straddles the near plane
      {Box(100, -1, -11, 101, 1, -9), 0},      // far to the right
      {Box(-1, -1, -70000, 1, 1, -66000), 0},  // beyond the far plane
  };
  CCamera3D camera;
  camera.Update();
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    EXPECT_EQ(camera.IsBoxVisible(cases[i].box), cases[i].visible) << i;
  }
}

}  // namespace
