/*
 * Sets up CTypedResourceManager with the mesh type id and extension.
 */
#include "VoEngine/src/resource/VoMeshManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CMeshManager, CResourceManager)

CMeshManager::CMeshManager() : CTypedResourceManager(kResourceMesh, {".mesh"}) {}

}  // namespace Engine
