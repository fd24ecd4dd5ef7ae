#pragma once
// World-space box of mesh bounds, scene nodes and renderable entities.

namespace Engine {

struct SBoundingBox {
  float m_Center[3];
  float m_Min[3];
  float m_Max[3];
};

}  // namespace Engine
