#pragma once
// A named group of surfaces (a geometry or a volume) that level scripts
// switch on and off. The box centre is used with the maximum as half extents.
#include <cstdint>
#include <vector>

#include "VoEngine/src/bsp/VoBspSurface.h"

namespace Engine {

struct SBspGeometry {
  int32_t m_nEnabled = 1;
  float m_Center[3] = {0.0f, 0.0f, 0.0f};
  float m_Min[3] = {0.0f, 0.0f, 0.0f};
  float m_Max[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nSurfaceCount = 0;
  std::vector<SBspSurface> m_Surfaces;  // owned; never resized after loading
};

}  // namespace Engine
