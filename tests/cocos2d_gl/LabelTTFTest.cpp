/*
 * Checks a text label in a headless GL context: the defaults of each creation path, which setter
 * calls replace the texture, how bitmap and content size follow the content scale, and what
 * reaches the screen. The fixture gives each test a new 128 x 64 context, loads the shaders into
 * it and clears pooled objects and shared state afterwards. Pixel tests pass a label through
 * DrawFrame, which runs one director frame and returns its bytes, then count text with CountInk.
 * Size tests compare the label's texture with a CCImage rendered from the same text.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/platform/CCImage.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "platform/app/CManualClock.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/support/CHeadlessGL.h"

using namespace cocos2d;

namespace {

const char* const kFont = "Helvetica";

using gl_test::ClearToBlue;
using gl_test::FrameView;

// Pixels of white text over the blue background.
int CountInk(const std::vector<uint8_t>& rgba) {
  int ink = 0;
  // Red alone tells text from background: blue has red 0 and white has 255, so a glyph edge counts
  // once it is more than half covered. An empty buffer gives 0.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) ink += rgba[i] > 128 ? 1 : 0;
  return ink;
}

class LabelTTFTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl = CHeadlessGL::Create(128, 64);
    ASSERT_NE(m_gl, nullptr);
    // The cache outlives a context, so bindings remembered from the previous test must be
    // forgotten before the shaders are loaded into this one.
    ccGLInvalidateStateCache();
    CCShaderCache::sharedShaderCache()->reloadDefaultShaders();
  }
  void TearDown() override {
    // Frees the labels made by create() while m_gl still exists, so that their textures are
    // deleted in the context that made them.
    if (auto* pool = CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
    // The content scale test leaves the shared director at 2, which would change the bitmap sizes
    // of later tests.
    CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    CCShaderCache::purgeSharedShaderCache();
    CCConfiguration::purgeConfiguration();
    ccGLInvalidateStateCache();
  }

  // One director frame showing `node` at the window's centre; the frame's
  // RGBA rows, bottom first.
  std::vector<uint8_t> DrawFrame(CCNode* node) {
    platform::CManualClock clock;
    platform::SetClock(&clock);
    std::vector<uint8_t> frame;
    CCDirector* director = CCDirector::sharedDirector();
    // The view writes into the local `frame`, so it has to be gone before this method returns; the
    // second mainLoop sees to that.
    director->setOpenGLView(new FrameView(m_gl.get(), &frame));
    director->setProjection(kCCDirectorProjection2D);
    CCScene* scene = CCScene::create();
    node->setPosition(CCPoint(m_gl->GetWidth() / 2.0f, m_gl->GetHeight() / 2.0f));
    // The scene holds the node from here and lets go of it when the director is purged. A caller
    // that needs the node after DrawFrame must retain it first.
    scene->addChild(node);
    director->setRender3DHook(ClearToBlue);
    // This only queues the scene; the mainLoop below makes it current and draws it.
    director->runWithScene(scene);
    clock.AdvanceSeconds(1.0 / 60);
    director->mainLoop();
    director->setRender3DHook(nullptr);
    // Popping the only scene asks the director to end, which it does in its next mainLoop.
    director->popScene();
    director->mainLoop();  // purges the director and deletes the view
    // The clock is a local, so it is uninstalled before it goes out of scope.
    platform::SetClock(nullptr);
    return frame;
  }

  std::unique_ptr<CHeadlessGL> m_gl;
};

TEST_F(LabelTTFTest, CreationPathsGiveTheirDefaults) {
  CCLabelTTF* centred = CCLabelTTF::create("Score", kFont, 16);
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(centred->getHorizontalAlignment(), kCCTextAlignmentCenter);
  EXPECT_EQ(centred->getVerticalAlignment(), kCCVerticalTextAlignmentTop);
  EXPECT_TRUE(centred->getDimensions().equals(CCSizeZero));
  EXPECT_STREQ(centred->getFontName(), kFont);
  EXPECT_EQ(centred->getFontSize(), 16.0f);
  EXPECT_EQ(centred->getShaderProgram(),
            CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
  // Callers that only know the protocol reach the same text.
  CCLabelProtocol* asLabel = centred;
  EXPECT_STREQ(asLabel->getString(), "Score");

  // Made with new, so it is not in the autorelease pool and needs its own release. Unlike
  // create(), both init paths below align text left.
  CCLabelTTF* plain = new CCLabelTTF();
  ASSERT_TRUE(plain->init());
  EXPECT_EQ(plain->getHorizontalAlignment(), kCCTextAlignmentLeft);
  EXPECT_EQ(plain->getVerticalAlignment(), kCCVerticalTextAlignmentTop);
  EXPECT_STREQ(plain->getFontName(), "Helvetica");
  EXPECT_EQ(plain->getFontSize(), 12.0f);
  EXPECT_STREQ(plain->getString(), "");
  EXPECT_EQ(plain->getTexture(), nullptr);
  plain->release();

  CCLabelTTF* shortInit = new CCLabelTTF();
  ASSERT_TRUE(shortInit->initWithString("x", kFont, 10));
  EXPECT_EQ(shortInit->getHorizontalAlignment(), kCCTextAlignmentLeft);
  shortInit->release();
}

// Each setter: an unchanged value keeps the texture, a changed one renders
// a new one. The old texture is held so a new one cannot reuse its address.
TEST_F(LabelTTFTest, OnlyChangedValuesRenderANewTexture) {
  struct SCase {
    const char* what;
    std::function<void(CCLabelTTF*)> same;
    std::function<void(CCLabelTTF*)> changed;
  };
  // Each `same` value repeats what create("Text", kFont, 16) sets: centred, top, no fixed box,
  // size 16.
  const SCase cases[] = {
      {"text", [](CCLabelTTF* l) { l->setString("Text"); }, [](CCLabelTTF* l) { l->setString("Other"); }},
      {"empty text", [](CCLabelTTF* l) { l->setString("Text"); }, [](CCLabelTTF* l) { l->setString(""); }},
      {"horizontal", [](CCLabelTTF* l) { l->setHorizontalAlignment(kCCTextAlignmentCenter); },
       [](CCLabelTTF* l) { l->setHorizontalAlignment(kCCTextAlignmentRight); }},
      {"vertical", [](CCLabelTTF* l) { l->setVerticalAlignment(kCCVerticalTextAlignmentTop); },
       [](CCLabelTTF* l) { l->setVerticalAlignment(kCCVerticalTextAlignmentBottom); }},
      {"dimensions", [](CCLabelTTF* l) { l->setDimensions(CCSize(0, 0)); },
       [](CCLabelTTF* l) { l->setDimensions(CCSize(80, 0)); }},
      {"font size", [](CCLabelTTF* l) { l->setFontSize(16); }, [](CCLabelTTF* l) { l->setFontSize(20); }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CCLabelTTF* label = CCLabelTTF::create("Text", kFont, 16);
    ASSERT_NE(label, nullptr);
    CCTexture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    first->retain();
    c.same(label);
    EXPECT_EQ(label->getTexture(), first);
    c.changed(label);
    EXPECT_NE(label->getTexture(), first);
    // Holds for the empty text too: clearing a label that had text leaves it a texture, while one
    // created empty has none.
    EXPECT_NE(label->getTexture(), nullptr);
    first->release();
  }
}

TEST_F(LabelTTFTest, PropertiesSetWithoutTextApplyToTheNextText) {
  CCLabelTTF* label = CCLabelTTF::create("", kFont, 16);
  ASSERT_NE(label, nullptr);
  label->setFontSize(30);
  label->setDimensions(CCSize(100, 0));
  label->setHorizontalAlignment(kCCTextAlignmentRight);
  EXPECT_EQ(label->getTexture(), nullptr);
  EXPECT_TRUE(label->getContentSize().equals(CCSizeZero));

  label->setString("Hi");
  // Rendered with the values set while the label was empty. The content scale is 1 here, so points
  // and pixels agree.
  CCImage expected;
  ASSERT_TRUE(expected.initWithString("Hi", 100, 0, CCImage::kAlignTopRight, kFont, 30));
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_EQ(label->getTexture()->getPixelsWide(), expected.getWidth());
  EXPECT_EQ(label->getTexture()->getPixelsHigh(), expected.getHeight());
}

// The bitmap is rendered at the scaled font size and box, so it matches the
// image renderer's bitmap at pixel sizes; the content size is in points.
TEST_F(LabelTTFTest, BitmapAndContentSizeFollowTheContentScale) {
  struct SCase {
    float scale;
    CCSize dimensions;
    int resolutionType;
  };
  const SCase cases[] = {
      {1.0f, CCSize(0, 0), 1},
      {2.0f, CCSize(0, 0), 2},
      {2.0f, CCSize(90, 60), 2},
  };
  const char* const text = "Line one\nLine two";
  float unscaledHeight = 0.0f;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.scale);
    // Set before create(), because the label renders its bitmap there. In the last case the 90 x
    // 60 box becomes 180 x 120 pixels and the font size 24; a zero dimension stays zero.
    CCDirector::sharedDirector()->setContentScaleFactor(c.scale);
    CCLabelTTF* label = CCLabelTTF::create(text, c.dimensions, kCCTextAlignmentCenter, kFont, 12);
    ASSERT_NE(label, nullptr);
    CCImage expected;
    ASSERT_TRUE(expected.initWithString(text, static_cast<int>(c.dimensions.width * c.scale),
                                        static_cast<int>(c.dimensions.height * c.scale), CCImage::kAlignTop,
                                        kFont, 12 * c.scale));
    CCTexture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), expected.getWidth());
    EXPECT_EQ(texture->getPixelsHigh(), expected.getHeight());
    EXPECT_EQ(texture->getResolutionType(), c.resolutionType);
    EXPECT_FLOAT_EQ(label->getContentSize().width, expected.getWidth() / c.scale);
    EXPECT_FLOAT_EQ(label->getContentSize().height, expected.getHeight() / c.scale);
    if (c.scale == 1.0f && c.dimensions.height == 0.0f) unscaledHeight = label->getContentSize().height;
  }
  // About twice the pixels for the same text: the font's hinted line height
  // and the bitmap's border do not scale exactly, whichever font is installed.
  CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
  CCLabelTTF* doubled = CCLabelTTF::create(text, kFont, 12);
  // Pixels at scale 2 over points at scale 1, where a point is a pixel. An unscaled height of 30
  // would allow more than 54 and less than 66.
  const float ratio = doubled->getTexture()->getPixelsHigh() / unscaledHeight;
  EXPECT_GT(ratio, 1.8f);
  EXPECT_LT(ratio, 2.2f);
}

class LabelTTFInkTest : public LabelTTFTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LabelTTFInkTest, TextDrawsGlyphPixelsInADirectorFrame) {
  CCLabelTTF* label = CCLabelTTF::create(GetParam(), kFont, 24);
  ASSERT_NE(label, nullptr);
  const std::vector<uint8_t> frame = DrawFrame(label);
  ASSERT_EQ(frame.size(), 128u * 64u * 4u);
  EXPECT_GT(CountInk(frame), 40);
  // The corner keeps the background.
  EXPECT_EQ(frame[0], 0);
  // Bytes 0 and 2 are the red and blue of the bottom left pixel, which a centred label does not
  // reach.
  EXPECT_EQ(frame[2], 255);
}

// Runs the test once with Latin and once with Chinese text, both under the same font name.
INSTANTIATE_TEST_SUITE_P(Scripts, LabelTTFInkTest, ::testing::Values("Hello", "你好世界"));

// A bitmap wider than any texture may be: the label drops its texture and
// shows nothing instead of drawing with a texture that is gone.
TEST_F(LabelTTFTest, TextTooLargeForATextureShowsNothing) {
  GLint maxSize = 0;
  // The limit depends on the driver, so the text length is derived from it. For 4096 it is 4096 /
  // 200 + 10 = 30 letters, over 6000 pixels wide.
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  ASSERT_GT(maxSize, 0);
  // Each W at 512 pixels is far wider than 200.
  const std::string huge(static_cast<size_t>(maxSize / 200 + 10), 'W');

  CCLabelTTF* label = CCLabelTTF::create("Hi", kFont, 24);
  ASSERT_NE(label, nullptr);
  // The size is raised while the text is short, and the next line checks that this still fits, so
  // the later failure comes from the text's width alone.
  label->setFontSize(512);
  ASSERT_NE(label->getTexture(), nullptr);
  label->setString(huge.c_str());
  EXPECT_EQ(label->getTexture(), nullptr);
  EXPECT_TRUE(label->getContentSize().equals(CCSizeZero));
  EXPECT_EQ(label->getString(), huge);

  // Keeps the label alive past DrawFrame, whose purge drops the scene's reference; the release at
  // the end balances it.
  label->retain();
  EXPECT_EQ(CountInk(DrawFrame(label)), 0);

  // A text that fits shows again.
  label->setFontSize(24);
  label->setString("Hi");
  EXPECT_NE(label->getTexture(), nullptr);
  label->release();
}

}  // namespace
