/*
 * Drives three tools that turn short text or a font face into game data: an engine font, a glyph
 * rasteriser and a sprite writer. The font and sprite tests pass a description through Read, which
 * either succeeds or leaves a message in the error string. A font must then be built before its
 * bytes, glyph table and atlas are looked at, while a sprite gives its animations and bytes
 * straight after Read. The tests check the numbers by hand, so a change of layout in a writer has
 * to be followed here.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/lib/CEngineFontWriter.h"
#include "tools/lib/CGlyphRasteriser.h"
#include "tools/lib/CSpriteWriter.h"

namespace {

using tools::CEngineFontWriter;
using tools::CGlyphRasteriser;
using tools::CSpriteWriter;

TEST(FontSpriteWriterTest, TheEngineFontHoldsCodes0To127WithTheirInkInsideTheirCells) {
  CEngineFontWriter writer;
  std::istringstream description("size 20 # pixels\nmaterial ui.material\n");
  std::string error;
  ASSERT_TRUE(writer.Read(description, &error)) << error;
  ASSERT_TRUE(writer.Build(&error)) << error;
  const CEngineFontWriter::Bytes font = writer.GetFontBytes();
  // 4 + 16 * 128 = 2052 bytes: a code without a cell still takes its 16-byte entry, so a code can
  // serve directly as an index.
  EXPECT_EQ(font.size(), 4u + 16u * 128u);
  const auto& glyphs = writer.GetGlyphs();
  ASSERT_EQ(glyphs.size(), 128u);
  // Control characters have no cell; a space has width but no ink.
  EXPECT_EQ(glyphs['\n'].u1 - glyphs['\n'].u0, 0.0f);
  EXPECT_GT(glyphs[' '].u1, glyphs[' '].u0);

  const auto& a = glyphs['A'];
  const int width = writer.GetAtlasWidth();
  const int height = writer.GetAtlasHeight();
  // The glyph holds fractions of the atlas. Adding a half before the cut to int gives the nearest
  // pixel edge, so a product of 12.9999 becomes 13 and not 12.
  const int left = static_cast<int>(a.u0 * width + 0.5f), right = static_cast<int>(a.u1 * width + 0.5f);
  const int top = static_cast<int>(a.v0 * height + 0.5f), bottom = static_cast<int>(a.v1 * height + 0.5f);
  ASSERT_GT(right - left, 5);
  ASSERT_GT(bottom - top, 15);
  int inked = 0, inkedAround = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each pixel takes four bytes with alpha last, hence * 4 + 3.
      const uint8_t alpha = writer.GetAtlasPixels()[(static_cast<size_t>(y) * width + x) * 4 + 3];
      const bool inCell = x >= left && x < right && y >= top && y < bottom;
      // right and bottom are one past the cell, so <= takes in the first column and row beyond it,
      // and the - 1 does the same on the other two sides. Ink in this border would show up when
      // the glyph is drawn with a filtered texture.
      const bool nearCell = x >= left - 1 && x <= right && y >= top - 1 && y <= bottom;
      // Inside the cell only pixels more than half covered count as ink, but around it the
      // faintest alpha counts as a spill.
      if (inCell && alpha > 128) ++inked;
      if (nearCell && !inCell && alpha > 0) ++inkedAround;
    }
  }
  EXPECT_GT(inked, 20);
  EXPECT_EQ(inkedAround, 0);
  CEngineFontWriter::Bytes bitmap;
  ASSERT_TRUE(writer.GetAtlasBytes(&bitmap, &error)) << error;
  EXPECT_EQ(bitmap[28], 32);  // bits per pixel
}

TEST(FontSpriteWriterTest, BadFontDescriptionsAndFacesAreRefused) {
  // In order: a size that is too small, a missing material, a size that is not a number, and an
  // unknown keyword.
  const char* bad[] = {"size 2\nmaterial m\n", "size 20\n", "size twenty\nmaterial m\n", "colour red\n"};
  for (const char* text : bad) {
    CEngineFontWriter writer;
    std::istringstream in(text);
    std::string error;
    EXPECT_FALSE(writer.Read(in, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
  CGlyphRasteriser rasteriser;
  std::string error;
  EXPECT_FALSE(rasteriser.Open("/nonexistent/face.ttf", 20, &error));
  EXPECT_NE(error.find("/nonexistent/face.ttf"), std::string::npos);
  EXPECT_FALSE(rasteriser.Open("", 1000, &error));
  CGlyphRasteriser::SGlyph glyph;
  // Neither Open above succeeded, so there is no face to render from.
  EXPECT_FALSE(rasteriser.Render('A', &glyph));
  ASSERT_TRUE(rasteriser.Open("", 16, &error)) << error;
  // A code the face lacks is not an error: Render succeeds and clears present, which lets a font
  // builder skip the code and go on.
  ASSERT_TRUE(rasteriser.Render(0x10FFFF, &glyph));
  EXPECT_FALSE(glyph.present);
}

TEST(FontSpriteWriterTest, ASpriteDescriptionBecomesHeadersFramesAndQuads) {
  std::istringstream in(
      "material sheet.material\nsheet 64 32\n"
      "animation walk\nframe 1 2 3 mirrorh\nquad -8 -8 16 8 32 0\nquad 0 0 8 16 0 0 rotated\n"
      "animation again\nshare walk\n");
  CSpriteWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Read(in, &error)) << error;
  ASSERT_EQ(writer.Animations().size(), 2u);
  const CSpriteWriter::SFrame& frame = writer.Animations()[0].frames[0];
  EXPECT_EQ(frame.flags, CSpriteWriter::kMirrorH);
  const CSpriteWriter::SQuad& plain = frame.quads[0];
  // The quad takes 16 by 8 pixels at 32, 0 of a 64 by 32 sheet: u runs from 32 / 64 = 0.5 to 48 /
  // 64 = 0.75, and v ends at 8 / 32 = 0.25.
  EXPECT_FLOAT_EQ(plain.u[0], 0.5f);
  EXPECT_FLOAT_EQ(plain.u[2], 0.75f);
  EXPECT_FLOAT_EQ(plain.v[1], 0.25f);
  // Turned a quarter clockwise: the sprite's top-left at the cell's top-right.
  const CSpriteWriter::SQuad& turned = frame.quads[1];
  EXPECT_EQ(turned.flags, CSpriteWriter::kRotated);
  // The 8 by 16 sprite lies in a 16 by 8 cell at the sheet's origin, so corner 0 reads from 16, 0
  // and the opposite corner 2 from 0, 8.
  EXPECT_FLOAT_EQ(turned.u[0], 16.0f / 64);
  EXPECT_FLOAT_EQ(turned.v[0], 0.0f);
  EXPECT_FLOAT_EQ(turned.u[2], 0.0f);
  EXPECT_FLOAT_EQ(turned.v[2], 8.0f / 32);

  const CSpriteWriter::Bytes bytes = writer.GetBytes();
  // One copy of the blocks: header, two headers, count, one frame, two quads.
  EXPECT_EQ(bytes.size(), 8u + 2 * 20u + 4u + 32u + 2 * 52u);
  // Reads a little-endian 32-bit number: the bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
  auto word = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
  };
  // "again" shares "walk", so both headers must hold the same values here instead of leading to a
  // second copy of the blocks.
  for (auto field : {CSpriteWriter::kHeaderQuads, CSpriteWriter::kHeaderFrames, CSpriteWriter::kHeaderCount}) {
    EXPECT_EQ(word(CSpriteWriter::HeaderField(1, field)), word(CSpriteWriter::HeaderField(0, field)));
  }
  EXPECT_EQ(word(CSpriteWriter::HeaderField(0, CSpriteWriter::kHeaderNext)), CSpriteWriter::HeaderField(1, CSpriteWriter::kHeaderName));
}

TEST(FontSpriteWriterTest, BadSpriteDescriptionsNameTheirLine) {
  struct SCase {
    const char* text;
    const char* error;
  };
  // The messages are compared whole, line number included. The last case has no line because a
  // missing sheet can only be noticed once all the text is read.
  const SCase cases[] = {
      {"material m\nsheet 8 8\nframe 0 0 0\n", "line 3: \"frame\" before any animation"},
      {"material m\nsheet 8 8\nanimation a\nquad 0 0 1 1 0 0\n", "line 4: quad before any frame"},
      {"material m\nsheet 8 8\nanimation a\nshare b\n", "line 4: share names no earlier animation"},
      {"material m\nsheet 8 8\nanimation a\nframe 0 0 0 sideways\n", "line 4: bad \"frame\" statement"},
      {"material m\nanimation a\n", "a sprite needs a material and a sheet"},
  };
  for (const SCase& c : cases) {
    CSpriteWriter writer;
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(writer.Read(in, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
