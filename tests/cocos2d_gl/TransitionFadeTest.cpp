/*
 * Drives CCTransitionFade through the real director loop with a hand-moved clock and checks
 * pixels, scene life-cycle calls and touch dispatch at chosen moments. Frame advances the clock
 * and runs one loop, the view leaves the drawn picture in m_frame, and Centre reads its middle
 * pixel. A scene change asked for in one frame happens in the next, so the order and number of
 * Frame calls matter. The director and its touch dispatcher are shared between tests, so each test
 * and TearDown must leave them usable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "platform/app/CManualClock.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/cocos2d_gl/TextureTestSupport.h"

using namespace cocos2d;
using gl_test::FrameView;
using gl_test::PixelAt;

namespace {

constexpr int kWide = 32;
constexpr int kHigh = 24;

// A scene filled with one colour that counts its life-cycle calls and the
// touches its layer is given.
class ColourScene : public CCScene {
 public:
  // The scene is returned autoreleased: a test that looks at it after the director has let go must
  // retain it. m_layer is a plain pointer that stays valid while the layer is a child of the
  // scene.
  static ColourScene* create(const ccColor4B& colour) {
    ColourScene* scene = new ColourScene();
    scene->init();
    scene->autorelease();
    CCLayerColor* layer = CCLayerColor::create(colour);
    layer->setTouchEnabled(true);
    scene->m_layer = layer;
    scene->addChild(layer);
    return scene;
  }
  void onEnter() override {
    CCScene::onEnter();
    ++enters;
  }
  // Counted apart from onEnter because a transition enters its new scene at the start and reports
  // the finish at the end.
  void onEnterTransitionDidFinish() override {
    CCScene::onEnterTransitionDidFinish();
    ++finishedEnters;
  }
  void onExit() override {
    CCScene::onExit();
    ++exits;
  }
  int enters = 0;
  int finishedEnters = 0;
  int exits = 0;
  CCLayerColor* m_layer = nullptr;
};

// Allows a difference of 2 in each colour channel for rounding in the blend, so 253 matches 255
// and 252 does not. Alpha is not compared.
bool Near(const SPixel& a, const SPixel& b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

class TransitionFadeTest : public texture_test::GLTextureTest {
 protected:
  // The base class makes a 16 x 16 context, which is replaced here by one of the size these tests
  // draw at. The GL state cache is invalidated again because it described the replaced context.
  void SetUp() override {
    GLTextureTest::SetUp();
    m_gl = CHeadlessGL::Create(kWide, kHigh);
    ASSERT_NE(m_gl, nullptr);
    ccGLInvalidateStateCache();
    // From here time moves by the amounts given to Frame and not by the wall clock, which makes
    // the fade's progress exact.
    platform::SetClock(&m_clock);
    m_view = new FrameView(m_gl.get(), &m_frame);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(m_view);
    director->setProjection(kCCDirectorProjection2D);
  }
  void TearDown() override {
    // Popping the last scene ends the director, and the purge happens in the loop that follows.
    // That loop needs the manual clock and the GL context, so it runs before the clock is unset
    // and the base class cleans up.
    CCDirector* director = CCDirector::sharedDirector();
    while (director->getSceneCount() > 0) director->popScene();
    Frame(1.0 / 60);  // the purge
    platform::SetClock(nullptr);
    GLTextureTest::TearDown();
  }
  // The clock moves first, so the loop sees exactly this much time since the last frame.
  void Frame(double seconds) {
    m_clock.AdvanceSeconds(seconds);
    CCDirector::sharedDirector()->mainLoop();
  }
  SPixel Centre() const { return PixelAt(m_frame, kWide, kWide / 2, kHigh / 2); }
  void Tap() { m_view->Tap(kWide / 2, kHigh / 2); }

  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
  FrameView* m_view = nullptr;  // the director's
};

// Counts the touches that reach a layer.
class TouchCount : public CCObject, public CCTouchDelegate {
 public:
  // Returning true claims the touch.
  bool ccTouchBegan(CCTouch*, CCEvent*) override {
    ++began;
    return true;
  }
  int began = 0;
};

TEST_F(TransitionFadeTest, AHalfSecondFadeHidesTheSwapBehindItsColourAndHoldsTouchesBack) {
  CCDirector* director = CCDirector::sharedDirector();
  ColourScene* a = ColourScene::create(ccColor4B{255, 0, 0, 255});
  ColourScene* b = ColourScene::create(ccColor4B{0, 255, 0, 255});
  b->retain();  // past the frames' pool drains
  // The fade is expected to reset the incoming scene's position, scale and rotation; odd values
  // here make the reset visible in the checks after the hand-over.
  b->setPosition(CCPoint(5, 5));
  b->setScale(2.0f);
  b->setRotation(45.0f);
  director->runWithScene(a);
  Frame(1.0 / 60);
  EXPECT_TRUE(Near(Centre(), SPixel{255, 0, 0, 255})) << Centre();
  TouchCount* touches = new TouchCount();
  // Registered at priority -1 without swallowing, so it sees a touch early and still lets it
  // through to the layers.
  director->getTouchDispatcher()->addTargetedDelegate(touches, -1, false);

  CCTransitionFade* fade = CCTransitionFade::create(0.5f, b, ccColor3B{255, 0, 255});
  ASSERT_NE(fade, nullptr);
  // Keeps the fade alive for the checks made after the director has moved on to b.
  fade->retain();
  EXPECT_EQ(fade->getOutScene(), a);
  director->replaceScene(fade);
  // Creating the fade already stops dispatching, so even this tap, made before the switch, must
  // not be counted.
  Tap();
  Frame(1.0 / 60);  // the switch: the fade enters, and enters b
  EXPECT_EQ(director->getRunningScene(), fade);
  EXPECT_EQ(b->enters, 1);
  EXPECT_EQ(b->finishedEnters, 0);
  EXPECT_EQ(a->exits, 0) << "a runs on underneath";
  ASSERT_NE(fade->getChildByTag(kSceneFade), nullptr);
  EXPECT_EQ(fade->getChildByTag(static_cast<int>(0xFADEFADEu)), fade->getChildByTag(kSceneFade));
  EXPECT_TRUE(Near(Centre(), SPixel{255, 0, 0, 255})) << "b is hidden, the colour still clear";

  Frame(1.0 / 60);  // the fade's clock starts
  // 0.25 of 0.5 seconds is the midpoint: the colour covers everything, and the two scenes trade
  // visibility behind it.
  Frame(0.25);
  EXPECT_TRUE(Near(Centre(), SPixel{255, 0, 255, 255})) << Centre();
  EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(a->isVisible());
  Tap();
  // This completes the half second; the fade then asks for b, which the next frame makes the
  // running scene.
  Frame(0.25);
  Frame(1.0 / 60);  // hands over to b
  EXPECT_EQ(director->getRunningScene(), b);
  EXPECT_EQ(touches->began, 0) << "no touch was dispatched during the fade";
  // Still 1: b was entered by the fade, and the hand-over must not enter it a second time.
  EXPECT_EQ(b->enters, 1);
  EXPECT_EQ(b->finishedEnters, 1);
  EXPECT_EQ(a->exits, 1);
  EXPECT_EQ(fade->getChildByTag(kSceneFade), nullptr);
  EXPECT_TRUE(b->getPosition().equals(CCPoint(0, 0)));
  EXPECT_EQ(b->getScaleX(), 1.0f);
  EXPECT_EQ(b->getRotation(), 0.0f);
  EXPECT_TRUE(a->isVisible()) << "the out scene is visible again";
  // One more frame draws b without the fade.
  Frame(1.0 / 60);
  EXPECT_TRUE(Near(Centre(), SPixel{0, 255, 0, 255})) << Centre();
  Tap();
  EXPECT_EQ(touches->began, 1) << "touches flow again";

  // The delegate leaves the dispatcher before the test gives up its own reference.
  director->getTouchDispatcher()->removeDelegate(touches);
  touches->release();
  fade->release();
  b->release();
}

TEST_F(TransitionFadeTest, WithNothingRunningTheFadeStartsFromAnEmptySceneAndNeverFromItsOwnScene) {
  ColourScene* b = ColourScene::create(ccColor4B{0, 255, 0, 255});
  CCTransitionFade* fade = CCTransitionFade::create(0.5f, b);
  ASSERT_NE(fade, nullptr);
  // With no scene to fade from, the fade supplies one of its own, which is neither null nor b.
  ASSERT_NE(fade->getOutScene(), nullptr);
  EXPECT_NE(fade->getOutScene(), b);
  EXPECT_EQ(fade->getColor().r, 0);
  // Dispatching stops on creation, before the fade has run at all.
  EXPECT_TRUE(CCDirector::sharedDirector()->getTouchDispatcher()->isDispatchEvents() == false);
  CCDirector::sharedDirector()->runWithScene(fade);
  Frame(1.0 / 60);
  // The fade is now the running scene, so it would be both the outgoing and the incoming scene.
  EXPECT_EQ(CCTransitionFade::create(0.5f, fade), nullptr) << "the running scene cannot be entered";
  EXPECT_EQ(CCTransitionFade::create(0.5f, nullptr), nullptr);
  // This fade never finishes, so the shared dispatcher has to be switched on again by hand for the
  // tests that follow.
  CCDirector::sharedDirector()->getTouchDispatcher()->setDispatchEvents(true);
}

}  // namespace
