#pragma once
// A headless director over a 480 x 320 GL context on the manual clock, the
// game clock advanced by the game system's frame tick, the test UI kit over
// a resource folder of solid pictures, and a menu scene whose scene base
// takes the keys. Frames advance by seconds; the last presented frame is
// kept for read-back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/app/CManualClock.h"
#include "screens/framework/base/CGameUI_SceneBase.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/ComJumpToUI.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/cocos2d_gl/PictureFixture.h"
#include "tests/screens/support/CTestUIKit.h"
#include "tests/support/CHeadlessGL.h"
#include "tests/support/TempFolder.h"

namespace screens_test {

// The debug console's lines, kept for the test to read.
class LineConsole : public IDebugConsole {
 public:
  void Print(int, const char* text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

// A scene base that records the keys it is given.
class KeyScene : public CGameUI_SceneBase {
 public:
  static KeyScene* create() {
    KeyScene* layer = new KeyScene();
    layer->init();
    layer->autorelease();
    return layer;
  }
  bool OnKeyDown(CUIKeyEvent* event) override {
    if (onKeyDown) onKeyDown();
    downs.push_back(event->GetKeyCode());
    return false;
  }
  bool OnKeyUp(CUIKeyEvent* event) override {
    ups.push_back(event->GetKeyCode());
    return false;
  }
  void OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int jump) override {
    results.push_back({button, tag, jump});
  }
  std::function<void()> onKeyDown;
  std::vector<int> downs;
  std::vector<int> ups;
  std::vector<std::vector<int>> results;
};

// Solid colours of the pictures, to tell them apart in read-backs.
constexpr unsigned char kPanelGreen[3] = {0, 200, 0};
constexpr unsigned char kDimGrey[3] = {40, 40, 40};

class ScreensTest : public ::testing::Test {
 protected:
  static constexpr int kWide = 480;
  static constexpr int kHigh = 320;

  void SetUp() override {
    // Drawn into one pixel unless the fixture reads frames: every GL call is
    // made, but the software rasteriser, most of a screen test's time, has
    // almost nothing to fill.
    m_gl = m_readsFrames ? CHeadlessGL::Create(m_wide, m_high) : CHeadlessGL::Create(1, 1);
    ASSERT_NE(m_gl, nullptr);
    cocos2d::ccGLInvalidateStateCache();
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(m_folder.path().c_str());
    WriteSolid("GameUI_frame_mssagebox.png", kPanelGreen);
    WriteSolid("GameUI_bg_shell.png", kDimGrey);
    const unsigned char white[3] = {230, 230, 230};
    const unsigned char blue[3] = {0, 0, 160};
    const unsigned char red[3] = {200, 0, 0};
    WriteSolid("GameUI_frame_Lucky_quest.png", white);
    WriteSolid("GameUI_components_normalBtn_0.png", blue);
    WriteSolid("GameUI_components_primaryBtn_0.png", blue);
    WriteSolid("GameUI_icon_gamepad_A.png", red);
    m_kit = std::make_unique<CTestUIKit>(m_folder.path());
    SetUIKit(m_kit.get());
    ResetInterfaceFlags();
    platform::SetClock(&m_clock);
    m_view = NewView();
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    director->setOpenGLView(m_view);
    director->setProjection(cocos2d::kCCDirectorProjection2D);
    director->setFrameTickHook(&GameTick);
    // Kept past a replacement of the scene, for the tests to read.
    m_scene = cocos2d::CCScene::create();
    m_scene->retain();
    m_menu = KeyScene::create();
    m_menu->retain();
    m_scene->addChild(m_menu);
    director->runWithScene(m_scene);
    Frame(1.0 / 60);
  }

  void TearDown() override {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    while (director->getSceneCount() > 0) director->popScene();
    Frame(1.0 / 60);  // the purge
    director->setFrameTickHook(nullptr);
    m_menu->release();
    m_scene->release();
    DrainPool();
    platform::SetClock(nullptr);
    SetUIKit(nullptr);
    ResetInterfaceFlags();
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    cocos2d::CCShaderCache::purgeSharedShaderCache();
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
    cocos2d::ccGLInvalidateStateCache();
  }

  static void GameTick(float frameTime, int) { GameSystem()->Update(frameTime); }
  // A touch at a GL point (origin bottom left) as the view hands it over:
  // phase 0 began, 1 moved, 2 ended.
  void Touch(int phase, float x, float y) {
    const int id = 3;
    float vx = x;
    float vy = static_cast<float>(m_high) - y;
    if (phase == 0) m_view->handleTouchesBegin(1, &id, &vx, &vy);
    if (phase == 1) m_view->handleTouchesMove(1, &id, &vx, &vy);
    if (phase == 2) m_view->handleTouchesEnd(1, &id, &vx, &vy);
  }
  void Tap(float x, float y) {
    Touch(0, x, y);
    Touch(2, x, y);
  }
  // The middle of a node, in window points.
  static cocos2d::CCPoint MiddleOf(cocos2d::CCNode* node) {
    const cocos2d::CCSize size = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
  }
  // The running scene's layer of type T, found by its node tag; null otherwise.
  template <class T>
  static T* RunningLayer() {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return running == nullptr ? nullptr : dynamic_cast<T*>(running->getChildByTag(T::kNodeTag));
  }
  // The named screen made the running scene and entered.
  template <class T>
  T* ShowScreen(const char* name, const SScreenArgs& args = SScreenArgs()) {
    cocos2d::CCScene* scene = BuildScreen(name, args);
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.2);
    return RunningLayer<T>();
  }
  void TapNode(cocos2d::CCNode* node) {
    ASSERT_NE(node, nullptr);
    const cocos2d::CCPoint middle = MiddleOf(node);
    Tap(middle.x, middle.y);
  }
  static void DrainPool() {
    if (auto* pool = cocos2d::CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
  }

  void WriteSolid(const std::string& name, const unsigned char* rgb) {
    picture_fixture::WritePicture(m_folder / name, "size 8 8\nrect 0 0 8 8 " + std::to_string(rgb[0]) + " " +
                                                       std::to_string(rgb[1]) + " " + std::to_string(rgb[2]) +
                                                       " 255\n");
  }

  // One director frame `seconds` after the last.
  void Frame(double seconds) {
    m_clock.AdvanceSeconds(seconds);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
  }
  // Frames of 1/60 s for about `seconds`.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame(1.0 / 60);
  }
  SPixel Pixel(int x, int y) const {
    if (!m_readsFrames) {
      ADD_FAILURE() << "this test draws into one pixel: call DrawWholeFrames() first, or set m_readsFrames in the "
                       "fixture's constructor";
    } else if (m_frame.empty()) {
      ADD_FAILURE() << "no whole frame drawn yet";
    }
    return gl_test::PixelAt(m_frame, m_wide, x, y);
  }
  // For a test that reads pixels in a fixture that draws into one pixel:
  // the frames from the next on are drawn whole and kept.
  void DrawWholeFrames() {
    if (m_readsFrames) return;
    ASSERT_TRUE(m_gl->Resize(m_wide, m_high));
    m_readsFrames = true;
    m_frame.clear();
    m_view->KeepFrames(&m_frame);
  }
  // A view for the director over the bed's context, laid out as the window.
  gl_test::FrameView* NewView() {
    return new gl_test::FrameView(m_gl.get(), m_readsFrames ? &m_frame : nullptr, static_cast<float>(m_wide),
                                  static_cast<float>(m_high));
  }
  // The frames' clock in whole seconds: given to SetServerWallClock, server
  // seconds follow the frames.
  static int64_t FrameClockSeconds() {
    platform::STimeValue now;
    return platform::GetClock()->Now(&now) ? now.seconds : 0;
  }

  static void KeyDown(int code) { PostUIKeyDown(code); }
  static void KeyUp(int code) { PostUIKeyUp(code); }

  // The window; a fixture may set another size in its constructor.
  int m_wide = kWide;
  int m_high = kHigh;
  // Whole frames drawn and kept for Pixel(); a fixture that reads pixels
  // sets it in its constructor.
  bool m_readsFrames = false;
  std::unique_ptr<CHeadlessGL> m_gl;
  TempFolder m_folder{"screens"};
  std::unique_ptr<CTestUIKit> m_kit;
  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
  gl_test::FrameView* m_view = nullptr;  // the director's
  cocos2d::CCScene* m_scene = nullptr;
  KeyScene* m_menu = nullptr;
};

}  // namespace screens_test
