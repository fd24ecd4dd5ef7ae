#pragma once
// Builds a zip package of scrambled entries with libzip: the form in which
// the engine reads its resource packages (through zziplib, Engine::CStream).
// Entries are deflated (or stored when asked) and dated to a fixed time, so
// the same input gives the same package.
#include <cstddef>
#include <cstdint>
#include <string>

typedef struct zip zip_t;

namespace tools {

class CPackageWriter {
 public:
  CPackageWriter() = default;
  // Discards a package that was opened and not closed.
  ~CPackageWriter();
  CPackageWriter(const CPackageWriter&) = delete;
  CPackageWriter& operator=(const CPackageWriter&) = delete;

  // Starts a new package at the path; an existing file is replaced on Close.
  bool Open(const std::string& path);
  // Later entries are stored without compression.
  void SetStored(bool stored) { m_bStored = stored; }
  // Later entries keep their bytes as they are (an update package's files
  // land in the resource root as they came).
  void SetScrambled(bool scrambled) { m_bScrambled = scrambled; }
  // Adds the bytes, scrambled unless asked otherwise, under the entry name ("folder/name.ext"). A
  // name already in the package fails.
  bool AddData(const std::string& entryName, const void* data, size_t size);
  // Adds the file's bytes under the entry name.
  bool AddFile(const std::string& entryName, const std::string& path);
  // Adds every regular file below the folder, in name order, under its path
  // relative to the folder with '/' separators, after `prefix`.
  bool AddFolder(const std::string& folder, const std::string& prefix = "");
  // Writes the package; false when libzip could not.
  bool Close();

  // The reason of the last failure.
  const std::string& GetError() const { return m_strError; }

 private:
  bool Fail(const std::string& message);

  zip_t* m_pArchive = nullptr;
  bool m_bStored = false;
  bool m_bScrambled = true;
  std::string m_strError;
};

}  // namespace tools
