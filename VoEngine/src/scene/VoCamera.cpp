/*
 * Holds the placement, viewport and orientation values that derived cameras work from. The pointer
 * setters forward to the virtual three-float setters, so an override of the float form also
 * governs the pointer form unless that is overridden too. Changing a value computes nothing
 * further, and Update is an empty hook for cameras that keep derived state.
 */
#include "VoEngine/src/scene/VoCamera.h"

#include "VoEngine/src/gl/VoVectorMath.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CCamera, CBase)

CCamera::~CCamera() = default;

void CCamera::SetPosition(float x, float y, float z) { Vec3Set(m_Position, x, y, z); }

void CCamera::SetPosition(const float* v) {
  if (v != nullptr) SetPosition(v[0], v[1], v[2]);
}

void CCamera::SetDirection(float x, float y, float z) { Vec3Set(m_Direction, x, y, z); }

void CCamera::SetDirection(const float* v) {
  if (v != nullptr) SetDirection(v[0], v[1], v[2]);
}

void CCamera::SetUp(float x, float y, float z) { Vec3Set(m_Up, x, y, z); }

void CCamera::SetUp(const float* v) {
  if (v != nullptr) SetUp(v[0], v[1], v[2]);
}

void CCamera::SetOffset(float x, float y, float z) { Vec3Set(m_Offset, x, y, z); }

void CCamera::SetOffset(const float* v) {
  if (v != nullptr) SetOffset(v[0], v[1], v[2]);
}

void CCamera::Update() {}

void CCamera::SetViewport(int x, int y, int width, int height) {
  m_nViewportX = x;
  m_nViewportY = y;
  m_nViewportWidth = width;
  m_nViewportHeight = height;
}

}  // namespace Engine
