/*
 * Lists the zip packages in a folder and resolves their names to paths. ParseName is the gate for
 * both: Newer uses it to pick files by kind and version, PathOf to refuse a requested name before
 * it touches the disk. Newer then hashes and measures each file it has not yet seen in its present
 * size and time, and keeps the result in a cache shared by all threads under one lock. An
 * unreadable file is cached as well, so it is not read again until it changes.
 */
#include "server/handlers/startup/CUpdatePackages.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "server/CServerLog.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxVersionDigits = 9;

// Reads in blocks, so a large package is not held in memory. On false, `hex` is not to be used.
bool Md5Of(const std::string& path, std::string& hex) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return false;
  char buffer[16384];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (EVP_DigestUpdate(context.get(), buffer, got) != 1) return false;
  }
  // fread gives 0 both at the end and on an error; without this check a partly read file would get
  // the hash of its first part.
  if (std::ferror(file.get())) return false;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return false;
  static const char kHex[] = "0123456789abcdef";
  hex.clear();
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xAF becomes "af", and the 16 bytes of an MD5 become 32 characters.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return true;
}

// The sum of the entries' unpacked sizes; false when it is no zip package.
bool UnzipSizeOf(const std::string& path, int64_t& total) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return false;
  total = 0;
  bool ok = true;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; ok && i < count; ++i) {
    zip_stat_t info;
    // libzip marks in `valid` which fields it filled in; an entry without a known size fails the
    // package, since the sum would be too small.
    ok = zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &info) == 0 && (info.valid & ZIP_STAT_SIZE);
    if (ok) total += static_cast<int64_t>(info.size);
  }
  // Reached on success and failure alike, so the archive is closed either way; discard writes
  // nothing back.
  zip_discard(archive);
  return ok;
}

}  // namespace

bool CUpdatePackages::ParseName(const std::string& name, EKind* kind, int32_t* version) {
  static const char kLevelPrefix[] = "lvl_";
  static const char kResourcePrefix[] = "res_";
  static const char kSuffix[] = ".zip";
  const size_t prefix = sizeof kLevelPrefix - 1;
  const size_t suffix = sizeof kSuffix - 1;
  // Prefix and suffix take 4 characters each, so names of 9 to 17 pass: "lvl_.zip" has 8 and is
  // refused. Nine digits at most keep the version within int32_t.
  if (name.size() <= prefix + suffix || name.size() > prefix + suffix + kMaxVersionDigits) return false;
  EKind found;
  if (name.compare(0, prefix, kLevelPrefix) == 0) {
    found = LEVEL_DATA;
  } else if (name.compare(0, prefix, kResourcePrefix) == 0) {
    found = RESOURCES;
  } else {
    return false;
  }
  if (name.compare(name.size() - suffix, suffix, kSuffix) != 0) return false;
  int32_t number = 0;
  for (size_t i = prefix; i < name.size() - suffix; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    number = number * 10 + (name[i] - '0');
  }
  // Written only once the whole name has passed, and either pointer may be null when the caller
  // wants just the check.
  if (kind) *kind = found;
  if (version) *version = number;
  return true;
}

// A name that passes ParseName has only digits between prefix and suffix, so it holds no slash or
// ".." and the path stays directly in the folder.
std::string CUpdatePackages::PathOf(const std::string& name) const {
  if (m_Folder.empty() || !ParseName(name, nullptr, nullptr)) return std::string();
  const std::string path = m_Folder + "/" + name;
  struct stat info;
  // lstat: a link in the folder could point anywhere.
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::string();
  return path;
}

bool CUpdatePackages::Read(const std::string& path, SPackage& package) {
  return Md5Of(path, package.md5) && UnzipSizeOf(path, package.unzipSize);
}

std::vector<CUpdatePackages::SPackage> CUpdatePackages::Newer(EKind kind, int32_t installed) {
  std::vector<SPackage> found;
  if (m_Folder.empty()) return found;
  std::vector<std::string> names;
  std::error_code error;
  // A missing or unreadable folder ends the loop through `error` instead of throwing; names
  // gathered so far are still used.
  for (fs::directory_iterator it(m_Folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  // Held while files are hashed too, so two requests arriving together do not both read a new
  // package; the second waits and finds it cached.
  std::lock_guard<std::mutex> hold(m_Lock);
  for (const std::string& name : names) {
    EKind itsKind;
    int32_t version = 0;
    if (!ParseName(name, &itsKind, &version) || itsKind != kind || version <= installed) continue;
    const std::string path = PathOf(name);
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) continue;
    // A new entry starts with size -1, which no file has, so the first sight of a name leads to a
    // reading.
    SCached& cached = m_Cache[name];
    const int64_t mtime = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    if (cached.size != info.st_size || cached.mtime != mtime) {
      cached = SCached();
      cached.size = info.st_size;
      cached.mtime = mtime;
      cached.package.kind = itsKind;
      cached.package.version = version;
      cached.package.name = name;
      cached.package.size = info.st_size;
      // Said once per version of the file, not once per request.
      cached.readable = Read(path, cached.package);
      if (!cached.readable) m_Log.Line("update package %s left out: not a readable zip package", name.c_str());
    }
    if (cached.readable) found.push_back(cached.package);
  }
  // Directory order is unspecified, and the sort is by number, so lvl_9.zip comes before
  // lvl_10.zip.
  std::sort(found.begin(), found.end(), [](const SPackage& a, const SPackage& b) { return a.version < b.version; });
  return found;
}
