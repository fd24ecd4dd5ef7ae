/*
 * Scatters particles through a ball by shifting the position it is given, and loads, saves and
 * resets the ball's radius. Orientation is ignored, as a ball looks the same however it is turned.
 */
#include "VoEngine/src/effect/VoEmitterSphere.h"

#include <tinyxml.h>

#include <cmath>

#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoEmitterSphereProperty.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CEmitterSphere, CEmitterBase)

CEmitterSphere::CEmitterSphere(CParticleSystem* system) : CEmitterBase(system) {}

CEmitterBaseProperty* CEmitterSphere::GetProperty() const { return CEmitterSphereProperty::GetInstance(); }

void CEmitterSphere::Reset() {
  CEmitterBase::Reset();
  m_fRadius = 1.0f;
}

void CEmitterSphere::SetRadius(float radius) { m_fRadius = std::fabs(radius); }

void CEmitterSphere::AddShapeOffset(float* position, const float*, const float*, float largest) {
  float v[3];
  for (float& component : v) component = 2.0f * EffectRandomFraction() - 1.0f;
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A draw of (1, 1, 1) has length 1.73 and is shortened to the radius, while (0.5, 0, 0) lands at
  // half of it. Dividing only above 1 also spares a zero draw a division by zero.
  const float k = length > 1.0f ? m_fRadius / length : m_fRadius;
  for (int i = 0; i < 3; ++i) position[i] += v[i] * k * largest;
}

int CEmitterSphere::LoadShapeChild(const TiXmlElement* child) {
  if (!IsElement(child, "Radius")) return 0;
  SetRadius(FloatAttribute(child, "value"));
  return 1;
}

void CEmitterSphere::SaveShape(FILE* file, const char* indent) const {
  if (m_fRadius != 1.0f) std::fprintf(file, "%s<Radius value=\"%f\" />\n", indent, m_fRadius);
}

}  // namespace Engine
