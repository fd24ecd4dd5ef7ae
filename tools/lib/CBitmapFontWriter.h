#pragma once
// Writes bitmap fonts for the 2D framework's bitmap-font labels: a page
// picture (PNG of white pixels whose alpha is the glyph's coverage) and its
// text description, with the lines
//
//   info face="DejaVu Sans" size=24 ... padding=<top>,<right>,<bottom>,<left> spacing=2,2
//   common lineHeight=<pixels> base=<pixels> scaleW=<page width> scaleH=<page height> pages=1 packed=0
//   page id=0 file="<page picture>"
//   chars count=<n>
//   char id=<code> x= y= width= height= xoffset= yoffset= xadvance= page=0 chnl=15
//   kernings count=<n>
//   kerning first=<code> second=<code> amount=<pixels>
//
// From a description of a few statements:
//
//   face <path>                          the TrueType face (default DejaVu Sans)
//   size <pixels>                        the face's pixel size (required)
//   range <first> <last>                 character codes to draw (default 32 126)
//   padding <top> <right> <bottom> <left>  written on the info line
//   kerning <first> <second> <amount>    a kerning pair
//   width <pixels>                       the page's width (default 256)
//
// Glyphs are packed in rows with 2 pixels between them; the page is as high
// as they need, rounded up to a power of two. Codes the face lacks are left
// out. The description text can also be written from any record, faults
// included (missing keys, repeated codes, page names leaving the folder),
// for tests of the reader.
#include <cstdint>
#include <istream>
#include <set>
#include <string>
#include <vector>

namespace tools {

class CGlyphRasteriser;

class CBitmapFontWriter {
 public:
  struct SChar {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
  };
  struct SKerning {
    int32_t first = 0, second = 0, amount = 0;
  };
  struct SDescription {
    std::string face = "DejaVu Sans";
    int size = 0;
    int padding[4] = {0, 0, 0, 0};  // top, right, bottom, left
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    std::string page;  // written between the quotes as it is
    std::vector<SChar> chars;
    std::vector<SKerning> kernings;
  };
  struct SWriteOptions {
    bool crlf = false;                // lines end with CR LF
    // Keys left out of every line ("x", "lineHeight"), or of one kind of
    // line ("char.id").
    std::set<std::string> omitKeys;
  };

  static constexpr int kSpacing = 2;
  static constexpr int kDefaultPageWidth = 256;
  static constexpr int kMaxPageSide = 4096;

  // The description's text.
  static std::string Describe(const SDescription& description, const SWriteOptions& options);
  static std::string Describe(const SDescription& description) { return Describe(description, SWriteOptions{}); }

  // Reads the statements; false with "line N: ..." at the first bad one or
  // without a size.
  bool Read(std::istream& in, std::string* error);
  // Renders the codes with the rasteriser opened at the description's face
  // and size; false with the reason (also when the page would be too high).
  bool Build(std::string* error);
  bool Build(const CGlyphRasteriser& rasteriser, std::string* error);

  // After Build: the record, with the page picture's file name.
  SDescription GetDescription(const std::string& pageName) const;
  // Writes the description and the page; the page's name in the description
  // is the page path's last component, so both belong in one folder.
  bool Write(const std::string& fntPath, const std::string& pagePath, bool crlf, std::string* error) const;

  int GetPageWidth() const { return m_nPageWidth; }
  int GetPageHeight() const { return m_nPageHeight; }
  // RGBA rows, top row first.
  const std::vector<uint8_t>& GetPagePixels() const { return m_Pixels; }
  void SetFace(const std::string& face, int pixelSize) {
    m_sFace = face;
    m_nPixelSize = pixelSize;
  }
  void AddRange(uint32_t first, uint32_t last) { m_Ranges.push_back({first, last}); }

 private:
  struct SRange {
    uint32_t first, last;
  };

  std::string m_sFace;
  int m_nPixelSize = 0;
  int m_nPageWidth = kDefaultPageWidth;
  int m_Padding[4] = {0, 0, 0, 0};
  std::vector<SRange> m_Ranges;
  std::vector<SKerning> m_Kernings;
  // After Build.
  int m_nPageHeight = 0;
  int m_nLineHeight = 0;
  int m_nBase = 0;
  std::vector<SChar> m_Chars;
  std::vector<uint8_t> m_Pixels;
};

}  // namespace tools
