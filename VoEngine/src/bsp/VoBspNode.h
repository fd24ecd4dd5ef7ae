#pragma once
// A node of a battle map's BSP tree. Inner nodes split space by their plane
// (front = the normal's side); leaves hold world surfaces and the named
// geometries, volumes and entities whose boxes overlap them.
#include <cstdint>
#include <vector>

#include "VoEngine/src/bsp/VoBspEntity.h"
#include "VoEngine/src/bsp/VoBspGeometry.h"
#include "VoEngine/src/bsp/VoBspSurface.h"

namespace Engine {

struct SBspNode {
  int32_t m_nIndex = -1;  // PVS index of a leaf
  int32_t m_nLeaf = 0;
  float m_Center[3] = {0.0f, 0.0f, 0.0f};
  float m_Min[3] = {0.0f, 0.0f, 0.0f};
  float m_Max[3] = {0.0f, 0.0f, 0.0f};
  float m_PlanePoint[3] = {0.0f, 0.0f, 0.0f};
  float m_PlaneNormal[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nSurfaceCount = 0;
  std::vector<SBspSurface> m_Surfaces;  // owned; never resized after loading
  SBspNode* m_pParent = nullptr;
  SBspNode* m_pFront = nullptr;
  SBspNode* m_pBack = nullptr;
  std::vector<SBspGeometry*> m_Geometries;
  std::vector<SBspGeometry*> m_Volumes;
  std::vector<SBspEntity*> m_Entities;  // filled by the scene manager
};

}  // namespace Engine
