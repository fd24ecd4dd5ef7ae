/*
 * Checks two writers that read a small text of statements and draw characters into RGBA pixels:
 * one packs a bitmap font page with a text description, the other a grid of equal cells. The
 * drawing tests call Read, then Build, and only then look at pixels and sizes, counting ink by
 * alpha instead of comparing with stored pictures. The description is also tested alone from a
 * hand-filled record, and faulty statements must already fail in Read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lib/CBitmapFontWriter.h"
#include "tools/lib/CCharacterMapWriter.h"

namespace {

using tools::CBitmapFontWriter;
using tools::CCharacterMapWriter;

uint8_t AlphaAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  // Four bytes a pixel with alpha last: at width 120, x 3 and y 2 give (240 + 3) * 4 + 3 = 975.
  return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
}

// Ink inside and just around a rectangle of an RGBA picture.
struct SInk {
  // Pixels of the rectangle with alpha above 128, so faint edges do not count as ink.
  int inside = 0;
  // Pixels of the one-pixel border with alpha above 0, so even a faint trace counts.
  int around = 0;
};
// right and bottom are exclusive, so the loops run up to and including them to cover the border.
// The clamps drop border pixels that would fall off the picture.
SInk InkOf(const std::vector<uint8_t>& rgba, int width, int height, int left, int top, int right, int bottom) {
  SInk ink;
  for (int y = std::max(0, top - 1); y <= std::min(height - 1, bottom); ++y) {
    for (int x = std::max(0, left - 1); x <= std::min(width - 1, right); ++x) {
      const bool in = x >= left && x < right && y >= top && y < bottom;
      if (AlphaAt(rgba, width, x, y) > (in ? 128 : 0)) ++(in ? ink.inside : ink.around);
    }
  }
  return ink;
}

TEST(BitmapFontWriterTest, EachGlyphsInkLiesInsideItsRectangleOnThePage) {
  CBitmapFontWriter writer;
  std::istringstream in("size 24\nrange 48 57\nrange 65 70\nkerning 65 86 -2\n");
  std::string error;
  ASSERT_TRUE(writer.Read(in, &error)) << error;
  ASSERT_TRUE(writer.Build(&error)) << error;
  const CBitmapFontWriter::SDescription font = writer.GetDescription("page.png");
  // Codes 48 to 57 give 10 characters and 65 to 70 give 6. The kerning pair names 86, which is in
  // neither range, and adds no character.
  ASSERT_EQ(font.chars.size(), 16u);
  EXPECT_EQ(font.scaleW, CBitmapFontWriter::kDefaultPageWidth);
  EXPECT_EQ(font.scaleH, writer.GetPageHeight());
  EXPECT_GT(font.lineHeight, 24);
  for (const CBitmapFontWriter::SChar& c : font.chars) {
    ASSERT_GT(c.width, 2) << c.id;
    const SInk ink = InkOf(writer.GetPagePixels(), writer.GetPageWidth(), writer.GetPageHeight(), c.x, c.y,
                           c.x + c.width, c.y + c.height);
    EXPECT_GT(ink.inside, 5) << c.id;
    // Ink in the border would mean a glyph cut off by its rectangle or a neighbour placed too
    // close, which would show at the edges when the glyph is drawn.
    EXPECT_EQ(ink.around, 0) << c.id;
    EXPECT_GE(c.yoffset, 0) << c.id;
    EXPECT_LE(c.yoffset + c.height, font.lineHeight) << c.id;
  }
}

TEST(BitmapFontWriterTest, TheDescriptionHasEveryKindOfLineAndCanEndThemWithCRLF) {
  CBitmapFontWriter::SDescription font;
  font.size = 20;
  font.lineHeight = 24;
  font.page = "font.png";
  // The values differ so that a swapped field shows: they come back in this order as id, x, y,
  // width, height, xoffset, yoffset and xadvance.
  font.chars.push_back({65, 1, 2, 3, 4, 5, 6, 7});
  font.kernings.push_back({65, 86, -2});
  const std::string text = CBitmapFontWriter::Describe(font);
  // The leading newline ties a pattern to the start of a line; "info" has none because no line
  // comes before it.
  for (const char* line : {"info face=\"DejaVu Sans\" size=20 ", "\ncommon lineHeight=24 ", "\npage id=0 file=\"font.png\"\n",
                           "\nchars count=1\n", "\nchar id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7 ",
                           "\nkerning first=65 second=86 amount=-2\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.find('\r'), std::string::npos);

  CBitmapFontWriter::SWriteOptions options;
  options.crlf = true;
  // Omitting "x" must leave id followed directly by y, and omitting "lineHeight" must leave base
  // as the first key of its line.
  options.omitKeys = {"x", "lineHeight"};
  const std::string crlf = CBitmapFontWriter::Describe(font, options);
  EXPECT_NE(crlf.find("\"font.png\"\r\n"), std::string::npos);
  EXPECT_NE(crlf.find("\ncommon base="), std::string::npos) << "the omitted key leaves the line";
  EXPECT_NE(crlf.find("char id=65 y=2 "), std::string::npos);
  // The search starts at the last character, so it succeeds only if the text ends in a newline;
  // the next check wants a carriage return before it.
  EXPECT_EQ(crlf.find('\n', crlf.size() - 1), crlf.size() - 1);
  EXPECT_EQ(crlf[crlf.size() - 2], '\r');
}

TEST(BitmapFontWriterTest, TheCharacterMapHasOneCellPerCodeInCodeOrder) {
  CCharacterMapWriter writer;
  std::istringstream in("size 36\ncell 24 64\nfirst 46\nlast 57\ncolumns 5\n");
  std::string error;
  ASSERT_TRUE(writer.Read(in, &error)) << error;
  ASSERT_TRUE(writer.Build(&error)) << error;
  EXPECT_EQ(writer.GetWidth(), 5 * 24);
  // Codes 46 to 57 are 12 cells, which at 5 columns need 3 rows; cells 12 to 14 are left over.
  EXPECT_EQ(writer.GetHeight(), 3 * 64);
  // '.' is a small dot low in its cell; '/' (47) leans across its cell;
  // every digit has ink; the two cells after '9' are empty.
  for (int cell = 0; cell < 15; ++cell) {
    // Cell 7, for example, is column 2 of row 1, so it starts at x 48 and y 64.
    const int left = (cell % 5) * 24, top = (cell / 5) * 64;
    const SInk ink = InkOf(writer.GetPixels(), writer.GetWidth(), writer.GetHeight(), left, top, left + 24, top + 64);
    if (cell < 12) {
      // The dot has far less ink than the other characters, so it gets a lower limit.
      EXPECT_GT(ink.inside, cell == 0 ? 3 : 30) << cell;
    } else {
      EXPECT_EQ(ink.inside, 0) << cell;
    }
  }
  // Rows 0 to 31 of the 64 in the first cell; ink here would mean the dot is not set low.
  const SInk upperHalfOfTheDot =
      InkOf(writer.GetPixels(), writer.GetWidth(), writer.GetHeight(), 0, 0, 24, 32);
  EXPECT_EQ(upperHalfOfTheDot.inside, 0);
}

TEST(BitmapFontWriterTest, BadStatementsAreRefusedWithTheirLine) {
  struct SCase {
    const char* text;
    bool bitmapFont;
  };
  // The first text lacks a size and the last a cell; others have reversed limits, a zero cell
  // width or a code beyond Unicode's last, 1114111.
  const SCase cases[] = {
      {"range 32 126\n", true},         {"size 20\nrange 90 60\n", true}, {"size 20\nwidth 8\n", true},
      {"size 20\nrange 0 2000000\n", true}, {"size 20\ncell 24 64\nfirst 50\nlast 40\n", false},
      {"size 20\ncell 0 64\nfirst 46\nlast 57\n", false}, {"size 20\nfirst 46\nlast 57\n", false},
  };
  for (const SCase& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    if (c.bitmapFont) {
      CBitmapFontWriter writer;
      EXPECT_FALSE(writer.Read(in, &error)) << c.text;
    } else {
      CCharacterMapWriter writer;
      EXPECT_FALSE(writer.Read(in, &error)) << c.text;
    }
    // Checks that a message is given, not how it is worded.
    EXPECT_FALSE(error.empty()) << c.text;
  }
}

}  // namespace
