#pragma once
// A fresh folder under /tmp for table fixtures, removed at the end, and
// helpers that write fixtures with the table writer.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CTableWriter.h"

class TableTestFiles {
 public:
  TableTestFiles() {
    char pattern[] = "/tmp/zorvo-table-XXXXXX";
    if (mkdtemp(pattern) != nullptr) m_path = pattern;
  }
  ~TableTestFiles() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  TableTestFiles(const TableTestFiles&) = delete;
  TableTestFiles& operator=(const TableTestFiles&) = delete;

  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

  // The UTF-8 text character for character as a scrambled table file.
  std::string WriteText(const std::string& name, const std::string& utf8) const {
    std::vector<uint8_t> bytes;
    tools::CTableWriter::EncodeText(utf8, &bytes);
    return WriteBytes(name, bytes);
  }
  std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::string path = *this / name;
    tools::CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size());
    return path;
  }

 private:
  std::string m_path;
};
