#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/platform/CCDirectorCaller.h"
#include "cocos2d/platform/GameResFile.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "cocos2d/textures/CCRenderTexture.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "ios/AnalyticsBridge.h"
#include "ios/AppController.h"
#include "ios/EAGLView.h"
#include "ios/GameEntryGlue.h"
#include "platform/app/CManualClock.h"
#include "platform/app/CRunLoop.h"
#include "platform/input/CGameControllerInput.h"
#include "tests/cocos2d/TouchRecorder.h"
#include "tests/ios/ShellTestDoubles.h"
#include "tests/support/SPixel.h"

using namespace cocos2d;
using platform::EWindowEventType;

namespace {

// What the 2D scene finds when it is drawn: the frame so far and the GL state.
struct SProbe {
  int enters = 0;
  int visits = 0;
  SPixel centre;
  bool blend = false;
  bool depthTest = true;
  GLint program = -1;
  GLfloat clearColour[4] = {-1, -1, -1, -1};
};

class ProbeScene : public CCScene {
 public:
  explicit ProbeScene(SProbe* probe) : m_probe(probe) {}
  static ProbeScene* create(SProbe* probe) {
    ProbeScene* scene = new ProbeScene(probe);
    scene->init();
    scene->autorelease();
    return scene;
  }
  void onEnter() override {
    CCScene::onEnter();
    ++m_probe->enters;
  }
  void visit() override {
    ++m_probe->visits;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    uint8_t rgba[4] = {};
    glReadPixels(viewport[2] / 2, viewport[3] / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    m_probe->centre = SPixel{rgba[0], rgba[1], rgba[2], rgba[3]};
    m_probe->blend = glIsEnabled(GL_BLEND);
    m_probe->depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetIntegerv(GL_CURRENT_PROGRAM, &m_probe->program);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m_probe->clearColour);
  }

 private:
  SProbe* m_probe;
};

// The whole shell launched the way main does, over a headless window, with
// the game's stand-ins installed and a clock the test moves.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    platform::SetClock(&m_clock);
    ResetGameEntryGlue();
    InstallGameEntry(&m_game, &m_services);
    SetMasterVolumeControl(&m_volume);
    m_services.firstScene = [this] { return ProbeScene::create(&m_probe); };
    // The 3D engine's stand-in: clears to red and leaves its own GL state.
    m_game.onRender3D = [](float, int) {
      glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glEnable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    };
  }
  void TearDown() override {
    CCDirector::sharedDirector()->purgeDirector();
    m_controller.reset();
    InstallGameEntry(nullptr, nullptr);
    SetMasterVolumeControl(nullptr);
    ResetGameEntryGlue();
    platform::SetClock(nullptr);
  }

  bool Launch() {
    m_controller.reset(new AppController());
    SLaunchOptions options;
    return m_controller->didFinishLaunching(options);
  }
  // One display-link refresh of the main loop.
  int Tick(double seconds = 1.0 / 60) {
    m_clock.AdvanceSeconds(seconds);
    return platform::CRunLoop::Main().RunOnce();
  }
  void Send(EWindowEventType type) {
    platform::SWindowEvent event;
    event.type = type;
    m_controller->handleWindowEvent(event);
  }
  std::vector<SLoggedEvent> Events() { return ReadAnalyticsEvents(GetAnalyticsLogPath(), "second"); }

  ScopedSaveFolder m_folder{"shell"};
  platform::CManualClock m_clock;
  FakeGameSystem m_game;
  FakeGameServices m_services;
  FakeMasterVolume m_volume;
  SProbe m_probe;
  std::unique_ptr<AppController> m_controller;
};

TEST_F(ShellTest, LaunchRunsTheFirstSceneOverTheThreeDPass) {
  ASSERT_TRUE(Launch());
  CCDirector* director = CCDirector::sharedDirector();

  std::vector<SLoggedEvent> events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].event, "state_appstart");
  EXPECT_FALSE(events[0].hasPayload);

  ASSERT_NE(director->getOpenGLView(), nullptr);
  EXPECT_EQ(director->getWinSize().width, 960.0f);
  EXPECT_EQ(director->getWinSize().height, 640.0f);
  // The game was initialised for the screen and the save folder.
  EXPECT_EQ(m_game.inits, 1);
  EXPECT_EQ(m_game.initDeviceClass, kDeviceClass960x640);
  EXPECT_EQ(m_game.initRight, 959);
  EXPECT_EQ(m_game.initBottom, 639);
  EXPECT_EQ(m_game.initSaveFolder, GameResFile::getSavePath());
  EXPECT_TRUE(director->isDisplayStats());
  // The quality preset made the post-processing node at half the window's
  // pixels, without bloom for this model, and turned the switch on. Screens
  // without the node turn it off and take the 3D pass in the window.
  CCPostProcessing* post = director->getPostProcessing();
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->getSourceRenderTexture()->getSprite()->getTexture()->getPixelsWide(), 480u);
  EXPECT_EQ(post->getSourceRenderTexture()->getSprite()->getTexture()->getPixelsHigh(), 320u);
  EXPECT_FALSE(post->isEnabled());
  EXPECT_TRUE(director->isPostProcessingEnabled());
  director->setPostProcessingEnabled(false);

  EXPECT_EQ(Tick(), 1);
  // Launching rebuilt the display link four times; one is left, every frame.
  EXPECT_EQ(platform::CRunLoop::Main().GetLinkCount(), 1u);
  EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->getInterval(), 1);
  EXPECT_EQ(m_probe.enters, 1);
  EXPECT_EQ(m_probe.visits, 1);
  EXPECT_EQ(m_game.updates, 1);
  EXPECT_EQ(m_services.httpDispatches, 1);

  // The 3D pass drew red; the 2D scene then found the 2D state put back.
  EXPECT_EQ(m_probe.centre, (SPixel{255, 0, 0, 255}));
  EXPECT_TRUE(m_probe.blend);
  EXPECT_FALSE(m_probe.depthTest);
  EXPECT_EQ(m_probe.program, 0);
  EXPECT_EQ(m_probe.clearColour[1], 0.0f);
  EXPECT_EQ(m_probe.clearColour[3], 1.0f);
}

TEST_F(ShellTest, GameControllersStartAtTheFirstEventPumpNotAtLaunch) {
  platform::CGameControllerInput& pads = platform::CGameControllerInput::Shared();
  pads.Stop();
  ASSERT_TRUE(Launch());
  EXPECT_FALSE(pads.IsStarted()) << "the launch, before the first frame, reads no controller";
  EXPECT_TRUE(m_controller->pumpEvents());
  EXPECT_TRUE(pads.IsStarted());
  EXPECT_TRUE(pads.GetControllers().empty()) << "a machine without pads";
  pads.Stop();
}

TEST_F(ShellTest, EachTripToTheBackgroundPausesAndResumesOnce) {
  ASSERT_TRUE(Launch());
  Tick();
  CCDirector* director = CCDirector::sharedDirector();

  for (int cycle = 1; cycle <= 2; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    // The window manager's order: focus goes, then the window is minimised.
    Send(EWindowEventType::kFocusLost);
    Send(EWindowEventType::kMinimized);
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(m_controller->isInBackground());
    EXPECT_EQ(m_volume.volume, 0.0f);
    const int visits = m_probe.visits;
    Tick(42.0);  // away: the link only ticks the game
    EXPECT_EQ(m_probe.visits, visits);

    Send(EWindowEventType::kRestored);
    Send(EWindowEventType::kFocusGained);
    EXPECT_FALSE(director->isPaused());
    Tick();
    EXPECT_EQ(m_probe.visits, visits + 1);
    EXPECT_EQ(platform::CRunLoop::Main().GetLinkCount(), 1u);
    EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->getInterval(), 1);
    EXPECT_EQ(m_volume.volume, 0.8f);

    std::vector<SLoggedEvent> events = Events();
    EXPECT_EQ(CountEvents(events, "state_goto_background"), cycle);
    EXPECT_EQ(CountEvents(events, "state_goto_foreground"), cycle);
    EXPECT_EQ(m_game.scheduledNotifications, cycle);
    EXPECT_EQ(events.back().event, "state_goto_foreground");
    EXPECT_EQ(events.back().payload, "42");
  }
  EXPECT_EQ(m_game.backgroundSeconds, 84);
}

TEST_F(ShellTest, LosingFocusCancelsTouchesAndPausesUntilItReturns) {
  ASSERT_TRUE(Launch());
  Tick();
  std::vector<std::string> touches;
  TouchRecorder* recorder = new TouchRecorder(&touches, "S");
  CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
  dispatcher->addStandardDelegate(recorder, 0);
  platform::SWindowEvent press;
  press.type = EWindowEventType::kPointerDown;
  press.pointerId = 1;  // the left button
  press.x = 100.0f;
  press.y = 200.0f;
  m_controller->handleWindowEvent(press);
  Send(EWindowEventType::kFocusLost);
  EXPECT_EQ(touches, (std::vector<std::string>{"S:Began [0@(100,200)]", "S:Cancelled [0@(100,200)]"}));
  dispatcher->removeDelegate(recorder);
  recorder->release();

  Send(EWindowEventType::kFocusLost);
  EXPECT_TRUE(CCDirector::sharedDirector()->isPaused());
  EXPECT_FALSE(m_controller->isInBackground());
  Send(EWindowEventType::kRestored);  // not from the background: nothing
  EXPECT_TRUE(CCDirector::sharedDirector()->isPaused());
  Send(EWindowEventType::kFocusGained);
  Tick();
  EXPECT_FALSE(CCDirector::sharedDirector()->isPaused());
  EXPECT_EQ(CountEvents(Events(), "state_goto_background"), 1);
  EXPECT_EQ(CountEvents(Events(), "state_goto_foreground"), 1);
}

TEST(ShellStartTest, NoViewMeansNoLaunch) {
  AppController controller;
  SLaunchOptions options;
  options.width = 0;  // no window can have this size
  EXPECT_FALSE(controller.didFinishLaunching(options));
  EXPECT_EQ(CCDirector::sharedDirector()->getOpenGLView(), nullptr);
}

}  // namespace
