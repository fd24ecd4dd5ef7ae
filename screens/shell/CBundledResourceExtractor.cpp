/*
 * Lists the wanted entries of an archive and copies them to disk in steps. Open fills the list,
 * keeping only names for which GetDestination finds a folder; ExtractStep walks it, works out the
 * destination again from the stored folders and leaves the copy to ExtractZipEntry. The index
 * moves on only after a successful copy, so calling again after a failure retries the same entry.
 * Close resets archive, list and index, and Open begins with it, so one object can serve several
 * archives in turn.
 */
#include "screens/shell/CBundledResourceExtractor.h"

#include <strings.h>
#include <zzip/zzip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>

#include "GameSystem/src/system/functions/GameLog.h"

namespace {

enum EBundleFolder { kBundleNone, kBundleUI, kBundleEngine, kBundleRoot };

// Where an entry of this base name and extension (with its dot) goes.
EBundleFolder BundleFolderOf(const std::string& base, const std::string& extension) {
  static const char* const kUIExtensions[] = {".png", ".jpg"};
  // Our level designs are ".level" files beside the engine's kinds.
  static const char* const kEngineExtensions[] = {".xml", ".cfg", ".txt", ".actor", ".bmap3d", ".bdesign", ".level"};
  // Drops folder entries, whose names end in a separator, and names such as ".png" that are all
  // extension.
  if (base.empty()) return kBundleNone;
  for (const char* listed : kUIExtensions) {
    if (strcasecmp(extension.c_str(), listed) == 0) return kBundleUI;
  }
  for (const char* listed : kEngineExtensions) {
    if (strcasecmp(extension.c_str(), listed) == 0) return kBundleEngine;
  }
  // Compared with regard to case, unlike the extensions. "version" goes to the root, while
  // "version.txt" was already caught by ".txt" and goes to the engine folder.
  return extension.empty() && base == "version" ? kBundleRoot : kBundleNone;
}

}  // namespace

CBundledResourceExtractor::~CBundledResourceExtractor() { Close(); }

std::string CBundledResourceExtractor::GetDestination(const char* entryName, const SFolders& folders) {
  if (entryName == nullptr) return std::string();
  // Both separators count: a name from the archive never picks the folder.
  const char* name = entryName;
  for (const char* at = entryName; *at != '\0'; ++at) {
    if (*at == '/' || *at == '\\') name = at + 1;
  }
  const std::string file(name);
  // The last dot splits the name: "assets/ui/a.b.PNG" gives base "a.b" and extension ".PNG", and
  // lands in the UI folder as "a.b.PNG".
  const size_t dot = file.rfind('.');
  const std::string base = dot == std::string::npos ? file : file.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
  const std::string* folder = nullptr;
  // Every kind either sets the folder or returns, so the pointer is not null after the switch.
  switch (BundleFolderOf(base, extension)) {
    case kBundleUI: folder = &folders.ui; break;
    case kBundleEngine: folder = &folders.engine; break;
    case kBundleRoot: folder = &folders.root; break;
    case kBundleNone: return std::string();
  }
  return *folder + "/" + base + extension;
}

int CBundledResourceExtractor::ExtractZipEntry(ZZIP_DIR* archive, const char* entryName, const char* destination) {
  if (archive == nullptr) return -1;
  if (entryName == nullptr || destination == nullptr) return -2;
  ZZIP_STAT status;
  if (zzip_dir_stat(archive, entryName, &status, ZZIP_CASELESS) != 0) return -2;
  // Checked before memory is taken for the entry. A size of 0 is allowed and makes an empty file.
  if (status.st_size < 0 || status.st_size > kMaxEntrySize) {
    GameLog("Bundled resource %s: size %ld refused", entryName, static_cast<long>(status.st_size));
    return -3;
  }
  std::vector<char> bytes;
  try {
    bytes.resize(static_cast<size_t>(status.st_size));
  } catch (const std::bad_alloc&) {
    return -3;
  }
  ZZIP_FILE* entry = zzip_file_open(archive, entryName, ZZIP_CASELESS);
  if (entry == nullptr) return -4;
  size_t got = 0;
  // One read may deliver less than asked for, so reading goes on until the buffer is full. An
  // early end or an error leaves got short, which fails below.
  while (got < bytes.size()) {
    const zzip_ssize_t read = zzip_file_read(entry, bytes.data() + got, bytes.size() - got);
    if (read <= 0) break;
    got += static_cast<size_t>(read);
  }
  zzip_file_close(entry);
  if (got != bytes.size()) {
    GameLog("Bundled resource %s: %zu of %zu bytes read", entryName, got, bytes.size());
    return -4;
  }
  // Opened only once all bytes are in memory: "wb+" empties an existing file, and an entry that
  // cannot be read leaves the old file as it was.
  FILE* file = std::fopen(destination, "wb+");
  if (file == nullptr) return -5;
  // fwrite returns 0 for zero bytes, so an empty entry has to count as written without it.
  const bool written = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
  // fclose comes first in the test so that the file is closed even after a failed write. Buffered
  // bytes may reach the disk only here, so its failure counts too.
  if (std::fclose(file) != 0 || !written) {
    // A half-written file would pass for the resource on the next start.
    std::remove(destination);
    return -5;
  }
  return 0;
}

bool CBundledResourceExtractor::Open(const char* archivePath, const SFolders& folders) {
  Close();
  m_Folders = folders;
  zzip_error_t error = ZZIP_NO_ERROR;
  m_pArchive = archivePath != nullptr ? zzip_dir_open(archivePath, &error) : nullptr;
  if (m_pArchive == nullptr) {
    GameLog("Bundled resources: cannot open %s (%d)", archivePath != nullptr ? archivePath : "(none)",
            static_cast<int>(error));
    return false;
  }
  zzip_rewinddir(m_pArchive);
  std::map<std::string, std::string> firstEntryOf;
  ZZIP_DIRENT entry;
  while (zzip_dir_read(m_pArchive, &entry)) {
    const std::string destination = GetDestination(entry.d_name, m_Folders);
    // Entries without a destination end here, so ExtractStep can rely on finding one for each name
    // in the list.
    if (destination.empty()) continue;
    const auto placed = firstEntryOf.emplace(destination, entry.d_name);
    if (!placed.second) {
      GameLog("Bundled resources: %s and %s both land on %s; the later is kept", placed.first->second.c_str(),
              entry.d_name, destination.c_str());
      // With a/x.png and b/x.png both stay in the list and are copied in order, so the second
      // replaces the first. Remembering the newer name makes a third clash be logged against it.
      placed.first->second = entry.d_name;
    }
    m_vecEntries.emplace_back(entry.d_name);
  }
  return true;
}

int CBundledResourceExtractor::ExtractStep(int count, std::string* failedPath) {
  // With 250 entries and a count of 100 the calls copy 100, 100 and 50. A further call also
  // returns 0, so the end is told by IsDone and not by the code.
  for (int done = 0; done < count && m_nNextIndex < m_vecEntries.size(); ++done) {
    const std::string& name = m_vecEntries[m_nNextIndex];
    const std::string destination = GetDestination(name.c_str(), m_Folders);
    const int code = ExtractZipEntry(m_pArchive, name.c_str(), destination.c_str());
    if (code != 0) {
      GameLog("Bundled resource %s not copied to %s: %d (%s)", name.c_str(), destination.c_str(), code,
              code == -5 ? std::strerror(errno) : "archive");
      if (failedPath != nullptr) *failedPath = destination;
      return code;
    }
    ++m_nNextIndex;
  }
  return 0;
}

void CBundledResourceExtractor::Close() {
  if (m_pArchive != nullptr) zzip_dir_close(m_pArchive);
  // Clearing the pointer lets Close run again, as it does in the destructor after an explicit
  // call.
  m_pArchive = nullptr;
  m_vecEntries.clear();
  m_nNextIndex = 0;
}

float CBundledResourceExtractor::GetProgress() const {
  // Prevents a division by zero and agrees with IsDone, which is true for an empty list. Otherwise
  // 50 of 200 entries give 0.25.
  if (m_vecEntries.empty()) return 1.0f;
  return static_cast<float>(m_nNextIndex) / static_cast<float>(m_vecEntries.size());
}
