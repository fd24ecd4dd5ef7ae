/*
 * Runs the image decoder on PNG and JPEG bytes made in memory, and on files the image encoder has
 * written. The Decode helper passes bytes to CImageDecoder, which fills in RGBA pixels, a size and
 * alpha flags, and premultiplies unless told not to. Tests on the ImageCodecFiles fixture write
 * into a temporary folder and read the results back or check that nothing was left behind. For
 * refused input the tests look at the return value and usually at the error text too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

#include "platform/image/CImageDecoder.h"
#include "platform/image/CImageEncoder.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/TempFolder.h"

using platform::CImageDecoder;
using platform::CImageEncoder;

namespace {

using namespace test_images;

bool Decode(const Bytes& bytes, CImageDecoder::SImage* image, std::string* error,
            bool premultiply = true) {
  return CImageDecoder::Decode(bytes.data(), bytes.size(), premultiply, image, error);
}

class ImageCodecFiles : public ::testing::Test {
 protected:
  // m_temp is built with the fixture, before SetUp runs, so its path is ready here. With an empty
  // m_dir, names such as "/a.png" would point into the root folder, so the test stops first.
  void SetUp() override {
    m_dir = m_temp.path();
    ASSERT_FALSE(m_dir.empty());
  }
  std::string m_dir;
  TempFolder m_temp{"codec"};
};

TEST(ImageDecoderTest, PngWithAlphaIsPremultipliedInRgbaOrder) {
  const Bytes png = EncodePng(2, 2, PNG_FORMAT_RGBA, kQuad);
  CImageDecoder::SImage image;
  std::string error;
  ASSERT_TRUE(Decode(png, &image, &error)) << error;
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  EXPECT_TRUE(image.hasAlpha);
  EXPECT_TRUE(image.premultiplied);
  // 255 * 128 / 255 rounds to 128.
  const Bytes expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 128, 128, 128, 128};
  EXPECT_EQ(image.rgba, expected);

  // The same bytes without premultiplying give back kQuad unchanged. The image is reused, so a
  // second decode has to replace the earlier pixels and flags, not add to them.
  ASSERT_TRUE(Decode(png, &image, &error, false)) << error;
  EXPECT_FALSE(image.premultiplied);
  EXPECT_EQ(image.rgba, Bytes(kQuad, kQuad + 16));
}

TEST(ImageDecoderTest, PremultiplyRoundsToNearest) {
  // Three pixels, one for each kind of alpha. At 127, 200 becomes 200 * 127 / 255 = 99.6, so 100,
  // and 1 becomes 0.498, so 0; cutting off the fraction would give 99 for the first. Alpha 0
  // clears the colour, alpha 255 leaves it as it was, and the alpha byte itself is not scaled.
  uint8_t pixels[] = {255, 200, 1, 127, 100, 50, 3, 0, 10, 20, 30, 255};
  CImageDecoder::Premultiply(pixels, 3);
  const uint8_t expected[] = {127, 100, 0, 127, 0, 0, 0, 0, 10, 20, 30, 255};
  EXPECT_EQ(Bytes(pixels, pixels + 12), Bytes(expected, expected + 12));
}

TEST(ImageDecoderTest, OpaquePngAndGreyJpegGetFullAlpha) {
  const uint8_t rgb[12] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 200, 210, 220};
  CImageDecoder::SImage image;
  std::string error;
  ASSERT_TRUE(Decode(EncodePng(2, 2, PNG_FORMAT_RGB, rgb), &image, &error)) << error;
  EXPECT_FALSE(image.hasAlpha);
  // Premultiplying was asked for by default, yet the flag stays false for a picture without alpha,
  // whose pixels would be the same either way.
  EXPECT_FALSE(image.premultiplied);
  EXPECT_EQ(image.rgba, (Bytes{10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 200, 210, 220,
                               255}));

  // One grey channel has to spread to red, green and blue. JPEG is lossy, so the level may be off
  // by 2, but the three colours come from one sample and must match exactly.
  const Bytes grey(8 * 8, 120);
  ASSERT_TRUE(Decode(EncodeJpeg(8, 8, 1, grey.data()), &image, &error)) << error;
  EXPECT_EQ(image.width, 8);
  EXPECT_FALSE(image.hasAlpha);
  ASSERT_EQ(image.rgba.size(), 8u * 8u * 4u);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    ASSERT_NEAR(image.rgba[i], 120, 2);
    ASSERT_EQ(image.rgba[i], image.rgba[i + 1]);
    ASSERT_EQ(image.rgba[i], image.rgba[i + 2]);
    ASSERT_EQ(image.rgba[i + 3], 255);
  }
}

TEST(ImageDecoderTest, EveryTruncationIsRefused) {
  const Bytes rgb(16 * 16 * 3, 77);
  const Bytes files[] = {EncodePng(2, 2, PNG_FORMAT_RGBA, kQuad),
                         EncodeJpeg(16, 16, 3, rgb.data())};
  for (const Bytes& file : files) {
    CImageDecoder::SImage image;
    std::string error;
    ASSERT_TRUE(Decode(file, &image, &error)) << error;
    // A PNG may lose its closing chunk (12 bytes) without losing pixels; a
    // JPEG must keep its end marker.
    const size_t keep = file[0] == 0x89 ? 12 : 0;
    // A PNG of 100 bytes is cut to lengths 0 to 87, a JPEG of 100 to lengths 0 to 99. Adding keep
    // on the left avoids an unsigned subtraction that would wrap for a file shorter than keep.
    for (size_t length = 0; length + keep < file.size(); ++length) {
      // Copied so that the buffer ends where the cut does: a read past the length would leave the
      // buffer instead of finding the rest of the file.
      const Bytes cut(file.begin(), file.begin() + static_cast<long>(length));
      // A fresh image and a cleared error each time round, so that neither old pixels nor an old
      // message can decide the checks below.
      CImageDecoder::SImage untouched;
      error.clear();
      EXPECT_FALSE(CImageDecoder::Decode(cut.data(), cut.size(), true, &untouched, &error))
          << "length " << length;
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(untouched.rgba.empty());
    }
  }
}

TEST(ImageDecoderTest, CorruptOrForeignBytesAreRefusedWithAReason) {
  const Bytes rgb(16 * 16 * 3, 77);
  Bytes corruptJpeg = EncodeJpeg(16, 16, 3, rgb.data());
  // Scribble over everything after the start marker: no valid header is left.
  for (size_t i = 3; i < corruptJpeg.size(); ++i) corruptJpeg[i] = static_cast<uint8_t>(i * 37);
  Bytes corruptPng = EncodePng(2, 2, PNG_FORMAT_RGBA, kQuad);
  // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so the header's data
  // starts at byte 16 and byte 20 is the first byte of the height.
  corruptPng[20] ^= 0xFF;  // inside the header chunk, so its checksum fails
  struct SCase {
    const char* name;
    Bytes bytes;
    // Text the error must contain. A TIFF has to be named as such even though it is refused.
    const char* reason;
  };
  const SCase cases[] = {
      {"corrupt jpeg", corruptJpeg, "JPEG"},
      {"corrupt png", corruptPng, "PNG"},
      {"tiff", {'I', 'I', 42, 0, 8, 0, 0, 0}, "TIFF"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CImageDecoder::SImage image;
    std::string error;
    EXPECT_FALSE(Decode(c.bytes, &image, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  CImageDecoder::SImage image;
  // A null pointer with a size that claims ten bytes must be refused before anything is read.
  EXPECT_FALSE(CImageDecoder::Decode(nullptr, 10, true, &image, &error));
}

TEST(ImageDecoderTest, PicturesWiderThanTheLimitAreRefused) {
  // One pixel past the limit, and a single row high to keep the buffer small. The row holds four
  // bytes a pixel for the PNG; the three-channel JPEG needs just the first three quarters of it.
  const int wide = CImageDecoder::kMaxSide + 1;
  const Bytes row(static_cast<size_t>(wide) * 4, 255);
  CImageDecoder::SImage image;
  std::string error;
  EXPECT_FALSE(Decode(EncodePng(wide, 1, PNG_FORMAT_RGBA, row.data()), &image, &error));
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
  EXPECT_FALSE(Decode(EncodeJpeg(wide, 1, 3, row.data()), &image, &error));
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

TEST_F(ImageCodecFiles, EncodedFilesDecodeBack) {
  const uint8_t rgb[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  std::string error;
  const std::string pngRgba = m_dir + "/a.png";
  const std::string pngRgb = m_dir + "/b.png";
  const std::string jpeg = m_dir + "/c.jpg";
  ASSERT_TRUE(CImageEncoder::WritePng(pngRgba, 2, 2, 4, kQuad, &error)) << error;
  ASSERT_TRUE(CImageEncoder::WritePng(pngRgb, 2, 2, 3, rgb, &error)) << error;
  // One flat colour: JPEG shares chroma between neighbouring pixels.
  std::vector<uint8_t> flat;
  for (int i = 0; i < 16 * 16; ++i) flat.insert(flat.end(), {200, 40, 90});
  ASSERT_TRUE(CImageEncoder::WriteJpeg(jpeg, 16, 16, flat.data(), 100, &error)) << error;

  CImageDecoder::SImage image;
  // Not premultiplied, because that would change the translucent last pixel of kQuad and the
  // comparison with the source would fail.
  ASSERT_TRUE(Decode(ReadFile(pngRgba), &image, &error, false)) << error;
  EXPECT_EQ(image.rgba, Bytes(kQuad, kQuad + 16));
  ASSERT_TRUE(Decode(ReadFile(pngRgb), &image, &error)) << error;
  EXPECT_FALSE(image.hasAlpha);
  // Green of the second pixel, which was pure green in the three-byte source: it shows that pixels
  // were widened to four bytes without shifting the channels.
  EXPECT_EQ(image.rgba[4 * 1 + 1], 255);
  ASSERT_TRUE(Decode(ReadFile(jpeg), &image, &error)) << error;
  EXPECT_EQ(image.width, 16);
  // Even at quality 100 the conversion to JPEG's colour space and back rounds, hence the slack of
  // 3.
  EXPECT_NEAR(image.rgba[0], 200, 3);
  EXPECT_NEAR(image.rgba[1], 40, 3);
  EXPECT_NEAR(image.rgba[2], 90, 3);
  // After a successful write nothing may remain under the temporary name.
  EXPECT_EQ(access((jpeg + ".tmp").c_str(), F_OK), -1);
}

TEST_F(ImageCodecFiles, FailedWritesReportFalseAndLeaveNoFile) {
  const std::string missing = m_dir + "/no/such/folder/x";
  std::string error;
  EXPECT_FALSE(CImageEncoder::WritePng(missing + ".png", 2, 2, 4, kQuad, &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(CImageEncoder::WriteJpeg(missing + ".jpg", 2, 2, kQuad, 90, &error));
  EXPECT_FALSE(error.empty());
  // A folder standing where the file should go: the rename fails.
  const std::string folder = m_dir + "/taken.png";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // With something inside, the folder can't be cleared away by a plain remove either, so the write
  // has no way to succeed.
  ASSERT_EQ(mkdir((folder + "/inside").c_str(), 0700), 0);
  EXPECT_FALSE(CImageEncoder::WritePng(folder, 2, 2, 4, kQuad, &error));
  EXPECT_EQ(access((folder + ".tmp").c_str(), F_OK), -1);
  EXPECT_FALSE(CImageEncoder::WritePng(m_dir + "/zero.png", 0, 2, 4, kQuad, &error));
}

}  // namespace
