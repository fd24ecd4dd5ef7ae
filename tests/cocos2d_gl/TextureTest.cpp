/*
 * Checks what CCTexture2D makes of pictures, raw bytes and text, mostly by drawing the result and
 * reading its texels back. The usual path runs from a CCImage or a byte array through an init call
 * on a new texture, then to the getters for the metadata and ReadTexture for the pixels. Objects
 * are reference counted by hand, so a test releases what it made with new. The default pixel
 * format and the content scale are shared state: the fixture's TearDown resets the first, and the
 * test that changes the second puts it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/platform/CCImage.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "platform/image/CImageEncoder.h"
#include "tests/cocos2d_gl/TextureTestSupport.h"

using namespace cocos2d;
using texture_test::ReadTexture;

namespace {

const SPixel kRed{255, 0, 0, 255};
const SPixel kGreen{0, 255, 0, 255};
const SPixel kBlue{0, 0, 255, 255};

class TextureTest : public texture_test::GLTextureTest {
 protected:
  // 2x2: red, green on the top row; blue and half-transparent white below.
  CCImage* LoadPicture() {
    // These bytes are straight alpha, while the decoded image is expected premultiplied: white at
    // alpha 128 becomes 255 * 128 / 255 = 128 in the colour channels as well.
    const uint8_t straight[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string error;
    EXPECT_TRUE(platform::CImageEncoder::WritePng(PathOf("pic.png"), 2, 2, 4, straight, &error)) << error;
    // The caller takes over the one reference that new gives and has to release it.
    CCImage* image = new CCImage();
    EXPECT_TRUE(image->initWithImageFile(PathOf("pic.png").c_str(), CCImage::kFmtPng));
    return image;
  }
};

TEST_F(TextureTest, PngDecodesPremultipliedUploadsAndReadsBackTheSame) {
  CCImage* image = LoadPicture();
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initWithImage(image, 0));
  // The upload has given GL its own copy of the texels, so the checks below no longer need the
  // image.
  image->release();

  EXPECT_TRUE(texture->hasPremultipliedAlpha());
  EXPECT_EQ(texture->getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
  EXPECT_EQ(texture->getPixelsWide(), 2u);
  EXPECT_EQ(texture->getPixelsHigh(), 2u);
  EXPECT_FLOAT_EQ(texture->getMaxS(), 1.0f);
  EXPECT_NE(texture->getShaderProgram(), nullptr);
  EXPECT_EQ(ReadTexture(texture->getName(), 2, 2),
            (std::vector<SPixel>{kRed, kGreen, kBlue, SPixel{128, 128, 128, 128}}));
  texture->release();
}

TEST_F(TextureTest, ImagesConvertToTheDefaultAlphaPixelFormat) {
  struct Case {
    CCTexture2DPixelFormat format;
    std::vector<SPixel> expected;  // red, green, blue, premultiplied half white
  };
  // A8 stores no colour, and GL samples the absent channels as 0, so its texels can differ in
  // alpha alone.
  const SPixel opaqueBlack{0, 0, 0, 255};
  // For I8 and AI88, green gives 0.587 * 255 = 149.7, stored as 150, and blue 0.114 * 255 = 29. I8
  // then reads alpha back as 255, while AI88 keeps the 128 of the last pixel. In RGB5A1 the top
  // bit of 128 is set, so that alpha comes back as 255.
  const Case cases[] = {
      {kCCTexture2DPixelFormat_RGBA8888, {kRed, kGreen, kBlue, {128, 128, 128, 128}}},
      {kCCTexture2DPixelFormat_RGB888, {kRed, kGreen, kBlue, {128, 128, 128, 255}}},
      // Top 5, 6 and 5 bits: 128 keeps 16/32 of 31/63, read back as 132/130.
      {kCCTexture2DPixelFormat_RGB565, {kRed, kGreen, kBlue, {132, 130, 132, 255}}},
      {kCCTexture2DPixelFormat_A8, {opaqueBlack, opaqueBlack, opaqueBlack, {0, 0, 0, 128}}},
      // Luminance 0.299 R + 0.587 G + 0.114 B.
      {kCCTexture2DPixelFormat_I8, {{76, 76, 76, 255}, {150, 150, 150, 255}, {29, 29, 29, 255}, {128, 128, 128, 255}}},
      {kCCTexture2DPixelFormat_AI88,
       {{76, 76, 76, 255}, {150, 150, 150, 255}, {29, 29, 29, 255}, {128, 128, 128, 128}}},
      // Top 4 bits of each: 128 -> 8 -> 136.
      {kCCTexture2DPixelFormat_RGBA4444, {kRed, kGreen, kBlue, {136, 136, 136, 136}}},
      // Alpha keeps its top bit only.
      {kCCTexture2DPixelFormat_RGB5A1, {kRed, kGreen, kBlue, {132, 132, 132, 255}}},
  };
  // One image serves all eight formats, so a conversion that altered the image's own pixels would
  // spoil the cases after it.
  CCImage* image = LoadPicture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // This is a static setting that initWithImage picks its format from, so it has to be set
    // before the upload.
    CCTexture2D::setDefaultAlphaPixelFormat(c.format);
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithImage(image, 0));
    EXPECT_EQ(texture->getPixelFormat(), c.format);
    // The flag holds for formats without alpha too, because the colours were already multiplied
    // when the PNG was decoded.
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(ReadTexture(texture->getName(), 2, 2), c.expected);
    texture->release();
  }
  image->release();
}

TEST_F(TextureTest, UnpackAlignmentIsFourOnlyForWholeWordRows) {
  struct Case {
    CCTexture2DPixelFormat format;
    unsigned int wide, high;
    GLint alignment;
  };
  // A row is the width times the bytes per pixel: 400 bytes for the first case, 192 for 64 RGB888
  // pixels, 6 for two of them. Whole words are needed for 4 but are not enough: 100 RGB888 pixels
  // take 300 bytes, a multiple of 4, and still get 1, which fits any tightly packed row.
  const Case cases[] = {
      {kCCTexture2DPixelFormat_RGBA8888, 100, 60, 4},
      {kCCTexture2DPixelFormat_RGB888, 100, 60, 1},
      {kCCTexture2DPixelFormat_RGB888, 64, 32, 4},
      // Powers of two whose rows are not whole words: 4 would read past
      // each row.
      {kCCTexture2DPixelFormat_A8, 2, 2, 1},
      {kCCTexture2DPixelFormat_RGBA4444, 1, 2, 1},
      {kCCTexture2DPixelFormat_RGB888, 2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << c.wide << "x" << c.high);
    // Four bytes a pixel is the most that these formats need, so the buffer covers the smaller
    // ones too.
    std::vector<uint8_t> pixels(c.wide * c.high * 4);
    CCTexture2D* texture = new CCTexture2D();
    // 8 is neither of the expected values, so a pass shows that the init call set the alignment
    // itself.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    ASSERT_TRUE(texture->initWithData(pixels.data(), c.format, c.wide, c.high,
                                      CCSize(static_cast<float>(c.wide), static_cast<float>(c.high))));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, c.alignment);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    texture->release();
  }
}

TEST_F(TextureTest, SmallFormatsWithPowerOfTwoSizesUploadTheirRowsIntact) {
  // Row 1 starts at byte 2. With an alignment of 4, GL would look for it at byte 4, past the end
  // of the array.
  const uint8_t alpha[] = {0, 64, 128, 255};  // 2x2 A8: rows of 2 bytes
  CCTexture2D* texture = new CCTexture2D();
  texture->initWithData(alpha, kCCTexture2DPixelFormat_A8, 2, 2, CCSize(2, 2));
  EXPECT_EQ(ReadTexture(texture->getName(), 2, 2),
            (std::vector<SPixel>{{0, 0, 0, 0}, {0, 0, 0, 64}, {0, 0, 0, 128}, {0, 0, 0, 255}}));
  texture->release();
}

TEST_F(TextureTest, ContentSizeIsInPointsAndEmptyTexturesHaveNoCoordinates) {
  CCTexture2D* texture = new CCTexture2D();
  texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 200, 100, CCSize(200, 100));
  CCDirector* director = CCDirector::sharedDirector();
  // The scale belongs to the shared director, so it is put back before the checks. At a scale of
  // 2, 200 x 100 pixels are 100 x 50 points.
  const float oldScale = director->getContentScaleFactor();
  director->setContentScaleFactor(2.0f);
  const CCSize points = texture->getContentSize();
  director->setContentScaleFactor(oldScale);
  EXPECT_FLOAT_EQ(points.width, 100.0f);
  EXPECT_FLOAT_EQ(points.height, 50.0f);
  EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().width, 200.0f);

  // The same object is initialised again, now with no area. Dividing content by texture size would
  // be 0 / 0 here, and a NaN would fail the comparisons with 0.
  texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 0, 0, CCSize(0, 0));
  EXPECT_EQ(texture->getMaxS(), 0.0f);
  EXPECT_EQ(texture->getMaxT(), 0.0f);
  texture->release();
}

// Claims a size without holding pixels: refused before they are read.
class OversizeImage : public CCImage {
 public:
  explicit OversizeImage(unsigned short wide) : m_wide(wide) {}
  unsigned short getWidth() const override { return m_wide; }
  // A height of 1 leaves the width as the one side over the limit.
  unsigned short getHeight() const override { return 1; }

 private:
  unsigned short m_wide;
};

TEST_F(TextureTest, ImagesUpToTheMaximumTextureSizeAreAccepted) {
  const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
  ASSERT_GT(maxSize, 0);

  std::vector<uint8_t> row(static_cast<size_t>(maxSize) * 4, 255);
  CCImage* largest = new CCImage();
  ASSERT_TRUE(largest->initWithRawData(row.data(), maxSize, 1, 8));
  CCTexture2D* accepted = new CCTexture2D();
  EXPECT_TRUE(accepted->initWithImage(largest, 0));
  EXPECT_EQ(accepted->getPixelsWide(), static_cast<unsigned int>(maxSize));
  accepted->release();
  largest->release();

  // One past the limit, such as 8193 where the limit is 8192. The cast keeps the value as long as
  // the limit is below 65535.
  OversizeImage* oversize = new OversizeImage(static_cast<unsigned short>(maxSize + 1));
  CCTexture2D* refused = new CCTexture2D();
  refused->retain();  // keep it observable: the refusal releases one reference
  EXPECT_FALSE(refused->initWithImage(oversize, 0));
  // The count goes from 1 to 2 with the retain and back to 1 with the refusal, which leaves the
  // last release to the test.
  EXPECT_EQ(refused->retainCount(), 1u);
  EXPECT_EQ(refused->getName(), 0u);
  refused->release();
  oversize->release();
}

TEST_F(TextureTest, TextRendersIntoAPremultipliedTextureAndAFailureKeepsTheTexture) {
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initWithString("Hi", CCSize(0, 0), kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter,
                                      nullptr, 14));
  EXPECT_NE(texture->getName(), 0u);
  EXPECT_TRUE(texture->hasPremultipliedAlpha());
  EXPECT_GT(texture->getPixelsWide(), 0u);
  int inked = 0;
  // The whole texture is stretched over the 16 x 16 surface made in SetUp. Counting covered pixels
  // rather than comparing them keeps the test independent of the font's shapes.
  for (const SPixel& p : ReadTexture(texture->getName(), 16, 16)) inked += p.a > 0 ? 1 : 0;
  EXPECT_GT(inked, 0);
  texture->release();

  // A label keeps its texture whatever the rendering gave.
  CCTexture2D* failed = new CCTexture2D();
  // Unlike a refused initWithImage, a failed text init drops no reference, so no extra retain is
  // needed here.
  EXPECT_FALSE(failed->initWithString(nullptr, CCSize(0, 0), kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop,
                                      nullptr, 14));
  EXPECT_EQ(failed->retainCount(), 1u);
  EXPECT_EQ(failed->getName(), 0u);
  failed->release();
}

}  // namespace
