/*
 * Draws a run of character codes into a grid of equal cells and saves it as a PNG. Read takes the
 * statements into the members and checks them, Build turns them into the RGBA picture in m_Pixels,
 * and WritePng encodes that picture, so they are called in this order. Cell i holds code m_nFirst
 * + i.
 */
#include "tools/lib/CCharacterMapWriter.h"

#include "platform/image/CImageEncoder.h"
#include "tools/lib/CGlyphRasteriser.h"
#include "tools/lib/CStatementReader.h"

namespace tools {

bool CCharacterMapWriter::Read(std::istream& in, std::string* error) {
  auto statement = [&](const std::string& keyword, std::istream& words, std::string*) {
    bool ok = true;
    if (keyword == "face") {
      ok = static_cast<bool>(words >> m_sFace);
    } else if (keyword == "size") {
      ok = static_cast<bool>(words >> m_nPixelSize) && m_nPixelSize >= CGlyphRasteriser::kMinPixelSize &&
           m_nPixelSize <= CGlyphRasteriser::kMaxPixelSize;
    } else if (keyword == "cell") {
      ok = static_cast<bool>(words >> m_nCellWidth >> m_nCellHeight) && m_nCellWidth > 0 && m_nCellHeight > 0 &&
           m_nCellWidth <= kMaxSide && m_nCellHeight <= kMaxSide;
    } else if (keyword == "first") {
      ok = static_cast<bool>(words >> m_nFirst) && m_nFirst >= 0 && m_nFirst <= 0x10FFFF;
    } else if (keyword == "last") {
      ok = static_cast<bool>(words >> m_nLast) && m_nLast >= 0 && m_nLast <= 0x10FFFF;
    } else if (keyword == "columns") {
      ok = static_cast<bool>(words >> m_nColumns) && m_nColumns > 0 && m_nColumns <= kMaxSide;
    } else {
      return CStatementReader::kUnknown;
    }
    return ok ? CStatementReader::kOk : CStatementReader::kBad;
  };
  if (!CStatementReader::Read(in, statement, error)) return false;
  // An omitted first is still -1, and an omitted last is then below first. The width alone stands
  // for the cell, as its statement sets both sides or fails.
  if (m_nPixelSize == 0 || m_nCellWidth == 0 || m_nFirst < 0 || m_nLast < m_nFirst) {
    *error = "a character map needs a size, a cell and a first and last code";
    return false;
  }
  return true;
}

bool CCharacterMapWriter::Build(std::string* error) {
  CGlyphRasteriser rasteriser;
  return rasteriser.Open(m_sFace, m_nPixelSize, error) && Build(rasteriser, error);
}

bool CCharacterMapWriter::Build(const CGlyphRasteriser& rasteriser, std::string* error) {
  const int64_t cells = m_nLast - m_nFirst + 1;
  const int64_t columns = m_nColumns > 0 ? m_nColumns : cells;
  // Rounds up so a partly filled last row counts: codes 32 to 126 are 95 cells, and 16 columns
  // give (95 + 15) / 16 = 6 rows.
  const int64_t rows = (cells + columns - 1) / columns;
  // The 64-bit products are compared before they are narrowed to int, so a huge code range is
  // refused and not wrapped.
  if (columns * m_nCellWidth > kMaxSide || rows * m_nCellHeight > kMaxSide) {
    *error = "the map would be larger than " + std::to_string(kMaxSide) + " pixels a side";
    return false;
  }
  m_nColumns = static_cast<int>(columns);
  m_nWidth = static_cast<int>(columns * m_nCellWidth);
  m_nHeight = static_cast<int>(rows * m_nCellHeight);
  m_Pixels = CGlyphRasteriser::ClearPicture(m_nWidth, m_nHeight);
  // One baseline for every cell, with the line centred in the cell.
  const int baseline = (m_nCellHeight - rasteriser.GetLineHeight()) / 2 + rasteriser.GetAscent();
  for (int64_t i = 0; i < cells; ++i) {
    CGlyphRasteriser::SGlyph glyph;
    const char32_t code = static_cast<char32_t>(m_nFirst + i);
    // A failed Render ends the build, while a glyph that is not present just leaves its cell
    // clear.
    if (!rasteriser.Render(code, &glyph)) {
      *error = "cannot render code " + std::to_string(m_nFirst + i);
      return false;
    }
    if (!glyph.present) continue;
    const int cellX = static_cast<int>(i % columns) * m_nCellWidth;
    const int cellY = static_cast<int>(i / columns) * m_nCellHeight;
    const CGlyphRasteriser::SClip cell = {cellX, cellY, cellX + m_nCellWidth, cellY + m_nCellHeight};
    // With a cell 20 wide and an advance of 12, the pen starts 4 pixels in, and left shifts the
    // ink from there.
    CGlyphRasteriser::DrawGlyph(glyph, cellX + (m_nCellWidth - glyph.advance) / 2 + glyph.left,
                                cellY + baseline - glyph.top, cell, m_nWidth, &m_Pixels);
  }
  return true;
}

bool CCharacterMapWriter::WritePng(const std::string& path, std::string* error) const {
  if (m_Pixels.empty()) {
    *error = "the map was not built";
    return false;
  }
  return platform::CImageEncoder::WritePng(path, m_nWidth, m_nHeight, 4, m_Pixels.data(), error);
}

}  // namespace tools
