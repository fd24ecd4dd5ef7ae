/*
 * Fetches an update package over HTTP, checks its MD5 and unpacks it, as three separate steps
 * joined only by the file on disk. DownloadFile asks for the size first and appends what is still
 * lacking, so the partial file itself is the resume state. ComputeFileMD5 deletes a file that does
 * not match, and UnzipAll deletes the package once it is unpacked, so the check has to come first.
 * SUpdateLimits carries the cancel flag, which libcurl polls through CheckCancel and the unpacking
 * loops read themselves.
 */
#include "net/http/UpdatePackage.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "net/http/CGameHttpConfig.h"
#include "net/http/HttpLog.h"
#include "platform/url/CCurlGlobal.h"
#include "platform/url/CCurlLibrary.h"

namespace {

bool IsHttpAddress(const char* url) {
  return url != nullptr && (strncasecmp(url, "http://", 7) == 0 || strncasecmp(url, "https://", 8) == 0);
}

bool Cancelled(const SUpdateLimits& limits) { return limits.cancel != nullptr && limits.cancel->load(); }

// Called by libcurl at least once a second, stalled or not.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes libcurl abort the transfer, which the callers see as an ordinary
  // failure.
  return Cancelled(*static_cast<const SUpdateLimits*>(user)) ? 1 : 0;
}

// The settings every update transfer shares.
void SetUpdateTransfer(CURL* curl, const char* url, const SUpdateLimits& limits) {
  platform::Curl().easySetopt(curl, CURLOPT_URL, url);
  platform::Curl().easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  platform::Curl().easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its timeouts, which do not mix with transfers on several
  // threads.
  platform::Curl().easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  platform::Curl().easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, CGameHttpConfig::kConnectTimeoutMs);
  // A stalled transfer is given up.
  platform::Curl().easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // A time of 0 would switch libcurl's stall check off, so 0 or less falls back to 30 seconds.
  platform::Curl().easySetopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds > 0 ? limits.lowSpeedSeconds : 30L);
  // libcurl calls the progress function only when this is 0; without it the cancel flag would not
  // stop a transfer.
  platform::Curl().easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  platform::Curl().easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
  // libcurl keeps this pointer, so the limits must outlive the transfer; DownloadFile holds them
  // in a local for its whole run.
  platform::Curl().easySetopt(curl, CURLOPT_XFERINFODATA, &limits);
}

// Gives 0 for each failure alike: no library, a transport error, a status other than 200 or an
// unknown length. It also runs the global initialisation that TransferUpdate relies on.
int64_t RemoteSize(const char* url, const SUpdateLimits& limits) {
  CURL* curl = platform::CCurlGlobal::Init() ? platform::Curl().easyInit() : nullptr;
  if (curl == nullptr) return 0;
  SetUpdateTransfer(curl, url, limits);
  platform::Curl().easySetopt(curl, CURLOPT_NOBODY, 1L);
  int64_t size = 0;
  long status = 0;
  if (platform::Curl().easyPerform(curl) == CURLE_OK &&
      platform::Curl().easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200) {
    curl_off_t length = -1;
    if (platform::Curl().easyGetinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
      size = length;
  }
  platform::Curl().easyCleanup(curl);
  return size;
}

// -1 stands for a missing path or one that is not a regular file, which keeps it apart from an
// empty file of 0 bytes.
int64_t LocalSize(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode) ? static_cast<int64_t>(info.st_size) : -1;
}

// One transfer's state: `offset` bytes were in the file before it, `written` were added by it, and
// their sum may not pass `expected`.
struct SDownload {
  FILE* file = nullptr;
  int64_t offset = 0;
  int64_t expected = 0;
  int64_t written = 0;
  void* context = nullptr;
  UpdateProgressFn progress = nullptr;
};

// libcurl takes a return other than the length it passed as a write error and ends the transfer,
// so 0 is the refusal.
size_t WriteDownload(char* data, size_t size, size_t count, void* user) {
  auto* download = static_cast<SDownload*>(user);
  const size_t length = size * count;
  // With 600 bytes resumed, 300 written and 1000 expected, a block of 100 just fits and one of 101
  // is refused.
  if (download->offset + download->written + static_cast<int64_t>(length) > download->expected) {
    return 0;  // more than the server announced
  }
  if (std::fwrite(data, 1, length, download->file) != length) return 0;
  download->written += static_cast<int64_t>(length);
  if (download->progress) download->progress(download->context, download->expected, download->offset + download->written);
  return length;
}

// Appends the bytes from `offset` to the file; a write error or more bytes
// than announced ends the transfer.
CURLcode TransferUpdate(void* context, const char* url, const char* path, int64_t size, int64_t offset,
                        UpdateProgressFn progress, const SUpdateLimits& limits) {
  SDownload download;
  // "ab" keeps the partial file and adds to it; "wb" empties whatever is there.
  download.file = std::fopen(path, offset > 0 ? "ab" : "wb");
  if (download.file == nullptr) return CURLE_WRITE_ERROR;
  CURL* curl = platform::Curl().easyInit();
  if (curl == nullptr) {
    std::fclose(download.file);
    return CURLE_FAILED_INIT;
  }
  download.offset = offset;
  download.expected = size;
  download.context = context;
  download.progress = progress;
  SetUpdateTransfer(curl, url, limits);
  // A status of 400 or above fails the transfer, so an error page is not appended to the package.
  platform::Curl().easySetopt(curl, CURLOPT_FAILONERROR, 1L);
  if (offset > 0) platform::Curl().easySetopt(curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset));
  platform::Curl().easySetopt(curl, CURLOPT_WRITEFUNCTION, &WriteDownload);
  platform::Curl().easySetopt(curl, CURLOPT_WRITEDATA, &download);
  CURLcode result = platform::Curl().easyPerform(curl);
  platform::Curl().easyCleanup(curl);
  // fclose writes out the buffered tail, so a full disk may show only here; an earlier curl error
  // is kept as the cause.
  if (std::fclose(download.file) != 0 && result == CURLE_OK) result = CURLE_WRITE_ERROR;
  return result;
}

// Dropped on the way down: "", ".", and refused: "..", absolute, backslash,
// colon (a drive), and control bytes.
bool EntryPartsSafe(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  for (unsigned char c : name) {
    if (c == '\\' || c == ':' || c < 0x20) return false;
  }
  size_t start = 0;
  // With <= a name that ends in a slash gives one last empty part, which is harmless.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    // Only a whole part counts: "a/../b" is refused, "a..b/c" passes.
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// The folder the target goes into, made as needed, resolves inside `root`
// (a linked folder may point anywhere).
bool FolderInside(const std::string& target, const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::path(target).parent_path();
  // Resolved before anything is made, so no folder appears outside.
  const std::string resolved = fs::weakly_canonical(folder, error).string();
  const std::string base = root.string();
  // The added slash keeps siblings out: for the base "/data/up", "/data/up/x" passes and
  // "/data/upper" does not.
  if (error || (resolved != base && resolved.compare(0, base.size() + 1, base + "/") != 0)) return false;
  fs::create_directories(folder, error);
  return !error;
}

// Writes one entry, never through a link; `budget` is what may still be
// written and shrinks by what was.
bool WriteEntry(zip_t* archive, zip_uint64_t index, const std::string& target, const std::filesystem::path& root,
                int64_t* budget, const SUpdateLimits& limits) {
  if (!FolderInside(target, root)) {
    HttpLog("Warning: UnzipAll: an entry's folder lies outside the destination");
    return false;
  }
  zip_file_t* entry = zip_fopen_index(archive, index, 0);
  if (entry == nullptr) return false;
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link; FolderInside
  // has dealt with the folders above it.
  const int descriptor = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  FILE* out = descriptor >= 0 ? fdopen(descriptor, "wb") : nullptr;
  // fdopen takes over the descriptor only when it succeeds, so after a failure it is closed here.
  if (out == nullptr && descriptor >= 0) close(descriptor);
  bool ok = out != nullptr;
  char buffer[16384];
  while (ok) {
    const zip_int64_t got = zip_fread(entry, buffer, sizeof buffer);
    if (got < 0) ok = false;
    if (got <= 0) break;
    // Counts the bytes really unpacked, since the sizes a zip declares need not be true. With a
    // budget of 20000, a first block of 16384 leaves 3616, and a next block above that stops the
    // entry. A negative budget means no bound and is never changed.
    if (*budget >= 0 && got > *budget) {
      HttpLog("Warning: UnzipAll: the package unpacks to more than it declared");
      ok = false;
      break;
    }
    if (*budget >= 0) *budget -= got;
    ok = !Cancelled(limits) && std::fwrite(buffer, 1, static_cast<size_t>(got), out) == static_cast<size_t>(got);
  }
  if (out && std::fclose(out) != 0) ok = false;
  zip_fclose(entry);
  // A link in the way stays as it is.
  if (!ok && descriptor >= 0) std::remove(target.c_str());
  return ok;
}

}  // namespace

bool IsSafeEntryName(const char* name) { return name != nullptr && EntryPartsSafe(name); }

int DownloadFile(void* context, const char* url, const char* path, UpdateProgressFn progress,
                 const SUpdateLimits* limitsOrNull) {
  const SUpdateLimits limits = limitsOrNull != nullptr ? *limitsOrNull : SUpdateLimits();
  if (!IsHttpAddress(url) || path == nullptr) {
    HttpLog("Warning: DownloadFile refused an address that is not http or https");
    return 0;
  }
  const int64_t size = RemoteSize(url, limits);
  if (size <= 0) {
    HttpLog("Warning: DownloadFile got no size for the update");
    return 0;
  }
  // For a remote size of 1000, a local 1200 is deleted and starts at 0, 1000 is done without a
  // transfer, 400 resumes at 400, and -1 starts at 0. Only the length is compared; the content is
  // left to ComputeFileMD5.
  int64_t offset = LocalSize(path);
  if (offset > size) {
    std::remove(path);
    offset = 0;
  }
  if (offset == size) {
    if (progress) progress(context, size, size);
    return 1;
  }
  if (offset < 0) offset = 0;
  CURLcode result = TransferUpdate(context, url, path, size, offset, progress, limits);
  if (result == CURLE_RANGE_ERROR) {
    // The server cannot resume: the whole file again.
    std::remove(path);
    result = TransferUpdate(context, url, path, size, 0, progress, limits);
  }
  // The partial file stays after a failure, so a later call can resume it.
  if (result != CURLE_OK || LocalSize(path) != size) {
    HttpLog("Warning: DownloadFile failed: %s",
            result == CURLE_OK ? "wrong size" : platform::Curl().easyStrerror(result));
    return 0;
  }
  return 1;
}

// Once the file is open, each failure ends at the remove below, a read error or a null `expected`
// just like a mismatch.
int ComputeFileMD5(void* context, const char* path, const char* expected, int64_t reportStep,
                   UpdateProgressFn progress) {
  FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) return 0;
  const int64_t size = LocalSize(path);
  EVP_MD_CTX* md5 = EVP_MD_CTX_new();
  bool ok = md5 != nullptr && EVP_DigestInit_ex(md5, EVP_md5(), nullptr) == 1;
  unsigned char block[1024];
  int64_t read = 0;
  int64_t reported = 0;
  while (ok) {
    const size_t got = std::fread(block, 1, sizeof block, file);
    // fread gives 0 at the end of the file and on an error alike; ferror tells them apart.
    if (got == 0) {
      ok = !std::ferror(file);
      break;
    }
    ok = EVP_DigestUpdate(md5, block, got) == 1;
    read += static_cast<int64_t>(got);
    // Steps count from the last report: with full blocks and a step of 3000, reports come at 3072
    // and 6144. A shorter rest at the end is not reported.
    if (progress && read - reported >= reportStep) {
      progress(context, size, read);
      reported = read;
    }
  }
  std::fclose(file);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (ok) ok = EVP_DigestFinal_ex(md5, digest, &length) == 1 && length == 16;
  EVP_MD_CTX_free(md5);
  std::string hex;
  static const char kDigits[] = "0123456789abcdef";
  for (unsigned int i = 0; ok && i < length; ++i) {
    // The high four bits come first, so the byte 0xA7 becomes "a7".
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  if (ok && expected != nullptr && hex == expected) return 1;
  std::remove(path);
  return 0;
}

int UnzipAll(void* context, const char* package, const char* folder, int64_t reportStep, UpdateProgressFn progress,
             const SUpdateLimits* limitsOrNull) {
  if (package == nullptr || folder == nullptr) return 0;
  const SUpdateLimits limits = limitsOrNull != nullptr ? *limitsOrNull : SUpdateLimits();
  std::error_code missing;
  // Links in the destination are resolved once here, so FolderInside compares real paths with a
  // real path.
  const std::filesystem::path root = std::filesystem::canonical(folder, missing);
  if (missing) {
    HttpLog("Warning: UnzipAll: the destination folder is missing");
    return 0;
  }
  int error = 0;
  zip_t* archive = zip_open(package, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    HttpLog("Warning: UnzipAll: the update is not a zip package");
    std::remove(package);
    return 0;
  }
  // The first pass only collects and checks, so a bad name in the last entry still leaves the
  // folder untouched.
  std::vector<std::pair<zip_uint64_t, std::string>> entries;
  int64_t declared = 0;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t info;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &info) != 0 || !(info.valid & ZIP_STAT_NAME)) {
      zip_discard(archive);
      return 0;
    }
    if (!IsSafeEntryName(info.name)) {
      HttpLog("Warning: UnzipAll: the package has an unsafe entry name; nothing unpacked");
      zip_discard(archive);
      return 0;
    }
    if ((info.valid & ZIP_STAT_SIZE) && info.size >= 1) {
      entries.emplace_back(static_cast<zip_uint64_t>(i), info.name);
      // The sum stops at INT64_MAX instead of overflowing: at INT64_MAX - 10, a size of 11 gives
      // INT64_MAX. A wrapped sum could slip under the maxBytes test below.
      declared = info.size > static_cast<zip_uint64_t>(INT64_MAX - declared) ? INT64_MAX
                                                                               : declared + static_cast<int64_t>(info.size);
    }
  }
  if (limits.maxBytes >= 0 && declared > limits.maxBytes) {
    HttpLog("Warning: UnzipAll: the package holds more than it may unpack to; nothing unpacked");
    zip_discard(archive);
    return 0;
  }
  // One budget runs through all entries, so the bound holds for the package as a whole and not for
  // each file.
  int64_t budget = limits.maxBytes;
  int64_t written = 0;
  for (const auto& entry : entries) {
    if (Cancelled(limits) ||
        !WriteEntry(archive, entry.first, std::string(folder) + "/" + entry.second, root, &budget, limits)) {
      HttpLog("Warning: UnzipAll: an entry could not be written");
      zip_discard(archive);
      return 0;
    }
    ++written;
    // A step of 0 or less turns reporting off and never reaches the division. With 25 entries and
    // a step of 10 the callback comes at 10 and 20.
    if (progress && reportStep > 0 && written % reportStep == 0) {
      progress(context, static_cast<int64_t>(entries.size()), written);
    }
  }
  zip_discard(archive);
  std::remove(package);
  return 1;
}
