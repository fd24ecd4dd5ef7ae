/*
 * Keeps a layer camera at z = 1 with a flat offset, stores the orthographic bounds, and tests
 * rectangles. The test uses position, viewport size and orientation, not the bounds or the offset.
 */
#include "VoEngine/src/scene/VoCamera2D.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CCamera2D, CCamera)

CCamera2D::~CCamera2D() = default;

void CCamera2D::SetPosition(float x, float y, float /*z*/) { CCamera::SetPosition(x, y, 1.0f); }

void CCamera2D::SetPosition(const float* v) {
  if (v != nullptr) SetPosition(v[0], v[1], 1.0f);
}

void CCamera2D::SetOffset(float x, float y, float /*z*/) { CCamera::SetOffset(x, y, 0.0f); }

void CCamera2D::SetOffset(const float* v) {
  if (v != nullptr) SetOffset(v[0], v[1], 0.0f);
}

void CCamera2D::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar) {
  m_fLeft = left;
  m_fRight = right;
  m_fBottom = bottom;
  m_fTop = top;
  m_fNear = zNear;
  m_fFar = zFar;
}

int CCamera2D::IsRectVisible(float minX, float minY, float maxX, float maxY) const {
  bool landscape = m_nOrientation == 2 || m_nOrientation == 3;
  // Landscape swaps the sides: a 1024 x 768 viewport covers 768 across and 1024 down.
  float width = static_cast<float>(landscape ? m_nViewportHeight : m_nViewportWidth);
  float height = static_cast<float>(landscape ? m_nViewportWidth : m_nViewportHeight);
  float x = m_Position[0];
  float y = m_Position[1];
  // Strict comparisons keep touching edges visible: at x = 0 and width 1024, minX = 1024 still
  // passes.
  if (minX > x + width || maxX < x || minY > y + height || maxY < y) return 0;
  return 1;
}

}  // namespace Engine
