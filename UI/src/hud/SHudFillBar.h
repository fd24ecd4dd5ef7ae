#pragma once
// A textured HUD bar showing a value against its maximum: only the filled
// part of its texture rectangle is drawn, from one of four edges (fill
// modes 0 bottom-up, 1 top-down, 2 right-to-left, 3 left-to-right).
#include <cstdint>

#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {
class CMaterial;
}

struct SHudFillBar {
  enum EFill { kFromBottom = 0, kFromTop = 1, kFromRight = 2, kFromLeft = 3 };

  SHudFillBar();
  ~SHudFillBar();

  void Init(const char* material, float textureWidth, float textureHeight, float left, float top, float right,
            float bottom, int32_t x, int32_t y, int32_t fillMode, const float* colour, float scaleX, float scaleY);
  // The material of the name's hash from the material manager (none when
  // it has no such material).
  void SetMaterial(uint32_t nameHash);
  // Values below 0.001 count as 0; the colour only when given.
  void SetValue(float value, float maximum, int32_t x, int32_t y, int32_t fillMode, const float* colour);
  void SetScale(float scaleX, float scaleY) {
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
  }
  int32_t GetFillMode() const { return m_nFillMode; }
  // One quad of the filled part; nothing for another fill mode, without a
  // material or with a maximum that is not positive.
  void Draw() const;
  // The quad Draw passes: screen left, top, right, bottom and texture
  // s0, t0, s1, t1; false when nothing is drawn.
  bool GetQuad(float* screen, float* texture) const;

  Engine::CMaterialPtr m_pMaterial;
  float m_fTextureWidth = 1.0f;
  float m_fTextureHeight = 1.0f;
  float m_Texels[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float m_fMaximum = 1.0f;
  float m_fValue = 0.0f;
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nFillMode = kFromLeft;
  float m_Colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float m_fScaleX = 1.0f;
  float m_fScaleY = 1.0f;
};
