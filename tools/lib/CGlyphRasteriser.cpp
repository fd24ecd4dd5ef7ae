/*
 * Wraps one FreeType library and one face, and turns characters into coverage bitmaps that can be
 * painted into the alpha of an RGBA atlas. Open has to succeed before Render yields anything.
 * Render copies each glyph out of FreeType into an SGlyph, so DrawGlyph can place it later without
 * the face. ClearPicture and DrawGlyph are static and share no state with the open face.
 */
#include "tools/lib/CGlyphRasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/text/CFontLibrary.h"

namespace tools {

namespace {

// 26.6 fixed point to whole pixels, rounded up for extents.
int CeilPixels(FT_Pos value) { return static_cast<int>((value + 63) / 64); }

}  // namespace

CGlyphRasteriser::CGlyphRasteriser() = default;

CGlyphRasteriser::~CGlyphRasteriser() { Close(); }

const char* CGlyphRasteriser::DefaultFacePath() { return platform::CFontLibrary::kDejaVuSansPath; }

void CGlyphRasteriser::Close() {
  // The face goes before the library: FT_Done_FreeType also discards the library's faces, so the
  // other order would release the face twice. The null checks let Close run after a half-finished
  // Open, or twice in a row.
  if (m_Face != nullptr) FT_Done_Face(m_Face);
  if (m_Library != nullptr) FT_Done_FreeType(m_Library);
  m_Face = nullptr;
  m_Library = nullptr;
  m_nAscent = 0;
  m_nDescent = 0;
}

bool CGlyphRasteriser::Open(const std::string& facePath, int pixelSize, std::string* error) {
  Close();
  if (pixelSize < kMinPixelSize || pixelSize > kMaxPixelSize) {
    *error = "pixel size " + std::to_string(pixelSize) + " outside " + std::to_string(kMinPixelSize) + ".." +
             std::to_string(kMaxPixelSize);
    return false;
  }
  const std::string path = facePath.empty() ? DefaultFacePath() : facePath;
  if (FT_Init_FreeType(&m_Library) != 0) {
    m_Library = nullptr;
    *error = "FreeType does not start";
    return false;
  }
  if (FT_New_Face(m_Library, path.c_str(), 0, &m_Face) != 0) {
    m_Face = nullptr;
    Close();
    *error = "cannot open the face " + path;
    return false;
  }
  // Width 0 tells FreeType to use the height for both. A face made only of fixed bitmaps fails
  // here when it has none of that size.
  if (FT_Set_Pixel_Sizes(m_Face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    Close();
    *error = "the face " + path + " has no size " + std::to_string(pixelSize);
    return false;
  }
  // Both metrics are 26.6 values and the descender is negative below the baseline, hence the minus
  // sign. An ascender of 1190 becomes (1190 + 63) / 64 = 19 pixels.
  m_nAscent = CeilPixels(m_Face->size->metrics.ascender);
  m_nDescent = CeilPixels(-m_Face->size->metrics.descender);
  return true;
}

bool CGlyphRasteriser::Render(char32_t code, SGlyph* glyph) const {
  if (m_Face == nullptr || glyph == nullptr) return false;
  *glyph = SGlyph();
  glyph->code = code;
  const FT_UInt index = FT_Get_Char_Index(m_Face, static_cast<FT_ULong>(code));
  // Index 0 is FreeType's missing glyph. The caller gets true with present still false instead of
  // the face's placeholder box.
  if (index == 0) return true;
  if (FT_Load_Glyph(m_Face, index, FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(m_Face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return false;
  }
  const FT_GlyphSlot slot = m_Face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph->present = true;
  glyph->width = static_cast<int>(bitmap.width);
  glyph->height = static_cast<int>(bitmap.rows);
  glyph->left = slot->bitmap_left;
  glyph->top = slot->bitmap_top;
  // Rounds to the nearest pixel: 672 (10.5 pixels) gives 11, 671 gives 10.
  glyph->advance = static_cast<int>((slot->advance.x + 32) / 64);
  glyph->coverage.resize(static_cast<size_t>(glyph->width) * static_cast<size_t>(glyph->height));
  for (int y = 0; y < glyph->height; ++y) {
    // Steps by pitch, not width, because FreeType may pad its rows; coverage is packed without
    // padding.
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph->width; ++x) {
      glyph->coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph->width) + static_cast<size_t>(x)] = row[x];
    }
  }
  return true;
}

std::vector<uint8_t> CGlyphRasteriser::ClearPicture(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0xFF);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
  return pixels;
}

void CGlyphRasteriser::DrawGlyph(const SGlyph& glyph, int x, int y, const SClip& clip, int width,
                                 std::vector<uint8_t>* rgba) {
  // The picture's height follows from its size: 4096 bytes at width 32 are 32 rows. A width of 0
  // would divide by zero, so it counts as no rows.
  const int height = width > 0 ? static_cast<int>(rgba->size() / 4 / static_cast<size_t>(width)) : 0;
  for (int row = 0; row < glyph.height; ++row) {
    const int atY = y + row;
    if (atY < clip.top || atY >= clip.bottom || atY < 0 || atY >= height) continue;
    for (int column = 0; column < glyph.width; ++column) {
      const int atX = x + column;
      if (atX < clip.left || atX >= clip.right || atX < 0 || atX >= width) continue;
      const size_t pixel = (static_cast<size_t>(atY) * static_cast<size_t>(width) + static_cast<size_t>(atX)) * 4;
      (*rgba)[pixel + 3] =
          glyph.coverage[static_cast<size_t>(row) * static_cast<size_t>(glyph.width) + static_cast<size_t>(column)];
    }
  }
}

}  // namespace tools
