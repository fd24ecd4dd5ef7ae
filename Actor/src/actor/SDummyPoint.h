#pragma once
// A named frame of an actor, fixed to the actor or to a bone of its master
// mesh, with a scene node of its own under the actor's node. Effects,
// physics boxes and attached actors hang on it.
#include <cstdint>

namespace Engine {
class CSceneNode;
}

struct SDummyPoint {
  // Negative: the point follows the actor only.
  int32_t m_nBoneIndex = -1;
  float m_LocalScale[3] = {1.0f, 1.0f, 1.0f};
  float m_LocalPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_LocalOrientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // The local orientation, then the local position; no scale.
  float m_LocalMatrix[16] = {};
  // Kept for callers; applied after the local matrix.
  float m_OffsetScale[3] = {1.0f, 1.0f, 1.0f};
  float m_OffsetPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_OffsetOrientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // "Dummy%3.3d"; null for an actor outside any scene.
  Engine::CSceneNode* m_pNode = nullptr;
};
