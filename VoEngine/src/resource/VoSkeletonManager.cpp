/*
 * Binds the skeleton kind to one extension; the base classes do the rest.
 */
#include "VoEngine/src/resource/VoSkeletonManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSkeletonManager, CResourceManager)

CSkeletonManager::CSkeletonManager() : CTypedResourceManager(kResourceSkeleton, {".skeleton"}) {}

}  // namespace Engine
