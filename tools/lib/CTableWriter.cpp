/*
 * Collects table rows as UTF-8 text and widens them to four little-endian bytes per character when
 * the bytes are asked for. AddRow checks each cell before the row joins m_sText, which is why
 * GetBytes can ignore the result of the conversion. EncodeTableText instead takes a complete text
 * and adjusts only its start and end. Both ways share one strict decoder.
 */
#include "tools/lib/CTableWriter.h"

#include "tools/lib/CResourceScrambler.h"

namespace tools {

namespace {

// Strict UTF-8 decoding: no overlong forms, surrogates or values above U+10FFFF.
bool DecodeUtf8(const std::string& text, std::vector<char32_t>* out, std::string* error) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t value;
    char32_t minimum;
    // The lead byte gives the length, and minimum is the smallest value that needs it: C0 80
    // decodes to 0, below 0x80, and is refused as overlong. A stray continuation byte (80 to BF)
    // matches no case.
    if (lead < 0x80) {
      extra = 0, value = lead, minimum = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
      if (error) *error = "invalid UTF-8 at byte " + std::to_string(i);
      return false;
    }
    // The sequence takes extra + 1 bytes, so having exactly extra bytes left is already too short.
    // This keeps the loop below inside the text.
    if (text.size() - i <= static_cast<size_t>(extra)) {
      if (error) *error = "cut-off UTF-8 sequence at byte " + std::to_string(i);
      return false;
    }
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        if (error) *error = "invalid UTF-8 at byte " + std::to_string(i);
        return false;
      }
      // Six bits per byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      if (error) *error = "invalid UTF-8 at byte " + std::to_string(i);
      return false;
    }
    out->push_back(value);
    i += extra + 1;
  }
  return true;
}

void AppendUnits(const std::vector<char32_t>& units, std::vector<uint8_t>* bytes) {
  for (char32_t unit : units) {
    uint32_t value = static_cast<uint32_t>(unit);
    for (int shift = 0; shift < 32; shift += 8) bytes->push_back(static_cast<uint8_t>(value >> shift));
  }
}

}  // namespace

bool CTableWriter::EncodeText(const std::string& utf8, std::vector<uint8_t>* bytes, std::string* error) {
  std::vector<char32_t> units;
  if (!DecodeUtf8(utf8, &units, error)) return false;
  // Reached only after a full decode, so invalid text leaves the output alone.
  bytes->clear();
  AppendUnits(units, bytes);
  return true;
}

bool CTableWriter::EncodeTableText(const std::string& utf8, std::vector<uint8_t>* bytes, std::string* error) {
  std::string text = utf8;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  if (text.find('\0') != std::string::npos) {
    if (error) *error = "NUL character in the table text";
    return false;
  }
  // Empty text becomes a single line feed.
  if (text.empty() || text.back() != '\n') text += '\n';
  return EncodeText(text, bytes, error);
}

bool CTableWriter::AddRow(const std::vector<std::string>& cells) {
  if (cells.size() < 2) {
    m_sError = "a table row needs at least two cells";
    return false;
  }
  // Built apart from m_sText, so a refusal in a later cell leaves no half row behind.
  std::string row;
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string& cell = cells[i];
    std::vector<char32_t> check;
    if (!DecodeUtf8(cell, &check, &m_sError)) return false;
    if (cell.find('\0') != std::string::npos) {
      m_sError = "NUL character in a cell";
      return false;
    }
    // A cell made only of quotes has no TAB, LF or CR, so it is never quoted:
    // its doubled quotes would otherwise merge with the quoting ones.
    bool quote = cell.find_first_of("\t\n\r") != std::string::npos;
    if (i > 0) row += '\t';
    if (quote) row += '"';
    for (char c : cell) {
      row += c;
      // Quotes are doubled in unquoted cells as well: 5" is stored as 5"".
      if (c == '"') row += '"';
    }
    if (quote) row += '"';
  }
  row += m_bCrLf ? "\r\n" : "\n";
  m_sText += row;
  return true;
}

std::vector<uint8_t> CTableWriter::GetBytes() const {
  std::vector<uint8_t> bytes;
  // The text was checked row by row, so it decodes.
  EncodeText(m_sText, &bytes);
  return bytes;
}

bool CTableWriter::Write(const std::string& path) const {
  std::vector<uint8_t> bytes = GetBytes();
  std::string error;
  if (!CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size(), &error)) {
    m_sError = error;
    return false;
  }
  return true;
}

}  // namespace tools
