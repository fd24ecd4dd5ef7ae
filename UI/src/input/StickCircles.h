#pragma once
// The two feedback circles of the move stick and the look control: a big
// circle the thumb may drag along and a small one under the thumb. The
// layout gives each circle's top-left corner, so a centre is the corner
// plus the radius.
#include <cstdint>

struct SStickPoint {
  float m_fX = 0.0f;
  float m_fY = 0.0f;
};

// The point at most `radius` from `centre` along the direction to `target`,
// truncated to whole points; `target` itself when it is that near. Direction
// components below 0.00001 count as 0, and a distance of at most 0.001 has no
// direction.
SStickPoint ClampToCircle(const SStickPoint& centre, const SStickPoint& target, float radius);

// Where the big circle's centre goes when the thumb is at `thumb`: it stays
// unless the thumb left the circle, which pulls it along, `radius` behind.
SStickPoint PullCircle(const SStickPoint& centre, const SStickPoint& thumb, float radius);
