/*
 * Stores a camera's vectors and viewport exactly as given; nothing is normalised, checked or
 * derived from them here.
 */
#include "VoEngine/src/VoCamera.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CCamera, CBase)

CCamera::~CCamera() = default;

void CCamera::SetPosition(float x, float y, float z) {
  m_Position[0] = x;
  m_Position[1] = y;
  m_Position[2] = z;
}

void CCamera::SetPosition(const float* v) {
  // A null pointer keeps the old position; any other must lead to three floats. The other pointer
  // setters follow the same rule.
  if (v != nullptr) SetPosition(v[0], v[1], v[2]);
}

void CCamera::SetDirection(float x, float y, float z) {
  m_Direction[0] = x;
  m_Direction[1] = y;
  m_Direction[2] = z;
}

void CCamera::SetDirection(const float* v) {
  if (v != nullptr) SetDirection(v[0], v[1], v[2]);
}

void CCamera::SetUp(float x, float y, float z) {
  m_Up[0] = x;
  m_Up[1] = y;
  m_Up[2] = z;
}

void CCamera::SetUp(const float* v) {
  if (v != nullptr) SetUp(v[0], v[1], v[2]);
}

void CCamera::SetOffset(float x, float y, float z) {
  m_Offset[0] = x;
  m_Offset[1] = y;
  m_Offset[2] = z;
}

void CCamera::SetOffset(const float* v) {
  if (v != nullptr) SetOffset(v[0], v[1], v[2]);
}

// Does nothing at this level, so calling it after a setter changes no state.
void CCamera::Update() {}

void CCamera::SetViewport(int x, int y, int width, int height) {
  m_nViewportX = x;
  m_nViewportY = y;
  m_nViewportWidth = width;
  m_nViewportHeight = height;
}

}  // namespace Engine
