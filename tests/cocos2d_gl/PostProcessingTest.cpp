/*
 * Renders frames through the director's main loop with post processing on, and checks the
 * resulting pixels, the sizes of the offscreen targets and when bloom is switched on. The usual
 * order is UseWindow, then Start, which puts the director's node in a running scene, then Frame,
 * after which m_frame holds the picture to sample. The 3D hooks are plain functions without
 * captures, so the grey level and the pass count live in file-level globals that SetUp resets. The
 * director is shared between tests, so TearDown takes back the hooks, scenes, scale and clock.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cocos2d/platform/CCImage.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "cocos2d/textures/CCRenderTexture.h"
#include "platform/app/CManualClock.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/cocos2d_gl/TextureTestSupport.h"

using namespace cocos2d;
using gl_test::FrameView;
using gl_test::PixelAt;
using gl_test::SizedView;

namespace {

// What the 3D hooks of these tests draw.
float g_grey = 0.75f;
int g_extraPasses = 0;

void ClearToGrey(float, int) {
  glClearColor(g_grey, g_grey, g_grey, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}
void CountExtraPass(float, int) { ++g_extraPasses; }

bool Near(const SPixel& a, const SPixel& b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

CCSize PixelsOf(CCRenderTexture* target) {
  CCTexture2D* texture = target->getSprite()->getTexture();
  return CCSize(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
}

class PostProcessingTest : public texture_test::GLTextureTest {
 protected:
  void SetUp() override {
    GLTextureTest::SetUp();
    g_grey = 0.75f;
    g_extraPasses = 0;
    // Time now comes from m_clock, which moves when Frame advances it, so a frame lasts 1/60 s on
    // any machine.
    platform::SetClock(&m_clock);
  }
  // The order counts. The hooks go first so that the last frame does not call them, the popped
  // scenes need one more main loop to be purged, and that loop still uses m_clock. The clock is a
  // member of the fixture, so the pointer to it is dropped before the fixture dies.
  void TearDown() override {
    CCDirector* director = CCDirector::sharedDirector();
    director->setRender3DHook(nullptr);
    director->setRender3DExtraHook(nullptr);
    if (director->getSceneCount() > 0) {
      while (director->getSceneCount() > 0) director->popScene();
      Frame();  // the purge
    }
    director->setContentScaleFactor(1.0f);
    platform::SetClock(nullptr);
    GLTextureTest::TearDown();
  }
  // A window of w x h pixels, the director drawing into it in 2D.
  void UseWindow(int w, int h) {
    m_gl = CHeadlessGL::Create(w, h);
    ASSERT_NE(m_gl, nullptr);
    // A new GL context has none of the state set in an earlier one, so the remembered state is
    // dropped; otherwise needed GL calls could be skipped as already made.
    ccGLInvalidateStateCache();
    m_width = w;
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(new FrameView(m_gl.get(), &m_frame));
    director->setProjection(kCCDirectorProjection2D);
    director->setRender3DHook(ClearToGrey);
  }
  // The director's node in the running scene, as a battle screen holds it.
  CCPostProcessing* Start(float scale) {
    // Needs UseWindow before it, since the targets are sized from the window. Returns null when
    // the director ends up without a node, which the callers assert on.
    CCDirector* director = CCDirector::sharedDirector();
    director->createPostProcessing(scale);
    CCPostProcessing* post = director->getPostProcessing();
    if (post == nullptr) return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(post);
    director->runWithScene(scene);
    return post;
  }
  void Frame() {
    m_clock.AdvanceSeconds(1.0 / 60);
    CCDirector::sharedDirector()->mainLoop();
  }
  // Reads the middle column at row 8, so the window needs more than 8 rows and an evenly coloured
  // picture.
  SPixel Centre() const { return PixelAt(m_frame, m_width, m_width / 2, 8); }

  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
  int m_width = 0;
};

TEST_F(PostProcessingTest, TheDefaultGradingOverlaysRedAndGreyAlphaOneShowsTheGreyLevel) {
  UseWindow(64, 48);
  CCPostProcessing* post = Start(1.0f);
  ASSERT_NE(post, nullptr);
  EXPECT_FALSE(post->isEnabled());
  EXPECT_EQ(post->getOverlayColor().r, 128);
  EXPECT_EQ(post->getOverlayColor().g, 0);
  EXPECT_EQ(post->getExpandScale(), 1.0f);
  EXPECT_FLOAT_EQ(post->getLuminance(), 0.08f);
  CCDirector::sharedDirector()->setRender3DExtraHook(CountExtraPass);
  Frame();
  // The frame is grey 0.75, or 191. Overlaying red 128 (about 0.5) leaves it at 191, while green
  // and blue 0 give 1 - 2 x 0.25 x 1 = 0.5, or 128.
  EXPECT_TRUE(Near(Centre(), SPixel{191, 128, 128, 255})) << Centre();
  EXPECT_EQ(g_extraPasses, 1) << "the extra pass follows the node";

  post->setGrayAlpha(1.0f);
  Frame();
  EXPECT_TRUE(Near(Centre(), SPixel{191, 191, 191, 255})) << Centre();

  post->setGrayAlpha(0.0f);
  post->setOverlayColor(ccColor3B{128, 128, 128});
  Frame();
  EXPECT_TRUE(Near(Centre(), SPixel{191, 191, 191, 255})) << "grey 128 overlays nothing: " << Centre();
}

TEST_F(PostProcessingTest, TheBrightPassKeepsOnlyWhatIsBrighterThanTheCutOff) {
  UseWindow(4, 4);  // quarter-size targets of one pixel
  CCPostProcessing* post = Start(1.0f);
  ASSERT_NE(post, nullptr);
  post->setEnabledForDevice("iPad 4G", 0);
  ASSERT_TRUE(post->isEnabled());
  ASSERT_TRUE(PixelsOf(post->getBrightRenderTexture()).equals(CCSize(1, 1)));
  const struct {
    float grey;
    int bright;
  } cases[] = {{0.8f, 40}, {0.5f, 0}, {1.0f, 87}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grey);
    g_grey = c.grey;
    Frame();
    CCImage* image = post->getBrightRenderTexture()->newCCImage();
    ASSERT_NE(image, nullptr);
    // The target is a single pixel, 4 x 1.0 / 4 = 1 each way, so the first bytes describe the
    // whole of it.
    EXPECT_NEAR(image->getData()[0], c.bright, 2);
    EXPECT_NEAR(image->getData()[1], c.bright, 2);
    image->release();
    EXPECT_TRUE(post->getSourceRenderTexture()->getSprite()->isBindTexture());
  }
}

TEST_F(PostProcessingTest, TargetsAreTheScaleOfTheWindowInPixelsAndQuarterThat) {
  // The small surface just supplies a GL context. The target sizes follow the view's 1136 x 640:
  // half is 568 x 320, and a quarter of that is 142 x 80.
  m_gl = CHeadlessGL::Create(16, 16);
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(new SizedView(1136, 640));
  director->createPostProcessing(0.5f);
  CCPostProcessing* post = director->getPostProcessing();
  ASSERT_NE(post, nullptr);
  EXPECT_TRUE(PixelsOf(post->getSourceRenderTexture()).equals(CCSize(568, 320)));
  // Without bloom only the source exists; switching bloom on makes the rest.
  EXPECT_EQ(post->getBrightRenderTexture(), nullptr);
  EXPECT_EQ(post->getBlurredRenderTexture(), nullptr);
  EXPECT_EQ(post->getFinalRenderTexture(), nullptr);
  post->setEnabledForDevice("iPad 4G", 0);
  ASSERT_NE(post->getBrightRenderTexture(), nullptr);
  EXPECT_TRUE(PixelsOf(post->getBrightRenderTexture()).equals(CCSize(142, 80)));
  EXPECT_TRUE(PixelsOf(post->getBlurredRenderTexture()).equals(CCSize(142, 80)));
  EXPECT_TRUE(PixelsOf(post->getFinalRenderTexture()).equals(CCSize(568, 320)));
  post->setEnabledForDevice("iPhone 4", 0);
  EXPECT_EQ(post->getBrightRenderTexture(), nullptr) << "bloom off lets its targets go";
  EXPECT_EQ(post->getFinalRenderTexture(), nullptr);
  EXPECT_TRUE(director->isPostProcessingEnabled());
  EXPECT_EQ(director->getPostProcessingScale(), 0.5f);

  // Two pixels a point: the targets still get half the window's pixels.
  director->setOpenGLView(new SizedView(568, 320));
  director->setContentScaleFactor(2.0f);
  CCScene* holder = CCScene::create();
  holder->addChild(director->getPostProcessing());
  director->recreatePostProcessing();
  EXPECT_EQ(holder->getChildrenCount(), 0u) << "the old node left its parent";
  // The old node has been replaced, so the pointer is fetched again. 568 points x 2 x 0.5 = 568
  // pixels, the same width as before.
  post = director->getPostProcessing();
  ASSERT_NE(post, nullptr);
  EXPECT_TRUE(PixelsOf(post->getSourceRenderTexture()).equals(CCSize(568, 320)));
  post->setEnabledForDevice("iPad 4G", 0);
  ASSERT_NE(post->getBrightRenderTexture(), nullptr);
  EXPECT_TRUE(PixelsOf(post->getBrightRenderTexture()).equals(CCSize(142, 80)));
  // No scene was run here, so TearDown skips its purging frame and the director is purged by hand.
  director->purgeDirector();
}

TEST_F(PostProcessingTest, TheBloomChainRunsOnTheListedModelsOrWhenForced) {
  CCPostProcessing* post = new CCPostProcessing();
  const struct {
    const char* model;
    int force;
    bool enabled;
  } cases[] = {
      {"iPad 4G", 0, true},  {"iPhone 5", 0, true},  {"iPad 3G", 0, true}, {"iPad 5G", 0, true},
      {"iPhone 4", 0, false}, {"ipad 4G", 0, false}, {"iPhone 4", 1, true}, {"iPhone 4", 2, false},
      {nullptr, 1, false},   {"", 0, false},
  };
  for (const auto& c : cases) {
    // Forced on first, so that a false result shows the next call switching it off and not just
    // leaving it off. A force of 1 enables an unlisted model but not a null one, 2 does not enable
    // it, and the model name is matched with its case.
    post->setEnabledForDevice("iPad 4G", 1);
    post->setEnabledForDevice(c.model, c.force);
    EXPECT_EQ(post->isEnabled(), c.enabled) << (c.model ? c.model : "null") << " " << c.force;
  }
  post->release();
}

// A 3D frame of blocks in many levels, those about mid grey among them.
void PaintBlocks(float, int) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glEnable(GL_SCISSOR_TEST);
  const int columns = 8;
  const int rows = 4;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int n = row * columns + column;
      // Integer division can leave gaps between blocks, so each is made one pixel larger and the
      // next one paints over the excess. In a viewport 48 wide, column 3 covers 18 to 24 and
      // column 4 starts at 24.
      glScissor(viewport[0] + viewport[2] * column / columns, viewport[1] + viewport[3] * row / rows,
                viewport[2] / columns + 1, viewport[3] / rows + 1);
      // Green runs from 120 to 135, across the middle level 128, while red and blue jump about:
      // block 1 is 37, 121, 96.
      glClearColor(static_cast<float>((n * 37) % 256) / 255.0f, static_cast<float>(120 + n % 16) / 255.0f,
                   static_cast<float>((n * 91 + 5) % 256) / 255.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  }
  glDisable(GL_SCISSOR_TEST);
}

// The largest difference of any channel between two frames.
int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // 256 is more than two bytes can differ by, so empty frames or frames of different sizes count
  // as a mismatch.
  if (a.size() != b.size() || a.empty()) return 256;
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
  return largest;
}

TEST_F(PostProcessingTest, WithoutBloomTheSourceIsShownStraightWithTheCopiedAndGradedPixels) {
  UseWindow(96, 64);
  CCPostProcessing* post = Start(0.5f);  // drawn at half size and scaled up, as on a 960 x 640 screen
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->getFinalRenderTexture(), nullptr) << "no second target without bloom";
  CCDirector::sharedDirector()->setRender3DHook(PaintBlocks);
  const auto neutral = [](CCPostProcessing* node) {
    node->setOverlayColor(ccColor3B{128, 128, 128});
    node->setAddColor(ccColor3B{0, 0, 0});
    node->setAddColorAlpha(0.0f);
    node->setGrayAlpha(0.0f);
  };
  const struct {
    const char* name;
    void (*grade)(CCPostProcessing*);
  } cases[] = {
      {"neutral", [](CCPostProcessing*) {}},
      {"grey", [](CCPostProcessing* node) { node->setGrayAlpha(0.6f); }},
      {"flash", [](CCPostProcessing* node) {
         node->setAddColor(ccColor3B{255, 0, 0});
         node->setAddColorAlpha(0.3f);
       }},
      {"overlay", [](CCPostProcessing* node) { node->setOverlayColor(ccColor3B{200, 60, 128}); }},
  };
  std::vector<uint8_t> neutralFrame;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Grades would otherwise add up from case to case. The first case must stay the neutral one:
    // an empty neutralFrame marks it, its frame is stored for the later comparisons, and
    // isGradingNeutral is expected to be true just then.
    neutral(post);
    c.grade(post);
    post->setAlwaysCopyAndGrade(true);
    ASSERT_NE(post->getFinalRenderTexture(), nullptr);
    Frame();
    // A copy, because the next Frame writes into m_frame again.
    const std::vector<uint8_t> copied = m_frame;
    post->setAlwaysCopyAndGrade(false);
    Frame();
    EXPECT_FALSE(post->getFinalRenderTexture()->isVisible()) << "no second target shown without bloom";
    EXPECT_LE(LargestDifference(m_frame, copied), 1);
    EXPECT_EQ(post->isGradingNeutral(), neutralFrame.empty());
    if (neutralFrame.empty()) {
      neutralFrame = m_frame;
    } else {
      EXPECT_GT(LargestDifference(m_frame, neutralFrame), 20) << "the grading pass still runs";
    }
  }
  EXPECT_EQ(post->getBrightRenderTexture(), nullptr);
}

TEST_F(PostProcessingTest, EnabledWithoutANodeThePassClearsDepthAndDrawsIntoTheBackBuffer) {
  UseWindow(32, 24);
  CCDirector* director = CCDirector::sharedDirector();
  director->setPostProcessingEnabled(true);
  ASSERT_EQ(director->getPostProcessing(), nullptr);
  // Drawn at depth 0.5 with GL_LESS: it shows only over a cleared depth.
  director->setRender3DHook([](float, int) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    CCLayerColor* layer = CCLayerColor::create(ccColor4B{0, 200, 0, 255});
    layer->draw();
    glDisable(GL_DEPTH_TEST);
  });
  director->runWithScene(CCScene::create());
  // Fills the depth buffer with 0, where a layer at 0.5 fails GL_LESS, then puts the clear value
  // back to 1. Green can appear only if the pass clears the depth before the hook draws.
  glClearDepthf(0.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepthf(1.0f);
  Frame();
  EXPECT_EQ(PixelAt(m_frame, 32, 16, 12), (SPixel{0, 200, 0, 255}));
}

}  // namespace
