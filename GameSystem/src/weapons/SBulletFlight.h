#pragma once
// The flight of one pellet of a bullet, in physics units (metres).
#include <cstdint>

struct SBulletFlight {
  float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_vDirection[3] = {0.0f, 0.0f, 1.0f};
  float m_vInitialDirection[3] = {0.0f, 0.0f, 1.0f};
  int32_t m_nDamage = 0;
  int32_t m_nPenetrations = 0;
  int32_t m_nInitialPenetrations = 0;
  int32_t m_nArmourBypass = 0;
  // Material surfaces the pellet is inside.
  int32_t m_nLayerDepth = 0;
  float m_fSlowDown = 1.0f;
  float m_fCarried = 3.0f;
  float m_fTravelled = 0.0f;
  // Travelled inside material since the last penetration it used.
  float m_fThickness = 0.0f;
  float m_fSpeed = 0.0f;
  float m_fCorkscrewAngle = 0.0f;
  float m_fCorkscrewRadius = 0.0f;
  int32_t m_bStopped = 0;
};
