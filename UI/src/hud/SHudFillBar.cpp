/*
 * Turns a value and its maximum into one textured quad. Init sets the texture size, the texel
 * rectangle and the scales, SetValue refreshes the numbers that change in play, and Draw asks
 * GetQuad for the corners before handing them to the render system. GetQuad needs only the
 * members, so the geometry can be worked out without an engine or a material.
 */
#include "UI/src/hud/SHudFillBar.h"

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"

SHudFillBar::SHudFillBar() = default;
SHudFillBar::~SHudFillBar() = default;

void SHudFillBar::Init(const char* material, float textureWidth, float textureHeight, float left, float top,
                       float right, float bottom, int32_t x, int32_t y, int32_t fillMode, const float* colour,
                       float scaleX, float scaleY) {
  // A null name becomes 0xFFFFFFFF, which SetMaterial takes as "no material"; the bar keeps its
  // geometry but Draw skips it.
  SetMaterial(material != nullptr ? Engine::HashName(material) : 0xFFFFFFFFu);
  m_fTextureWidth = textureWidth;
  m_fTextureHeight = textureHeight;
  m_Texels[0] = left;
  m_Texels[1] = top;
  m_Texels[2] = right;
  m_Texels[3] = bottom;
  m_nX = x;
  m_nY = y;
  m_nFillMode = fillMode;
  if (colour != nullptr) {
    for (int i = 0; i < 4; ++i) m_Colour[i] = colour[i];
  }
  m_fScaleX = scaleX;
  m_fScaleY = scaleY;
}

void SHudFillBar::SetMaterial(uint32_t nameHash) {
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CResourceManager* materials =
      engine != nullptr ? engine->GetResourceManager(Engine::kManagerMaterial) : nullptr;
  // The old material is dropped before the lookup, so a missing engine or manager leaves the bar
  // empty instead of showing the previous picture.
  m_pMaterial = Engine::CMaterialPtr();
  if (materials != nullptr && nameHash != 0xFFFFFFFFu) m_pMaterial = materials->GetResource(nameHash);
}

void SHudFillBar::SetValue(float value, float maximum, int32_t x, int32_t y, int32_t fillMode, const float* colour) {
  // Negative numbers also end as 0, which is why GetQuad caps the fraction only at 1.
  m_fValue = value < 0.001f ? 0.0f : value;
  m_fMaximum = maximum;
  m_nX = x;
  m_nY = y;
  m_nFillMode = fillMode;
  if (colour != nullptr) {
    for (int i = 0; i < 4; ++i) m_Colour[i] = colour[i];
  }
}

bool SHudFillBar::GetQuad(float* screen, float* texture) const {
  // A maximum of 0 would fill with NaN: nothing is drawn.
  if (!(m_fMaximum > 0.0f) || m_fTextureWidth <= 0.0f || m_fTextureHeight <= 0.0f) return false;
  float f = m_fValue / m_fMaximum;
  if (f > 1.0f) f = 1.0f;
  const float l = m_Texels[0];
  const float t = m_Texels[1];
  const float r = m_Texels[2];
  const float b = m_Texels[3];
  const float w = r - l;
  const float h = b - t;
  const float x = static_cast<float>(m_nX);
  const float y = static_cast<float>(m_nY);
  const float sx = m_fScaleX;
  const float sy = m_fScaleY;
  float texels[4];
  switch (m_nFillMode) {
    case kFromBottom:
      // The bottom edge stays fixed and the top moves. With y 10, h 100, sy 2 and f 0.25 the quad
      // runs from 160 to 210 on screen and takes the lowest 25 texel rows.
      screen[0] = x, screen[1] = y + h * sy - f * h * sy, screen[2] = x + w * sx, screen[3] = y + h * sy;
      texels[0] = l, texels[1] = b - f * h, texels[2] = r, texels[3] = b;
      break;
    case kFromTop:
      screen[0] = x, screen[1] = y, screen[2] = x + w * sx, screen[3] = y + f * h * sy;
      texels[0] = l, texels[1] = t, texels[2] = r, texels[3] = t + f * h;
      break;
    case kFromRight:
      screen[0] = x + w - f * w * sx, screen[1] = y, screen[2] = x + w, screen[3] = y + h * sy;
      texels[0] = l + f * w, texels[1] = t, texels[2] = l, texels[3] = b;
      break;
    case kFromLeft:
      // Screen width and texel width shrink by the same fraction, so the picture is uncovered, not
      // squeezed: w 80, sx 1.5 and f 0.5 give 60 points showing 40 texels.
      screen[0] = x, screen[1] = y, screen[2] = x + f * w * sx, screen[3] = y + h * sy;
      texels[0] = l, texels[1] = t, texels[2] = l + f * w, texels[3] = b;
      break;
    default:
      return false;
  }
  // Texels become texture coordinates by dividing by the full texture size, which the check at the
  // top has shown to be positive.
  texture[0] = texels[0] / m_fTextureWidth;
  texture[1] = texels[1] / m_fTextureHeight;
  texture[2] = texels[2] / m_fTextureWidth;
  texture[3] = texels[3] / m_fTextureHeight;
  return true;
}

void SHudFillBar::Draw() const {
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CRenderSystem* device = engine != nullptr ? engine->GetRenderSystem() : nullptr;
  float screen[4];
  float texture[4];
  // GetQuad is asked last, so both arrays are filled whenever the code gets past this line.
  if (device == nullptr || m_pMaterial.IsNull() || !m_pMaterial->IsValid() || !GetQuad(screen, texture)) return;
  static const uint32_t solution = Engine::HashName("Default");
  static const uint32_t passGroup = Engine::HashName("UI");
  device->DrawTexturedRect(screen[0], screen[1], screen[2], screen[3], m_Colour, texture[0], texture[1], texture[2],
                           texture[3], m_pMaterial.Get(), solution, passGroup);
}
