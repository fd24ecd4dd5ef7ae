/*
 * Gives the paths of the shipped resource bundle and of the writable folders, and copies the
 * bundle's tree into the writable side. The writable getters create their folder as they are
 * called, while the bundle getters just join names. Both start from the process-wide folders in
 * CCFileUtils, so a change there affects later calls. The copy lists a folder, recurses into
 * subfolders and replaces files one by one, with errno carrying the reason to the log.
 */
#include "cocos2d/platform/GameResFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCFileUtils.h"

using cocos2d::CCFileUtils;
using cocos2d::CCLog;

namespace {

const char* const kGameResBundle = "GameRes.bundle";

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// A folder inside the save folder, created with its parents on demand.
std::string SaveSubFolder(const char* name) {
  // A null name stands for the save folder itself. The path is returned even when creation fails,
  // so the caller meets the error on first use.
  const std::string path = name ? Join(CCFileUtils::getSaveFolder(), name) : CCFileUtils::getSaveFolder();
  if (!CCFileUtils::createFolder(path)) CCLog("Cannot create the folder %s: %s", path.c_str(), std::strerror(errno));
  return path;
}

std::string ResFolder(const char* name) {
  const std::string path = Join(GameResFile::getRootResPath(), name);
  // Makes just the last level; getRootResPath has already tried to create the parents. An existing
  // folder is the normal case after the first call.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    CCLog("Cannot create the folder %s: %s", path.c_str(), std::strerror(errno));
  }
  return path;
}

// Names are collected and the handle closed before the caller recurses, so a deep tree does not
// hold a handle per level. The ok flag tells an empty folder from one that cannot be opened.
std::vector<std::string> ListFolder(const std::string& path, bool* ok) {
  std::vector<std::string> names;
  DIR* folder = opendir(path.c_str());
  *ok = folder != nullptr;
  if (folder == nullptr) return names;
  while (dirent* entry = readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.push_back(entry->d_name);
  }
  closedir(folder);
  return names;
}

bool CopyOneFile(const std::string& source, const std::string& destination, const std::string& destinationFolder,
                 const std::string& name) {
  // O_NOFOLLOW makes the open fail if the source's last component is a symbolic link.
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) return false;
  struct stat info;
  // The temporary file sits in the target folder so that the rename stays on one file system and
  // swaps the file in whole. For "a.png" the pattern is ".a.png.XXXXXX", whose last six characters
  // mkostemp fills in.
  std::string temporary = Join(destinationFolder, "." + name + ".XXXXXX");
  const int out = fstat(in, &info) == 0 ? mkostemp(&temporary[0], O_CLOEXEC) : -1;
  bool ok = out >= 0;
  if (ok) {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = read(in, buffer, sizeof(buffer));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) ok = false;
      if (got <= 0) break;
      // A write may take less than asked: if 40000 of 65536 bytes go out, the next pass writes the
      // other 25536.
      for (ssize_t done = 0; ok && done < got;) {
        const ssize_t written = write(out, buffer + done, static_cast<size_t>(got - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
          ok = false;
        } else {
          done += written;
        }
      }
      if (!ok) break;
    }
    // mkostemp creates the file for its owner alone, so the source's permission bits are applied
    // here.
    ok = ok && fchmod(out, info.st_mode & 0777) == 0;
    // The close comes first in the expression so that it runs after a failure too; its own error
    // also stops the rename.
    ok = close(out) == 0 && ok;
    ok = ok && rename(temporary.c_str(), destination.c_str()) == 0;
    if (!ok) {
      // unlink may change errno, so the earlier value is put back for the caller's message.
      const int error = errno;
      unlink(temporary.c_str());
      errno = error;
    }
  }
  close(in);
  return ok;
}

}  // namespace

std::string GameResFile::getDocumentsPath() { return SaveSubFolder(nullptr); }
std::string GameResFile::getCachesPath() { return SaveSubFolder("Caches"); }
std::string GameResFile::getTmpPath() { return SaveSubFolder("tmp"); }
std::string GameResFile::getSavePath() { return getDocumentsPath(); }
std::string GameResFile::getDownloadPath() { return getTmpPath(); }
std::string GameResFile::getRootResPath() { return getCachesPath(); }
// Matches the bundle's folder of the same name, which copyGameRes copies to this place.
std::string GameResFile::getUIResPath() { return ResFolder("GameUI_res"); }
std::string GameResFile::getEngineResPath() { return ResFolder("Media"); }

std::string GameResFile::getBarBundlePath() {
  return Join(Join(CCFileUtils::getBundlePath(), kGameResBundle), "resource.bar");
}
std::string GameResFile::getUIResBundlePath() {
  return Join(Join(CCFileUtils::getBundlePath(), kGameResBundle), "GameUI_res");
}
std::string GameResFile::getEngineResBundlePath() {
  return Join(Join(CCFileUtils::getBundlePath(), kGameResBundle), "Media");
}

// Copies the bundle's contents, not the folder itself: GameRes.bundle/Media/x becomes
// Caches/Media/x. Existing files of the same name are replaced, and others in the target stay.
bool GameResFile::copyGameRes() {
  return copyFileAtPath(Join(CCFileUtils::getBundlePath(), kGameResBundle), getRootResPath());
}

bool GameResFile::isFileExists(const std::string& path) { return CCFileUtils::isFileExists(path); }

bool GameResFile::copyFileAtPath(const std::string& source, const std::string& destination) {
  bool listed = false;
  const std::vector<std::string> names = ListFolder(source, &listed);
  if (!listed) {
    CCLog("Cannot copy %s: %s", source.c_str(), std::strerror(errno));
    return false;
  }
  if (!CCFileUtils::createFolder(destination)) {
    CCLog("Cannot copy into %s: %s", destination.c_str(), std::strerror(errno));
    return false;
  }
  // One failed entry makes the result false but does not stop the remaining entries.
  bool ok = true;
  for (const std::string& name : names) {
    const std::string from = Join(source, name);
    const std::string to = Join(destination, name);
    struct stat info;
    if (lstat(from.c_str(), &info) != 0) {
      ok = false;
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      struct stat target;
      // A plain file where the folder belongs is replaced by the folder.
      if (lstat(to.c_str(), &target) == 0 && !S_ISDIR(target.st_mode)) unlink(to.c_str());
      // The call stands before ok so that an earlier failure does not skip this folder.
      ok = copyFileAtPath(from, to) && ok;
    } else if (S_ISREG(info.st_mode)) {
      if (!CopyOneFile(from, to, destination, name)) {
        CCLog("Cannot copy %s to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
        ok = false;
      }
    } else {
      // Symbolic links end up here because lstat does not follow them; skipping one does not make
      // the copy fail.
      CCLog("Not copied (not a file or folder): %s", from.c_str());
    }
  }
  return ok;
}

void GameResFile::displayFile(const std::string& path) {
  bool listed = false;
  const std::vector<std::string> names = ListFolder(path, &listed);
  CCLog("Folder %s%s", path.c_str(), listed ? ":" : " cannot be listed");
  std::vector<std::string> folders;
  for (const std::string& name : names) {
    const std::string full = Join(path, name);
    struct stat info;
    // A link to a folder counts as a plain entry, so a link pointing back up the tree cannot cause
    // endless recursion.
    const bool isFolder = lstat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    CCLog("  %s%s", name.c_str(), isFolder ? "/" : "");
    if (isFolder) folders.push_back(full);
  }
  // Subfolders wait until the whole list is logged, which keeps one folder's entries together.
  for (const std::string& folder : folders) displayFile(folder);
}
