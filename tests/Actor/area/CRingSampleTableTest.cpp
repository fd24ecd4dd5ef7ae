/*
 * Checks the table of sample points laid out in rings around a centre. GetRingOffsets fills a
 * vector with offsets on a unit disc, outermost ring first, and a table built on that vector
 * turns, scales and moves them by the frame given to SetFrame when GetPoint asks for one. A
 * point's index therefore fixes its ring and angle, and code that goes through the indices in
 * order depends on this sequence.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Actor/src/area/CRingSampleTable.h"

TEST(RingSampleTable, RingsRunOutsideInWithAlternatingAngles) {
  // Five old entries show that the vector is resized and overwritten, not appended to. Two rings
  // give 12 + 6 points.
  std::vector<physx::PxVec3> points(5);
  CRingSampleTable::GetRingOffsets(points, 2);
  ASSERT_EQ(points.size(), 12u + 6u);
  // Outer ring: k = 0, 11, 1, 10 ... at radius 1.
  const double step = 2.0 * M_PI / 12.0;
  const int order[] = {0, 11, 1, 10};
  // A step is 30 degrees, so the order 0, 11, 1, 10 means 0, -30, 30 and -60 degrees: the points
  // spread to both sides of the start angle in turn.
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
  // The second pass reuses the filled vector and must again end with six points at radius 1.
  for (int count : {0, -3}) {
    CRingSampleTable::GetRingOffsets(points, count);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(std::hypot(points[3].x, points[3].z), 1.0, 1e-5);
  }
}

TEST(RingSampleTable, TheFramePlacesTheOffsetsAroundItsCentre) {
  std::vector<physx::PxVec3> offsets;
  CRingSampleTable::GetRingOffsets(offsets, 2);
  CRingSampleTable table(&offsets);
  const physx::PxVec3 centre(100.0f, 5.0f, -50.0f);
  table.SetFrame(centre, 32.0f, float(M_PI / 2.0));
  // The matrix holds the rotation without the radius: its entries are cos and sin of 90 degrees,
  // not 32 times that.
  EXPECT_NEAR(table.GetTransform()[0], 0.0f, 1e-6f);
  EXPECT_NEAR(table.GetTransform()[2], -1.0f, 1e-6f);
  EXPECT_NEAR(table.GetTransform()[8], 1.0f, 1e-6f);
  // The first offset (0, 0, 1) turned a quarter: X = z sin a, Z = z cos a.
  physx::PxVec3 point;
  ASSERT_TRUE(table.GetPoint(&point, 0));
  EXPECT_NEAR(point.x, 132.0f, 1e-4f);
  EXPECT_NEAR(point.y, 5.0f, 1e-6f);
  EXPECT_NEAR(point.z, -50.0f, 1e-4f);
  // The inner ring keeps its share of the radius.
  ASSERT_TRUE(table.GetPoint(&point, 12));
  // Index 12 is the first point of the inner ring, with offset 2/3, so x is 100 + 21.33.
  EXPECT_NEAR(point.x, 100.0f + 32.0f * 2.0f / 3.0f, 1e-3f);
  const physx::PxVec3 untouched(7.0f, 7.0f, 7.0f);
  // 18 is the first index past the 12 + 6 points. A refused index must leave the output as it was.
  for (int index : {-1, 18, 1000}) {
    point = untouched;
    EXPECT_FALSE(table.GetPoint(&point, index)) << index;
    EXPECT_EQ(point, untouched);
  }
}

TEST(RingSampleTable, TheProcessTableReadsTheConfiguredOffsets) {
  CRingSampleTable* table = GetSkillPosTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table, GetSkillPosTable());
  EXPECT_EQ(table->GetRadius(), 1.0f);
}
