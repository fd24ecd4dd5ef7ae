/*
 * Turns a type number into a new entity and deletes entities again; the caller owns what
 * CreateEntity returns.
 */
#include "VoEngine/src/scene/VoSceneEntityFactory.h"

#include "VoEngine/src/scene/VoSceneEntityEffect.h"
#include "VoEngine/src/scene/VoSceneEntityLight.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSceneEntityFactory, CBase)

CSceneEntity* CSceneEntityFactory::CreateEntity(int type, uint32_t nameHash, CSceneManager* sceneManager) {
  switch (type) {
    case 0:
      return new CSceneEntityLight(nameHash, sceneManager);
    case 1:
      return new CSceneEntityMesh(nameHash, sceneManager);
    case 2:
      return new CSceneEntityEffect(nameHash, sceneManager);
    default:
      return nullptr;
  }
}

// The destructor is virtual, so deleting through the base pointer also runs the cleanup of the
// derived entity.
void CSceneEntityFactory::DestroyEntity(CSceneEntity* entity) { delete entity; }

}  // namespace Engine
