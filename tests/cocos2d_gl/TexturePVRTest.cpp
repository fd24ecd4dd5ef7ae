/*
 * Builds PVR files byte by byte, loads them through CCTexture2D and reads the pixels back from GL.
 * The good files cover the pixel types, the CCZ and gzip wrappers, mipmap chains and the size
 * limit. The bad ones each break one rule and must leave neither a texture name nor a size behind.
 * The last test goes to CCTexturePVR directly, because it checks how compressed data is split into
 * levels without uploading it.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTexturePVR.h"
#include "tests/cocos2d_gl/TextureTestSupport.h"

using namespace cocos2d;
using texture_test::CountLiveTextures;
using texture_test::MakePVR;
using texture_test::ReadTexture;

namespace {

// Pixel types as passed to MakePVR. 0x14 is not among them and serves below as the unsupported
// one.
constexpr uint32_t kRGBA4444 = 0x10, kRGB5A1 = 0x11, kRGBA8888 = 0x12, kRGB565 = 0x13, kRGB888 = 0x15,
                   kA8 = 0x1B, kI8 = 0x16, kAI88 = 0x17, kPVRTC4 = 0x19;

std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) {
    // Low byte first: 0xF00F becomes 0F F0, as a little-endian machine stores a 16-bit pixel.
    bytes.push_back(static_cast<uint8_t>(w));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

// "CCZ!", zlib type 0, version 2, reserved, big-endian length, zlib stream.
std::vector<uint8_t> WrapCCZ(const std::vector<uint8_t>& plain) {
  // The worst-case size to begin with. compress() then replaces it with the length it really
  // wrote.
  uLongf packedLength = compressBound(plain.size());
  std::vector<uint8_t> packed(packedLength);
  EXPECT_EQ(compress(packed.data(), &packedLength, plain.data(), plain.size()), Z_OK);
  const uint32_t n = static_cast<uint32_t>(plain.size());
  // The unpacked length goes in with its high byte first: 300 bytes would give 0, 0, 1, 44.
  std::vector<uint8_t> out = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0, static_cast<uint8_t>(n >> 24),
                              static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
  // Copies just the bytes written, not the unused rest of the worst-case buffer.
  out.insert(out.end(), packed.begin(), packed.begin() + static_cast<long>(packedLength));
  return out;
}

class TexturePVRTest : public texture_test::GLTextureTest {
 protected:
  void WriteGZip(const std::string& name, const std::vector<uint8_t>& plain) const {
    // zlib writes the gzip header and trailer itself, so unlike the CCZ wrapper this one needs no
    // header built by hand.
    gzFile file = gzopen(PathOf(name).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    gzwrite(file, plain.data(), static_cast<unsigned>(plain.size()));
    gzclose(file);
  }
};

// The last pixel has four different values, so swapped channels show. Its alpha of 40 would also
// change the colours if they were multiplied by it.
const std::vector<uint8_t> kRGBA2x2 = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40};
const std::vector<SPixel> kRGBA2x2Pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 40}};

TEST_F(TexturePVRTest, EachUncompressedPixelTypeUploadsAndReadsBack) {
  struct Case {
    uint32_t type;
    std::vector<uint8_t> data;  // 2x2
    CCTexture2DPixelFormat format;
    std::vector<SPixel> expected;
  };
  // Short channels widen to the full range: 4-bit 8 becomes 8 * 17 = 136, and five set bits become
  // 255. Formats without alpha read back as 255 there, A8 reads back with black colour, and AI88
  // holds grey first and then alpha, so 10, 20 gives {10, 10, 10, 20}.
  const Case cases[] = {
      {kRGBA8888, kRGBA2x2, kCCTexture2DPixelFormat_RGBA8888, kRGBA2x2Pixels},
      {kRGBA4444, Words({0xF00F, 0x0F0F, 0x00FF, 0x8888}), kCCTexture2DPixelFormat_RGBA4444,
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {136, 136, 136, 136}}},
      {kRGB5A1, Words({0xF801, 0x07C1, 0x003F, 0x0000}), kCCTexture2DPixelFormat_RGB5A1,
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}}},
      {kRGB565, Words({0xF800, 0x07E0, 0x001F, 0xFFFF}), kCCTexture2DPixelFormat_RGB565,
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}},
      {kRGB888, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3}, kCCTexture2DPixelFormat_RGB888,
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {1, 2, 3, 255}}},
      {kA8, {0, 64, 128, 255}, kCCTexture2DPixelFormat_A8, {{0, 0, 0, 0}, {0, 0, 0, 64}, {0, 0, 0, 128}, {0, 0, 0, 255}}},
      {kI8, {0, 64, 128, 255}, kCCTexture2DPixelFormat_I8,
       {{0, 0, 0, 255}, {64, 64, 64, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}},
      {kAI88, {10, 20, 30, 40, 50, 60, 70, 80}, kCCTexture2DPixelFormat_AI88,
       {{10, 10, 10, 20}, {30, 30, 30, 40}, {50, 50, 50, 60}, {70, 70, 70, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pixel type 0x" << std::hex << c.type);
    WriteFile("t.pvr", MakePVR(c.type, 2, 2, c.data));
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithPVRFile(PathOf("t.pvr").c_str()));
    EXPECT_EQ(texture->getPixelFormat(), c.format);
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    EXPECT_FALSE(texture->hasMipmaps());
    EXPECT_FLOAT_EQ(texture->getMaxS(), 1.0f);
    EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().width, 2.0f);
    GLint minFilter = 0;
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    // With a single level the filter must not ask for mipmaps, or GL would treat the texture as
    // incomplete.
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(ReadTexture(texture->getName(), 2, 2), c.expected);
    texture->release();
  }
  EXPECT_EQ(CountLiveTextures(), 0);
}

TEST_F(TexturePVRTest, CompressedWrappersAreChosenByNameIgnoringCase) {
  // The same bytes go into all three files, so the same pixels must come out whichever unpacker
  // the name selects.
  const std::vector<uint8_t> file = MakePVR(kRGBA8888, 2, 2, kRGBA2x2);
  WriteFile("a.pvr", file);
  WriteFile("b.PVR.CCZ", WrapCCZ(file));
  WriteGZip("c.pvr.Gz", file);
  for (const char* name : {"a.pvr", "b.PVR.CCZ", "c.pvr.Gz"}) {
    SCOPED_TRACE(name);
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithPVRFile(PathOf(name).c_str()));
    EXPECT_EQ(ReadTexture(texture->getName(), 2, 2), kRGBA2x2Pixels);
    texture->release();
  }
}

TEST_F(TexturePVRTest, MipmapChainsAndEmptyFilesLoad) {
  // 4x2, 2x1 and 1x1 levels, each exactly its pixels.
  std::vector<uint8_t> chain(32 + 8 + 4, 200);
  // At 4 bytes a pixel the levels take 32, 8 and 4 bytes. The height stays at 1 once it gets
  // there, while the width goes on halving.
  WriteFile("chain.pvr", MakePVR(kRGBA8888, 4, 2, chain));
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initWithPVRFile(PathOf("chain.pvr").c_str()));
  EXPECT_TRUE(texture->hasMipmaps());
  GLint minFilter = 0;
  glBindTexture(GL_TEXTURE_2D, texture->getName());
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  // The extra levels switch the filter to one that uses them.
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
  texture->release();

  // A header with no level data is accepted: the size is known, but no GL texture is made.
  WriteFile("empty.pvr", MakePVR(kRGBA8888, 4, 4, {}));
  CCTexture2D* empty = new CCTexture2D();
  EXPECT_TRUE(empty->initWithPVRFile(PathOf("empty.pvr").c_str()));
  EXPECT_EQ(empty->getName(), 0u);
  EXPECT_EQ(empty->getPixelsWide(), 4u);
  empty->release();
  EXPECT_EQ(CountLiveTextures(), 0);
}

TEST_F(TexturePVRTest, SizesUpToTheMaximumTextureSizeLoad) {
  const uint32_t maxSize = static_cast<uint32_t>(CCConfiguration::sharedConfiguration()->getMaxTextureSize());
  // A8 needs one byte a pixel, so a single row reaches the limit with a small file.
  WriteFile("wide.pvr", MakePVR(kA8, maxSize, 1, std::vector<uint8_t>(maxSize, 7)));
  CCTexture2D* texture = new CCTexture2D();
  EXPECT_TRUE(texture->initWithPVRFile(PathOf("wide.pvr").c_str()));
  EXPECT_EQ(texture->getPixelsWide(), maxSize);
  texture->release();
}

TEST_F(TexturePVRTest, MalformedAndUnsupportedFilesFailWithoutLeavingATexture) {
  const uint32_t maxSize = static_cast<uint32_t>(CCConfiguration::sharedConfiguration()->getMaxTextureSize());
  std::vector<uint8_t> shortFile = MakePVR(kRGBA8888, 2, 2, kRGBA2x2);
  shortFile.resize(40);
  // Level 0 is complete with 16 bytes, so the failure comes at the second level, after a valid
  // first one.
  std::vector<uint8_t> truncatedLevel(kRGBA2x2);
  truncatedLevel.push_back(1);  // a 1x1 level needs 4 bytes
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  // Each entry differs from a loadable file in one point. The 17 claims one byte more than the 16
  // present, 12 bytes fall short of 2 * 2 * 4 = 16, and 8 bytes at 1 x 1 leave 4 over after the
  // last possible level.
  const Case cases[] = {
      {"shorter than its header", shortFile},
      {"wrong tag", MakePVR(kRGBA8888, 2, 2, kRGBA2x2, 16, 0x21525651)},
      {"unsupported pixel type", MakePVR(0x14, 2, 2, kRGBA2x2)},
      {"data length past the end of the file", MakePVR(kRGBA8888, 2, 2, kRGBA2x2, 17)},
      {"level 0 shorter than its pixels", MakePVR(kRGBA8888, 2, 2, std::vector<uint8_t>(12))},
      {"last level shorter than its pixels", MakePVR(kRGBA8888, 2, 2, truncatedLevel)},
      {"a level past 1x1", MakePVR(kRGBA8888, 1, 1, std::vector<uint8_t>(8))},
      {"zero width", MakePVR(kRGBA8888, 0, 2, {})},
      {"wider than the maximum texture size", MakePVR(kA8, maxSize + 1, 1, std::vector<uint8_t>(maxSize + 1))},
      {"PVRTC without driver support", MakePVR(kPVRTC4, 8, 8, std::vector<uint8_t>(32))},
  };
  // The last case relies on the missing support; with it, that file could load.
  ASSERT_FALSE(CCConfiguration::sharedConfiguration()->supportsPVRTC()) << "this driver would decode PVRTC";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("bad.pvr", c.file);
    CCTexture2D* texture = new CCTexture2D();
    EXPECT_FALSE(texture->initWithPVRFile(PathOf("bad.pvr").c_str()));
    // A failed load leaves the object as empty as a new one, even if part of the file was good.
    EXPECT_EQ(texture->getName(), 0u);
    EXPECT_EQ(texture->getPixelsWide(), 0u);
    texture->release();
    EXPECT_EQ(CountLiveTextures(), 0);
  }
  CCTexture2D* missing = new CCTexture2D();
  EXPECT_FALSE(missing->initWithPVRFile(PathOf("missing.pvr").c_str()));
  missing->release();
}

TEST_F(TexturePVRTest, StaleGLErrorsDoNotFailTheUpload) {
  WriteFile("t.pvr", MakePVR(kRGBA8888, 2, 2, kRGBA2x2));
  // GL keeps an error until someone asks for it, so a check after the upload would take this old
  // one for its own.
  glEnable(0xFFFF);  // leaves GL_INVALID_ENUM behind
  CCTexture2D* texture = new CCTexture2D();
  EXPECT_TRUE(texture->initWithPVRFile(PathOf("t.pvr").c_str()));
  texture->release();
}

TEST_F(TexturePVRTest, CompressedLevelsKeepTheTwoByTwoBlockMinimum) {
  // A 4 x 4 block takes 8 bytes: 256 x 256 is 64 * 64 * 8 = 32768. At 8 x 8 the level is two
  // blocks each way, 32 bytes, and the 4, 2 and 1 pixel levels keep that size.
  const std::vector<unsigned int> expected = {32768, 8192, 2048, 512, 128, 32, 32, 32, 32};
  unsigned int total = 0;
  for (unsigned int length : expected) total += length;
  const std::vector<uint8_t> file = MakePVR(kPVRTC4, 256, 256, std::vector<uint8_t>(total));
  CCTexturePVR* pvr = new CCTexturePVR();
  // Unpacking needs no PVRTC support from the driver, so this runs where the upload would fail.
  ASSERT_TRUE(pvr->unpackPVRData(file.data(), static_cast<unsigned int>(file.size())));
  // Stops the test on a wrong count, since the loop below asks for each of the nine levels.
  ASSERT_EQ(pvr->getNumberOfMipmaps(), expected.size());
  for (unsigned int i = 0; i < expected.size(); ++i) EXPECT_EQ(pvr->getMipmap(i).len, expected[i]) << "level " << i;
  EXPECT_EQ(pvr->getFormat(), kCCTexture2DPixelFormat_PVRTC4);
  pvr->release();
}

}  // namespace
