#pragma once
// One pellet of a shot as the gun hands it to its bullet: where it starts
// and where it flies (physics units), its damage and penetrations.
#include <cstdint>

struct SShotPellet {
  float m_vStart[3] = {0.0f, 0.0f, 0.0f};
  float m_vDirection[3] = {0.0f, 0.0f, 1.0f};
  float m_vZero[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nDamage = 0;
  int32_t m_nPenetrations = 0;
  int32_t m_nInitialPenetrations = 0;
  int32_t m_nArmourBypass = 0;
  int32_t m_nLayerDepth = 0;
  // Becomes the slow-down factor of the pellet's damage records.
  float m_fSlowDown = 1.0f;
};
