/*
 * Plain heap allocation behind static calls: a node made here is given back through DestroyNode,
 * where delete accepts null.
 */
#include "VoEngine/src/scene/VoSceneNodeFactory.h"

#include "VoEngine/src/scene/VoSceneNode.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSceneNodeFactory, CBase)

CSceneNode* CSceneNodeFactory::CreateNode(uint32_t nameHash, ISceneOwner* sceneManager) {
  return new CSceneNode(nameHash, sceneManager);
}

void CSceneNodeFactory::DestroyNode(CSceneNode* node) { delete node; }

}  // namespace Engine
