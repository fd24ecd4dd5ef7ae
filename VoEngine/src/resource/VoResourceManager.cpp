/*
 * Keeps a table of entries keyed by the hash of their names and a table of packages keyed by the
 * hash of their paths. The Preload calls pick names by extension and register an entry for each;
 * the bytes are read later, when GetResource asks the entry to load, unless the registration hook
 * loads at once. Packages stay open meanwhile, because entries read through their handles. Copies
 * share the entry table but have no source, so they cannot be loaded again once dropped.
 */
#include "VoEngine/src/resource/VoResourceManager.h"

#include <zzip/zzip.h>

#include <cstring>
#include <vector>

#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoMappedPackageIo.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/resource/VoResourceInfo.h"

namespace Engine {

namespace {

// The file name (base and extension) of a path, and whether its extension
// is `extension` without regard to ASCII case.
bool SplitName(const char* path, const char* extension, std::string* name) {
  char base[kMaxPath];
  char found[kMaxPath];
  SplitPath(path, base, kMaxPath, found, kMaxPath);
  // On a mismatch the output name is left untouched, so callers use it only after true.
  if (StrCaseCmp(found, extension) != 0) return false;
  *name = std::string(base) + found;
  return true;
}

}  // namespace

VO_IMPLEMENT_CLASS(CResourceManager, CBase)

CResourceManager::CResourceManager() = default;

CResourceManager::~CResourceManager() { CResourceManager::UnloadAll(); }

// Only forgets the tables. Entries must be deleted and packages closed beforehand, as UnloadAll
// does, or nothing here could free them any more.
void CResourceManager::Clear() {
  m_Resources.clear();
  m_Packages.clear();
}

void CResourceManager::UnloadAll() {
  // Entries go first, as they carry raw handles of the packages closed below. A resource that
  // someone else still holds outlives its entry.
  for (auto& entry : m_Resources) delete entry.second;
  for (auto& package : m_Packages) {
    if (package.second.m_pHandle != nullptr) zzip_dir_close(package.second.m_pHandle);
  }
  CResourceManager::Clear();
}

void CResourceManager::OnResourceRegistered(CResourceInfo*) {}

// The first entry under a hash stays, and a later one gets null, whether it is a duplicate or a
// collision; comparing the names only decides which message is logged. Names carry no folder, so
// a/tree.mesh followed by b/tree.mesh is a duplicate and the first path remains the source.
CResourceInfo* CResourceManager::Register(const std::string& name, const char* source, ZZIP_DIR* package,
                                          const char* shown) {
  uint32_t key = HashName(name.c_str());
  auto found = m_Resources.find(key);
  if (found != m_Resources.end()) {
    if (name == found->second->GetName()) {
      LogMessage("Exist file : %s\n", shown);
    } else {
      LogMessage("Name hash collision : %s and %s (0x%08X), %s not registered\n", name.c_str(),
                 found->second->GetName(), key, shown);
    }
    return nullptr;
  }
  CResourceInfo* info = package != nullptr ? new CResourceInfo(this, name.c_str(), source, package)
                                           : new CResourceInfo(this, name.c_str(), source);
  m_Resources[key] = info;
  // The entry is in the table before the hook runs, so a lookup made by the hook finds it. The
  // hook must not remove it, as the pointer is returned next.
  OnResourceRegistered(info);
  return info;
}

int CResourceManager::PreloadFile(const char* filePath, const char* extension) {
  if (filePath == nullptr || extension == nullptr) return 0;
  std::string name;
  if (!SplitName(filePath, extension, &name)) return 0;
  if (Register(name, filePath, nullptr, filePath) == nullptr) return 0;
  LogMessage("Preloading file : %s\n", filePath);
  return 1;
}

int CResourceManager::PreloadPath(const char* folderPath, const char* extension) {
  if (folderPath == nullptr || extension == nullptr) return 0;
  std::vector<std::string> names;
  // A folder that cannot be listed counts as one with nothing to preload, so the result is still
  // 1.
  if (!ListFolderFiles(folderPath, &names)) return 1;
  return PreloadListed(folderPath, names, extension);
}

bool CResourceManager::ListFolderFiles(const char* folderPath, std::vector<std::string>* names) {
  names->clear();
  if (folderPath == nullptr) return false;
  SDirEntry entry;
  intptr_t scan = DirFindFirst((std::string(folderPath) + "/").c_str(), &entry);
  if (scan == -1) return false;
  // DirFindFirst has already filled the first entry, so it is handled before the next one is asked
  // for.
  do {
    // A folder named like a resource is no resource.
    if (entry.m_nAttributes != kDirEntryDirectory) names->emplace_back(entry.m_szName);
  } while (DirFindNext(scan, &entry) == 0);
  DirFindClose(scan);
  return true;
}

int CResourceManager::PreloadListed(const char* folderPath, const std::vector<std::string>& names,
                                    const char* extension) {
  if (folderPath == nullptr || extension == nullptr) return 0;
  const std::string folder(folderPath);
  for (const std::string& fileName : names) {
    std::string name;
    // Only the extension test matters here; the listed file name itself becomes the registered
    // name.
    if (!SplitName(fileName.c_str(), extension, &name)) continue;
    std::string path = folder + "/" + fileName;
    if (Register(fileName, path.c_str(), nullptr, path.c_str()) != nullptr) {
      LogMessage("Preloading path : %s\n", path.c_str());
    }
  }
  return 1;
}

bool CResourceManager::ListPackageEntries(const char* packagePath, std::vector<std::string>* names) {
  names->clear();
  if (packagePath == nullptr) return false;
  zzip_error_t error = ZZIP_NO_ERROR;
  // This handle serves the listing alone and never enters m_Packages; PreloadZip opens the package
  // itself when it is needed.
  ZZIP_DIR* package = zzip_dir_open_ext_io(packagePath, &error, nullptr, CMappedPackageIo::Handlers());
  if (package == nullptr) return false;
  ReadEntryNames(package, names);
  zzip_dir_close(package);
  return true;
}

void CResourceManager::ReadEntryNames(ZZIP_DIR* package, std::vector<std::string>* names) {
  // The handle keeps its read position between calls. Without the rewind, listing the same package
  // for a second extension would start at the end and find nothing.
  zzip_rewinddir(package);
  ZZIP_DIRENT entry;
  while (zzip_dir_read(package, &entry)) {
    if (entry.d_name != nullptr) names->emplace_back(entry.d_name);
  }
}

int CResourceManager::PreloadZipListed(const char* packagePath, const std::vector<std::string>& names,
                                       const char* extension) {
  if (packagePath == nullptr || extension == nullptr) return 0;
  std::string name;
  // The first match hands over the whole list, which PreloadZip then filters entry by entry.
  for (const std::string& entryName : names) {
    // A kind the package holds none of leaves it unopened.
    if (SplitName(entryName.c_str(), extension, &name)) return PreloadZip(packagePath, extension, &names);
  }
  return 1;
}

int CResourceManager::PreloadZip(const char* packagePath, const char* extension) {
  return PreloadZip(packagePath, extension, nullptr);
}

int CResourceManager::PreloadZip(const char* packagePath, const char* extension,
                                 const std::vector<std::string>* listed) {
  if (packagePath == nullptr || extension == nullptr) return 0;
  uint32_t key = HashName(packagePath);
  auto found = m_Packages.find(key);
  if (found == m_Packages.end()) {
    zzip_error_t error = ZZIP_NO_ERROR;
    // Read through a mapping: the directory's entries come one seek and one
    // read each, and the package stays open for the run.
    ZZIP_DIR* handle = zzip_dir_open_ext_io(packagePath, &error, nullptr, CMappedPackageIo::Handlers());
    // A failed open is stored too, as a null handle, so later calls for this path return 1 below
    // without trying again.
    found = m_Packages.emplace(key, SPackage{packagePath, handle}).first;
  } else if (found->second.m_strPath != packagePath) {
    LogMessage("Name hash collision : %s and %s (0x%08X), package not registered\n", packagePath,
               found->second.m_strPath.c_str(), key);
    return 1;
  }
  ZZIP_DIR* package = found->second.m_pHandle;
  if (package == nullptr) return 1;
  // Registration may load (shaders) through the same handle, so the listing
  // is taken first and the entries registered afterwards.
  std::vector<std::string> entryNames;
  // A listing from the caller spares reading the package's directory again.
  if (listed == nullptr) ReadEntryNames(package, &entryNames);
  for (const std::string& entryName : listed != nullptr ? *listed : entryNames) {
    std::string name;
    if (!SplitName(entryName.c_str(), extension, &name)) continue;
    // The bare file name is the key, while the full entry name is the source: ui/main.font is
    // looked up as main.font but read by its full name.
    if (Register(name, entryName.c_str(), package, entryName.c_str()) != nullptr) {
      LogMessage("Preloading zip: %s:%s\n", packagePath, entryName.c_str());
    }
  }
  return 1;
}

int CResourceManager::PreloadFileWithAny(const char* filePath, const char* const* extensions, int count) {
  if (filePath == nullptr) return 0;
  for (int i = 0; i < count; ++i) {
    std::string name;
    // The first extension that matches decides: if PreloadFile then refuses the name as a
    // duplicate, its 0 is returned and the rest are not tried.
    if (SplitName(filePath, extensions[i], &name)) return PreloadFile(filePath, extensions[i]);
  }
  return 0;
}

int CResourceManager::PreloadListedWithEach(const char* folderPath, const std::vector<std::string>& names,
                                            const char* const* extensions, int count) {
  for (int i = 0; i < count; ++i) {
    // PreloadListed gives 0 only for a null argument, so an extension without matching files does
    // not stop the loop.
    if (!PreloadListed(folderPath, names, extensions[i])) return 0;
  }
  return 1;
}

int CResourceManager::PreloadZipWithEach(const char* packagePath, const char* const* extensions, int count) {
  for (int i = 0; i < count; ++i) {
    // The first pass opens the package; later passes find it in m_Packages.
    if (!PreloadZip(packagePath, extensions[i])) return 0;
  }
  return 1;
}

int CResourceManager::PreloadZipListedWithEach(const char* packagePath, const std::vector<std::string>& names,
                                               const char* const* extensions, int count) {
  for (int i = 0; i < count; ++i) {
    if (!PreloadZipListed(packagePath, names, extensions[i])) return 0;
  }
  return 1;
}

CResourceInfo* CResourceManager::FindResourceInfo(uint32_t nameHash) const {
  auto found = m_Resources.find(nameHash);
  return found != m_Resources.end() ? found->second : nullptr;
}

CResourceInfo* CResourceManager::FindNamed(const char* name) const {
  CResourceInfo* info = FindResourceInfo(HashName(name));
  // Two names can share a hash, so the text is compared as well; otherwise a lookup could return
  // the other name's resource.
  if (info != nullptr && std::strcmp(info->GetName(), name) != 0) {
    LogMessage("Name hash collision : %s and %s (0x%08X)\n", name, info->GetName(), HashName(name));
    return nullptr;
  }
  return info;
}

CResourcePtr CResourceManager::GetResource(uint32_t nameHash, int reload) {
  CResourceInfo* info = FindResourceInfo(nameHash);
  if (info == nullptr) return CResourcePtr();
  // The result is not passed on. After a failed load the entry holds nothing, and GetResource
  // below makes an empty object, so callers have to check IsValid; a null pointer is what an
  // unregistered hash gives.
  info->LoadResource(reload);
  return info->GetResource();
}

CResourcePtr CResourceManager::GetResource(const char* name, int reload) {
  if (name == nullptr || FindNamed(name) == nullptr) return CResourcePtr();
  return GetResource(HashName(name), reload);
}

int CResourceManager::RemoveResource(uint32_t nameHash) {
  auto found = m_Resources.find(nameHash);
  if (found == m_Resources.end()) return 0;
  CResourceInfo* info = found->second;
  // The entry leaves the table before it is deleted, so nothing run by its destructor can look it
  // up half destroyed.
  m_Resources.erase(found);
  delete info;
  return 1;
}

int CResourceManager::DropCopy(uint32_t nameHash) {
  const CResourceInfo* info = FindResourceInfo(nameHash);
  // The entry's own reference counts as one, so a count of 2 means that somebody else still uses
  // the copy and it stays.
  if (info == nullptr || info->GetSource() != nullptr || info->PeekResource().GetCount() > 1) return 0;
  return RemoveResource(nameHash);
}

CResourcePtr CResourceManager::AddCopy(const char* name, const CResourcePtr& source) {
  if (name == nullptr || source.IsNull() || !source->IsValid()) return CResourcePtr();
  uint32_t key = HashName(name);
  CResourceInfo* info = FindResourceInfo(key);
  bool created = false;
  if (info == nullptr) {
    info = new CResourceInfo(this, name);
    m_Resources[key] = info;
    created = true;
  } else if (std::strcmp(info->GetName(), name) != 0) {
    // Copying here would overwrite the other name's resource.
    LogMessage("Name hash collision : %s and %s (0x%08X), copy not made\n", name, info->GetName(), key);
    return CResourcePtr();
  }
  // If the name was registered before, its object is overwritten in place, and those already
  // holding it see the new content.
  CResourcePtr& resource = info->GetResource();
  if (resource.IsNull()) {
    // Only an entry added by this call is taken back; one registered earlier stays.
    if (created) RemoveResource(key);
    return CResourcePtr();
  }
  resource->CopyFrom(source.Get());
  // The stream holds the name, and CopyFrom empties and refills it, so the name is set afterwards.
  resource->SetName(name);
  return resource;
}

void CResourceManager::DropUnreferenced(int all) {
  // Keys are gathered first, because erasing an entry inside the loop would invalidate the
  // iterator it stands on.
  std::vector<uint32_t> copies;
  for (auto& entry : m_Resources) {
    const CResourcePtr& resource = entry.second->PeekResource();
    // A count of 1 is the entry's own reference, so nobody else holds the resource.
    if (resource.IsNull() || resource.GetCount() != 1) continue;
    // The loaded flag marks a copy. With no source to load from again, its entry is removed as
    // well; other entries stay registered and give up their resource only when all is 1.
    if (resource->IsLoaded()) {
      copies.push_back(entry.first);
      entry.second->ReleaseResource();
    } else if (all == 1) {
      entry.second->ReleaseResource();
    }
  }
  for (uint32_t key : copies) RemoveResource(key);
}

int CResourceManager::ReloadAll() {
  // Everything held is unloaded before the first reload, so no resource is rebuilt while another
  // still has its old content. The raw pointers rely on the entries keeping their references until
  // the second loop ends.
  std::vector<CResource*> held;
  for (auto& entry : m_Resources) {
    CResource* resource = entry.second->PeekResource().Get();
    if (resource == nullptr) continue;
    resource->Unload();
    held.push_back(resource);
  }
  int result = 1;
  for (CResource* resource : held) {
    // A failure is remembered in the result but does not keep the remaining resources from
    // reloading.
    if (!resource->Reload()) result = 0;
  }
  return result;
}

}  // namespace Engine
