/*
 * Keeps a point within a radius of another, for the small circle's clamp and the big circle's
 * pull. Both functions return their input untouched while the distance is within the radius, and
 * otherwise step along a shared unit direction and truncate.
 */
#include "UI/src/input/StickCircles.h"

#include <cmath>

namespace {

constexpr float kTinyComponent = 0.00001f;
constexpr float kNoDirection = 0.001f;

// The unit direction of (dx, dy), zero for tiny ones.
void Direction(float dx, float dy, float* ux, float* uy) {
  if (std::fabs(dx) < kTinyComponent) dx = 0.0f;
  if (std::fabs(dy) < kTinyComponent) dy = 0.0f;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Guards the division: a near-zero length yields a zero direction instead of infinities.
  if (length <= kNoDirection) {
    *ux = 0.0f;
    *uy = 0.0f;
    return;
  }
  *ux = dx / length;
  *uy = dy / length;
}

}  // namespace

SStickPoint ClampToCircle(const SStickPoint& centre, const SStickPoint& target, float radius) {
  const float dx = target.m_fX - centre.m_fX;
  const float dy = target.m_fY - centre.m_fY;
  if (std::sqrt(dx * dx + dy * dy) <= radius) return target;
  float ux = 0.0f;
  float uy = 0.0f;
  Direction(dx, dy, &ux, &uy);
  SStickPoint out;
  // From centre (0, 0) to target (30, 40) with radius 25 the length is 50 and the direction (0.6,
  // 0.8), giving (15, 20).
  out.m_fX = std::trunc(centre.m_fX + ux * radius);
  out.m_fY = std::trunc(centre.m_fY + uy * radius);
  return out;
}

SStickPoint PullCircle(const SStickPoint& centre, const SStickPoint& thumb, float radius) {
  const float dx = thumb.m_fX - centre.m_fX;
  const float dy = thumb.m_fY - centre.m_fY;
  if (std::sqrt(dx * dx + dy * dy) <= radius) return centre;
  float ux = 0.0f;
  float uy = 0.0f;
  Direction(dx, dy, &ux, &uy);
  SStickPoint out;
  // With the centre at (0, 0), the thumb at (100, 0) and radius 60, the new centre is (40, 0).
  out.m_fX = std::trunc(thumb.m_fX - ux * radius);
  out.m_fY = std::trunc(thumb.m_fY - uy * radius);
  return out;
}
