#pragma once
// Writes the game's data tables: UTF-32LE text, TAB between cells, LF after
// every row, scrambled like every resource. A cell holding TAB, LF or CR is
// quoted; every quote in a cell is doubled.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class CTableWriter {
 public:
  // Appends one row of UTF-8 cells; false (table unchanged) for a row of
  // fewer than two cells (the reader needs a TAB in every row), invalid
  // UTF-8 or a NUL character.
  bool AddRow(const std::vector<std::string>& cells);
  // Rows end with CR LF instead of LF (both read alike).
  void SetCrLf(bool crLf) { m_bCrLf = crLf; }

  // The table's plain (unscrambled) bytes.
  std::vector<uint8_t> GetBytes() const;
  // Writes the table scrambled; false on an I/O error.
  bool Write(const std::string& path) const;

  const std::string& GetError() const { return m_sError; }

  // UTF-8 text to UTF-32LE bytes, character for character; false (error in
  // *error when given) for invalid UTF-8.
  static bool EncodeText(const std::string& utf8, std::vector<uint8_t>* bytes, std::string* error = nullptr);
  // A UTF-8 table text (TAB, LF or CR LF, quotes as the table format has
  // them) to the table form: a leading UTF-8 byte-order mark is dropped and a
  // missing final line feed added, since the reader never reads the last
  // character as text.
  static bool EncodeTableText(const std::string& utf8, std::vector<uint8_t>* bytes, std::string* error = nullptr);

 private:
  std::string m_sText;
  bool m_bCrLf = false;
  mutable std::string m_sError;
};

}  // namespace tools
