/*
 * Turns a type id into a new object of the matching class, or into a printable name for the log. A
 * switch does the first and a table indexed by the id the second, so a new kind needs an entry in
 * both.
 */
#include "VoEngine/src/resource/VoResourceFactory.h"

#include "VoEngine/src/effect/VoEffect.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/mesh/VoMesh.h"
#include "VoEngine/src/resource/VoResource.h"
#include "VoEngine/src/mesh/VoSkeleton.h"
#include "VoEngine/src/material/VoShader.h"
#include "VoEngine/src/sound/VoSound.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/ui/VoFont.h"
#include "VoEngine/src/ui/VoSprite.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CResourceFactory, CBase)

CResource* CResourceFactory::CreateResource(uint32_t type, CResourceManager* manager) {
  switch (type) {
    case kResourceSound:
      return new CSound(manager);
    case kResourceShader:
      return new CShader(manager);
    case kResourceTexture:
      return new CTexture(manager);
    case kResourceMesh:
      return new CMesh(manager);
    case kResourceSkeleton:
      return new CSkeleton(manager);
    case kResourceMaterial:
      return new CMaterial(manager);
    case kResourceEffect:
      return new CEffect(manager);
    case kResourceSprite:
      return new CSprite(manager);
    case kResourceFont:
      return new CFont(manager);
    default:
      return nullptr;
  }
}

void CResourceFactory::DestroyResource(CResource* resource) { delete resource; }

const char* CResourceFactory::GetTypeName(uint32_t type) {
  // The id is the index, so the order must follow EResourceType: kResourceSkeleton is 4 and picks
  // the fifth name. A name left out would still compile and leave a null pointer at the end.
  static const char* const kNames[kResourceTypeCount] = {"mesh",  "material", "texture", "shader", "skeleton",
                                                         "sound", "sprite",   "effect",  "font"};
  return type < kResourceTypeCount ? kNames[type] : "unknown";
}

}  // namespace Engine
