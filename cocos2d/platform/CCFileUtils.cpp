/*
 * Turns resource names into full paths, reads files into memory and finds the bundle and save
 * folders. A name is first checked against the resource folders, then joined to the resource root
 * or the bundle, and last swapped for a device variant such as "-hd" when that file exists. Path
 * results given as const char* belong to autoreleased strings, so a caller that keeps one must
 * copy it. The bundle path, save folder and tablet flag are process-wide and outlive the shared
 * instance, while the resource root belongs to the instance.
 */
#include "cocos2d/platform/CCFileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {

namespace {

CCFileUtils* g_sharedFileUtils = nullptr;

// Settings that outlive the instance: the application shell sets them once
// at start-up, tests point them at temporary folders.
std::mutex g_settingsLock;
std::string g_bundlePath;
std::string g_saveFolder;
std::atomic<bool> g_tablet{false};

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string CurrentFolder() {
  // The buffer doubles while getcwd reports it too small; any other error, or a buffer already
  // above 1 MiB, falls back to ".".
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string MakeAbsolute(const std::string& path) {
  if (IsAbsolute(path)) return path;
  return CurrentFolder() + "/" + path;
}

// Joins as a path component: one "/" between the parts whatever they hold.
std::string JoinPath(const std::string& folder, const std::string& name) {
  // An empty folder returns the name unchanged. Otherwise slashes at the seam are trimmed: "/a/"
  // and "/b" give "/a/b", and the folder "/" with "b" gives "/b".
  if (folder.empty()) return name;
  size_t end = folder.find_last_not_of('/');
  size_t begin = name.find_first_not_of('/');
  std::string head = end == std::string::npos ? std::string() : folder.substr(0, end + 1);
  std::string tail = begin == std::string::npos ? std::string() : name.substr(begin);
  return head + "/" + tail;
}

// Splits at every slash and keeps empty parts, so "/a//b" gives "", "a", "", "b". Callers rely on
// the leading empty part to recognise an absolute path, and skip the others.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

bool HasParentComponent(const std::string& path) {
  for (const std::string& part : Components(path)) {
    // Only a whole component counts, so a name like "a..b" passes.
    if (part == "..") return true;
  }
  return false;
}

// Absolute path without empty or "." components (lexical only).
std::string Normalize(const std::string& path) {
  // "/a//./b/" becomes "/a/b". A ".." would be kept as it is, which is why isSafeResourceName
  // rejects those before it calls this.
  std::string out;
  for (const std::string& part : Components(MakeAbsolute(path))) {
    if (part.empty() || part == ".") continue;
    out += "/" + part;
  }
  return out.empty() ? "/" : out;
}

bool IsInside(const std::string& normalizedPath, const std::string& folder) {
  if (folder.empty()) return false;
  std::string root = Normalize(folder);
  if (root == "/") return true;
  // The slash added to the root keeps siblings out: with root "/a/res", "/a/res/x" is inside but
  // "/a/res2/x" is not.
  return normalizedPath == root || normalizedPath.compare(0, root.size() + 1, root + "/") == 0;
}

bool EqualsIgnoreCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  struct passwd entry;
  struct passwd* found = nullptr;
  // The strings in the passwd entry point into this buffer, so the folder is returned as a copy
  // before the buffer goes.
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return std::string();
}

// The pointer is valid only as long as the autoreleased string behind it.
const char* Autoreleased(const std::string& text) { return CCString::create(text)->getCString(); }

}  // namespace

CCFileUtils* CCFileUtils::sharedFileUtils() {
  if (g_sharedFileUtils == nullptr) g_sharedFileUtils = new CCFileUtils();
  return g_sharedFileUtils;
}

// The next sharedFileUtils call makes a new instance without a resource root; the bundle path,
// save folder and tablet flag stay as set.
void CCFileUtils::purgeFileUtils() { CC_SAFE_DELETE(g_sharedFileUtils); }

CCFileUtils::~CCFileUtils() { CC_SAFE_RELEASE(m_pRootPath); }

// Decides on the text of the name alone, without asking whether the file exists. Null, empty and
// any ".." component are refused, and other relative names are accepted.
bool CCFileUtils::isSafeResourceName(const char* pszName) const {
  if (pszName == nullptr || pszName[0] == '\0') return false;
  const std::string name(pszName);
  if (HasParentComponent(name)) return false;
  if (!IsAbsolute(name)) return true;
  // A full path this class handed out earlier comes back through the same
  // call (caches key on full paths); it must stay inside our folders.
  const std::string path = Normalize(name);
  if (m_pRootPath && IsInside(path, m_pRootPath->m_sString)) return true;
  return IsInside(path, getBundlePath()) || IsInside(path, getSaveFolder());
}

// A resource root wins without a look at the disk. Without one, the bundle is used only if the
// file is there; otherwise the relative name comes back unchanged and so refers to the current
// folder. The name must not be null.
std::string CCFileUtils::resolve(const char* pszName) {
  const std::string name(pszName);
  if (IsAbsolute(name)) return name;
  if (m_pRootPath && !m_pRootPath->m_sString.empty()) return JoinPath(m_pRootPath->m_sString, name);
  std::string inBundle = JoinPath(getBundlePath(), name);
  return isFileExists(inBundle) ? inBundle : name;
}

const char* CCFileUtils::applySuffix(std::string path) {
  const std::string suffix = getDeviceSuffix();
  if (!suffix.empty()) {
    // An empty answer means there is no such variant, and the plain path is kept.
    std::string variant = getPathForSuffix(path, suffix);
    if (!variant.empty()) path = variant;
  }
  return Autoreleased(path);
}

const char* CCFileUtils::fullPathFromRelativePath(const char* pszRelativePath) {
  if (!isSafeResourceName(pszRelativePath)) {
    CCLog("Refused resource name outside the resource folders: \"%s\"", pszRelativePath ? pszRelativePath : "(null)");
    // A refused name gives an empty string, never null, so callers test for emptiness.
    return Autoreleased(std::string());
  }
  return applySuffix(resolve(pszRelativePath));
}

// An absolute path skips the name check and the folder lookup and only gets the device suffix;
// everything else, null included, goes through fullPathFromRelativePath.
const char* CCFileUtils::fullPathFromSystemPath(const char* pszPath) {
  if (pszPath == nullptr || pszPath[0] != '/') return fullPathFromRelativePath(pszPath);
  return applySuffix(pszPath);
}

// Places a file beside the one that mentions it: "t.png" named in "/r/maps/a.tmx" gives
// "/r/maps/t.png". The new name gets no device suffix here.
const char* CCFileUtils::fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile) {
  // The name usually comes from inside a data file; it is joined to a folder,
  // so it must be relative as well as safe.
  if (!isSafeResourceName(pszFilename) || pszFilename[0] == '/') {
    CCLog("Refused resource name outside the resource folders: \"%s\"", pszFilename ? pszFilename : "(null)");
    return Autoreleased(std::string());
  }
  const std::string relative = fullPathFromRelativePath(pszRelativeFile);
  if (relative.empty()) return Autoreleased(std::string());
  const size_t slash = relative.rfind('/');
  // The reference file resolved to a bare name, so there is no folder to put in front.
  if (slash == std::string::npos) return Autoreleased(pszFilename);
  return Autoreleased(relative.substr(0, slash + 1) + pszFilename);
}

// Builds the variant's path by putting the suffix before the extension: "/r/a.png" with "-hd"
// gives "/r/a-hd.png". It returns that path if it is a regular file, and an empty string if not.
std::string CCFileUtils::getPathForSuffix(const std::string& path, const std::string& suffix) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);

  std::string name = file;
  std::string extension;
  const size_t dot = file.rfind('.');
  // A dot at the very start belongs to the name, so a file like ".x" counts as having no
  // extension.
  if (dot != std::string::npos && dot > 0) {
    name = file.substr(0, dot);
    extension = file.substr(dot + 1);
  }
  // A name that already carries the suffix is returned as it is, so resolving a path twice does
  // not add it twice.
  if (name.find(suffix) != std::string::npos) return path;

  // Compressed wrappers keep their inner extension: a.pvr.ccz -> a-hd.pvr.ccz.
  if (EqualsIgnoreCase(extension, "ccz") || EqualsIgnoreCase(extension, "gz")) {
    const size_t inner = name.rfind('.');
    if (inner != std::string::npos && inner > 0) {
      extension = name.substr(inner + 1) + "." + extension;
      name = name.substr(0, inner);
    }
  }
  std::string candidate = folder + name + suffix;
  if (!extension.empty()) candidate += "." + extension;
  return isRegularFile(candidate) ? candidate : std::string();
}

const char* CCFileUtils::getDeviceSuffix() const {
  // Only a content scale of exactly 2 selects the high-resolution suffixes.
  const bool retina = CCDirector::sharedDirector()->getContentScaleFactor() == 2.0f;
  if (isTabletDevice()) return retina ? "-ipadhd" : "-ipad";
  return retina ? "-hd" : "";
}

void CCFileUtils::removeSuffixFromFile(std::string& path) {
  const std::string suffix = getDeviceSuffix();
  if (suffix.empty()) return;
  const size_t slash = path.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  // Only the file name is edited; a folder that contains the suffix keeps its name.
  std::string file = path.substr(start);
  if (file.find(suffix) == std::string::npos) return;
  // The search starts over after each removal, because removing one suffix can form another: with
  // "-hd", "a-h-hdd" becomes "a-hd" and then "a".
  size_t at;
  while ((at = file.find(suffix)) != std::string::npos) file.erase(at, suffix.size());
  path = path.substr(0, start) + file;
}

// Returns a new[] buffer that the caller frees with delete[], or null with a size of 0 on failure.
// No terminator is added, so text must be read by its size.
unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize) {
  if (pSize) *pSize = 0;
  const char* shownName = pszFileName ? pszFileName : "(null)";
  // Only read modes: a write mode here would truncate the file it names.
  const bool readMode = pszMode && pszMode[0] == 'r' && std::strchr(pszMode, '+') == nullptr;
  if (pszFileName == nullptr || pszFileName[0] == '\0' || !readMode) {
    CCLog("Get data from file(%s) failed!", shownName);
    return nullptr;
  }

  // Non-blocking open so that a FIFO or device node cannot stall the frame;
  // only regular files are read.
  const int fd = open(pszFileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    CCLog("Get data from file(%s) failed!", shownName);
    return nullptr;
  }
  struct stat info;
  unsigned char* buffer = nullptr;
  size_t total = 0;
  // The size is taken once from the open descriptor; bytes appended to the file after this are not
  // read.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
            static_cast<uint64_t>(info.st_size) < static_cast<uint64_t>(SIZE_MAX);
  if (ok) {
    const size_t size = static_cast<size_t>(info.st_size);
    // An empty file still gets a one-byte buffer, so null keeps meaning failure and an empty file
    // is non-null with size 0.
    buffer = new (std::nothrow) unsigned char[size > 0 ? size : 1];
    ok = buffer != nullptr;
    while (ok && total < size) {
      const ssize_t got = read(fd, buffer + total, size - total);
      // A read interrupted by a signal is simply tried again.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) ok = false;
      if (got <= 0) break;  // a file that shrank ends early
      total += static_cast<size_t>(got);
    }
  }
  close(fd);
  if (!ok) {
    delete[] buffer;
    CCLog("Get data from file(%s) failed!", shownName);
    return nullptr;
  }
  // Reports the bytes really read, which is less than the buffer's length if the file shrank.
  if (pSize) *pSize = static_cast<unsigned long>(total);
  return buffer;
}

// Creates the folder on demand. The path is returned with its closing slash even when creation
// fails, so success here does not prove that the folder can be written to.
std::string CCFileUtils::getWriteablePath() {
  const std::string folder = getSaveFolder();
  if (!createFolder(folder)) CCLog("Cannot create the save folder %s: %s", folder.c_str(), std::strerror(errno));
  return folder + "/";
}

void CCFileUtils::setResourceDirectory(const char* pszDirectoryName) { (void)pszDirectoryName; }

void CCFileUtils::purgeCachedEntries() {}

// Null or an empty string removes the root, and resolve goes back to the bundle folder.
void CCFileUtils::setResourceRoot(const char* pszRoot) {
  CC_SAFE_RELEASE_NULL(m_pRootPath);
  if (pszRoot && pszRoot[0] != '\0') m_pRootPath = new CCString(pszRoot);
}

const char* CCFileUtils::getResourceRoot() const { return m_pRootPath ? m_pRootPath->getCString() : nullptr; }

void CCFileUtils::setBundlePath(const char* pszPath) {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  g_bundlePath = pszPath ? pszPath : "";
}

std::string CCFileUtils::getBundlePath() {
  {
    // The lock covers reading the shared string, and callers get their own copy; the block ends
    // before the fallback, which needs no lock.
    std::lock_guard<std::mutex> lock(g_settingsLock);
    if (!g_bundlePath.empty()) return MakeAbsolute(g_bundlePath);
  }
  return CurrentFolder() + "/res";
}

void CCFileUtils::setSaveFolder(const char* pszPath) {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  g_saveFolder = pszPath ? pszPath : "";
}

// Tries the configured folder, then XDG_DATA_HOME, then the home folder, and last the current
// folder.
std::string CCFileUtils::getSaveFolder() {
  {
    std::lock_guard<std::mutex> lock(g_settingsLock);
    if (!g_saveFolder.empty()) return MakeAbsolute(g_saveFolder);
  }
  // XDG base directories must be absolute; a relative value is ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return JoinPath(dataHome, "zorvo");
  const std::string home = HomeFolder();
  if (!home.empty()) return JoinPath(home, ".local/share/zorvo");
  return CurrentFolder() + "/zorvo";
}

void CCFileUtils::setTabletDevice(bool tablet) { g_tablet = tablet; }

bool CCFileUtils::isTabletDevice() { return g_tablet; }

// True for folders and devices too; isRegularFile is the stricter test used for suffix variants.
bool CCFileUtils::isFileExists(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool CCFileUtils::isRegularFile(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Creates each missing level in turn: "/a/b" makes "/a" and then "/a/b", with access for the owner
// only. Levels that already exist keep their permissions.
bool CCFileUtils::createFolder(const std::string& path) {
  if (path.empty()) return false;
  std::string built;
  for (const std::string& part : Components(path)) {
    if (part.empty()) {
      // The leading empty component stands for the root of an absolute path; later ones come from
      // doubled or closing slashes.
      if (built.empty()) built = "/";
      continue;
    }
    if (!built.empty() && built.back() != '/') built += "/";
    built += part;
    if (mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // mkdir also reports EEXIST when a plain file has the name, so the final check makes sure the
  // path is a folder.
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace cocos2d
