#pragma once
// A camera-shake entry of an effect: while its window is open the scene's
// camera is offset by a random vector between the two bounds, weakened by
// the distance from the camera to the effect as lights are.
#include <string>

namespace Engine {

struct SEffectShake {
  std::string m_strName;  // at most 259 characters
  float m_fBeginTime = 0.0f;
  float m_fDurationTime = 0.0f;
  float m_MinShake[3] = {-1.0f, -1.0f, -1.0f};
  float m_MaxShake[3] = {1.0f, 1.0f, 1.0f};
  float m_fConstantAttenuation = 1.0f;
  float m_fLinearAttenuation = 0.0f;
  float m_fQuadraticAttenuation = 0.0f;
};

}  // namespace Engine
