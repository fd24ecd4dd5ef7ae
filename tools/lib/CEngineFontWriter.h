#pragma once
// Writes the engine's bitmap fonts: a ".font" (the material's name hash, then
// one 16-byte glyph per character code: left, top, right and bottom texture
// coordinates) and its glyph atlas, a 32-bit bitmap of white pixels whose
// alpha is the glyph's coverage, so the material's colour tints the text.
//
// From a description of a few statements:
//
//   face <path>          the TrueType face (default DejaVu Sans)
//   size <pixels>        the face's pixel size (required)
//   material <name>      the material that shows the atlas (required)
//
// Codes 0 to 127 are laid out in a grid of 16 columns; each cell is as wide
// as the code's advance and one line high. Codes the face lacks (the control
// characters among them) get an empty cell of no width.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace tools {

class CGlyphRasteriser;

class CEngineFontWriter {
 public:
  using Bytes = std::vector<uint8_t>;

  struct SGlyphRect {
    float u0, v0, u1, v1;
  };

  static constexpr int kCodeCount = 128;
  static constexpr int kColumns = 16;

  // The ".font" bytes for any table of glyphs (tests make short, long and
  // damaged fonts with it).
  static Bytes MakeFont(uint32_t materialHash, const std::vector<SGlyphRect>& glyphs);

  // Reads the statements; false with "line N: ..." at the first bad one or
  // when size or material is missing.
  bool Read(std::istream& in, std::string* error);
  // Renders codes 0 to 127 with the rasteriser (opened at the description's
  // face and size) into the atlas; false with the reason.
  bool Build(std::string* error);
  // Lays the glyphs out from a rasteriser the caller opened.
  bool Build(const CGlyphRasteriser& rasteriser, std::string* error);

  // After Build: the ".font" and the atlas as a bitmap file.
  Bytes GetFontBytes() const;
  bool GetAtlasBytes(Bytes* bitmap, std::string* error) const;

  const std::vector<SGlyphRect>& GetGlyphs() const { return m_Glyphs; }
  int GetAtlasWidth() const { return m_nWidth; }
  int GetAtlasHeight() const { return m_nHeight; }
  // RGBA rows, top row first.
  const Bytes& GetAtlasPixels() const { return m_Pixels; }
  const std::string& GetMaterial() const { return m_sMaterial; }
  void SetMaterial(const std::string& material) { m_sMaterial = material; }
  void SetFace(const std::string& face, int pixelSize) {
    m_sFace = face;
    m_nPixelSize = pixelSize;
  }

 private:
  std::string m_sFace;
  int m_nPixelSize = 0;
  std::string m_sMaterial;
  std::vector<SGlyphRect> m_Glyphs;
  int m_nWidth = 0;
  int m_nHeight = 0;
  Bytes m_Pixels;
};

}  // namespace tools
