#pragma once
// One fire mode of a gun: sixteen "GunData.txt" columns, in column order.
#include <cstdint>

struct SGunFireMode {
  static constexpr int kSoundCount = 4;
  static constexpr int kCurveValueCount = 7;

  float m_fRate = 600.0f;       // rounds per minute
  float m_fInterval = 0.0f;     // least time between trigger pulls, seconds
  int32_t m_nDamageBonus = 0;   // added to every shot
  int32_t m_nModeType = 3;      // shots per trigger pull: 0 automatic, 1 to 3 a burst
  // Name hashes of the fire, fire-end, alternative fire and alternative
  // fire-end sounds; -1 for none.
  int32_t m_anSounds[kSoundCount] = {-1, -1, -1, -1};
  // Accuracy curve: its kind (-1: no spread), then a, b, c, two more
  // coefficients, the minimum and the maximum.
  int32_t m_nCurveKind = 0;
  float m_afCurve[kCurveValueCount] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10000.0f};
};
