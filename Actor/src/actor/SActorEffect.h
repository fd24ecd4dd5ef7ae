#pragma once
// A particle effect of an actor, on one of its dummy points, that plays in a
// time window while a mesh of the actor is shown or a skill runs.
#include <cstdint>

namespace Engine {
class CSceneEntityEffect;
}
struct SDummyPoint;

struct SActorEffect {
  uint32_t m_uDummyName = 0;
  uint32_t m_uEffectName = 0;
  float m_fBeginTime = 0.0f;
  // Below 0.001: plays until stopped.
  float m_fDuration = 0.0f;
  SDummyPoint* m_pDummy = nullptr;
  // "Effect%3.3d" on the dummy point's node; null outside a scene.
  Engine::CSceneEntityEffect* m_pEntity = nullptr;
};
