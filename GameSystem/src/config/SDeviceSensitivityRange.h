#pragma once
// Limits and defaults of the user's sensitivities for one input device
// (touch, mouse, stick or gyroscope); "Game.xml" fills one record per device
// and the option record takes its limits and defaults from them.

struct SDeviceSensitivityRange {
  float m_fMaxSensitivity = 12.0f;
  float m_fMinSensitivity = 0.1f;
  float m_fDefaultSensX = 3.0f;
  float m_fDefaultSensY = 1.5f;
  float m_fMaxAimScale = 2.0f;
  float m_fMinAimScale = 0.1f;
  float m_fDefaultAimScale = 0.3f;
};
