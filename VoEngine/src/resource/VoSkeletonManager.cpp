#include "VoEngine/src/VoSkeletonManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSkeletonManager, CResourceManager)

CSkeletonManager::CSkeletonManager() : CTypedResourceManager(kResourceSkeleton, {".skeleton"}) {}

}  // namespace Engine
