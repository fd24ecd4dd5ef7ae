/*
 * Turns a type number into a new heap-allocated entity of the matching class and deletes such
 * entities again.
 */
#include "VoEngine/src/ui/VoUIEntityFactory.h"

#include "VoEngine/src/ui/VoUIEntityFont.h"
#include "VoEngine/src/ui/VoUIEntitySprite.h"
#include "VoEngine/src/ui/VoUIEntityTexRect.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CUIEntityFactory, CBase)

CUIEntity* CUIEntityFactory::CreateUIEntity(int type, uint32_t nameHash, CUIManager* manager) {
  switch (type) {
    case CUIEntity::kTypeFont:
      return new CUIEntityFont(nameHash, manager);
    case CUIEntity::kTypeSprite:
      return new CUIEntitySprite(nameHash, manager);
    case CUIEntity::kTypeTexRect:
      return new CUIEntityTexRect(nameHash, manager);
    // An unknown type creates nothing, so callers must check for null.
    default:
      return nullptr;
  }
}

// The entity must not be used afterwards.
void CUIEntityFactory::DestroyUIEntity(CUIEntity* entity) { delete entity; }

}  // namespace Engine
