#pragma once
// The registry of one resource kind: names registered from files, folders
// and packages (nothing is read yet), loaded on first GetResource, shared
// through CResourcePtr, released when only the registry still holds them.
//
// The key is HashName of the file name with its extension, without folders;
// the first registration of a key wins and later ones only log "Exist file".
// Two different names with one hash would share an entry: such a collision
// is refused with a log at registration, and a look-up by name whose entry
// carries another name finds nothing. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/resource/VoResource.h"

namespace Engine {

class CResourceInfo;

class CResourceManager : public CBase {
  VO_DECLARE_CLASS()

  CResourceManager();
  // Runs UnloadAll.
  ~CResourceManager() override;
  CResourceManager(const CResourceManager&) = delete;
  CResourceManager& operator=(const CResourceManager&) = delete;

  // Empties both tables without deleting entries or closing packages.
  virtual void Clear();
  // Deletes every entry (its resource lives on while users hold it), closes
  // every package, then Clear.
  virtual void UnloadAll();
  // A new, unloaded resource of the manager's kind (null when it has none).
  virtual CResource* NewResource() = 0;
  virtual void DeleteResource(CResource* resource) = 0;
  // Lets go of resources only the registry holds: copies always (their
  // entries are removed), the others only when `all` is 1 (their entries stay
  // and load again on the next GetResource).
  virtual void DropUnreferenced(int all);
  // Registers (or reuses) the entry `name` without a source and fills its
  // resource with a copy of the source's bytes. Empty for a null name, an
  // empty or invalid source, or a name whose hash another name holds.
  virtual CResourcePtr AddCopy(const char* name, const CResourcePtr& source);
  // Registration under the kind's own extensions.
  virtual int PreloadTypedFile(const char* filePath) = 0;
  virtual int PreloadTypedPath(const char* folderPath) = 0;
  // PreloadTypedPath over the folder's listing taken once (ListFolderFiles),
  // so that one listing serves every kind of a folder.
  virtual int PreloadTypedListed(const char* folderPath, const std::vector<std::string>& names) {
    (void)names;
    return PreloadTypedPath(folderPath);
  }
  virtual int PreloadTypedZip(const char* packagePath) = 0;
  // PreloadTypedZip over the package's listing taken once
  // (ListPackageEntries), so that one listing serves every kind.
  virtual int PreloadTypedZipListed(const char* packagePath, const std::vector<std::string>& names) {
    (void)names;
    return PreloadTypedZip(packagePath);
  }
  // Unloads every held resource, then reloads each from its source; 1 when
  // every reload succeeded (all are tried).
  virtual int ReloadAll();
  // 1 when the file's extension is `extension` (ASCII case ignored) and its
  // name was not registered yet.
  virtual int PreloadFile(const char* filePath, const char* extension);
  // Registers the folder's files with the extension (subfolders are not
  // entered); 1 whenever both arguments are given, also for a folder that
  // cannot be opened.
  virtual int PreloadPath(const char* folderPath, const char* extension);
  // The names of the folder's entries that are not folders, in the order
  // the system lists them; false when the folder cannot be opened.
  static bool ListFolderFiles(const char* folderPath, std::vector<std::string>* names);
  // PreloadPath over such a listing.
  int PreloadListed(const char* folderPath, const std::vector<std::string>& names, const char* extension);
  // The same for a package, opened once and kept open until UnloadAll.
  virtual int PreloadZip(const char* packagePath, const char* extension);
  // The names of a package's entries, in its order; false when it cannot be
  // opened.
  static bool ListPackageEntries(const char* packagePath, std::vector<std::string>* names);
  // PreloadZip over such a listing; the package is opened (and kept) only
  // when an entry has the extension.
  int PreloadZipListed(const char* packagePath, const std::vector<std::string>& names, const char* extension);

  // The entry's resource, loaded on first use (and again when reload is 1);
  // an empty pointer when the hash is not registered. After a failed load the
  // entry holds an empty resource (IsValid 0) that later calls return as is.
  CResourcePtr GetResource(uint32_t nameHash, int reload = 0);
  // The same by name; empty for null or when the entry is another name's.
  CResourcePtr GetResource(const char* name, int reload = 0);
  // 0 when not registered; else deletes the entry and returns 1.
  int RemoveResource(uint32_t nameHash);
  // A copy's entry (AddCopy) that only the manager still holds goes: 1.
  // Entries with a source, and copies in use, stay: 0.
  int DropCopy(uint32_t nameHash);

  CResourceInfo* FindResourceInfo(uint32_t nameHash) const;
  int GetResourceCount() const { return static_cast<int>(m_Resources.size()); }
  int GetPackageCount() const { return static_cast<int>(m_Packages.size()); }
  // Entries in ascending key order.
  const std::map<uint32_t, CResourceInfo*>& GetResources() const { return m_Resources; }

 protected:
  // Called for every entry registration creates, before the registration is
  // logged; the shader manager loads its entries here.
  virtual void OnResourceRegistered(CResourceInfo* info);

  // The typed forms of the three registrations for kinds with several
  // extensions, tried in the given order. A file is registered under the
  // first extension that is its own; folder and package registration make one
  // pass per extension and stop at a pass that returns 0.
  int PreloadFileWithAny(const char* filePath, const char* const* extensions, int count);
  int PreloadListedWithEach(const char* folderPath, const std::vector<std::string>& names,
                            const char* const* extensions, int count);
  int PreloadZipWithEach(const char* packagePath, const char* const* extensions, int count);
  int PreloadZipListedWithEach(const char* packagePath, const std::vector<std::string>& names,
                               const char* const* extensions, int count);

 private:
  // PreloadZip over `listed` when given, else over the package's own listing.
  int PreloadZip(const char* packagePath, const char* extension, const std::vector<std::string>* listed);
  // The names of an open package's entries, from its first, appended.
  static void ReadEntryNames(ZZIP_DIR* package, std::vector<std::string>* names);

  struct SPackage {
    std::string m_strPath;
    ZZIP_DIR* m_pHandle;  // null when the package could not be opened
  };

  // Makes the entry under HashName(name). Null when the key is taken: the
  // same name logs "Exist file : <shown>", another name logs the collision.
  CResourceInfo* Register(const std::string& name, const char* source, ZZIP_DIR* package, const char* shown);
  // Null (with a log) when the hash belongs to a different name.
  CResourceInfo* FindNamed(const char* name) const;

  std::map<uint32_t, SPackage> m_Packages;
  std::map<uint32_t, CResourceInfo*> m_Resources;
};

}  // namespace Engine
