/*
 * Draws into CCRenderTexture targets under a headless window of 64 x 32 and reads back texels,
 * window pixels, GL state and saved files. DrawLayer wraps a layer's visit in the target's begin
 * and end, so positions are window points scaled onto the target, and Texels then reads the
 * texture itself, bottom row first. Images and PNG files are read top row first instead. Targets
 * from create belong to the autorelease pool and are let go when TearDown clears it, while those
 * made with new are released in the test.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <png.h>
#include <stdlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/platform/CCImage.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCRenderTexture.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/cocos2d_gl/TextureTestSupport.h"
#include "tests/support/CHeadlessGL.h"
#include "tests/support/TempFolder.h"

using namespace cocos2d;

namespace {

// The tests work out their expected texels from this size: a 16 x 8 target is a quarter of it each
// way.
constexpr int kWindowWide = 64;
constexpr int kWindowHigh = 32;
const SPixel kRed{255, 0, 0, 255};
const SPixel kBlue{0, 0, 255, 255};
const SPixel kGreen{0, 255, 0, 255};
const SPixel kEmpty{0, 0, 0, 0};

using gl_test::SizedView;

// A 64 x 32 window with the director in 2D projection over it.
class RenderTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl = CHeadlessGL::Create(kWindowWide, kWindowHigh);
    ASSERT_NE(m_gl, nullptr);
    // The context is new, so remembered GL state no longer holds and is dropped before anything
    // draws. The view is set before the projection, which is worked out from its size.
    ccGLInvalidateStateCache();
    CCShaderCache::sharedShaderCache();
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(new SizedView(kWindowWide, kWindowHigh));
    director->setProjection(kCCDirectorProjection2D);
    m_dir = m_temp.path();
    ASSERT_FALSE(m_dir.empty());
  }
  // Autoreleased targets and layers die first, while the context that owns their GL objects still
  // exists; m_gl goes with the fixture, after this method. The GL state cache is dropped last,
  // since deleting objects and programs can leave it stale.
  void TearDown() override {
    if (auto* pool = CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
    CCDirector::sharedDirector()->setOpenGLView(nullptr);
    CCShaderCache::purgeSharedShaderCache();
    CCConfiguration::purgeConfiguration();
    ccGLInvalidateStateCache();
  }

  // Draws a colour layer of window points (x, y, w, h) into the target.
  static void DrawLayer(CCRenderTexture* target, const ccColor4B& colour, float x, float y, float w, float h) {
    CCLayerColor* layer = CCLayerColor::create(colour, w, h);
    layer->setPosition(x, y);
    target->begin();
    layer->visit();
    target->end();
  }

  static std::vector<SPixel> Texels(CCRenderTexture* target) {
    // The size is in pixels, not points, as the read must cover the whole texture at any content
    // scale. Texel (x, y) sits at y * width + x, with y counted from the bottom.
    const CCSize size = target->getSprite()->getTexture()->getContentSizeInPixels();
    return texture_test::ReadTexture(target->getTextureName(), static_cast<int>(size.width),
                                     static_cast<int>(size.height));
  }

  std::unique_ptr<CHeadlessGL> m_gl;
  std::string m_dir;
  TempFolder m_temp{"rendertexture"};
};

// Classic libpng reading, apart from the encoder's simplified API: RGBA rows
// top first. Empty on any failure or another pixel layout.
std::vector<uint8_t> DecodePng(const std::string& path, png_uint_32* wide, png_uint_32* high) {
  std::vector<uint8_t> pixels;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return pixels;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // With no error handlers given, libpng reports a failure by jumping back here with a non-zero
  // value, which leads to the else branch. A null png or info skips the reading in the same way.
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    *wide = png_get_image_width(png, info);
    *high = png_get_image_height(png, info);
    // Another colour type or depth leaves the pixels empty, though the width and height are
    // already set.
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA && png_get_bit_depth(png, info) == 8) {
      png_bytepp rows = png_get_rows(png, info);
      pixels.resize(static_cast<size_t>(*wide) * *high * 4);
      for (png_uint_32 y = 0; y < *high; ++y) {
        // The rows belong to the info struct and go with it below, so they are copied out now. Row
        // 1 of a picture 16 wide starts at byte 64.
        std::copy(rows[y], rows[y] + *wide * 4, pixels.begin() + static_cast<std::ptrdiff_t>(y) * *wide * 4);
      }
    }
  } else {
    pixels.clear();
  }
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  std::fclose(file);
  return pixels;
}

SPixel PixelAt(const uint8_t* rgba, int wide, int x, int y) {
  // Four bytes a pixel, rows without padding: (15, 7) at width 16 is byte (7 x 16 + 15) x 4 = 508.
  // The coordinates are not checked.
  const uint8_t* p = rgba + (static_cast<size_t>(y) * wide + x) * 4;
  return SPixel{p[0], p[1], p[2], p[3]};
}

TEST_F(RenderTextureTest, MadeAtTheContentScaleAndShownByAnUpsideDownOpaqueSprite) {
  struct Case {
    float scale;
    unsigned int pixels;
  };
  for (const Case& c : {Case{1.0f, 30}, Case{2.0f, 60}}) {
    SCOPED_TRACE(c.scale);
    CCDirector::sharedDirector()->setContentScaleFactor(c.scale);
    CCRenderTexture* target = CCRenderTexture::create(30, 20, kCCTexture2DPixelFormat_RGBA8888);
    // The factor matters at creation. It is put back at once, so that a failed assertion below
    // cannot carry it into other tests.
    CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    ASSERT_NE(target, nullptr);
    CCSprite* sprite = target->getSprite();
    ASSERT_NE(sprite, nullptr);
    CCTexture2D* texture = sprite->getTexture();
    EXPECT_EQ(texture->getName(), target->getTextureName());
    EXPECT_EQ(texture->getPixelsWide(), c.pixels);
    // 30 x 20 points give 60 x 40 pixels at scale 2, and 60 x 2 / 3 = 40. A maximum S of 1 means
    // that the picture fills the texture's width with no padding.
    EXPECT_EQ(texture->getPixelsHigh(), c.pixels * 2 / 3);
    EXPECT_EQ(texture->getMaxS(), 1.0f);
    EXPECT_EQ(sprite->getParent(), target);
    // The texture's rows run bottom first, so the sprite is flipped to stand upright. Blending
    // with one and zero replaces what is below.
    EXPECT_EQ(sprite->getScaleY(), -1.0f);
    EXPECT_EQ(sprite->getBlendFunc().src, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(sprite->getBlendFunc().dst, static_cast<GLenum>(GL_ZERO));
    EXPECT_EQ(target->getContentSize().width * c.scale, static_cast<float>(c.pixels));
  }
}

TEST_F(RenderTextureTest, DepthStencilFormatDecidesTheAttachments) {
  struct Case {
    GLuint format;
    bool depth;
    bool stencil;
  };
  for (const Case& c : {Case{0, false, false}, Case{GL_DEPTH_COMPONENT24_OES, true, false},
                        Case{GL_DEPTH24_STENCIL8_OES, true, true}}) {
    SCOPED_TRACE(c.format);
    CCRenderTexture* target = new CCRenderTexture();
    ASSERT_TRUE(target->initWithWidthAndHeight(8, 8, kCCTexture2DPixelFormat_RGBA8888, c.format));
    EXPECT_EQ(target->getDepthRenderBufferName() != 0, c.depth);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);

    // The attachments are queried on the bound framebuffer, so the target's own is bound for a
    // moment. Depth and stencil are expected to share one packed renderbuffer, which is why both
    // are compared with the depth name.
    glBindFramebuffer(GL_FRAMEBUFFER, target->getFramebufferName());
    GLint colour = 0, depth = 0, stencil = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &colour);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &depth);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &stencil);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(static_cast<GLuint>(colour), target->getTextureName());
    EXPECT_EQ(static_cast<GLuint>(depth), c.depth ? target->getDepthRenderBufferName() : 0u);
    EXPECT_EQ(static_cast<GLuint>(stencil), c.stencil ? target->getDepthRenderBufferName() : 0u);
    target->release();
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A 32 x 8 target of the 64 x 32 window: the window is scaled by 1/2 across
// and 1/4 up onto it, and the window's framebuffer and viewport come back.
TEST_F(RenderTextureTest, WhatIsDrawnBetweenBeginAndEndIsTheWindowScaledOntoTheTexture) {
  CCRenderTexture* target = CCRenderTexture::create(32, 8, kCCTexture2DPixelFormat_RGBA8888);
  ASSERT_NE(target, nullptr);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  DrawLayer(target, ccc4(255, 0, 0, 255), 0, 0, 32, 16);  // the window's bottom-left quarter

  GLint bound = -1, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(viewport[2], kWindowWide);
  EXPECT_EQ(viewport[3], kWindowHigh);
  // This pixel lies inside the drawn area, so blue shows that the layer went to the texture and
  // not to the window.
  EXPECT_EQ(m_gl->ReadPixel(5, 5), kBlue);

  const std::vector<SPixel> texels = Texels(target);
  ASSERT_EQ(texels.size(), 32u * 8u);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 32; ++x) {
      // 32 x 16 window points become 32 / 2 = 16 texels across and 16 / 4 = 4 up.
      ASSERT_EQ(texels[static_cast<size_t>(y * 32 + x)], (x < 16 && y < 4) ? kRed : kEmpty) << x << "," << y;
    }
  }

  DrawLayer(target, ccc4(0, 255, 0, 255), 0, 0, kWindowWide, kWindowHigh);  // the whole window
  for (const SPixel& texel : Texels(target)) ASSERT_EQ(texel, kGreen);
}

// Visiting the node shows the picture the right way up and replaces what is
// below it, transparent parts included.
TEST_F(RenderTextureTest, TheNodeShowsThePictureUprightAndOpaque) {
  CCRenderTexture* target = CCRenderTexture::create(kWindowWide, kWindowHigh, kCCTexture2DPixelFormat_RGBA8888);
  ASSERT_NE(target, nullptr);
  // The top half is never drawn or cleared here, so the test relies on a new target starting out
  // transparent.
  DrawLayer(target, ccc4(255, 0, 0, 255), 0, 0, kWindowWide, kWindowHigh / 2);

  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  target->visit();
  EXPECT_EQ(m_gl->ReadPixel(kWindowWide / 2, 2), kRed);
  // Row 29 is in the undrawn top half. It reads empty and not blue, as the sprite writes its
  // transparent texels over the window.
  EXPECT_EQ(m_gl->ReadPixel(kWindowWide / 2, kWindowHigh - 3), kEmpty);
}

TEST_F(RenderTextureTest, ClearFillsTheTargetAndLeavesTheClearColourAsItWas) {
  CCRenderTexture* target = CCRenderTexture::create(16, 8, kCCTexture2DPixelFormat_RGBA8888);
  ASSERT_NE(target, nullptr);
  glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  target->clear(0, 1, 0, 1);

  GLfloat colour[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
  // These fractions are exact in a float, so plain equality holds. In bytes 0.25, 0.5 and 0.75
  // become 64, 128 and 191.
  EXPECT_EQ(colour[0], 0.25f);
  EXPECT_EQ(colour[1], 0.5f);
  EXPECT_EQ(colour[2], 0.75f);
  EXPECT_EQ(m_gl->ReadPixel(3, 3), (SPixel{64, 128, 191, 255}));
  for (const SPixel& texel : Texels(target)) ASSERT_EQ(texel, kGreen);
}

// The layer lies at depth 0.5: a depth cleared below that hides it, above it
// lets it through. The depth clear value itself is put back.
TEST_F(RenderTextureTest, ClearDepthSetsTheDepthTheNextDrawingIsTestedAgainst) {
  struct Case {
    float depth;
    SPixel expected;
  };
  for (const Case& c : {Case{0.25f, kBlue}, Case{0.75f, kRed}}) {
    SCOPED_TRACE(c.depth);
    CCRenderTexture* target = new CCRenderTexture();
    ASSERT_TRUE(target->initWithWidthAndHeight(16, 8, kCCTexture2DPixelFormat_RGBA8888, GL_DEPTH24_STENCIL8_OES));
    target->clear(0, 0, 1, 1);
    // A marker different from both tested depths, so clearDepth leaving its own value behind would
    // show.
    glClearDepthf(0.5f);

    target->clearDepth(c.depth);
    GLfloat depthClear = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depthClear);
    EXPECT_EQ(depthClear, 0.5f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // With GL_LESS, 0.5 < 0.25 fails and the blue stays, while 0.5 < 0.75 passes and red is drawn.
    // This needs begin to keep the depth buffer as clearDepth left it.
    DrawLayer(target, ccc4(255, 0, 0, 255), 0, 0, kWindowWide, kWindowHigh);
    glDisable(GL_DEPTH_TEST);
    for (const SPixel& texel : Texels(target)) ASSERT_EQ(texel, c.expected);
    target->release();
  }
  glClearDepthf(1.0f);
}

// The saved file, read by libpng itself, holds the texture's pixels top row
// first, alpha kept.
TEST_F(RenderTextureTest, SaveToFileWritesThePictureAsAPng) {
  CCRenderTexture* target = CCRenderTexture::create(16, 8, kCCTexture2DPixelFormat_RGBA8888);
  ASSERT_NE(target, nullptr);
  target->clear(0, 0, 1, 1);
  DrawLayer(target, ccc4(255, 0, 0, 255), 0, 0, kWindowWide, kWindowHigh / 2);
  // Window points shrink to a quarter: red covers 16 x 4 texels at the bottom, and green 4 x 2 in
  // its left corner, drawn later and so on top.
  DrawLayer(target, ccc4(0, 255, 0, 255), 0, 0, kWindowWide / 4, kWindowHigh / 4);

  // newCCImage hands over a reference, which the deleter releases even when an assertion ends the
  // test early.
  std::unique_ptr<CCImage, void (*)(CCImage*)> image(target->newCCImage(), [](CCImage* i) { i->release(); });
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->getWidth(), 16);
  ASSERT_EQ(image->getHeight(), 8);
  const uint8_t* data = image->getData();
  EXPECT_EQ(PixelAt(data, 16, 0, 0), kBlue);     // top row first
  EXPECT_EQ(PixelAt(data, 16, 15, 7), kRed);     // bottom half
  EXPECT_EQ(PixelAt(data, 16, 0, 7), kGreen);    // bottom-left corner
  EXPECT_EQ(PixelAt(data, 16, 4, 7), kRed);

  const std::string path = m_dir + "/shot.png";
  ASSERT_TRUE(target->saveToFile(path.c_str()));
  png_uint_32 wide = 0, high = 0;
  const std::vector<uint8_t> decoded = DecodePng(path, &wide, &high);
  ASSERT_EQ(wide, 16u);
  ASSERT_EQ(high, 8u);
  ASSERT_EQ(decoded.size(), static_cast<size_t>(image->getDataLen()));
  EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), data));
}

TEST_F(RenderTextureTest, AFailedSaveReturnsFalse) {
  CCRenderTexture* target = CCRenderTexture::create(4, 4, kCCTexture2DPixelFormat_RGBA8888);
  ASSERT_NE(target, nullptr);
  const std::string missingFolder = m_dir + "/missing/shot.png";
  EXPECT_FALSE(target->saveToFile(missingFolder.c_str()));
  EXPECT_FALSE(std::filesystem::exists(missingFolder));

  CCRenderTexture* bare = new CCRenderTexture();  // never initialised: no texture
  EXPECT_EQ(bare->newCCImage(), nullptr);
  EXPECT_FALSE(bare->saveToFile((m_dir + "/bare.png").c_str()));
  bare->release();
}

TEST_F(RenderTextureTest, GoingToTheBackgroundKeepsTheContentAndADeadTargetStopsListening) {
  extension::CCNotificationCenter* centre = extension::CCNotificationCenter::sharedNotificationCenter();
  // Made with new, so that the release below destroys it at once and not when the pool is cleared.
  CCRenderTexture* target = new CCRenderTexture();
  ASSERT_TRUE(target->initWithWidthAndHeight(8, 8, kCCTexture2DPixelFormat_RGBA8888, 0));
  EXPECT_TRUE(centre->observerExisted(target, "event_come_to_background"));
  target->clear(0, 1, 0, 1);

  centre->postNotification("event_come_to_background");
  for (const SPixel& texel : Texels(target)) ASSERT_EQ(texel, kGreen);

  const unsigned int observers = centre->observerCount();
  target->release();
  // Exactly one observer is gone, so the second post no longer reaches the dead target.
  EXPECT_EQ(centre->observerCount(), observers - 1);
  centre->postNotification("event_come_to_background");
}

}  // namespace
