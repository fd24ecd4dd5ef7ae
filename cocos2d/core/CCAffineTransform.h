#pragma once
// The 2D affine transform of node transforms, hit tests and bounding boxes,
// and the point arithmetic used beside it.
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCRect.h"

namespace cocos2d {

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct CCAffineTransform {
  float a, b, c, d;
  float tx, ty;
};

inline constexpr CCAffineTransform CCAffineTransformIdentity = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);

CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
// The smallest rectangle holding the four transformed corners.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t);

// Translation by (x, y) applied before t.
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float x, float y);
// t1 then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
// A transform without an inverse (zero determinant) yields the identity.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

// The column-major 4x4 GL matrix of t into m[16].
void CGAffineToGL(const CCAffineTransform* t, float* m);

inline CCPoint ccpAdd(const CCPoint& v1, const CCPoint& v2) { return CCPoint(v1.x + v2.x, v1.y + v2.y); }
inline CCPoint ccpSub(const CCPoint& v1, const CCPoint& v2) { return CCPoint(v1.x - v2.x, v1.y - v2.y); }
inline CCPoint ccpMult(const CCPoint& v, float s) { return CCPoint(v.x * s, v.y * s); }
inline CCPoint ccpNeg(const CCPoint& v) { return CCPoint(-v.x, -v.y); }
float ccpLength(const CCPoint& v);
float ccpDistance(const CCPoint& v1, const CCPoint& v2);

}  // namespace cocos2d
