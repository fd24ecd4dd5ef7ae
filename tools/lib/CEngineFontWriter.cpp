/*
 * Draws a font atlas and makes the font record that goes with it: the material's hash and one
 * texture rectangle per code. Read collects the face, size and material; Build renders the codes,
 * sets the atlas size and fills m_Pixels and m_Glyphs. GetFontBytes and GetAtlasBytes only encode
 * that state, so they come after Build.
 */
#include "tools/lib/CEngineFontWriter.h"

#include <algorithm>
#include <cstring>

#include "VoEngine/src/core/VoHashName.h"
#include "tools/lib/CGlyphRasteriser.h"
#include "tools/lib/CStatementReader.h"
#include "tools/lib/CTextureFileWriter.h"

namespace tools {

namespace {

// Pixels between cells, so filtering never mixes neighbours.
constexpr int kPadding = 2;

int PowerOfTwoAtLeast(int value) {
  int side = 1;
  while (side < value) side *= 2;
  return side;
}

void PutFloat(CEngineFontWriter::Bytes* bytes, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) bytes->push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

}  // namespace

// No count is stored and a rectangle is known only by its position, so the list's order matters.
// Each glyph adds 16 bytes to the 4 of the hash.
CEngineFontWriter::Bytes CEngineFontWriter::MakeFont(uint32_t materialHash, const std::vector<SGlyphRect>& glyphs) {
  Bytes bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(materialHash >> (8 * i)));
  for (const SGlyphRect& glyph : glyphs) {
    PutFloat(&bytes, glyph.u0);
    PutFloat(&bytes, glyph.v0);
    PutFloat(&bytes, glyph.u1);
    PutFloat(&bytes, glyph.v1);
  }
  return bytes;
}

bool CEngineFontWriter::Read(std::istream& in, std::string* error) {
  auto statement = [&](const std::string& keyword, std::istream& words, std::string*) {
    bool ok = true;
    if (keyword == "face") {
      ok = static_cast<bool>(words >> m_sFace);
    } else if (keyword == "size") {
      ok = static_cast<bool>(words >> m_nPixelSize) && m_nPixelSize >= CGlyphRasteriser::kMinPixelSize &&
           m_nPixelSize <= CGlyphRasteriser::kMaxPixelSize;
    } else if (keyword == "material") {
      ok = static_cast<bool>(words >> m_sMaterial);
    } else {
      return CStatementReader::kUnknown;
    }
    return ok ? CStatementReader::kOk : CStatementReader::kBad;
  };
  if (!CStatementReader::Read(in, statement, error)) return false;
  if (m_nPixelSize == 0 || m_sMaterial.empty()) {
    *error = "a font needs a size and a material";
    return false;
  }
  return true;
}

bool CEngineFontWriter::Build(std::string* error) {
  CGlyphRasteriser rasteriser;
  return rasteriser.Open(m_sFace, m_nPixelSize, error) && Build(rasteriser, error);
}

// Works in two passes, because the widest glyph must be known before any cell can be placed.
bool CEngineFontWriter::Build(const CGlyphRasteriser& rasteriser, std::string* error) {
  std::vector<CGlyphRasteriser::SGlyph> glyphs(kCodeCount);
  int cellWidth = 1;
  for (int code = 0; code < kCodeCount; ++code) {
    CGlyphRasteriser::SGlyph& glyph = glyphs[static_cast<size_t>(code)];
    if (!rasteriser.Render(static_cast<char32_t>(code), &glyph)) {
      *error = "cannot render code " + std::to_string(code);
      return false;
    }
    // Control characters are laid out by the engine, never drawn.
    if (code < 32 || code == 127) glyph = CGlyphRasteriser::SGlyph();
    // Covers the ink as well as the advance: advance 10, left 1 and width 12 need 13 pixels.
    cellWidth = std::max({cellWidth, glyph.advance, glyph.left + glyph.width});
  }
  const int lineHeight = rasteriser.GetLineHeight();
  const int pitchX = cellWidth + kPadding;
  const int pitchY = lineHeight + kPadding;
  // The division drops a remainder, so kCodeCount has to be a multiple of kColumns for the last
  // row to be counted.
  const int rows = kCodeCount / kColumns;
  m_nWidth = PowerOfTwoAtLeast(kColumns * pitchX);
  m_nHeight = PowerOfTwoAtLeast(rows * pitchY);
  m_Pixels = CGlyphRasteriser::ClearPicture(m_nWidth, m_nHeight);
  // Codes that are not present keep this zero rectangle, so entries still line up with codes.
  m_Glyphs.assign(kCodeCount, SGlyphRect{0.0f, 0.0f, 0.0f, 0.0f});

  const float width = static_cast<float>(m_nWidth);
  const float height = static_cast<float>(m_nHeight);
  for (int code = 0; code < kCodeCount; ++code) {
    const CGlyphRasteriser::SGlyph& glyph = glyphs[static_cast<size_t>(code)];
    // Half the padding goes before each cell, which leaves 1 pixel at the left and top edges and 2
    // between neighbours.
    const int cellX = (code % kColumns) * pitchX + kPadding / 2;
    const int cellY = (code / kColumns) * pitchY + kPadding / 2;
    if (!glyph.present) continue;
    // The rectangle spans the advance, not the cell's width: cellX 1 and advance 10 on a 256 pixel
    // wide atlas give 1/256 to 11/256.
    m_Glyphs[static_cast<size_t>(code)] = SGlyphRect{cellX / width, cellY / height,
                                                     (cellX + glyph.advance) / width, (cellY + lineHeight) / height};
    // Kept inside its own cell.
    const CGlyphRasteriser::SClip cell = {cellX, cellY, cellX + cellWidth, cellY + lineHeight};
    // A negative left is raised to 0, so ink hanging over to the left is shifted into the cell
    // instead of cut off there.
    CGlyphRasteriser::DrawGlyph(glyph, cellX + std::max(0, glyph.left), cellY + rasteriser.GetAscent() - glyph.top,
                                cell, m_nWidth, &m_Pixels);
  }
  return true;
}

CEngineFontWriter::Bytes CEngineFontWriter::GetFontBytes() const {
  return MakeFont(Engine::HashName(m_sMaterial.c_str()), m_Glyphs);
}

bool CEngineFontWriter::GetAtlasBytes(Bytes* bitmap, std::string* error) const {
  CTextureFileWriter writer;
  // Uses 32 bits per pixel so that the alpha channel is kept.
  if (!writer.MakeBitmap(m_nWidth, m_nHeight, 32, 1, m_Pixels, bitmap)) {
    *error = writer.GetError();
    return false;
  }
  return true;
}

}  // namespace tools
