#include "platform/physics/controller/PxCapsuleCast.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace physx {

namespace {

struct SVec {
  double x, y, z;
};

SVec operator+(const SVec& u, const SVec& v) { return {u.x + v.x, u.y + v.y, u.z + v.z}; }
SVec operator-(const SVec& u, const SVec& v) { return {u.x - v.x, u.y - v.y, u.z - v.z}; }
SVec operator*(const SVec& u, double k) { return {u.x * k, u.y * k, u.z * k}; }
double Dot(const SVec& u, const SVec& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }
SVec Cross(const SVec& u, const SVec& v) { return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x}; }
SVec From(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 ToBullet(const SVec& v) {
  return btVector3(static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z));
}

// The cosine between a move and the normal of a touch at its start below
// which the move runs along the touch.
constexpr double kAlongTouch = 1e-5;

// Below this squared length a core is a point and two cores are parallel.
constexpr double kDegenerate = 1e-12;

struct SClosest {
  SVec p;
  SVec q;
  double distance;
};

// The closest points of segments [p0, p1] and [q0, q1].
SClosest Closest(const SVec& p0, const SVec& p1, const SVec& q0, const SVec& q1) {
  const SVec d1 = p1 - p0;
  const SVec d2 = q1 - q0;
  const SVec r = p0 - q0;
  const double a = Dot(d1, d1);
  const double e = Dot(d2, d2);
  const double f = Dot(d2, r);
  double s = 0.0;
  double t = 0.0;
  if (a <= kDegenerate && e <= kDegenerate) {
    s = t = 0.0;
  } else if (a <= kDegenerate) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = Dot(d1, r);
    if (e <= kDegenerate) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = Dot(d1, d2);
      const double denom = a * e - b * b;
      s = denom > kDegenerate * a * e ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      if (t < 0.0) {
        t = 0.0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1.0) {
        t = 1.0;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  SClosest closest{p0 + d1 * s, q0 + d2 * t, 0.0};
  const SVec gap = closest.p - closest.q;
  closest.distance = std::sqrt(Dot(gap, gap));
  return closest;
}

// The earliest of the times kept, within [0, 1]; negative while none is.
class CEarliest {
 public:
  void keep(double t) {
    if (t >= 0.0 && t <= 1.0 && (m_t < 0.0 || t < m_t)) m_t = t;
  }
  double get() const { return m_t; }

 private:
  double m_t = -1.0;
};

// When the point o + t v, starting farther than `radius` from the segment
// [p, q], first comes within it.
void PointMeetsCapsule(const SVec& o, const SVec& v, const SVec& p, const SVec& q, double radius,
                       CEarliest& earliest) {
  const double vv = Dot(v, v);
  const double rr = radius * radius;
  for (const SVec* end : {&p, &q}) {
    const SVec m = o - *end;
    const double mv = Dot(m, v);
    if (mv >= 0.0) continue;
    const double disc = mv * mv - vv * (Dot(m, m) - rr);
    if (disc >= 0.0) earliest.keep((-mv - std::sqrt(disc)) / vv);
  }
  // The side: the distance to the core's line reaches the radius with the
  // foot of the perpendicular within the core.
  const SVec d = q - p;
  const SVec m = o - p;
  const double dd = Dot(d, d);
  const double md = Dot(m, d);
  const double vd = Dot(v, d);
  const double a = dd * vv - vd * vd;
  if (dd <= kDegenerate || a <= kDegenerate * dd * vv) return;
  const double b = dd * Dot(m, v) - vd * md;
  if (b >= 0.0) return;
  const double c = dd * (Dot(m, m) - rr) - md * md;
  const double disc = b * b - a * c;
  if (disc < 0.0) return;
  const double t = (-b - std::sqrt(disc)) / a;
  const double along = md + t * vd;
  if (along >= 0.0 && along <= dd) earliest.keep(t);
}

// Adds when the core [a0, a1] moved along v first comes within `radius` of
// the core [b0, b1] at rest, both farther apart than that at the start: an
// end of one against the other (a point against a capsule), or side against
// side.
void CoresMeet(const SVec& a0, const SVec& a1, const SVec& v, const SVec& b0, const SVec& b1, double radius,
               CEarliest& earliest) {
  const SVec back = v * -1.0;
  PointMeetsCapsule(a0, v, b0, b1, radius, earliest);
  PointMeetsCapsule(a1, v, b0, b1, radius, earliest);
  PointMeetsCapsule(b0, back, a0, a1, radius, earliest);
  PointMeetsCapsule(b1, back, a0, a1, radius, earliest);
  const SVec da = a1 - a0;
  const SVec db = b1 - b0;
  const SVec across = Cross(da, db);
  const double acrossSq = Dot(across, across);
  if (acrossSq > kDegenerate * Dot(da, da) * Dot(db, db)) {
    // Side against side: the gap along the common perpendicular closes to
    // the radius with both closest points inside their cores.
    const SVec n = across * (1.0 / std::sqrt(acrossSq));
    const double h0 = Dot(a0 - b0, n);
    const double hv = Dot(v, n);
    if (std::fabs(h0) > radius && h0 * hv < 0.0) {
      const double t = (std::copysign(radius, h0) - h0) / hv;
      const SVec r = a0 + v * t - b0;
      const double a = Dot(da, da);
      const double e = Dot(db, db);
      const double b = Dot(da, db);
      const double c = Dot(da, r);
      const double f = Dot(db, r);
      const double denom = a * e - b * b;
      const double s = (b * f - c * e) / denom;
      const double u = (a * f - b * c) / denom;
      if (s >= 0.0 && s <= 1.0 && u >= 0.0 && u <= 1.0) earliest.keep(t);
    }
  }
}

// A triangle in double precision, with its unit normal (zero when it has
// no area).
struct STriangle {
  SVec corner[3];
  SVec normal;
};

STriangle TriangleOf(const btVector3* corners) {
  STriangle triangle{{From(corners[0]), From(corners[1]), From(corners[2])}, {0, 0, 0}};
  const SVec n = Cross(triangle.corner[1] - triangle.corner[0], triangle.corner[2] - triangle.corner[0]);
  const double length = std::sqrt(Dot(n, n));
  if (length > 0.0) triangle.normal = n * (1.0 / length);
  return triangle;
}

// Whether the point of the triangle's plane lies within the triangle.
bool InsideTriangle(const STriangle& triangle, const SVec& point) {
  for (int i = 0; i < 3; ++i) {
    const SVec& from = triangle.corner[i];
    const SVec& to = triangle.corner[(i + 1) % 3];
    if (Dot(Cross(to - from, point - from), triangle.normal) < 0.0) return false;
  }
  return true;
}

// The closest points of the segment [p0, p1] and the triangle (of area):
// where the segment crosses it, that point on both; else an end of the
// segment over the face, or the segment against an edge.
SClosest ClosestToTriangle(const SVec& p0, const SVec& p1, const STriangle& triangle) {
  const SVec& n = triangle.normal;
  const double h0 = Dot(p0 - triangle.corner[0], n);
  const double h1 = Dot(p1 - triangle.corner[0], n);
  if (h0 * h1 <= 0.0 && h0 != h1) {
    const SVec cross = p0 + (p1 - p0) * (h0 / (h0 - h1));
    if (InsideTriangle(triangle, cross)) return {cross, cross, 0.0};
  }
  SClosest best{p0, p0, -1.0};
  auto consider = [&best](const SClosest& closest) {
    if (best.distance < 0.0 || closest.distance < best.distance) best = closest;
  };
  const SVec ends[2] = {p0, p1};
  const double heights[2] = {h0, h1};
  for (int i = 0; i < 2; ++i) {
    const SVec foot = ends[i] - n * heights[i];
    if (InsideTriangle(triangle, foot)) consider({ends[i], foot, std::fabs(heights[i])});
  }
  for (int i = 0; i < 3; ++i) consider(Closest(p0, p1, triangle.corner[i], triangle.corner[(i + 1) % 3]));
  return best;
}

// The answer when the two already lie within the touch tolerance at the
// start; false when they lie farther apart.
bool TouchAtStart(const SClosest& start, double radius, const SVec& from, const SVec& v,
                  PxCapsuleCast::EResult& result) {
  if (start.distance - radius > PxCapsuleCast::kTouchTolerance) return false;
  const double scale = std::max({std::fabs(from.x), std::fabs(from.y), std::fabs(from.z), radius});
  if (start.distance <= 1e-9 * scale) {
    result = PxCapsuleCast::EResult::eUnsure;
    return true;
  }
  // Touching already: it stops the move only if the move closes on it; a
  // move along the touch passes.
  const SVec normal = (start.p - start.q) * (1.0 / start.distance);
  result = -Dot(v, normal) <= kAlongTouch * std::sqrt(Dot(v, v)) ? PxCapsuleCast::EResult::eMiss
                                                                 : PxCapsuleCast::EResult::eTouch;
  return true;
}

// The touch at t of the closest points: its point on the resting shape's
// surface, `surface` out from its core.
void TouchAt(double t, const SClosest& closest, double surface, PxCapsuleCast::STouch& touch) {
  const SVec normal = (closest.p - closest.q) * (1.0 / closest.distance);
  touch.fraction = static_cast<btScalar>(t);
  touch.normal = ToBullet(normal);
  touch.point = ToBullet(closest.q + normal * surface);
}

}  // namespace

double PxCapsuleCast::coreDistance(const SCore& one, const SCore& other) {
  return Closest(From(one.a), From(one.b), From(other.a), From(other.b)).distance;
}

PxCapsuleCast::EResult PxCapsuleCast::cast(const SCore& moving, const btVector3& path, const SCore& still,
                                           STouch& touch) {
  const SVec a0 = From(moving.a);
  const SVec a1 = From(moving.b);
  const SVec b0 = From(still.a);
  const SVec b1 = From(still.b);
  const SVec v = From(path);
  const double radius = static_cast<double>(moving.radius) + static_cast<double>(still.radius);
  if (Dot(v, v) == 0.0) return EResult::eMiss;

  const SClosest start = Closest(a0, a1, b0, b1);
  EResult result = EResult::eMiss;
  if (TouchAtStart(start, radius, a0, v, result)) {
    if (result == EResult::eTouch) TouchAt(0.0, start, still.radius, touch);
    return result;
  }
  CEarliest earliest;
  CoresMeet(a0, a1, v, b0, b1, radius, earliest);
  const double t = earliest.get();
  if (t < 0.0) return EResult::eMiss;
  TouchAt(t, Closest(a0 + v * t, a1 + v * t, b0, b1), still.radius, touch);
  return EResult::eTouch;
}

PxCapsuleCast::EResult PxCapsuleCast::castTriangle(const SCore& moving, const btVector3& path, const btVector3* corners,
                                                   btScalar margin, STouch& touch) {
  const STriangle triangle = TriangleOf(corners);
  if (Dot(triangle.normal, triangle.normal) == 0.0) return EResult::eUnsure;
  const SVec a0 = From(moving.a);
  const SVec a1 = From(moving.b);
  const SVec v = From(path);
  const double radius = static_cast<double>(moving.radius) + static_cast<double>(margin);
  if (Dot(v, v) == 0.0) return EResult::eMiss;

  const SClosest start = ClosestToTriangle(a0, a1, triangle);
  EResult result = EResult::eMiss;
  if (TouchAtStart(start, radius, a0, v, result)) {
    if (result == EResult::eTouch) TouchAt(0.0, start, margin, touch);
    return result;
  }
  // The closest points of a core and a triangle are an end of the core over
  // the face, or the core against an edge: the first touch is the first of
  // those to close to the radius.
  CEarliest earliest;
  const SVec& n = triangle.normal;
  const double hv = Dot(v, n);
  for (const SVec* end : {&a0, &a1}) {
    const double h0 = Dot(*end - triangle.corner[0], n);
    if (std::fabs(h0) <= radius || h0 * hv >= 0.0) continue;
    const double side = std::copysign(radius, h0);
    const double t = (side - h0) / hv;
    if (InsideTriangle(triangle, *end + v * t - n * side)) earliest.keep(t);
  }
  for (int i = 0; i < 3; ++i) CoresMeet(a0, a1, v, triangle.corner[i], triangle.corner[(i + 1) % 3], radius, earliest);
  const double t = earliest.get();
  if (t < 0.0) return EResult::eMiss;
  TouchAt(t, ClosestToTriangle(a0 + v * t, a1 + v * t, triangle), margin, touch);
  return EResult::eTouch;
}

}  // namespace physx
