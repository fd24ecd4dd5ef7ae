#pragma once
// The first-run copy of the resources packed in the application's archive
// into the writable resource folders: pictures to the UI folder, data files
// to the engine folder, "version" to the resource root. Entry names come
// from the archive, so only their base names are used: folders inside the
// archive are dropped and nothing is written outside the three folders.
// Other kinds of entries are not extracted. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

struct zzip_dir;
typedef struct zzip_dir ZZIP_DIR;

class CBundledResourceExtractor {
 public:
  // Entries copied per step: the screen keeps drawing between steps.
  static constexpr int kEntriesPerStep = 100;
  // Largest entry copied: sizes come from the archive's own directory.
  static constexpr long kMaxEntrySize = 256L * 1024 * 1024;

  struct SFolders {
    std::string ui;
    std::string engine;
    std::string root;
  };

  CBundledResourceExtractor() = default;
  ~CBundledResourceExtractor();
  CBundledResourceExtractor(const CBundledResourceExtractor&) = delete;
  CBundledResourceExtractor& operator=(const CBundledResourceExtractor&) = delete;

  // "<folder>/<base name><extension>" for an entry of a listed kind, else
  // empty.
  static std::string GetDestination(const char* entryName, const SFolders& folders);
  // Copies one entry (found without regard to case) into the file, which is
  // replaced. 0 done; -1 no archive; -2 no such entry; -3 too large or no
  // memory; -4 the entry cannot be opened or read whole; -5 the file cannot
  // be written.
  static int ExtractZipEntry(ZZIP_DIR* archive, const char* entryName, const char* destination);

  // Opens the archive and lists its entries of listed kinds, in archive
  // order; a later entry landing on the same file as an earlier one is
  // logged (the later is kept). False when the archive cannot be opened.
  bool Open(const char* archivePath, const SFolders& folders);
  // Copies up to `count` entries from the next one on. 0, or the first
  // failing code with its destination in *failedPath (the step stops there
  // and the entry stays next).
  int ExtractStep(int count, std::string* failedPath);
  void Close();

  bool IsOpen() const { return m_pArchive != nullptr; }
  size_t GetNextIndex() const { return m_nNextIndex; }
  size_t GetEntryCount() const { return m_vecEntries.size(); }
  bool IsDone() const { return m_nNextIndex >= m_vecEntries.size(); }
  // The share of entries done; 1 for an archive without listed entries.
  float GetProgress() const;
  const std::vector<std::string>& GetEntries() const { return m_vecEntries; }

 private:
  ZZIP_DIR* m_pArchive = nullptr;
  SFolders m_Folders;
  std::vector<std::string> m_vecEntries;
  size_t m_nNextIndex = 0;
};
