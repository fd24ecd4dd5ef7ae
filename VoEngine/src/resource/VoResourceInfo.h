#pragma once
// One registry entry of a resource manager: a registered name, where its
// bytes are (a file path, or an entry of a package the manager keeps open)
// and the resource once it was asked for. A copy made by AddCopy has no source.
#include <string>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/resource/VoResource.h"

namespace Engine {

class CResourceInfo : public CBase {
  VO_DECLARE_CLASS()

  // A copy entry: no source.
  CResourceInfo(CResourceManager* manager, const char* name);
  // A file.
  CResourceInfo(CResourceManager* manager, const char* name, const char* filePath);
  // An entry of an open package.
  CResourceInfo(CResourceManager* manager, const char* name, const char* entryName, ZZIP_DIR* package);
  // Releases the resource (deleted when nobody else holds it).
  ~CResourceInfo() override;
  CResourceInfo(const CResourceInfo&) = delete;
  CResourceInfo& operator=(const CResourceInfo&) = delete;

  // Loads from the source unless a resource is held already (force 0).
  // On failure logs the source, lets the resource go and returns 0; the next
  // GetResource then hands out a fresh, empty resource of the kind.
  int LoadResource(int force);
  // The held resource; when none is held, a new unloaded one of the manager's
  // kind is made and held first.
  CResourcePtr& GetResource();
  // The held resource as is, possibly empty.
  const CResourcePtr& PeekResource() const { return m_Resource; }
  // Lets the resource go (deleted when nobody else holds it); the entry
  // stays and loads again on the next use.
  void ReleaseResource() { m_Resource.Release(); }

  const char* GetName() const { return m_strName.c_str(); }
  // The file path or entry name; null for a copy entry.
  const char* GetSource() const { return m_bHasSource ? m_strSource.c_str() : nullptr; }
  ZZIP_DIR* GetPackage() const { return m_pPackage; }
  CResourceManager* GetManager() const { return m_pManager; }

 private:
  std::string m_strName;
  std::string m_strSource;
  bool m_bHasSource;
  ZZIP_DIR* m_pPackage;
  CResourcePtr m_Resource;
  CResourceManager* m_pManager;
};

}  // namespace Engine
