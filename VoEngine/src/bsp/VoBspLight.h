#pragma once
// A placed light of a battle map, as the file gives it; the scene manager
// makes its node and light entity (colours with alpha 1.0).
#include <cstdint>

namespace Engine {

struct SBspLight {
  int32_t m_nEnabled = 1;
  uint32_t m_uKey = 0;
  int32_t m_nType = 0;
  float m_Position[3] = {0.0f, 0.0f, 0.0f};
  float m_Direction[3] = {0.0f, 0.0f, 0.0f};
  float m_Ambient[3] = {0.0f, 0.0f, 0.0f};
  float m_Diffuse[3] = {0.0f, 0.0f, 0.0f};
  float m_Specular[3] = {0.0f, 0.0f, 0.0f};
  float m_fRange = 0.0f;
  float m_Attenuation[3] = {0.0f, 0.0f, 0.0f};  // constant, linear, quadratic
};

}  // namespace Engine
