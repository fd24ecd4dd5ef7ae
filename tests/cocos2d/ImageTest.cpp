/*
 * Checks that images decoded from files, memory, raw pixels or drawn text end up as RGBA with the
 * right size, alpha flags and bytes, and that they can be saved again. Small pictures are encoded
 * on the spot and their pixels compared through Pixels. Text depends on the fonts installed, so
 * its tests measure the text with CTextRenderer first and then look for the columns and rows that
 * hold ink. Refused input must give false and leave the image empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// jpeglib.h needs FILE declared before it.
#include <jpeglib.h>
#include <png.h>

#include "cocos2d/platform/CCImage.h"
#include "platform/text/CTextRenderer.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/TempFolder.h"

using cocos2d::CCImage;
using platform::CTextRenderer;

namespace {

using namespace test_images;

Bytes PngBytes() { return EncodePng(2, 2, PNG_FORMAT_RGBA, kQuad); }

// One channel, 8 by 8, with the same value throughout, so that JPEG compression changes it very
// little.
Bytes GreyJpegBytes() {
  const Bytes grey(8 * 8, 90);
  return EncodeJpeg(8, 8, 1, grey.data());
}

// Copies getDataLen() bytes out, so the image must hold data: a null pointer with a length would
// be read here.
Bytes Pixels(const CCImage& image) {
  return Bytes(image.getData(), image.getData() + image.getDataLen());
}

// Top row, left and right columns holding ink.
struct SInk {
  // A top of -1 after the scan means that no ink was found. The starting left and right lie beyond
  // any real column, so the first inked pixel replaces both.
  int top = -1;
  int left = 1 << 30;
  int right = -1;
};

SInk FindInk(const CCImage& image) {
  SInk ink;
  for (int y = 0; y < image.getHeight(); ++y) {
    for (int x = 0; x < image.getWidth(); ++x) {
      // Alpha is the fourth byte of each pixel. In a bitmap 201 wide, column 2 of row 1 has it at
      // (201 + 2) * 4 + 3 = 815.
      if (image.getData()[(y * image.getWidth() + x) * 4 + 3] == 0) continue;
      // Rows are scanned from the top down, so the first hit is the highest and later rows must
      // not replace it.
      if (ink.top < 0) ink.top = y;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
  }
  return ink;
}

// Uses the same font and size as the initWithString cases, so expected sizes follow from whatever
// font the machine supplies. The check on SetFont is an EXPECT because gtest's ASSERT macros need
// a function that returns void.
CTextRenderer::SSize MeasureText(const char* text, float width = 0.0f) {
  CTextRenderer renderer;
  EXPECT_TRUE(renderer.SetFont("Arial", 20.0f));
  return renderer.Measure(text, width, 0.0f);
}

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = m_temp.path();
    // A fatal failure here keeps the test body from running, so no test writes to paths at the
    // root of the disk.
    ASSERT_FALSE(m_dir.empty());
  }
  std::string m_dir;
  TempFolder m_temp{"image"};
};

TEST(ImageTest, PngWithAlphaDecodesPremultiplied) {
  const Bytes png = PngBytes();
  CCImage image;
  ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<int>(png.size()), CCImage::kFmtPng));
  EXPECT_EQ(image.getWidth(), 2);
  EXPECT_EQ(image.getHeight(), 2);
  EXPECT_EQ(image.getBitsPerComponent(), 8);
  EXPECT_TRUE(image.hasAlpha());
  EXPECT_TRUE(image.isPremultipliedAlpha());
  // White at alpha 128: 255 * 128 / 255 rounds to 128.
  EXPECT_EQ(Pixels(image),
            (Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 128, 128, 128, 128}));
}

// The single grey channel must be spread over red, green and blue, with alpha filled in as 255.
TEST(ImageTest, GreyJpegIsRgbaWithoutPremultiplication) {
  const Bytes jpeg = GreyJpegBytes();
  CCImage image;
  // The format code is only a hint; the bytes say JPEG.
  ASSERT_TRUE(image.initWithImageData(jpeg.data(), static_cast<int>(jpeg.size()), CCImage::kFmtPng));
  EXPECT_EQ(image.getWidth(), 8);
  EXPECT_TRUE(image.hasAlpha());
  EXPECT_FALSE(image.isPremultipliedAlpha());
  const Bytes pixels = Pixels(image);
  // JPEG is lossy, so the grey may come back slightly off 90; the channels must still equal each
  // other exactly.
  EXPECT_NEAR(pixels[0], 90, 2);
  EXPECT_EQ(pixels[0], pixels[2]);
  EXPECT_EQ(pixels[3], 255);
}

TEST(ImageTest, RawDataIsCopied) {
  Bytes raw(kQuad, kQuad + 16);
  CCImage image;
  ASSERT_TRUE(image.initWithRawData(raw.data(), 2, 2, 8));
  // Changing the source after loading would show up in the image if it kept the caller's pointer.
  // The length is 2 * 2 pixels of 4 bytes, 16.
  raw[0] = 1;
  EXPECT_EQ(image.getDataLen(), 16);
  EXPECT_EQ(Pixels(image), Bytes(kQuad, kQuad + 16));
  EXPECT_TRUE(image.hasAlpha());
  EXPECT_FALSE(image.isPremultipliedAlpha());

  CCImage viaData;
  ASSERT_TRUE(viaData.initWithImageData(kQuad, 16, CCImage::kFmtRawData, 2, 2, 8));
  EXPECT_EQ(Pixels(viaData), Bytes(kQuad, kQuad + 16));
}

TEST(ImageTest, FailuresLeaveTheImageEmpty) {
  const Bytes png = PngBytes();
  const Bytes garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  struct SCase {
    const char* name;
    const void* data;
    int length;
    CCImage::EImageFormat format;
    int width;
    int height;
  };
  // Each row breaks one condition and keeps the rest plausible. The null row still claims 16
  // bytes, and the rows with a bad length point at a valid PNG. Raw data of 2 by 2 needs 16 bytes,
  // so 15 is one short.
  const SCase cases[] = {
      {"null", nullptr, 16, CCImage::kFmtPng, 0, 0},
      {"zero length", png.data(), 0, CCImage::kFmtPng, 0, 0},
      {"negative length", png.data(), -5, CCImage::kFmtPng, 0, 0},
      {"garbage", garbage.data(), static_cast<int>(garbage.size()), CCImage::kFmtPng, 0, 0},
      {"truncated png", png.data(), static_cast<int>(png.size()) / 2, CCImage::kFmtPng, 0, 0},
      {"raw shorter than its size", kQuad, 15, CCImage::kFmtRawData, 2, 2},
      {"raw of zero width", kQuad, 16, CCImage::kFmtRawData, 0, 2},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCImage image;
    EXPECT_FALSE(image.initWithImageData(c.data, c.length, c.format, c.width, c.height, 8));
    EXPECT_EQ(image.getData(), nullptr);
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_FALSE(image.hasAlpha());
  }
}

TEST_F(ImageFileTest, ImageFileIsReadAndDecoded) {
  const std::string path = m_dir + "/quad.png";
  WriteFile(path, PngBytes());
  CCImage image;
  ASSERT_TRUE(image.initWithImageFile(path.c_str()));
  EXPECT_EQ(image.getWidth(), 2);
  CCImage missing;
  EXPECT_FALSE(missing.initWithImageFile((m_dir + "/missing.png").c_str()));
}

TEST(ImageTextTest, BitmapIsOnePixelLargerThanItsBox) {
  const CTextRenderer::SSize one = MeasureText("Hello");
  const CTextRenderer::SSize wrapped = MeasureText("one two three", 70.0f);
  struct SCase {
    const char* text;
    int width;
    int height;
    int expectedWidth;
    int expectedHeight;
  };
  // A side of 0 or less is taken from the measured text, and a given side of 200 by 60 becomes 201
  // by 61. A height of 5 is too small for the line, so the text's height wins. Two lines need
  // twice the height but still one extra pixel. The casts drop fractions after adding 1: 45.6 + 1
  // gives 46.
  const SCase cases[] = {
      {"Hello", 0, 0, static_cast<int>(one.width + 1), static_cast<int>(one.height + 1)},
      {"Hello", -3, -3, static_cast<int>(one.width + 1), static_cast<int>(one.height + 1)},
      {"Hello", 200, 60, 201, 61},
      {"Hello", 0, 5, static_cast<int>(one.width + 1), static_cast<int>(one.height + 1)},
      {"Hello\nHello", 0, 0, static_cast<int>(one.width + 1), static_cast<int>(2 * one.height + 1)},
      {"one two three", 70, 0, 71, static_cast<int>(wrapped.height + 1)},
  };
  // How many lines depends on the font fontconfig picks for "Arial"; it must wrap.
  EXPECT_GT(wrapped.height, one.height);
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    CCImage image;
    ASSERT_TRUE(image.initWithString(c.text, c.width, c.height, CCImage::kAlignTopLeft, "Arial", 20));
    EXPECT_EQ(image.getWidth(), c.expectedWidth);
    EXPECT_EQ(image.getHeight(), c.expectedHeight);
    EXPECT_EQ(image.getBitsPerComponent(), 8);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_TRUE(image.isPremultipliedAlpha());
    // The size alone would also fit a blank bitmap; a top row of 0 or more proves that something
    // was drawn.
    EXPECT_GE(FindInk(image).top, 0);
  }
}

TEST(ImageTextTest, AlignmentPlacesTheText) {
  // Leaves 20 spare rows under the text, so bottom alignment moves the ink down by 20 and vertical
  // centring by 10.
  const int height = static_cast<int>(MeasureText("Hi").height) + 20;
  CCImage reference;
  ASSERT_TRUE(reference.initWithString("Hi", 200, height, CCImage::kAlignTopLeft, "Arial", 20));
  const SInk topLeft = FindInk(reference);
  ASSERT_GE(topLeft.top, 0);
  // A glyph may start a little to the right of its origin, hence up to 4 columns of slack.
  EXPECT_LE(topLeft.left, 4);
  struct SCase {
    CCImage::ETextAlign align;
    int down;  // rows below the top-aligned text
    int horizontal;  // 0 left, 1 centre, 2 right
  };
  const SCase cases[] = {
      {CCImage::kAlignCenter, 10, 1},      {CCImage::kAlignBottom, 20, 1},
      {CCImage::kAlignTopRight, 0, 2},     {CCImage::kAlignLeft, 10, 0},
      {CCImage::kAlignBottomRight, 20, 2}, {static_cast<CCImage::ETextAlign>(0x01), 20, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    CCImage image;
    ASSERT_TRUE(image.initWithString("Hi", 200, height, c.align, "Arial", 20));
    const SInk ink = FindInk(image);
    EXPECT_EQ(ink.top - topLeft.top, c.down);
    const int inkWidth = topLeft.right - topLeft.left;
    // An equal ink width shows that the text was moved whole, neither clipped at an edge nor
    // scaled.
    EXPECT_EQ(ink.right - ink.left, inkWidth);
    switch (c.horizontal) {
      case 0:
        EXPECT_EQ(ink.left, topLeft.left);
        break;
      case 1:
        // The bitmap is 201 columns wide, so the middle of the ink must lie within 4 of 100.5.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 201 / 2.0, 4.0);
        break;
      default:
        // The ink must reach column 195 or beyond, which leaves room for the blank space after the
        // last glyph.
        EXPECT_GE(ink.right, 201 - 6);
    }
  }
}

TEST(ImageTextTest, FontsAndTexts) {
  CCImage chinese;
  ASSERT_TRUE(chinese.initWithString("\xE4\xB8\xAD\xE6\x96\x87", 0, 0, CCImage::kAlignCenter,
                                     "Helvetica", 24));
  EXPECT_GE(FindInk(chinese).top, 0);
  CCImage unknownFont;
  // An unknown font name, like the null one below, must fall back to some usable font and not fail
  // the call.
  EXPECT_TRUE(unknownFont.initWithString("abc", 0, 0, CCImage::kAlignCenter, "Nonexistent-Font", 12));
  CCImage defaultFont;
  EXPECT_TRUE(defaultFont.initWithString("abc", 0, 0, CCImage::kAlignCenter, nullptr, 12));

  // One image takes all three refusals in turn: null text, a font size of 0 and an excessive
  // width. None of them may leave a buffer behind.
  CCImage refused;
  EXPECT_FALSE(refused.initWithString(nullptr, 0, 0, CCImage::kAlignCenter, "Arial", 12));
  EXPECT_FALSE(refused.initWithString("abc", 0, 0, CCImage::kAlignCenter, "Arial", 0));
  EXPECT_FALSE(refused.initWithString("abc", 20000, 0, CCImage::kAlignCenter, "Arial", 12));
  EXPECT_EQ(refused.getData(), nullptr);
}

TEST_F(ImageFileTest, SaveChoosesFormatByPath) {
  const Bytes png = PngBytes();
  CCImage image;
  ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<int>(png.size())));
  struct SCase {
    const char* name;
    bool toRGB;
    int pngColourType;  // -1: JPEG
  };
  // PNG colour type 2 is RGB and 6 is RGBA, so toRGB decides whether alpha is kept. The last row
  // expects a PNG although its name ends in .bak.
  const SCase cases[] = {
      {"shot.jpg", true, -1}, {"shot.png", true, 2}, {"alpha.png", false, 6}, {"a.png.bak", false, 6}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = m_dir + "/" + c.name;
    ASSERT_TRUE(image.saveToFile(path.c_str(), c.toRGB));
    const Bytes file = ReadFile(path);
    // The PNG check below reads byte 25, so the file needs at least 26 bytes. That offset is 8 for
    // the signature, 8 for the chunk's length and type, 8 for width and height and 1 for the bit
    // depth.
    ASSERT_GT(file.size(), 26u);
    if (c.pngColourType < 0) {
      // A JPEG stream opens with the marker bytes FF D8.
      EXPECT_EQ(file[0], 0xFF);
      EXPECT_EQ(file[1], 0xD8);
    } else {
      EXPECT_EQ(file[1], 'P');
      EXPECT_EQ(file[25], c.pngColourType);  // colour type in the header chunk
    }
  }
  // Straight alpha in the file, premultiplied again when read back.
  CCImage reread;
  ASSERT_TRUE(reread.initWithImageFile((m_dir + "/alpha.png").c_str()));
  // The half-transparent pixel shows the round trip: 128 at alpha 128 is written as 255 and
  // becomes 128 again on loading.
  EXPECT_EQ(Pixels(reread), Pixels(image));
}

TEST_F(ImageFileTest, FailedSaveReturnsFalse) {
  CCImage image;
  ASSERT_TRUE(image.initWithRawData(kQuad, 2, 2, 8));
  EXPECT_FALSE(image.saveToFile((m_dir + "/missing/shot.png").c_str()));
  EXPECT_FALSE(image.saveToFile((m_dir + "/missing/shot.jpg").c_str()));
  CCImage empty;
  EXPECT_FALSE(empty.saveToFile((m_dir + "/empty.png").c_str()));
  // Saving an empty image must not leave a file behind, not even one of zero length.
  EXPECT_EQ(access((m_dir + "/empty.png").c_str(), F_OK), -1);
}

}  // namespace
