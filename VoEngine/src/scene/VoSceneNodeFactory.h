#pragma once
// Makes and deletes the scene nodes of every scene manager. It has no state;
// the scene system owns one and the managers go through it.
#include <cstdint>

#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CSceneNode;
class ISceneOwner;

class CSceneNodeFactory : public CBase {
  VO_DECLARE_CLASS()

  // A new node, not attached anywhere, visible and with every change pending.
  static CSceneNode* CreateNode(uint32_t nameHash, ISceneOwner* sceneManager);
  // Deletes the node (it leaves its parent and frees its children and
  // entities first); nothing for null.
  static void DestroyNode(CSceneNode* node);
};

}  // namespace Engine
