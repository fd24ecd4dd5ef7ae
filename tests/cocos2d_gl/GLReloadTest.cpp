/*
 * Runs the director's GL reload and the texture cache's reload against a small headless context.
 * Frames are stepped by hand: Frame() moves a manual clock on by a sixtieth of a second and runs
 * one mainLoop, whose picture the view leaves in m_frame. Director hooks count game ticks, 3D
 * passes and finished reloads in g_counts, and the tests read those counts between frames. One
 * test follows the reload scene from push to pop, one checks where its label sits, and one
 * overwrites texture contents and expects the cache to bring them back.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <vector>

#include "cocos2d/actions/CCMoveBy.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/platform/CCImage.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/ReloadScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/app/CManualClock.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/cocos2d_gl/PictureFixture.h"
#include "tests/cocos2d_gl/TextureTestSupport.h"

using namespace cocos2d;
using gl_test::FrameView;
using gl_test::PixelAt;

namespace {

// One counter for each director hook that SetUp installs: game ticks, 3D passes and finished
// reloads.
struct SCounts {
  int ticks = 0;
  int passes = 0;
  int finished = 0;
};
// At file scope because the hooks are lambdas without captures and cannot reach the fixture; SetUp
// resets it so that counts do not carry over between tests.
SCounts g_counts;

// Counts the notifications it receives, so a test can tell one post per reload from a post on
// every frame.
class ForegroundListener : public CCObject {
 public:
  void onForeground(CCObject*) { ++posts; }
  int posts = 0;
};

class GLReloadTest : public texture_test::GLTextureTest {
 protected:
  void SetUp() override {
    GLTextureTest::SetUp();
    g_counts = SCounts();
    // The clock goes in before the first use of the director, so that its frame times come from
    // m_clock and not from real time.
    platform::SetClock(&m_clock);
    m_gl = CHeadlessGL::Create(32, 24);
    ASSERT_NE(m_gl, nullptr);
    // The context is new, so whatever the state cache remembers from an earlier test no longer
    // describes it.
    ccGLInvalidateStateCache();
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(new FrameView(m_gl.get(), &m_frame));
    director->setProjection(kCCDirectorProjection2D);
    director->setFrameTickHook([](float, int) { ++g_counts.ticks; });
    director->setRender3DHook([](float, int) { ++g_counts.passes; });
    director->setReloadFinishedHook([] { ++g_counts.finished; });
  }
  void TearDown() override {
    CCDirector* director = CCDirector::sharedDirector();
    director->setFrameTickHook(nullptr);
    director->setRender3DHook(nullptr);
    director->setReloadFinishedHook(nullptr);
    // The scale test leaves the shared director at 2, which would change point sizes in later
    // tests.
    director->setContentScaleFactor(1.0f);
    while (director->getSceneCount() > 0) director->popScene();
    // Popping the last scene only asks the director to end; the work is done in the next mainLoop.
    // This frame therefore has to run while the clock and the context still exist.
    Frame();  // the purge
    // m_clock dies with the fixture, so the platform must let go of it here, after the last frame
    // that needs it.
    platform::SetClock(nullptr);
    GLTextureTest::TearDown();
  }
  // One game frame of fixed length. 120 calls make two seconds of game time, however long the test
  // really takes.
  void Frame() {
    m_clock.AdvanceSeconds(1.0 / 60);
    CCDirector::sharedDirector()->mainLoop();
  }

  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
};

TEST_F(GLReloadTest, TheReloadSceneStaysOneHundredAndTwentyFramesWhileTheGameWaits) {
  CCDirector* director = CCDirector::sharedDirector();
  director->createPostProcessing(1.0f);
  CCPostProcessing* before = director->getPostProcessing();
  ASSERT_NE(before, nullptr);
  // Holding the old node keeps its address in use. Without this the new node could be allocated at
  // the same address, and the comparison below would fail although the node was made again.
  before->retain();
  ForegroundListener listener;
  extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      &listener, callfuncO_selector(ForegroundListener::onForeground), "event_come_to_foreground", nullptr);

  CCScene* game = CCScene::create();
  director->runWithScene(game);
  Frame();
  // A baseline of one tick and one pass: the counts have to stand still at 1 through the reload
  // and reach 2 on the frame that ends it.
  EXPECT_EQ(g_counts.ticks, 1);
  EXPECT_EQ(g_counts.passes, 1);

  director->startGLReload();
  EXPECT_FALSE(director->canRender3D()) << "from the start call on";
  Frame();  // pushes the reload scene
  EXPECT_EQ(director->getSceneCount(), 2u);
  CCScene* reload = director->getRunningScene();
  ASSERT_NE(reload, game);
  ASSERT_EQ(reload->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<ReloadScene*>(static_cast<CCNode*>(reload->getChildren()->objectAtIndex(0))), nullptr);
  EXPECT_NE(director->getPostProcessing(), before) << "the node was made again";
  EXPECT_NE(director->getPostProcessing(), nullptr);
  EXPECT_EQ(listener.posts, 1);

  // Comes while the reload scene is already showing. If it were queued instead, a second reload
  // scene would turn up after the pop, which the scene count at the end of the test rules out.
  director->startGLReload();  // ignored: one reload scene, one pop
  // 100 points in 10 seconds is 10 points a second, so the 119 frames below, nearly two seconds,
  // move the scene almost 20 points. The check for more than 10 leaves room for the action's first
  // step.
  reload->runAction(CCMoveBy::create(10.0f, CCPoint(100, 0)));
  // Frames 1 to 119 after the pushing frame; the scene must still be up after the last of them,
  // and the single Frame() further down is the 120th.
  for (int frame = 1; frame < 120; ++frame) {
    Frame();
    ASSERT_FALSE(director->canRender3D()) << frame;
  }
  EXPECT_EQ(g_counts.ticks, 1) << "no game tick during the reload";
  EXPECT_EQ(g_counts.passes, 1) << "no 3D pass during the reload";
  EXPECT_GT(reload->getPositionX(), 10.0f) << "actions kept running";
  EXPECT_EQ(director->getRunningScene(), reload);
  EXPECT_EQ(g_counts.finished, 0);

  Frame();  // 120 frames after the push: popped, and this frame ticks again
  EXPECT_TRUE(director->canRender3D());
  EXPECT_EQ(director->getRunningScene(), game);
  EXPECT_EQ(director->getSceneCount(), 1u);
  EXPECT_EQ(g_counts.finished, 1);
  EXPECT_EQ(g_counts.ticks, 2);
  EXPECT_EQ(g_counts.passes, 2);
  EXPECT_EQ(listener.posts, 1) << "posted once per reload";
  Frame();
  EXPECT_EQ(director->getSceneCount(), 1u) << "no second reload scene is left behind";

  // The listener is a local object, so it has to be unregistered before it goes out of scope.
  extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(&listener, "event_come_to_foreground");
  before->release();
}

TEST_F(GLReloadTest, TheReloadLabelSitsInTheMiddleInPointsAtAnyScale) {
  CCDirector* director = CCDirector::sharedDirector();
  for (float scale : {1.0f, 2.0f}) {
    director->setContentScaleFactor(scale);
    ReloadScene* layer = ReloadScene::create();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* label = static_cast<CCLabelTTF*>(layer->getChildren()->objectAtIndex(0));
    EXPECT_STREQ(label->getString(), "RELOADING ...");
    // Half of the 32 x 24 view in points. A label placed by pixel size would land at (32, 24) at
    // scale 2.
    EXPECT_TRUE(label->getPosition().equals(CCPoint(16, 12))) << scale;
  }
}

TEST_F(GLReloadTest, CachedTexturesComeBackFromTheirFilesAndImages) {
  picture_fixture::WritePicture(PathOf("red.png"), "size 4 4\nfill 220 0 0 255\n");
  CCTextureCache* cache = CCTextureCache::sharedTextureCache();
  CCTexture2D* fromFile = cache->addImage("red.png");
  ASSERT_NE(fromFile, nullptr);
  std::vector<uint8_t> pixels;
  // 16 pixels of 4 bytes make the 64 bytes of a 4 x 4 picture in raw RGBA.
  for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {0, 210, 0, 255});
  CCImage* image = new CCImage();
  ASSERT_TRUE(image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()), CCImage::kFmtRawData, 4, 4, 8));
  CCTexture2D* fromImage = cache->addUIImage(image, "green-key.png");
  // The test gives up its reference before the reload, so the cache cannot count on the caller to
  // keep the picture for restoring this texture.
  image->release();
  ASSERT_NE(fromImage, nullptr);

  // Each sprite covers half of the 32 x 24 window.
  CCScene* scene = CCScene::create();
  for (auto [texture, x] : {std::pair<CCTexture2D*, float>{fromFile, 8}, {fromImage, 24}}) {
    // 4 x 4 scaled by 4 and 6 gives 16 x 24. Centred at x 8 and 24, the two sprites cover columns
    // 0 to 15 and 16 to 31.
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    sprite->setScaleX(4);
    sprite->setScaleY(6);
    sprite->setPosition(CCPoint(x, 12));
    scene->addChild(sprite);
  }
  CCDirector::sharedDirector()->runWithScene(scene);
  // What a lost context leaves behind: the textures' pixels are gone.
  std::vector<uint8_t> lost;
  for (int i = 0; i < 16; ++i) lost.insert(lost.end(), {0, 0, 255, 255});
  for (CCTexture2D* texture : {fromFile, fromImage}) {
    // Overwrites the pixels under the same texture names, so the sprites go on drawing these
    // textures, now in blue.
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, lost.data());
  }
  Frame();
  // Shows that the overwrite reaches the screen; without it the checks after the reload could pass
  // with nothing restored.
  EXPECT_EQ(PixelAt(m_frame, 32, 8, 12), (SPixel{0, 0, 255, 255}));

  cache->reloadAllTextures();
  Frame();
  EXPECT_EQ(PixelAt(m_frame, 32, 8, 12), (SPixel{220, 0, 0, 255}));
  EXPECT_EQ(PixelAt(m_frame, 32, 24, 12), (SPixel{0, 210, 0, 255}));
  // Still two entries: the textures were filled again in place, and the sprites kept drawing
  // through the pointers they already had.
  EXPECT_EQ(cache->getTextureCount(), 2u);
}

}  // namespace
