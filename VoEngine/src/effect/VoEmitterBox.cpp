/*
 * Gives an emitter the shape of a box, shifting each new particle by a random offset and reading
 * and writing the three sides beside the base's settings.
 */
#include "VoEngine/src/effect/VoEmitterBox.h"

#include <tinyxml.h>

#include <cmath>

#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoEmitterBoxProperty.h"
#include "VoEngine/src/effect/VoParticleSystem.h"
#include "VoEngine/src/mesh/VoBoneMath.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CEmitterBox, CEmitterBase)

namespace {

// In the order of m_Size, which the setters below index the same way.
const char* const kSizeElements[3] = {"Width", "Height", "Length"};

}  // namespace

CEmitterBox::CEmitterBox(CParticleSystem* system) : CEmitterBase(system) {}

CEmitterBaseProperty* CEmitterBox::GetProperty() const { return CEmitterBoxProperty::GetInstance(); }

void CEmitterBox::Reset() {
  CEmitterBase::Reset();
  for (float& side : m_Size) side = 1.0f;
}

// A negative side is stored as its size, so -2 becomes 2.
void CEmitterBox::SetWidth(float width) { m_Size[0] = std::fabs(width); }
void CEmitterBox::SetHeight(float height) { m_Size[1] = std::fabs(height); }
void CEmitterBox::SetLength(float length) { m_Size[2] = std::fabs(length); }

void CEmitterBox::AddShapeOffset(float* position, const float* worldOrientation, const float* scale, float) {
  float extent[3];
  QuatRotate(extent, worldOrientation, m_Size);
  float offset[3];
  // Three draws, one per axis, centred on 0: a fraction of 0.75 with extent 4 and scale 1 gives an
  // offset of 1 before the turn below.
  for (int i = 0; i < 3; ++i) offset[i] = (EffectRandomFraction() - 0.5f) * extent[i] * scale[i];
  float turned[3];
  QuatRotate(turned, GetParticleSystem()->GetOrientation(), offset);
  for (int i = 0; i < 3; ++i) position[i] += turned[i];
}

int CEmitterBox::LoadShapeChild(const TiXmlElement* child) {
  for (int i = 0; i < 3; ++i) {
    if (!IsElement(child, kSizeElements[i])) continue;
    m_Size[i] = std::fabs(FloatAttribute(child, "value"));
    return 1;
  }
  return 0;
}

void CEmitterBox::SaveShape(FILE* file, const char* indent) const {
  for (int i = 0; i < 3; ++i) {
    // A side of 1 is left out, being the value Reset restores.
    if (m_Size[i] != 1.0f) std::fprintf(file, "%s<%s value=\"%f\" />\n", indent, kSizeElements[i], m_Size[i]);
  }
}

}  // namespace Engine
