#pragma once
// Makes and deletes the UI entities of every manager of a UI system.
#include <cstdint>

#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CUIEntity;
class CUIManager;

class CUIEntityFactory : public CBase {
  VO_DECLARE_CLASS()

  // Type 0 a text block, 1 a sprite, 2 a textured rectangle; null for others.
  CUIEntity* CreateUIEntity(int type, uint32_t nameHash, CUIManager* manager);
  // Nothing for null.
  void DestroyUIEntity(CUIEntity* entity);
};

}  // namespace Engine
