/*
 * Makes a bitmap font: a page picture holding the glyphs and a text file telling where each one
 * lies. Read takes the settings from statements, Build renders the codes, packs them in rows and
 * draws them, and Write saves the picture and the text that Describe makes from GetDescription.
 * The calls must come in that order, as Build needs a size and Write refuses a font without
 * pixels. m_Chars links the steps: packing fills it, drawing reads the positions from it, and the
 * description copies it.
 */
#include "tools/lib/CBitmapFontWriter.h"

#include <algorithm>

#include "platform/image/CImageEncoder.h"
#include "tools/lib/CGlyphRasteriser.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CStatementReader.h"

namespace tools {

namespace {

// The highest Unicode code point.
constexpr uint32_t kMaxCode = 0x10FFFF;
// Codes one font may hold.
constexpr size_t kMaxCodes = 65536;

// Doubles from 1 until the value fits: 300 gives 512, 256 stays 256, and 0 gives 1.
int PowerOfTwoAtLeast(int value) {
  int side = 1;
  while (side < value) side *= 2;
  return side;
}

// One line of "tag key=value key=value ..." with the omitted keys left out.
class CLine {
 public:
  // The options are held by reference and must outlive the line. The tag is stored apart from the
  // growing text because Add needs it for the omit test.
  CLine(const std::string& tag, const CBitmapFontWriter::SWriteOptions& options)
      : m_Options(options), m_Tag(tag), m_Text(tag) {}
  CLine& Add(const std::string& key, const std::string& value) {
    const std::set<std::string>& omit = m_Options.omitKeys;
    // A key can be left out everywhere or for one tag: "id" drops it from the page and the char
    // lines, "char.id" from the char lines alone.
    if (omit.count(key) == 0 && omit.count(m_Tag + "." + key) == 0) m_Text += " " + key + "=" + value;
    return *this;
  }
  // A literal 0 lands here and not in the string overload, since a conversion between integers
  // ranks before one that constructs a string.
  CLine& Add(const std::string& key, long long value) { return Add(key, std::to_string(value)); }
  // Nothing reaches the output before this call, so every chain has to end with it.
  void EndInto(std::string* out) const { *out += m_Text + (m_Options.crlf ? "\r\n" : "\n"); }

 private:
  const CBitmapFontWriter::SWriteOptions& m_Options;
  std::string m_Tag;
  std::string m_Text;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string CBitmapFontWriter::Describe(const SDescription& d, const SWriteOptions& options) {
  std::string out;
  const std::string padding = std::to_string(d.padding[0]) + "," + std::to_string(d.padding[1]) + "," +
                              std::to_string(d.padding[2]) + "," + std::to_string(d.padding[3]);
  CLine("info", options)
      .Add("face", Quoted(d.face))
      .Add("size", d.size)
      .Add("bold", 0)
      .Add("italic", 0)
      .Add("charset", Quoted(""))
      .Add("unicode", 1)
      .Add("stretchH", 100)
      .Add("smooth", 1)
      .Add("aa", 1)
      .Add("padding", padding)
      .Add("spacing", std::to_string(kSpacing) + "," + std::to_string(kSpacing))
      .EndInto(&out);
  CLine("common", options)
      .Add("lineHeight", d.lineHeight)
      .Add("base", d.base)
      .Add("scaleW", d.scaleW)
      .Add("scaleH", d.scaleH)
      .Add("pages", 1)
      .Add("packed", 0)
      .EndInto(&out);
  CLine("page", options).Add("id", 0).Add("file", Quoted(d.page)).EndInto(&out);
  CLine("chars", options).Add("count", static_cast<long long>(d.chars.size())).EndInto(&out);
  for (const SChar& c : d.chars) {
    CLine("char", options)
        .Add("id", c.id)
        .Add("x", c.x)
        .Add("y", c.y)
        .Add("width", c.width)
        .Add("height", c.height)
        .Add("xoffset", c.xoffset)
        .Add("yoffset", c.yoffset)
        .Add("xadvance", c.xadvance)
        .Add("page", 0)
        .Add("chnl", 15)
        .EndInto(&out);
  }
  // Without kernings even the count line is left out, unlike "chars", which is written with a
  // count of 0.
  if (!d.kernings.empty()) {
    CLine("kernings", options).Add("count", static_cast<long long>(d.kernings.size())).EndInto(&out);
    for (const SKerning& k : d.kernings) {
      CLine("kerning", options).Add("first", k.first).Add("second", k.second).Add("amount", k.amount).EndInto(&out);
    }
  }
  return out;
}

bool CBitmapFontWriter::Read(std::istream& in, std::string* error) {
  // Handles one statement and stores its values straight into the members, so a failed Read can
  // leave some settings changed. kUnknown is for a keyword not listed here, kBad for a known one
  // with wrong values.
  auto statement = [&](const std::string& keyword, std::istream& words, std::string* message) {
    bool ok = true;
    if (keyword == "face") {
      ok = static_cast<bool>(words >> m_sFace);
    } else if (keyword == "size") {
      ok = static_cast<bool>(words >> m_nPixelSize) && m_nPixelSize >= CGlyphRasteriser::kMinPixelSize &&
           m_nPixelSize <= CGlyphRasteriser::kMaxPixelSize;
    } else if (keyword == "range") {
      uint32_t first = 0, last = 0;
      // A negative number read into an unsigned wraps to a huge one, -1 to 4294967295, and then
      // fails against kMaxCode.
      ok = static_cast<bool>(words >> first >> last) && first <= last && last <= kMaxCode;
      if (ok) m_Ranges.push_back({first, last});
    } else if (keyword == "padding") {
      // These four numbers are only passed on to the info line; the packing in Build goes by
      // kSpacing.
      ok = static_cast<bool>(words >> m_Padding[0] >> m_Padding[1] >> m_Padding[2] >> m_Padding[3]);
    } else if (keyword == "kerning") {
      SKerning kerning;
      ok = static_cast<bool>(words >> kerning.first >> kerning.second >> kerning.amount);
      if (ok) m_Kernings.push_back(kerning);
    } else if (keyword == "width") {
      ok = static_cast<bool>(words >> m_nPageWidth) && m_nPageWidth >= 16 && m_nPageWidth <= kMaxPageSide;
      // Gives the caller the allowed range as the message for this statement.
      if (!ok) *message = "a page width from 16 to " + std::to_string(kMaxPageSide);
    } else {
      return CStatementReader::kUnknown;
    }
    return ok ? CStatementReader::kOk : CStatementReader::kBad;
  };
  if (!CStatementReader::Read(in, statement, error)) return false;
  // An accepted size is never below kMinPixelSize, so 0 means that no size statement came.
  if (m_nPixelSize == 0) {
    *error = "a bitmap font needs a size";
    return false;
  }
  return true;
}

bool CBitmapFontWriter::Build(std::string* error) {
  CGlyphRasteriser rasteriser;
  return rasteriser.Open(m_sFace, m_nPixelSize, error) && Build(rasteriser, error);
}

// The rasteriser must already be open. GetDescription reports m_sFace and m_nPixelSize whatever
// was opened, so it should have been opened with the same ones.
bool CBitmapFontWriter::Build(const CGlyphRasteriser& rasteriser, std::string* error) {
  // Works on a copy, so the default range of 32 to 126 is not added to the font's own settings.
  std::vector<SRange> ranges = m_Ranges;
  if (ranges.empty()) ranges.push_back({32, 126});
  // The set sorts the codes and drops repeats: 65 to 70 and 68 to 72 together give 8 codes, not
  // 11. The char lines therefore come out by rising id.
  std::set<uint32_t> codes;
  for (const SRange& range : ranges) {
    // Stops at one code over the limit, which is enough for the check below to notice and spares
    // filling the set with a huge range.
    for (uint32_t code = range.first; code <= range.last && codes.size() <= kMaxCodes; ++code) codes.insert(code);
  }
  if (codes.size() > kMaxCodes) {
    *error = "more than " + std::to_string(kMaxCodes) + " codes";
    return false;
  }

  std::vector<CGlyphRasteriser::SGlyph> glyphs;
  for (uint32_t code : codes) {
    CGlyphRasteriser::SGlyph glyph;
    if (!rasteriser.Render(static_cast<char32_t>(code), &glyph)) {
      *error = "cannot render code " + std::to_string(code);
      return false;
    }
    // A code the face lacks is skipped without an error and gets no char line.
    if (glyph.present) glyphs.push_back(std::move(glyph));
  }

  // Rows of glyphs, left to right, each row as high as its tallest glyph.
  m_Chars.clear();
  int x = kSpacing;
  int y = kSpacing;
  int rowHigh = 0;
  for (const CGlyphRasteriser::SGlyph& glyph : glyphs) {
    // Such a glyph would not fit even in an empty row, so starting a new one could not help.
    if (glyph.width + 2 * kSpacing > m_nPageWidth) {
      *error = "code " + std::to_string(glyph.code) + " is wider than the page";
      return false;
    }
    // Space must also remain to the right of the glyph. With a spacing of 1 and a page of 64, a
    // glyph 14 wide at x 50 needs 65 and moves to the next row.
    if (x + glyph.width + kSpacing > m_nPageWidth) {
      x = kSpacing;
      y += rowHigh + kSpacing;
      rowHigh = 0;
    }
    SChar c;
    c.id = static_cast<uint32_t>(glyph.code);
    c.x = x;
    c.y = y;
    c.width = glyph.width;
    c.height = glyph.height;
    c.xoffset = glyph.left;
    // Turns a height above the baseline into a distance down from the top of the line: an ascent
    // of 16 and a top of 12 give 4.
    c.yoffset = rasteriser.GetAscent() - glyph.top;
    c.xadvance = glyph.advance;
    m_Chars.push_back(c);
    x += glyph.width + kSpacing;
    rowHigh = std::max(rowHigh, glyph.height);
  }
  // y is still the top of the last row, so that row's height is added here. With y 40, a row of 20
  // and a spacing of 1, 61 rounds up to 64.
  m_nPageHeight = PowerOfTwoAtLeast(y + rowHigh + kSpacing);
  if (m_nPageHeight > kMaxPageSide) {
    *error = "the glyphs need a page higher than " + std::to_string(kMaxPageSide);
    return false;
  }
  // Drawing needs a second pass, because the page height is known only once all glyphs are placed.
  m_Pixels = CGlyphRasteriser::ClearPicture(m_nPageWidth, m_nPageHeight);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // m_Chars got one entry per glyph in the same order, so one index serves both lists.
    const SChar& c = m_Chars[i];
    const CGlyphRasteriser::SClip cell = {c.x, c.y, c.x + c.width, c.y + c.height};
    CGlyphRasteriser::DrawGlyph(glyphs[i], c.x, c.y, cell, m_nPageWidth, &m_Pixels);
  }
  m_nLineHeight = rasteriser.GetLineHeight();
  m_nBase = rasteriser.GetAscent();
  return true;
}

CBitmapFontWriter::SDescription CBitmapFontWriter::GetDescription(const std::string& pageName) const {
  SDescription d;
  // Keeps what follows the last slash. If there is none, npos + 1 wraps to 0 and the whole name is
  // taken.
  if (!m_sFace.empty()) d.face = m_sFace.substr(m_sFace.find_last_of('/') + 1);
  d.size = m_nPixelSize;
  std::copy(std::begin(m_Padding), std::end(m_Padding), d.padding);
  d.lineHeight = m_nLineHeight;
  d.base = m_nBase;
  d.scaleW = m_nPageWidth;
  d.scaleH = m_nPageHeight;
  d.page = pageName;
  d.chars = m_Chars;
  d.kernings = m_Kernings;
  return d;
}

bool CBitmapFontWriter::Write(const std::string& fntPath, const std::string& pagePath, bool crlf,
                              std::string* error) const {
  if (m_Pixels.empty()) {
    *error = "the font was not built";
    return false;
  }
  // The picture goes first, so if it fails no description is written that names it.
  if (!platform::CImageEncoder::WritePng(pagePath, m_nPageWidth, m_nPageHeight, 4, m_Pixels.data(), error)) {
    return false;
  }
  SWriteOptions options;
  options.crlf = crlf;
  // The page is named without its folder: "out/ui.png" becomes "ui.png".
  const std::string text = Describe(GetDescription(pagePath.substr(pagePath.find_last_of('/') + 1)), options);
  return CResourceScrambler::WriteFile(fntPath, text.data(), text.size(), error);
}

}  // namespace tools
