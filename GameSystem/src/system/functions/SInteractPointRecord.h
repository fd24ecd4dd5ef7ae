#pragma once
// An interaction point planted from a kind-2006 waypoint, as the
// interaction-point manager takes it. Lengths in world units, angles in
// radians.
#include <cstdint>

struct SInteractPointRecord {
  int32_t m_nWaypointId = -1;
  int32_t m_nType = 0;
  float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_vAreaMin[3] = {0.0f, 0.0f, 0.0f};
  float m_vAreaMax[3] = {0.0f, 0.0f, 0.0f};
  float m_fFacing = 0.0f;
  int32_t m_bEnabled = 0;
  float m_fApexHeight = 0.0f;
  float m_vTarget[3] = {0.0f, 0.0f, 0.0f};
  float m_fSecondAngle = 0.0f;
};
