/*
 * Checks the arithmetic of points, sizes, rectangles and affine transforms against values worked
 * out by hand. Where rounding can enter, results are compared with a tolerance, otherwise through
 * equals() or exactly. The transform tests also pin down the order of operations, since swapping
 * two steps gives a different but plausible result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cocos2d/core/CCAffineTransform.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCRect.h"
#include "cocos2d/core/CCSize.h"

using namespace cocos2d;

namespace {

// The translation parts get a wider tolerance: they are larger numbers, so float rounding leaves a
// larger absolute error in them.
void expectTransformNear(const CCAffineTransform& actual, const CCAffineTransform& expected) {
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.c, expected.c, 1e-5f);
  EXPECT_NEAR(actual.d, expected.d, 1e-5f);
  EXPECT_NEAR(actual.tx, expected.tx, 1e-4f);
  EXPECT_NEAR(actual.ty, expected.ty, 1e-4f);
}

TEST(RectTest, ContainsPointIncludesEveryEdgeAndExcludesNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The rectangle below covers 10 to 30 on both axes, edges included. Every comparison with NaN is
  // false, so containsPoint must ask whether the point is inside; asking whether it is outside and
  // negating the answer would accept NaN.
  const struct {
    float x, y;
    bool inside;
  } cases[] = {
      {10.0f, 10.0f, true},      // bottom-left corner
      {30.0f, 30.0f, true},      // top-right corner
      {30.0f, 10.0f, true},      // bottom-right corner
      {10.0f, 30.0f, true},      // top-left corner
      {20.0f, 20.0f, true},      // middle
      {30.0001f, 20.0f, false},  // just right of the right edge
      {9.9999f, 20.0f, false},   // just left of the left edge
      {20.0f, 30.0001f, false},  // just above
      {20.0f, 9.9999f, false},   // just below
      {nan, 20.0f, false},
      {20.0f, nan, false},
  };
  const CCRect rect(10.0f, 10.0f, 20.0f, 20.0f);
  for (const auto& c : cases) {
    EXPECT_EQ(rect.containsPoint(CCPoint(c.x, c.y)), c.inside) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST(RectTest, CopiesAreNewObjectsWithTheSameValues) {
  CCSize size(3.0f, 4.0f);
  CCSize* copiedSize = static_cast<CCSize*>(size.copy());
  EXPECT_TRUE(copiedSize->equals(size));
  // A count of 1 means that the caller holds the only reference, hence the release below.
  EXPECT_EQ(copiedSize->retainCount(), 1u);
  copiedSize->release();

  const CCRect rect(1.0f, 2.0f, 3.0f, 4.0f);
  CCRect byConstructor(rect);
  EXPECT_TRUE(byConstructor.equals(rect));
  // Equal values are not enough: the copy and the point nested in it must each have an identity of
  // their own, so the constructor may not carry m_uID over.
  EXPECT_NE(byConstructor.m_uID, rect.m_uID);
  EXPECT_NE(byConstructor.origin.m_uID, rect.origin.m_uID);
  CCRect* byCopy = static_cast<CCRect*>(byConstructor.copy());
  EXPECT_TRUE(byCopy->equals(rect));
  byCopy->release();

  EXPECT_TRUE(CCRectZero.equals(CCRectMake(0, 0, 0, 0)));
  EXPECT_TRUE(CCPointZero.equals(ccp(0, 0)));
  EXPECT_TRUE(CCSizeZero.equals(CCSizeMake(0, 0)));
}

TEST(RectTest, UnionSpansTheOuterEdgesOfBoth) {
  // The result runs from the smaller left and bottom edge to the larger right and top edge. For
  // the pair that is apart, x goes from 0 to 25 and y from -5 to 10, which gives 25 by 15.
  const struct {
    CCRect a, b;
    float x, y, width, height;
  } cases[] = {
      {CCRect(0, 0, 10, 10), CCRect(5, 5, 10, 10), 0, 0, 15, 15},        // overlapping
      {CCRect(-26, -12, 148, 44), CCRect(0, 0, 100, 20), -26, -12, 148, 44},  // one inside the other
      {CCRect(0, 0, 10, 10), CCRect(20, -5, 5, 5), 0, -5, 25, 15},       // apart
      {CCRect(3, 4, 0, 0), CCRect(3, 4, 0, 0), 3, 4, 0, 0},              // two points
  };
  for (const auto& c : cases) {
    const CCRect both = CCRectUnion(c.a, c.b);
    EXPECT_TRUE(both.equals(CCRect(c.x, c.y, c.width, c.height)))
        << both.origin.x << ", " << both.origin.y << ", " << both.size.width << ", " << both.size.height;
    // The order of the arguments must not matter.
    EXPECT_TRUE(CCRectUnion(c.b, c.a).equals(both));
  }
}

TEST(AffineTransformTest, RectUnderQuarterTurnSwapsWidthAndHeight) {
  // 90 degrees anticlockwise: (x, y) -> (-y, x).
  const CCAffineTransform rotate = CCAffineTransformMake(0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f);
  // The rectangle covers x 5 to 25 and y 7 to 17. Under the turn the new x runs from -17 to -7 and
  // the new y from 5 to 25, so the origin must be taken again as the minimum of the turned
  // corners; turning the old origin alone would give x = -7.
  const CCRect result = CCRectApplyAffineTransform(CCRect(5.0f, 7.0f, 20.0f, 10.0f), rotate);
  EXPECT_FLOAT_EQ(result.size.width, 10.0f);
  EXPECT_FLOAT_EQ(result.size.height, 20.0f);
  EXPECT_FLOAT_EQ(result.origin.x, -17.0f);
  EXPECT_FLOAT_EQ(result.origin.y, 5.0f);
}

TEST(AffineTransformTest, TranslateAppliesTheTranslationFirst) {
  const CCAffineTransform scale = CCAffineTransformMake(2.0f, 0.0f, 0.0f, 3.0f, 1.0f, 1.0f);
  // The point moves first, (1, 1) to (5, 6), and is then scaled and offset: 2 * 5 + 1 = 11 and 3 *
  // 6 + 1 = 19. The opposite order would give (7, 9).
  const CCPoint p = CCPointApplyAffineTransform(CCPoint(1.0f, 1.0f), CCAffineTransformTranslate(scale, 4.0f, 5.0f));
  EXPECT_TRUE(p.equals(CCPoint(11.0f, 19.0f)));
}

TEST(AffineTransformTest, InvertThenConcatGivesIdentity) {
  // The determinant is 0.8 * 1.6 - 0.6 * (-1.2) = 2, so the transform can be inverted. It mixes
  // rotation, uneven scale and translation, and both orders of multiplication are checked.
  const CCAffineTransform t = CCAffineTransformMake(0.8f, 0.6f, -1.2f, 1.6f, 37.0f, -12.5f);
  const CCAffineTransform inverse = CCAffineTransformInvert(t);
  expectTransformNear(CCAffineTransformConcat(inverse, t), CCAffineTransformIdentity);
  expectTransformNear(CCAffineTransformConcat(t, inverse), CCAffineTransformIdentity);
  // Concat order: t then a translation moves the already transformed point.
  const CCAffineTransform thenMove = CCAffineTransformConcat(t, CCAffineTransformMake(1, 0, 0, 1, 100, 0));
  const CCPoint p = CCPointApplyAffineTransform(CCPoint(1.0f, 2.0f), thenMove);
  const CCPoint q = CCPointApplyAffineTransform(CCPoint(1.0f, 2.0f), t);
  EXPECT_FLOAT_EQ(p.x, q.x + 100.0f);
  EXPECT_FLOAT_EQ(p.y, q.y);
}

TEST(AffineTransformTest, ZeroDeterminantInvertsToIdentity) {
  // A node scaled to zero, and a transform collapsing onto a line.
  const CCAffineTransform singular[] = {
      CCAffineTransformMake(0.0f, 0.0f, 0.0f, 0.0f, 50.0f, 60.0f),
      CCAffineTransformMake(1.0f, 2.0f, 2.0f, 4.0f, 3.0f, 3.0f),
      CCAffineTransformMake(1e-30f, 0.0f, 0.0f, 1e-30f, 0.0f, 0.0f),  // determinant underflows
  };
  for (const CCAffineTransform& t : singular) {
    // No inverse exists, and dividing by the zero determinant would spread infinities or NaN. The
    // whole identity comes back, so even the translation of 50, 60 is dropped.
    const CCAffineTransform inverse = CCAffineTransformInvert(t);
    expectTransformNear(inverse, CCAffineTransformIdentity);
  }
}

TEST(AffineTransformTest, CGAffineToGLOfIdentityIsTheIdentityMatrix) {
  float m[16];
  // Filled with a value the result never contains, so an entry that CGAffineToGL failed to write
  // would show.
  std::fill(m, m + 16, 7.0f);
  CGAffineToGL(&CCAffineTransformIdentity, m);
  // In a flat 4 by 4 matrix the diagonal lies at 0, 5, 10 and 15.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;

  const CCAffineTransform t = CCAffineTransformMake(1, 2, 3, 4, 5, 6);
  CGAffineToGL(&t, m);
  // The matrix is stored column by column: a and b at 0 and 1, c and d at 4 and 5, and the
  // translation in the last column at 12 and 13.
  const float expected[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], expected[i]) << i;
}

TEST(PointTest, DistanceAndArithmetic) {
  EXPECT_FLOAT_EQ(ccpDistance(ccp(1, 2), ccp(4, 6)), 5.0f);
  // Step by step: (1, 2) * 3 = (3, 6), the difference is (-1, -2), its negation (1, 2), and the
  // sum (4, 8).
  EXPECT_TRUE(ccpAdd(ccpMult(ccp(1, 2), 3.0f), ccpNeg(ccpSub(ccp(1, 1), ccp(2, 3)))).equals(ccp(4, 8)));
}

}  // namespace
