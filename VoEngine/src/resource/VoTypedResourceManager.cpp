/*
 * Turns the kind and extension list given at construction into the registry's typed operations.
 * Resources are made and destroyed through the factory's static functions, and each registration
 * call passes the whole list to a base-class helper.
 */
#include "VoEngine/src/resource/VoTypedResourceManager.h"

#include "VoEngine/src/resource/VoResourceFactory.h"

namespace Engine {

// The vector copies the pointers, not the text, so the strings must outlive the manager.
CTypedResourceManager::CTypedResourceManager(EResourceType type, std::initializer_list<const char*> extensions)
    : m_eType(type), m_Extensions(extensions) {}

CResource* CTypedResourceManager::NewResource() { return CResourceFactory::CreateResource(m_eType, this); }

void CTypedResourceManager::DeleteResource(CResource* resource) { CResourceFactory::DestroyResource(resource); }

int CTypedResourceManager::PreloadTypedFile(const char* filePath) {
  return PreloadFileWithAny(filePath, m_Extensions.data(), static_cast<int>(m_Extensions.size()));
}

int CTypedResourceManager::PreloadTypedPath(const char* folderPath) {
  if (folderPath == nullptr) return 0;
  std::vector<std::string> names;
  // A folder that cannot be opened counts as done: 1, with nothing registered.
  if (!ListFolderFiles(folderPath, &names)) return 1;
  return PreloadTypedListed(folderPath, names);
}

int CTypedResourceManager::PreloadTypedListed(const char* folderPath, const std::vector<std::string>& names) {
  // With .bmp, .dds and .pvr, a file a.dds is passed over in the first pass and registered in the
  // second.
  return PreloadListedWithEach(folderPath, names, m_Extensions.data(), static_cast<int>(m_Extensions.size()));
}

int CTypedResourceManager::PreloadTypedZip(const char* packagePath) {
  return PreloadZipWithEach(packagePath, m_Extensions.data(), static_cast<int>(m_Extensions.size()));
}

int CTypedResourceManager::PreloadTypedZipListed(const char* packagePath, const std::vector<std::string>& names) {
  return PreloadZipListedWithEach(packagePath, names, m_Extensions.data(), static_cast<int>(m_Extensions.size()));
}

}  // namespace Engine
