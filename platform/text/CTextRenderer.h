#pragma once
// White text drawn with FreeType into premultiplied RGBA bitmaps: a font by
// name and pixel size, the size of a text laid out within a box, and drawing
// into a rectangle with word wrapping and horizontal alignment. Characters the
// chosen font lacks come from DejaVu Sans or WenQuanYi Micro Hei (Chinese).
// Sizes are in pixels; one point is one pixel here.
#include <cstdint>
#include <string>

struct FT_FaceRec_;

namespace platform {

class CTextRenderer {
 public:
  enum class EAlign { kLeft, kCenter, kRight };

  struct SSize {
    float width;
    float height;
  };

  // Chooses the font (names as CFontLibrary::FaceForName takes them). False
  // when the size is not in (0, kMaxFontSize] or no font opens at all.
  bool SetFont(const std::string& name, float size);

  // Height of one line and the baseline's distance from its top, in whole
  // pixels; 0 before SetFont.
  int LineHeight() const { return m_lineHeight; }
  int Ascender() const { return m_ascender; }

  // Size of `utf8` with its words wrapped within `maxWidth` and no more lines
  // than fit in `maxHeight` (always at least one); a limit <= 0 means none.
  // "\n" starts a new line. The width is that of the widest line, not
  // counting spaces where a line wraps.
  SSize Measure(const std::string& utf8, float maxWidth, float maxHeight) const;

  // Draws `utf8` in white into the rectangle (x, y, width, height) of a
  // bitmap of `bitmapWidth` x `bitmapHeight` RGBA pixels (rows top first,
  // premultiplied), over what is there. Lines wrap as in Measure within
  // `width`; a line that does not fit in `height` is dropped (the first line
  // never is); ink outside the bitmap is clipped.
  void Draw(const std::string& utf8, float x, float y, float width, float height, EAlign align,
            uint8_t* rgba, int bitmapWidth, int bitmapHeight) const;

  // The file of the font that draws `code`: the chosen font or a fallback;
  // empty when none has the character.
  std::string FontFileFor(char32_t code) const;

  // UTF-8 to code points. Each invalid byte, and each truncated, overlong or
  // surrogate sequence, becomes one U+FFFD; nothing past the end is read.
  static std::u32string DecodeUtf8(const std::string& utf8);

  static constexpr float kMaxFontSize = 2048.0f;

 private:
  void ApplySize() const;

  FT_FaceRec_* m_face = nullptr;
  long m_size26d6 = 0;
  int m_lineHeight = 0;
  int m_ascender = 0;
};

}  // namespace platform
