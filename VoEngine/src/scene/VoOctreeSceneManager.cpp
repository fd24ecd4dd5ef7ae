/*
 * Passes the scene system to the base constructor and adds no state or overrides besides the
 * destructor.
 */
#include "VoEngine/src/scene/VoOctreeSceneManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(COctreeSceneManager, CSceneManager)

COctreeSceneManager::COctreeSceneManager(CSceneSystem* sceneSystem) : CSceneManager(sceneSystem) {}

COctreeSceneManager::~COctreeSceneManager() = default;

}  // namespace Engine
