#pragma once
// Makes and deletes the resources of every kind by type id. It has no state,
// so its operations need no factory object; the resource system still owns
// one, reached through CResourceSystem::GetFactory.
#include <cstdint>

#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CResource;
class CResourceManager;

class CResourceFactory : public CBase {
  VO_DECLARE_CLASS()

  // A new, unloaded resource of the kind owned by the manager; null for a
  // type id of 9 or more.
  static CResource* CreateResource(uint32_t type, CResourceManager* manager);
  // Deletes through the virtual destructor; nothing for null.
  static void DestroyResource(CResource* resource);
  // "mesh", "material", ... "font"; "unknown" for other ids.
  static const char* GetTypeName(uint32_t type);
};

}  // namespace Engine
