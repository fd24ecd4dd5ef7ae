#include "UI/src/hud/RadarProjection.h"

#include <cmath>

#include "VoEngine/src/core/VoLog.h"

bool ProjectRadarOffset(float localX, float localZ, float radius, float range, float* x, float* y) {
  if (!(radius > 0.0f) || !(range > 0.0f) || !std::isfinite(radius) || !std::isfinite(range)) return false;
  const float k = radius / range;
  float px = -k * localX;
  float py = -k * localZ;
  const float distance = std::sqrt(px * px + py * py);
  // Beyond the rim the offset is scaled back along itself, keeping its
  // direction (clamping each axis would bend it towards the diagonals).
  if (distance > radius) {
    px *= radius / distance;
    py *= radius / distance;
  }
  *x = px;
  *y = py;
  return true;
}

void ReportRadarScaleOnce(float radius, float range) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  Engine::LogMessage("RadMapUI: radar radius %g and range %g give no scale, tags hidden\n", radius, range);
}
