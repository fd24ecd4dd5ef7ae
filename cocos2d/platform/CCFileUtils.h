#pragma once
// Resource names to full paths (resource root, bundle folder, device-specific
// name suffixes), whole-file reads and the writable save folder.
//
// Names that come from data files go through fullPathFromRelativePath, which
// refuses anything that would leave the resource folders; paths the program
// built itself (save folder, download folder) go through
// fullPathFromSystemPath.
#include <string>

#include "cocos2d/core/CCString.h"

namespace cocos2d {

class CCFileUtils {
 public:
  static CCFileUtils* sharedFileUtils();
  // Deletes the instance; the next sharedFileUtils creates one with no
  // resource root. The process-wide folders set below stay.
  static void purgeFileUtils();

  CCFileUtils(const CCFileUtils&) = delete;
  CCFileUtils& operator=(const CCFileUtils&) = delete;

  // Full path of a resource name, valid until the autorelease pool drains.
  // An unsafe name (see isSafeResourceName) gives "".
  const char* fullPathFromRelativePath(const char* pszRelativePath);
  // As above, but any absolute path is taken unchanged: for paths the
  // program built itself, never for names read from data.
  const char* fullPathFromSystemPath(const char* pszPath);
  // The name resolved in the folder of the relative file's full path.
  const char* fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile);

  // The suffixed variant of the path ("a.pvr.ccz" -> "a-hd.pvr.ccz") when
  // that file exists, the path itself when its name already holds the
  // suffix, else "".
  static std::string getPathForSuffix(const std::string& path, const std::string& suffix);
  // Strips the device suffix from the last path component, so that a
  // suffixed name and its plain name share one cache key.
  void removeSuffixFromFile(std::string& path);
  // "", "-hd", "-ipad" or "-ipadhd" from the device kind and the director's
  // content scale factor.
  const char* getDeviceSuffix() const;

  // Reads the whole file at exactly this path into a new[] buffer owned by
  // the caller (free with delete[]). Only read modes are accepted. On failure
  // logs the path, stores size 0 and returns null.
  unsigned char* getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize);

  // The save folder followed by "/"; the folder is created on demand.
  std::string getWriteablePath();

  // No effect on this platform; kept for the callers.
  void setResourceDirectory(const char* pszDirectoryName);
  void purgeCachedEntries();

  // The folder that resource names are resolved in first (null when unset).
  void setResourceRoot(const char* pszRoot);
  const char* getResourceRoot() const;

  // The single check for names read from data: not null, not empty, no ".."
  // component and not absolute, unless it lies inside the resource root,
  // the bundle folder or the save folder.
  bool isSafeResourceName(const char* pszName) const;

  // Process-wide settings; they survive purgeFileUtils.
  // The shipped content folder; default "res" in the current folder.
  static void setBundlePath(const char* pszPath);
  static std::string getBundlePath();
  // The save folder; default $XDG_DATA_HOME/zorvo, else
  // ~/.local/share/zorvo. An empty path restores the default.
  static void setSaveFolder(const char* pszPath);
  static std::string getSaveFolder();
  static void setTabletDevice(bool tablet);
  static bool isTabletDevice();

  static bool isFileExists(const std::string& path);
  static bool isRegularFile(const std::string& path);
  // Creates the folder and its missing parents (mode 0700).
  static bool createFolder(const std::string& path);

 private:
  CCFileUtils() = default;
  ~CCFileUtils();

  std::string resolve(const char* pszName);
  const char* applySuffix(std::string path);

  CCString* m_pRootPath = nullptr;
};

}  // namespace cocos2d
