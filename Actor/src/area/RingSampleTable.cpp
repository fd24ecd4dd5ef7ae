/*
 * Fills a list with unit ring points, shrinking the radius by an equal step after each ring.
 */
#include "Actor/src/area/RingSampleTable.h"

#include <cmath>

void BuildRingSampleTable(std::vector<physx::PxVec3>& points, int ringCount) {
  points.clear();
  if (ringCount < 1) ringCount = 1;
  // Three rings give a step of 0.25: 18 points at radius 1, 12 at 0.75 and 6 at 0.5, 36 in all.
  const float step = 1.0f / static_cast<float>(ringCount + 1);
  float radius = 1.0f;
  for (int ring = ringCount; ring >= 1; --ring) {
    const int count = 6 * ring;
    int low = 0;
    int high = count - 1;
    for (int i = 0; i < count; ++i) {
      const int k = (i % 2 == 0) ? low++ : high--;
      const double angle = k * 2.0 * M_PI / count;
      points.emplace_back(radius * static_cast<float>(std::sin(angle)), 0.0f,
                          radius * static_cast<float>(std::cos(angle)));
    }
    radius -= step;
  }
}
