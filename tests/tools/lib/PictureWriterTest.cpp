/*
 * Checks the picture writer, which draws a picture from text statements or direct calls and saves
 * it as PNG or JPEG. Most tests read a description and then compare single pixels through At, with
 * positions chosen just inside and just outside each shape's edge. The others check the error
 * messages, rectangles at the limits of int, and a JPEG that is written, decoded again and
 * compared with some tolerance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/CImageDecoder.h"
#include "support/TempFolder.h"
#include "tools/lib/CPictureWriter.h"

namespace {

using tools::CPictureWriter;

// All four channels must match, so a pixel with the right colour but another alpha counts as
// different.
bool Same(const CPictureWriter::SColour& a, const CPictureWriter::SColour& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(PictureWriterTest, StatementsDrawInOrderFromTheTopLeftAndAreClipped) {
  std::istringstream in(
      "size 8 6   # a comment\n"
      "fill 10 20 30 255\n"
      "border 1 200 0 0 255\n"
      "rect 6 4 10 10 0 255 0 128\n");
  CPictureWriter picture;
  std::string error;
  ASSERT_TRUE(picture.Read(in, &error)) << error;
  EXPECT_EQ(picture.GetWidth(), 8);
  EXPECT_EQ(picture.GetHeight(), 6);
  EXPECT_EQ(picture.GetPixels().size(), 8u * 6u * 4u);
  // The rectangle asks for 10 by 10 pixels at 6, 4, but only columns 6 and 7 and rows 4 and 5 lie
  // in the picture. Its alpha of 128 is stored as given: a later statement replaces the pixels
  // below and does not blend with them. At gives zeros outside the picture.
  const struct {
    int x, y;
    CPictureWriter::SColour colour;
  } cases[] = {
      {0, 0, {200, 0, 0, 255}},   // border
      {3, 2, {10, 20, 30, 255}},  // fill inside the border
      {7, 5, {0, 255, 0, 128}},   // the rectangle, clipped at the corner, over the border
      {5, 5, {200, 0, 0, 255}},   // left of the rectangle
      {8, 0, {0, 0, 0, 0}},       // outside
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Same(picture.At(c.x, c.y), c.colour)) << c.x << ", " << c.y;
  }
}

TEST(PictureWriterTest, BadDescriptionsNameTheirLine) {
  // Each text has one fault. Among them are a channel above 255, a side of 0 and one above 4096, a
  // negative width, a number too many for the border, and a radius or thickness of 0. "nan" needs
  // a case of its own because every ordered comparison with it is false, so a plain "too small or
  // too large" test would let it through.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"fill 1 2 3 4\n", "line 1: \"fill\" before \"size\""},
      {"size 4 4\nfill 1 2 3\n", "line 2: bad \"fill\" statement"},
      {"size 4 4\nfill 1 2 3 256\n", "line 2: bad \"fill\" statement"},
      {"size 0 4\n", "line 1: size needs two sides from 1 to 4096"},
      {"size 4 5000\n", "line 1: size needs two sides from 1 to 4096"},
      {"size 4 4\nrect 0 0 -1 2 1 2 3 4\n", "line 2: bad \"rect\" statement"},
      {"size 4 4\ncircle 1 1 1\n", "line 2: unknown statement \"circle\""},
      {"size 4 4\nborder 1 1 2 3 4 5\n", "line 2: bad \"border\" statement"},
      {"size 4 4\ndisc 1 1 0 1 2 3 4\n", "line 2: bad \"disc\" statement"},
      {"size 4 4\ndisc 1 1 99999 1 2 3 4\n", "line 2: bad \"disc\" statement"},
      {"size 4 4\nring 1 1 2 1 2 3\n", "line 2: bad \"ring\" statement"},
      {"size 4 4\nring 1 1 2 0 1 2 3 4\n", "line 2: bad \"ring\" statement"},
      {"size 4 4\nring nan 1 2 1 1 2 3 4\n", "line 2: bad \"ring\" statement"},
      {"# nothing\n", "no \"size\" statement"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    CPictureWriter picture;
    std::string error;
    EXPECT_FALSE(picture.Read(in, &error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
}

// A 16-pixel cell: a disc of radius 4 at its centre, a ring of radius 8
// and thickness 2 around it, half of another disc cut at the left edge.
TEST(PictureWriterTest, DiscsAndRingsCoverThePixelsWhoseCentresTheyReach) {
  std::istringstream in(
      "size 16 16\n"
      "ring 8 8 8 2 255 255 255 255\n"
      "disc 8 8 4 255 0 0 255\n"
      "disc 0 8 2 0 0 255 255\n");
  CPictureWriter picture;
  std::string error;
  ASSERT_TRUE(picture.Read(in, &error)) << error;
  const CPictureWriter::SColour white{255, 255, 255, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255},
      none{0, 0, 0, 0};
  // A pixel counts by its centre, half a pixel in. For the disc, 11, 8 lies at 3.5, 0.5 from the
  // middle, about 3.54 and within 4, while 12, 8 is about 4.53 away. The ring covers distances
  // from 6 to 8: 14, 8 is at about 6.52 and 13, 8 at about 5.52. The corner pixel 2, 2 is at about
  // 7.78, but 1, 1 at about 9.19. Blue wins at 0, 8 because its disc is drawn after the ring.
  const struct {
    int x, y;
    CPictureWriter::SColour colour;
  } cases[] = {
      {8, 8, red},    {11, 8, red},    {12, 8, none},  {8, 4, red},    {8, 3, none},  // the disc
      {15, 8, white}, {14, 8, white},  {13, 8, none},  {8, 0, white},  {8, 1, white},  // the ring
      {0, 0, none},   {15, 15, none},  {2, 2, white},  {1, 1, none},                    // corners
      {0, 8, blue},   {1, 7, blue},    {2, 8, none},                                    // cut at the edge
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Same(picture.At(c.x, c.y), c.colour)) << c.x << ", " << c.y;
  }
}

TEST(PictureWriterTest, RectanglesFarOutsideTouchNothing) {
  CPictureWriter picture;
  ASSERT_TRUE(picture.SetSize(4, 4));
  // x + width would be 4294966000 here, more than an int holds; a wrapped sum could bring the
  // right edge back to the left of the picture.
  picture.Rectangle(2147483000, 0, 2147483000, 4, {1, 2, 3, 4});
  // Rows -5 to 4 do cross the picture, so only the columns keep this one out.
  picture.Rectangle(-2147483000, -5, 10, 10, {1, 2, 3, 4});
  for (uint8_t byte : picture.GetPixels()) EXPECT_EQ(byte, 0);
  std::string error;
  CPictureWriter empty;
  // Without a size there are no pixels, and the save is refused with a message.
  EXPECT_FALSE(empty.WritePng("/tmp/never-written.png", &error));
  EXPECT_EQ(error, "the picture has no size");
}

// A JPEG keeps the drawing's colours (within the compression's error),
// each laid over black by its alpha.
TEST(PictureWriterTest, AJpegKeepsTheColoursOverBlack) {
  CPictureWriter picture;
  // The colours meet at x 16, a multiple of the 8-pixel JPEG block, so neither half disturbs the
  // other much when compressed.
  std::istringstream description(
      "size 32 16\n"
      "fill 200 40 40 255\n"
      "rect 16 0 16 16 40 200 40 128\n");
  std::string error;
  ASSERT_TRUE(picture.Read(description, &error)) << error;
  TempFolder folder{"jpeg"};
  const std::string path = folder.path() + "/picture.jpg";
  ASSERT_TRUE(picture.WriteJpeg(path, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(platform::CImageDecoder::DetectFormat(bytes.data(), bytes.size()),
            platform::CImageDecoder::EFormat::kJpeg);
  platform::CImageDecoder::SImage image;
  ASSERT_TRUE(platform::CImageDecoder::Decode(bytes.data(), bytes.size(), false, &image, &error)) << error;
  ASSERT_EQ(image.width, 32);
  ASSERT_EQ(image.height, 16);
  // Allows 8 steps per channel for the compression. Alpha must be exactly 255, as a JPEG stores
  // none.
  auto near = [&](int x, int y, int r, int g, int b) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * 32 + static_cast<size_t>(x)) * 4];
    return std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8 && p[3] == 255;
  };
  EXPECT_TRUE(near(4, 8, 200, 40, 40));
  // Over black each channel is scaled by 128 / 255: 40 becomes about 20 and 200 about 100.
  EXPECT_TRUE(near(27, 8, 20, 100, 20));
  EXPECT_FALSE(CPictureWriter().WriteJpeg(path, &error));
}

}  // namespace
