#pragma once
// Makes and deletes the entities of every scene manager. It has no state;
// the scene system owns one and the managers go through it.
#include <cstdint>

#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CSceneEntity;
class CSceneManager;

class CSceneEntityFactory : public CBase {
  VO_DECLARE_CLASS()

  // Type 0 a light, 1 a mesh, 2 an effect; null for any other type.
  static CSceneEntity* CreateEntity(int type, uint32_t nameHash, CSceneManager* sceneManager);
  // Deletes the entity (it leaves its node and draw chains first); nothing
  // for null.
  static void DestroyEntity(CSceneEntity* entity);
};

}  // namespace Engine
