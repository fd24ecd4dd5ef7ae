#pragma once
// One interaction point of a level as the manager keeps it: a zone a
// fighter must stand in, facing the right way, to start the point's scripted
// action. Kind 1 is the interaction jump. Lengths in world units, angles in
// radians.
#include <cstdint>

struct SInteractPoint {
  static constexpr int32_t kKindJump = 1;

  int32_t m_nId = -1;
  int32_t m_nKind = 0;
  float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_vZoneMin[3] = {0.0f, 0.0f, 0.0f};
  float m_vZoneMax[3] = {0.0f, 0.0f, 0.0f};
  // Allowed deviation of the approach direction from the facing.
  float m_fHalfAngle = 0.0f;
  int32_t m_bEnabled = 0;
  float m_fApexHeight = 0.0f;
  float m_vTarget[3] = {0.0f, 0.0f, 0.0f};
  // Direction of the zone's opening.
  float m_fFacing = 0.0f;
  // Runtime id of the fighter using it, -1 when free.
  int32_t m_nUser = -1;
};
