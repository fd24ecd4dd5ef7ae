#pragma once
// Writes fixed-cell character maps for the 2D framework's atlas labels (the
// director's "fps_images.png"): cells of one size in rows, in code order
// from a first character, each glyph white with its coverage as alpha,
// centred across its cell and on a common baseline.
//
//   face <path>              the TrueType face (default DejaVu Sans)
//   size <pixels>            the face's pixel size (required)
//   cell <width> <height>    pixels (required)
//   first <code>             the first cell's character code (required)
//   last <code>              the last cell's code (required, not below first)
//   columns <n>              cells per row (default: all in one row)
//
// The picture is exactly columns x rows cells. A code the face lacks leaves
// its cell empty; ink beyond a cell is cut off.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace tools {

class CGlyphRasteriser;

class CCharacterMapWriter {
 public:
  static constexpr int kMaxSide = 4096;

  // False with "line N: ..." at the first bad statement, or when a required
  // one is missing.
  bool Read(std::istream& in, std::string* error);
  bool Build(std::string* error);
  bool Build(const CGlyphRasteriser& rasteriser, std::string* error);
  bool WritePng(const std::string& path, std::string* error) const;

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetCellWidth() const { return m_nCellWidth; }
  int GetCellHeight() const { return m_nCellHeight; }
  int GetColumns() const { return m_nColumns; }
  // RGBA rows, top row first.
  const std::vector<uint8_t>& GetPixels() const { return m_Pixels; }

 private:
  std::string m_sFace;
  int m_nPixelSize = 0;
  int m_nCellWidth = 0;
  int m_nCellHeight = 0;
  int64_t m_nFirst = -1;
  int64_t m_nLast = -1;
  int m_nColumns = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::vector<uint8_t> m_Pixels;
};

}  // namespace tools
