#include <gtest/gtest.h>

#include <cmath>

#include "Actor/src/area/CRingSampleTable.h"

TEST(RingSampleTable, RingsRunOutsideInWithAlternatingAngles) {
  std::vector<physx::PxVec3> points(5);
  CRingSampleTable::GetRingOffsets(points, 2);
  ASSERT_EQ(points.size(), 12u + 6u);
  // Outer ring: k = 0, 11, 1, 10 ... at radius 1.
  const double step = 2.0 * M_PI / 12.0;
  const int order[] = {0, 11, 1, 10};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(points[i].x, std::sin(order[i] * step), 1e-5) << i;
    EXPECT_NEAR(points[i].z, std::cos(order[i] * step), 1e-5) << i;
    EXPECT_EQ(points[i].y, 0.0f);
  }
  // Inner ring starts at angle 0 with radius 1 - 1/3.
  EXPECT_NEAR(points[12].z, 2.0 / 3.0, 1e-5);
  EXPECT_NEAR(points[12].x, 0.0, 1e-5);
}

TEST(RingSampleTable, CountBelowOneMakesOneRing) {
  std::vector<physx::PxVec3> points;
  for (int count : {0, -3}) {
    CRingSampleTable::GetRingOffsets(points, count);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(std::hypot(points[3].x, points[3].z), 1.0, 1e-5);
  }
}
