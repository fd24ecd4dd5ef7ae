#pragma once
// A registry for one resource kind with a fixed list of file extensions: it
// creates that kind through the factory and registers files, folders and
// packages under its extensions. A file registers under the first extension
// that is its own; folders and packages take one pass per extension. It has
// no class record of its own: each manager's record names CResourceManager
// as its parent.
#include <initializer_list>
#include <vector>

#include "VoEngine/src/resource/VoResourceManager.h"

namespace Engine {

class CTypedResourceManager : public CResourceManager {
 public:
  // Through the factory, as the kind's type id owned by this manager.
  CResource* NewResource() override;
  void DeleteResource(CResource* resource) override;
  int PreloadTypedFile(const char* filePath) override;
  int PreloadTypedPath(const char* folderPath) override;
  int PreloadTypedListed(const char* folderPath, const std::vector<std::string>& names) override;
  int PreloadTypedZip(const char* packagePath) override;
  int PreloadTypedZipListed(const char* packagePath, const std::vector<std::string>& names) override;

 protected:
  // The extensions are string literals, kept by pointer.
  CTypedResourceManager(EResourceType type, std::initializer_list<const char*> extensions);

 private:
  EResourceType m_eType;
  std::vector<const char*> m_Extensions;
};

}  // namespace Engine
