#pragma once
// The battle map's header: its fog, scene light and the post-processing
// values the game eases during a battle. Colours are 0 to 1 except the
// overlay colour, which stays packed (red in the low byte).
#include <cstdint>

namespace Engine {

struct SBspHeader {
  int32_t m_nFogEnabled = 0;
  float m_fFogStart = 1600.0f;
  float m_fFogEnd = 16000.0f;
  float m_fFogDensity = 1.0f;  // the file's value is ignored
  float m_FogColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float m_fFogMin = 0.0f;  // not carried by the file
  float m_fFogMax = 1.0f;
  float m_Ambient[3] = {0.5f, 0.5f, 0.5f};
  float m_Diffuse[3] = {0.7f, 0.7f, 0.7f};
  float m_Specular[3] = {0.7f, 0.7f, 0.7f};
  float m_LightDirection[3] = {-0.57735f, -0.57735f, -0.57735f};  // as stored, not normalised
  uint32_t m_uReserved = 0xFFFFFFFFu;
  float m_Reserved[5] = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  uint32_t m_uOverlayColour = 0x00FFFFFFu;
  float m_fOverlayStrength = 0.0f;
  float m_fReserved0 = 0.0f;
  float m_fLuminanceThreshold = 0.08f;
  float m_fReserved1 = 0.64f;
  float m_fReserved2 = 64000.0f;
};

}  // namespace Engine
