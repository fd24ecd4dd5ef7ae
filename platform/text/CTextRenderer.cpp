/*
 * Lays out UTF-8 text and blends it in white into an RGBA bitmap. Measure and Draw share one path:
 * DecodeUtf8 yields code points, Shape turns them into glyphs with advances and break flags, and
 * BreakLines cuts those into index ranges, which Draw renders through Composite. The same width
 * limit therefore gives both the same lines. SetFont has to succeed first; until then Measure
 * returns a zero size and Draw does nothing. Since a shared face holds one current size, both lock
 * the font library and apply their own size before shaping.
 */
#include "platform/text/CTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/text/CFontLibrary.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Stands for a width no line exceeds, so BreakLines needs no separate case for unlimited text.
constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

// Newlines stay in the glyph list with no advance and serve as paragraph separators.
struct SGlyph {
  FT_Face face;
  FT_UInt index;
  int64_t advance;  // 26.6 pixels
  bool newline;
  bool space;
  bool breakBefore;  // a line may end just before this character
  bool breakAfter;   // ... or just after it
  bool keepBefore;   // closing punctuation: no line starts with it
};

// A half-open range of glyph indices. `width` can be less than the sum of the advances, because
// spaces at a wrap are left out.
struct SLine {
  size_t begin;
  size_t end;
  int64_t width;  // 26.6 pixels
};

// Ideographs, kana and hangul may be broken between any two characters.
bool IsCjkBreakable(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// CJK and full-width punctuation and symbols: a line may break after them.
bool IsCjkPunctuation(char32_t c) {
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Some of these, such as 0x3002, are CJK punctuation as well: a line may end after them but should
// not start with them.
bool IsClosingPunctuation(char32_t c) {
  switch (c) {
    case ',': case '.': case '!': case '?': case ';': case ':': case ')': case ']': case '}':
    case '%': case 0x2019: case 0x201D: case 0x3001: case 0x3002: case 0x3009: case 0x300B:
    case 0x300D: case 0x300F: case 0x3011: case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E:
    case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3D: case 0xFF5D:
      return true;
    default:
      return false;
  }
}

// Converts pixels to 26.6 units, rounding down: 10.5 becomes 672. The negated test sends NaN to
// "no limit" along with zero and negative sizes, and the upper bound keeps the product well within
// int64_t.
int64_t ToLimit(float size) {
  if (!(size > 0.0f) || size >= 1073741824.0f) return kNoLimit;
  return static_cast<int64_t>(std::floor(static_cast<double>(size) * 64.0));
}

// The face that draws `code`: the chosen one, else the first fallback that
// has it; index 0 (the missing-glyph box of the chosen face) when none does.
FT_Face PickFace(FT_Face primary, char32_t code, FT_UInt* index) {
  *index = FT_Get_Char_Index(primary, code);
  if (*index != 0) return primary;
  for (FT_Face fallback : CFontLibrary::Shared().FallbackFaces()) {
    // The chosen face has already been asked and lacks the character.
    if (fallback == primary) continue;
    const FT_UInt found = FT_Get_Char_Index(fallback, code);
    if (found != 0) {
      *index = found;
      return fallback;
    }
  }
  return primary;
}

// Glyph positions do not match text positions, since some characters are dropped: "a\r\nb" gives
// three glyphs, the middle one a newline. A lone '\r' also counts as a newline.
std::vector<SGlyph> Shape(FT_Face primary, const std::u32string& text) {
  std::vector<SGlyph> glyphs;
  glyphs.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    SGlyph glyph = {primary, 0, 0, false, false, false, false, false};
    if (code == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      code = '\n';
    }
    if (code == '\n') {
      glyph.newline = true;
      glyphs.push_back(glyph);
      continue;
    }
    if (code == '\t') code = ' ';
    // Drops the remaining control characters. This has to follow the newline and tab handling,
    // which would otherwise lose its input.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) continue;
    glyph.space = code == ' ' || code == 0x3000;
    glyph.breakBefore = IsCjkBreakable(code);
    glyph.breakAfter = IsCjkBreakable(code) || IsCjkPunctuation(code);
    glyph.keepBefore = IsClosingPunctuation(code);
    glyph.face = PickFace(primary, code, &glyph.index);
    if (FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_DEFAULT) == 0) {
      // Copied at once, because the next load into the same face overwrites its glyph slot. If
      // loading fails, the advance stays 0.
      glyph.advance = glyph.face->glyph->advance.x;
    }
    glyphs.push_back(glyph);
  }
  return glyphs;
}

int64_t FullWidth(const std::vector<SGlyph>& glyphs, size_t begin, size_t end) {
  int64_t width = 0;
  for (size_t i = begin; i < end; ++i) width += glyphs[i].advance;
  return width;
}

int64_t TrimmedWidth(const std::vector<SGlyph>& glyphs, size_t begin, size_t end) {
  while (end > begin && glyphs[end - 1].space) --end;
  return FullWidth(glyphs, begin, end);
}

// Lines of each paragraph, words wrapped within `maxWidth`; a word wider
// than a whole line is broken between characters.
std::vector<SLine> BreakLines(const std::vector<SGlyph>& glyphs, int64_t maxWidth) {
  std::vector<SLine> lines;
  size_t paragraph = 0;
  // The test includes the end position, so empty text still gives one line, and "a\n" gives two,
  // the second empty.
  while (paragraph <= glyphs.size()) {
    size_t paragraphEnd = paragraph;
    while (paragraphEnd < glyphs.size() && !glyphs[paragraphEnd].newline) ++paragraphEnd;
    size_t start = paragraph;
    // Each pass produces one line. With characters 10 pixels wide and a limit of 45, "ab cd"
    // overflows at 'd', where the width would be 50. The candidate after the space wins, giving
    // "ab" with a width of 20 and then "cd".
    for (;;) {
      int64_t width = 0;
      size_t candidate = start;  // best place to end the line so far
      size_t previous = start;   // the one before it
      size_t end = paragraphEnd;
      for (size_t j = start; j < paragraphEnd; ++j) {
        const SGlyph& glyph = glyphs[j];
        // Takes back a break that would put closing punctuation first on a line. When two
        // ideographs fit but the full stop after them does not, the break moves before the second
        // ideograph, which wraps together with the stop.
        if (glyph.keepBefore && candidate == j) candidate = previous;
        if (j > start && glyph.breakBefore && !glyph.keepBefore) {
          previous = candidate;
          candidate = j;
        }
        // Spaces may run past the limit without forcing a wrap. Requiring j > start leaves at
        // least one glyph on each line, so the loop moves on even when a single glyph is wider
        // than the limit.
        if (j > start && !glyph.space && width + glyph.advance > maxWidth) {
          end = candidate > start ? candidate : j;
          break;
        }
        width += glyph.advance;
        // The break falls after the space, which stays at the end of the current line.
        if (glyph.space || glyph.breakAfter) {
          previous = candidate;
          candidate = j + 1;
        }
      }
      // Spaces where a line wraps take no room; spaces the text ends with do,
      // as far as they fit.
      int64_t lineWidth = TrimmedWidth(glyphs, start, end);
      if (end == paragraphEnd) {
        const int64_t full = FullWidth(glyphs, start, end);
        if (full <= maxWidth) lineWidth = full;
      }
      lines.push_back({start, end, lineWidth});
      if (end == paragraphEnd) break;
      start = end;
      while (start < paragraphEnd && glyphs[start].space) ++start;
      if (start == paragraphEnd) break;
    }
    paragraph = paragraphEnd + 1;
  }
  return lines;
}

// Clips pixel by pixel, so a glyph may lie partly or wholly outside the target. Bitmaps that are
// neither gray nor one-bit are skipped.
void Composite(const FT_Bitmap& bitmap, int left, int top, uint8_t* rgba, int width, int height) {
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  const int rows = static_cast<int>(bitmap.rows);
  const int columns = static_cast<int>(bitmap.width);
  const int pitch = bitmap.pitch;
  for (int row = 0; row < rows; ++row) {
    const int y = top + row;
    if (y < 0 || y >= height) continue;
    // A negative pitch means the rows are stored bottom-up.
    const unsigned char* source =
        bitmap.buffer + (pitch >= 0 ? row * pitch : (rows - 1 - row) * -pitch);
    uint8_t* target = rgba + (static_cast<size_t>(y) * static_cast<size_t>(width)) * 4;
    for (int column = 0; column < columns; ++column) {
      const int x = left + column;
      if (x < 0 || x >= width) continue;
      // One-bit rows pack eight pixels to a byte, leftmost in the highest bit: column 10 is bit 5
      // of byte 1. The bit is widened to 0 or 255 to match gray coverage.
      const unsigned coverage =
          mono ? ((source[column >> 3] >> (7 - (column & 7))) & 1u) * 255u : source[column];
      if (coverage == 0) continue;
      uint8_t* pixel = target + static_cast<size_t>(x) * 4;
      // Source-over blending, with 127 added to round to the nearest value: coverage 128 over
      // alpha 128 gives 49023 / 255, which is 192.
      const unsigned alpha = (coverage * 255u + pixel[3] * (255u - coverage) + 127u) / 255u;
      // White, premultiplied: every channel equals alpha.
      pixel[0] = pixel[1] = pixel[2] = pixel[3] = static_cast<uint8_t>(alpha);
    }
  }
}

}  // namespace

// Members are assigned only after the face has accepted the size, so a false return leaves the
// previous font in use.
bool CTextRenderer::SetFont(const std::string& name, float size) {
  // Written as negated comparisons so that NaN is refused too.
  if (!(size > 0.0f) || !(size <= kMaxFontSize)) return false;
  CFontLibrary& library = CFontLibrary::Shared();
  std::lock_guard<std::mutex> guard(library.Mutex());
  FT_Face face = library.FaceForName(name);
  if (face == nullptr) return false;
  const long size26d6 = std::lround(static_cast<double>(size) * 64.0);
  // A tiny positive size can still round to zero: 0.005 * 64 is 0.32.
  if (size26d6 <= 0 || FT_Set_Char_Size(face, 0, size26d6, 72, 72) != 0) return false;
  const FT_Size_Metrics& metrics = face->size->metrics;
  // Both extents round away from the baseline: an ascender of 705 units becomes 12 pixels, a
  // descender of -150 becomes -3. The line height is then at least 15, even if the font asks for
  // less.
  const int ascender = static_cast<int>((metrics.ascender + 63) / 64);
  const int descender = static_cast<int>(std::floor(metrics.descender / 64.0));
  m_face = face;
  m_size26d6 = size26d6;
  m_ascender = ascender;
  m_lineHeight = std::max(static_cast<int>((metrics.height + 63) / 64), ascender - descender);
  // Measure divides by the line height, so it must be above zero.
  if (m_lineHeight <= 0) m_lineHeight = static_cast<int>((size26d6 + 63) / 64);
  return true;
}

// Needs the library's mutex held, and must run before Shape because advances depend on the size.
void CTextRenderer::ApplySize() const {
  // Faces are shared between renderers, so each call sets its own size.
  FT_Set_Char_Size(m_face, 0, m_size26d6, 72, 72);
  // Fallbacks get the same size so that borrowed characters match the rest. The chosen face may
  // itself be in this list and is already set.
  for (FT_Face fallback : CFontLibrary::Shared().FallbackFaces()) {
    if (fallback != m_face) FT_Set_Char_Size(fallback, 0, m_size26d6, 72, 72);
  }
}

CTextRenderer::SSize CTextRenderer::Measure(const std::string& utf8, float maxWidth,
                                            float maxHeight) const {
  SSize size = {0.0f, 0.0f};
  if (m_face == nullptr) return size;
  std::lock_guard<std::mutex> guard(CFontLibrary::Shared().Mutex());
  ApplySize();
  const std::vector<SGlyph> glyphs = Shape(m_face, DecodeUtf8(utf8));
  const std::vector<SLine> lines = BreakLines(glyphs, ToLimit(maxWidth));
  size_t count = lines.size();
  if (maxHeight > 0.0f && static_cast<double>(maxHeight) < 1073741824.0) {
    // Counts whole lines only: a height of 50 with 15-pixel lines allows 3. Lines beyond the count
    // do not affect the width either.
    const size_t fit = static_cast<size_t>(maxHeight / static_cast<float>(m_lineHeight));
    count = std::min(count, std::max<size_t>(fit, 1));
  }
  int64_t widest = 0;
  for (size_t i = 0; i < count; ++i) widest = std::max(widest, lines[i].width);
  size.width = static_cast<float>(widest) / 64.0f;
  size.height = static_cast<float>(count * static_cast<size_t>(m_lineHeight));
  return size;
}

void CTextRenderer::Draw(const std::string& utf8, float x, float y, float width, float height,
                         EAlign align, uint8_t* rgba, int bitmapWidth, int bitmapHeight) const {
  if (m_face == nullptr || rgba == nullptr || bitmapWidth <= 0 || bitmapHeight <= 0) return;
  std::lock_guard<std::mutex> guard(CFontLibrary::Shared().Mutex());
  ApplySize();
  const std::vector<SGlyph> glyphs = Shape(m_face, DecodeUtf8(utf8));
  const int64_t limit = ToLimit(width);
  const std::vector<SLine> lines = BreakLines(glyphs, limit);
  const int top = static_cast<int>(std::lround(y));
  for (size_t i = 0; i < lines.size(); ++i) {
    const double bottom = static_cast<double>((i + 1) * static_cast<size_t>(m_lineHeight));
    // With 15-pixel lines and a height of 50, the fourth line would end at 60 and is dropped, as
    // in Measure. Unlike there, a height of 0 or less does not lift the limit but leaves just the
    // first line.
    if (i > 0 && bottom > static_cast<double>(height)) break;
    const SLine& line = lines[i];
    int64_t offset = 0;
    // Without a width limit there is nothing to align against, so lines start at `x`. So does a
    // line wider than the limit.
    if (limit != kNoLimit && limit > line.width && align != EAlign::kLeft) {
      offset = align == EAlign::kRight ? limit - line.width : (limit - line.width) / 2;
    }
    // The pen keeps 26.6 precision along the line and is rounded only for placing each glyph, so
    // rounding errors do not add up. A pen of 100 units, about 1.56 pixels, places its glyph at
    // pixel 2.
    int64_t pen = static_cast<int64_t>(std::lround(static_cast<double>(x) * 64.0)) + offset;
    const int baseline = top + static_cast<int>(i) * m_lineHeight + m_ascender;
    for (size_t g = line.begin; g < line.end; ++g) {
      const SGlyph& glyph = glyphs[g];
      if (!glyph.space && FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = glyph.face->glyph;
        const int originX = static_cast<int>((pen + 32) >> 6);
        // `bitmap_top` is measured upwards from the baseline while rows count downwards, hence the
        // subtraction.
        Composite(slot->bitmap, originX + slot->bitmap_left, baseline - slot->bitmap_top, rgba,
                  bitmapWidth, bitmapHeight);
      }
      pen += glyph.advance;
    }
  }
}

// Only looks up characters, which does not depend on size, so ApplySize is not needed. An index of
// 0 means neither the chosen font nor a fallback has the character.
std::string CTextRenderer::FontFileFor(char32_t code) const {
  if (m_face == nullptr) return std::string();
  CFontLibrary& library = CFontLibrary::Shared();
  std::lock_guard<std::mutex> guard(library.Mutex());
  FT_UInt index = 0;
  FT_Face face = PickFace(m_face, code, &index);
  return index != 0 ? library.FileOf(face) : std::string();
}

std::u32string CTextRenderer::DecodeUtf8(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // Continuation count and the allowed range of the second byte, which
    // rules out overlong forms, surrogates and values past U+10FFFF.
    int need = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t code = 0;
    // 0xC0 and 0xC1 are left out, as they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      code = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      code = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    int got = 0;
    while (got < need && j < n) {
      const unsigned char next = static_cast<unsigned char>(utf8[j]);
      // The narrowed range applies to the first continuation byte only.
      const unsigned char lo = got == 0 ? low : 0x80;
      const unsigned char hi = got == 0 ? high : 0xBF;
      if (next < lo || next > hi) break;
      // Each continuation byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
      code = (code << 6) | (next & 0x3F);
      ++j;
      ++got;
    }
    // A broken sequence is one replacement; the byte that broke it is read
    // again as the start of the next character.
    out.push_back(got == need ? code : kReplacement);
    // `j` is at least i + 1, so the loop advances even when the second byte is refused. E4 B8 41
    // gives one U+FFFD and then 'A'.
    i = j;
  }
  return out;
}

}  // namespace platform
