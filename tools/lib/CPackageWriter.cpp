/*
 * Collects entries in a libzip archive and writes them to disk together. Open creates the handle,
 * the Add methods need it, and Close writes the archive and clears the handle, after which Open
 * may be called again. AddFolder goes through AddFile and that through AddData, so the stored and
 * scrambled settings in force during a call apply to every entry it adds.
 */
#include "tools/lib/CPackageWriter.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "VoEngine/src/core/VoScrambler.h"
#include "tools/lib/CResourceScrambler.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

// 2000-01-01 00:00:00 UTC: entry dates do not depend on when the build ran.
const time_t kEntryTime = 946684800;

}  // namespace

CPackageWriter::~CPackageWriter() {
  if (m_pArchive != nullptr) zip_discard(m_pArchive);
}

bool CPackageWriter::Fail(const std::string& message) {
  m_strError = message;
  return false;
}

bool CPackageWriter::Open(const std::string& path) {
  if (m_pArchive != nullptr) return Fail("a package is already open");
  int code = 0;
  m_pArchive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (m_pArchive == nullptr) {
    // There is no archive to ask for its error here, so the text is made from the code alone.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string message = "cannot create " + path + ": " + zip_error_strerror(&error);
    zip_error_fini(&error);
    return Fail(message);
  }
  return true;
}

bool CPackageWriter::AddData(const std::string& entryName, const void* data, size_t size) {
  if (m_pArchive == nullptr) return Fail("no package is open");
  if (entryName.empty()) return Fail("empty entry name");
  // libzip reads the bytes when the package is closed and frees them with
  // free(); an empty entry has no buffer at all.
  void* copy = nullptr;
  if (size != 0) {
    copy = std::malloc(size);
    if (copy == nullptr) return Fail("out of memory");
    std::memcpy(copy, data, size);
    // Scrambles the copy, so the caller's data stays unchanged.
    if (m_bScrambled) Engine::CScrambler::Scramble(copy, size, Engine::CScrambler::kResourceKey);
  }
  // The last argument 1 lets the source free the copy; without a copy there is nothing to free.
  zip_source_t* source = zip_source_buffer(m_pArchive, copy, size, copy != nullptr ? 1 : 0);
  if (source == nullptr) {
    // No source took the copy over, so it still has to be freed here.
    std::free(copy);
    return Fail(std::string("cannot add ") + entryName + ": " + zip_strerror(m_pArchive));
  }
  zip_int64_t index = zip_file_add(m_pArchive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // A failed zip_file_add leaves the source with the caller; freeing it frees the copy too.
    zip_source_free(source);
    return Fail(std::string("cannot add ") + entryName + ": " + zip_strerror(m_pArchive));
  }
  zip_uint64_t entry = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(m_pArchive, entry, m_bStored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0 ||
      zip_file_set_mtime(m_pArchive, entry, kEntryTime, 0) != 0) {
    return Fail(std::string("cannot set up ") + entryName + ": " + zip_strerror(m_pArchive));
  }
  return true;
}

bool CPackageWriter::AddFile(const std::string& entryName, const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!CResourceScrambler::ReadFile(path, &bytes, &error)) return Fail(error);
  return AddData(entryName, bytes.data(), bytes.size());
}

bool CPackageWriter::AddFolder(const std::string& folder, const std::string& prefix) {
  std::error_code code;
  if (!fs::is_directory(folder, code)) return Fail(folder + " is not a folder");
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
    if (it->is_regular_file(code)) files.push_back(it->path());
  }
  if (code) return Fail("cannot list " + folder + ": " + code.message());
  // Directory iteration has no set order; sorting keeps the entry order the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    // With folder "data" and prefix "base/", the file data/ui/a.png becomes base/ui/a.png.
    std::string entry = prefix + fs::relative(file, folder).generic_string();
    if (!AddFile(entry, file.string())) return false;
  }
  return true;
}

bool CPackageWriter::Close() {
  if (m_pArchive == nullptr) return Fail("no package is open");
  if (zip_close(m_pArchive) != 0) {
    // After a failed zip_close the archive is still open, so its message is taken first and then
    // it is discarded.
    std::string message = std::string("cannot write the package: ") + zip_strerror(m_pArchive);
    zip_discard(m_pArchive);
    m_pArchive = nullptr;
    return Fail(message);
  }
  m_pArchive = nullptr;
  return true;
}

}  // namespace tools
