/*
 * Ties a registered name to a resource object that is made on first request and filled from the
 * entry's source. LoadResource gets the object through GetResource, then reads from the package if
 * a handle was given and from a file otherwise.
 */
#include "VoEngine/src/resource/VoResourceInfo.h"

#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/resource/VoResourceManager.h"

namespace Engine {

namespace {

std::string TextOrEmpty(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

VO_IMPLEMENT_CLASS(CResourceInfo, CBase)

CResourceInfo::CResourceInfo(CResourceManager* manager, const char* name)
    : m_strName(TextOrEmpty(name)), m_bHasSource(false), m_pPackage(nullptr), m_pManager(manager) {}

CResourceInfo::CResourceInfo(CResourceManager* manager, const char* name, const char* filePath)
    : m_strName(TextOrEmpty(name)),
      m_strSource(TextOrEmpty(filePath)),
      m_bHasSource(filePath != nullptr),
      m_pPackage(nullptr),
      m_pManager(manager) {}

CResourceInfo::CResourceInfo(CResourceManager* manager, const char* name, const char* entryName, ZZIP_DIR* package)
    : m_strName(TextOrEmpty(name)),
      m_strSource(TextOrEmpty(entryName)),
      m_bHasSource(entryName != nullptr),
      m_pPackage(package),
      m_pManager(manager) {}

CResourceInfo::~CResourceInfo() { m_Resource.Release(); }

CResourcePtr& CResourceInfo::GetResource() {
  if (m_Resource.IsNull() && m_pManager != nullptr) m_Resource.Assign(m_pManager->NewResource());
  return m_Resource;
}

int CResourceInfo::LoadResource(int force) {
  // Holding an object is enough, even an empty one made by GetResource. After a failed load and
  // such a call, another attempt needs a nonzero force or a ReleaseResource first.
  if (force == 0 && !m_Resource.IsNull()) return 1;
  CResource* resource = GetResource().Get();
  if (resource == nullptr) return 0;
  // A copy entry has nothing to read; AddCopy fills its object instead.
  if (!m_bHasSource) return 1;
  int loaded = m_pPackage != nullptr ? resource->LoadFromZip(m_pPackage, m_strSource.c_str())
                                     : resource->LoadFromFile(m_strSource.c_str());
  if (!loaded) {
    LogMessage("CResourceInfo::LoadResource Error: %s %s %d\n", m_strSource.c_str(), "VoResourceInfo.cpp", __LINE__);
    m_Resource.Release();
    return 0;
  }
  return 1;
}

}  // namespace Engine
