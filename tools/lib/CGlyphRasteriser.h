#pragma once
// Renders characters of a TrueType face into 8-bit coverage bitmaps with
// FreeType, for the font tools: the engine-font writer and the bitmap-font
// writer lay these glyphs out into their atlases. The face defaults to
// DejaVu Sans.
#include <cstdint>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace tools {

class CGlyphRasteriser {
 public:
  struct SGlyph {
    char32_t code = 0;
    bool present = false;  // false: the face has no glyph for the code
    int width = 0;         // of the bitmap, pixels
    int height = 0;
    int left = 0;     // from the pen position to the bitmap's left edge
    int top = 0;      // from the baseline up to the bitmap's top row
    int advance = 0;  // pen movement, pixels
    std::vector<uint8_t> coverage;  // width × height, top row first
  };

  // Pixel sizes accepted by Open.
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;

  CGlyphRasteriser();
  ~CGlyphRasteriser();
  CGlyphRasteriser(const CGlyphRasteriser&) = delete;
  CGlyphRasteriser& operator=(const CGlyphRasteriser&) = delete;

  // The installed DejaVu Sans.
  static const char* DefaultFacePath();

  // Opens the face (an empty path: DejaVu Sans) at the pixel size; false
  // with the reason.
  bool Open(const std::string& facePath, int pixelSize, std::string* error);
  bool IsOpen() const { return m_Face != nullptr; }
  // Pixels above and below the baseline (the descent positive), and the
  // line's height, of the open face at its size.
  int GetAscent() const { return m_nAscent; }
  int GetDescent() const { return m_nDescent; }
  int GetLineHeight() const { return m_nAscent + m_nDescent; }

  // The code's glyph, anti-aliased. A code the face lacks gives an empty,
  // absent glyph (true); false only when no face is open or FreeType fails.
  bool Render(char32_t code, SGlyph* glyph) const;

  // An RGBA picture (rows top first) of white pixels, all transparent, so
  // filtering at a glyph's edge never darkens it.
  static std::vector<uint8_t> ClearPicture(int width, int height);
  // Writes the glyph's coverage as the alpha of such a picture, `width`
  // pixels wide, with the bitmap's top-left pixel at (x, y); only pixels
  // inside the clip [left, right) x [top, bottom) are written.
  struct SClip {
    int left, top, right, bottom;
  };
  static void DrawGlyph(const SGlyph& glyph, int x, int y, const SClip& clip, int width, std::vector<uint8_t>* rgba);

 private:
  void Close();

  FT_Library m_Library = nullptr;
  FT_Face m_Face = nullptr;
  int m_nAscent = 0;
  int m_nDescent = 0;
};

}  // namespace tools
