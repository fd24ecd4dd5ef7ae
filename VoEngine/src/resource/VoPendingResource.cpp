#include "VoEngine/src/resource/VoPendingResource.h"

#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/resource/VoResourceFactory.h"

namespace Engine {

namespace {

// One notice per kind for the whole run; main thread only.
bool g_noticeGiven[kResourceTypeCount] = {};

}  // namespace

VO_IMPLEMENT_CLASS(CPendingResource, CResource)

CPendingResource::CPendingResource(uint32_t type, CResourceManager* manager) : CResource(manager), m_uType(type) {}

int CPendingResource::LoadFromStream() {
  if (m_uType < kResourceTypeCount && !g_noticeGiven[m_uType]) {
    // Only mark it given once the log is on, so the notice is not lost.
    if (LogMessage("CPendingResource: %s resources are not loadable yet (%s)\n", CResourceFactory::GetTypeName(m_uType),
                   GetName()) > 0) {
      g_noticeGiven[m_uType] = true;
    }
  }
  return 0;
}

int CPendingResource::Save(FILE*) { return 0; }

}  // namespace Engine
