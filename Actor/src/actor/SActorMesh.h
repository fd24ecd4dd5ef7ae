#pragma once
// An extra mesh of an actor, shown and hidden by mode and flag masks, with
// the sounds and effects that play while it is shown.
#include <cstdint>
#include <map>

namespace Engine {
class CSceneEntityMesh;
}
struct SActorEffect;
struct SActorSound;

struct SActorMesh {
  // 0 hidden.
  int32_t m_nShown = 0;
  float m_fTimeShown = 0.0f;
  uint32_t m_uMeshName = 0;
  uint32_t m_uMaterialName = 0;
  uint32_t m_uRenderSubMeshName = 0;
  uint32_t m_uPhysicSubMeshName = 0;  // kept for subclasses
  uint32_t m_uFlags = 0xFFFFFFFFu;
  // Null while hidden.
  Engine::CSceneEntityMesh* m_pEntity = nullptr;
  // Name -> the actor's record of that name.
  std::map<uint32_t, SActorEffect*> m_Effects;
  std::map<uint32_t, SActorSound*> m_Sounds;
};
