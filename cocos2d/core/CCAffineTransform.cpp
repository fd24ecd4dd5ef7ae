/*
 * Builds, combines, inverts and applies 2D affine transforms, all as plain values with no shared
 * state. Points are treated as (x, y, 1), so the linear part a to d acts first and tx, ty is added
 * after it. Combining is not commutative, and the argument order decides which transform acts
 * first.
 */
#include "cocos2d/core/CCAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// Each coordinate in double, converted to float once.
inline float applyX(double x, double y, const CCAffineTransform& t) {
  // The products and sums are done in double so that large terms which nearly cancel lose less
  // precision.
  return static_cast<float>(static_cast<double>(t.a) * x + static_cast<double>(t.c) * y + t.tx);
}
inline float applyY(double x, double y, const CCAffineTransform& t) {
  return static_cast<float>(static_cast<double>(t.b) * x + static_cast<double>(t.d) * y + t.ty);
}

}  // namespace

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
  return CCAffineTransform{a, b, c, d, tx, ty};
}

CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t) {
  return CCPoint(applyX(point.x, point.y, t), applyY(point.x, point.y, t));
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t) {
  const float xs[2] = {rect.getMinX(), rect.getMaxX()};
  const float ys[2] = {rect.getMinY(), rect.getMaxY()};
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  // Bit 0 of i picks the x edge and bit 1 the y edge, which visits all four corners. A quarter
  // turn with a = 0, b = 1, c = -1, d = 0 takes the rectangle (0, 0, 10, 20) to (-20, 0, 20, 10).
  for (int i = 0; i < 4; ++i) {
    const float px = applyX(xs[i & 1], ys[i >> 1], t);
    const float py = applyY(xs[i & 1], ys[i >> 1], t);
    // The first corner sets the bounds; starting from 0 would stretch the result to include the
    // origin.
    if (i == 0) {
      minX = maxX = px;
      minY = maxY = py;
    } else {
      minX = std::min(minX, px);
      maxX = std::max(maxX, px);
      minY = std::min(minY, py);
      maxY = std::max(maxY, py);
    }
  }
  return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float x, float y) {
  // The offset passes through the linear part of t, so moving by 5 under a scale of 2 adds 10 to
  // tx.
  return CCAffineTransform{t.a, t.b, t.c, t.d, t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty};
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
  // A move by 5 followed by a scale of 2 gives tx = 10; the scale followed by the move gives 5.
  return CCAffineTransform{t1.a * t2.a + t1.b * t2.c,
                           t1.a * t2.b + t1.b * t2.d,
                           t1.c * t2.a + t1.d * t2.c,
                           t1.c * t2.b + t1.d * t2.d,
                           t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                           t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
  // A node scaled to zero has no inverse; the identity keeps every caller's
  // coordinates finite instead of spreading infinities and NaNs into positions.
  // A denormal determinant whose reciprocal overflows counts as zero.
  const float det = t.a * t.d - t.b * t.c;
  if (det == 0.0f) return CCAffineTransformIdentity;
  const float k = 1.0f / det;
  // The determinant can be nonzero and still too small to divide by, so the reciprocal is tested
  // as well.
  if (std::isinf(k)) return CCAffineTransformIdentity;
  // A scale of 2 with tx = 10 has determinant 4 and inverts to a scale of 0.5 with tx = -5, which
  // takes 16 back to 3.
  return CCAffineTransform{k * t.d,  -k * t.b, -k * t.c, k * t.a, k * (t.c * t.ty - t.d * t.tx),
                           k * (t.b * t.tx - t.a * t.ty)};
}

void CGAffineToGL(const CCAffineTransform* t, float* m) {
  // All 16 floats are written, so m needs room for them but no prior contents. The translation
  // goes in the fourth column, from m[12], and the 1 at m[10] passes z through unchanged.
  std::fill(m, m + 16, 0.0f);
  m[0] = t->a;
  m[1] = t->b;
  m[4] = t->c;
  m[5] = t->d;
  m[10] = 1.0f;
  m[12] = t->tx;
  m[13] = t->ty;
  m[15] = 1.0f;
}

float ccpLength(const CCPoint& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// From (1, 2) to (4, 6) the difference is (-3, -4) and the distance 5.
float ccpDistance(const CCPoint& v1, const CCPoint& v2) { return ccpLength(ccpSub(v1, v2)); }

}  // namespace cocos2d
