/*
 * Runs the shell from launch to quit. didFinishLaunching sets the folders, builds the view and
 * root controller, runs the application object and then sets up the partner platform. After that
 * pumpEvents is the regular entry: it feeds window events to handleWindowEvent, then samples the
 * accelerometer and the game controllers. m_state remembers which life-cycle calls were already
 * made, so repeated or overlapping window events do not pause or resume twice, and m_quitRequested
 * carries a quit event out as the pump's result.
 */
#include "ios/AppController.h"

#include <SDL.h>

#include "VoEngine/src/render/VoProgramBinaryCache.h"
#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "ios/AccelerometerDispatcher.h"
#include "ios/EAGLView.h"
#include "ios/IOSBridge.h"
#include "ios/RootViewController.h"
#include "platform/app/IClock.h"
#include "platform/input/CGameControllerInput.h"
#include "platform/services/CPartnerPlatform.h"

namespace {
AppController* s_sharedController = nullptr;
}

// The most recently constructed controller becomes the shared one.
AppController::AppController() { s_sharedController = this; }

AppController::~AppController() {
  // The check matters when a newer controller has registered itself: destroying the older one then
  // leaves the newer one in place.
  if (s_sharedController == this) s_sharedController = nullptr;
  // The root controller was handed to the partner platform as its delegate, so the logout runs
  // while that object still exists.
  platform::CPartnerPlatform::Shared().Logout();
  m_viewController.reset();
  platform::CGameControllerInput::Shared().Stop();
}

AppController* AppController::sharedController() { return s_sharedController; }

bool AppController::didFinishLaunching(const SLaunchOptions& options) {
  // The folders come first because the program cache below and the partner settings further down
  // are both placed by getSaveFolder(). An empty option leaves the folder already in force.
  if (!options.saveFolder.empty()) cocos2d::CCFileUtils::setSaveFolder(options.saveFolder.c_str());
  if (!options.resourceRoot.empty()) cocos2d::CCFileUtils::setBundlePath(options.resourceRoot.c_str());
  // Linked GL programs are kept beside the saves, so a later start-up
  // compiles no shader before its first frame.
  Engine::CProgramBinaryCache::Shared().SetFolder(cocos2d::CCFileUtils::getSaveFolder() + "/program_cache");

  // Landscape: the view's width is the larger side.
  EAGLView* view = EAGLView::viewWithSize(options.width, options.height);
  // Returning here skips m_app.run(), so neither the analytics nor the first scene is started.
  if (view == nullptr) {
    cocos2d::CCLog("The GL view could not be created (%dx%d); giving up", options.width, options.height);
    return false;
  }
  // The root controller observes the game controllers from its creation;
  // they are read from the first event pump on (pumpEvents), after the
  // shell's first frame, as the first poll found them before.
  m_viewController.reset(new RootViewController(view));
  // Passes a plain pointer; m_viewController keeps the ownership.
  RootViewController::setBaseRoot(m_viewController.get());

  // The screen stays awake while the game runs.
  SDL_DisableScreenSaver();
  AccelerometerDispatcher::install();

  // Set before run(), so a launch begins active and without a pending quit whatever the members
  // held before.
  m_state = EState::kActive;
  m_quitRequested = false;
  m_app.run();

  platform::CPartnerPlatform& partner = platform::CPartnerPlatform::Shared();
  // The delegate is in place before the settings are read and the update check is requested.
  partner.SetDelegate(m_viewController.get());
  partner.ConfigureFromSettings(cocos2d::CCFileUtils::getSaveFolder());
  partner.RequestUpdateCheck();
  partner.SetLogOption(1);
  AuthenticateLocalPlayer();
  return true;
}

void AppController::applicationWillResignActive() { cocos2d::CCDirector::sharedDirector()->pause(); }

void AppController::applicationDidBecomeActive() { cocos2d::CCDirector::sharedDirector()->resume(); }

// The application object both pauses the director and stops its animation; its counterpart below
// resumes and restarts it.
void AppController::applicationDidEnterBackground() { m_app.applicationDidEnterBackground(); }

void AppController::applicationWillEnterForeground() { m_app.applicationWillEnterForeground(); }

void AppController::applicationDidReceiveMemoryWarning() { cocos2d::CCDirector::sharedDirector()->purgeCachedData(); }

// Null texts are treated as empty on both the logged and the displayed path, since neither "%s"
// nor the message box should receive a null pointer.
void AppController::alertWithTitle(const char* title, const char* message) {
  EAGLView* view = EAGLView::sharedEGLView();
  if (view == nullptr || view->window()->IsHeadless()) {
    cocos2d::CCLog("%s: %s", title ? title : "", message ? message : "");
    return;
  }
  // Return and Escape both press the single button, so either key closes the box.
  const SDL_MessageBoxButtonData button = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                           0, "确定"};
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.title = title ? title : "";
  box.message = message ? message : "";
  box.numbuttons = 1;
  box.buttons = &button;
  int pressed = 0;
  // When SDL cannot show the box, the text still reaches the log. The pressed button is not looked
  // at, as there is just one.
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    cocos2d::CCLog("%s: %s", box.title, box.message);
  }
}

void AppController::cancelTouches() {
  EAGLView::cancelAllTouches(cocos2d::CCDirector::sharedDirector()->getOpenGLView());
}

// Example: focus lost pauses and gives kInactive; minimised then skips the pause, enters the
// background and gives kBackground; restored makes both return calls and gives kActive; a focus
// gained after that finds kActive and calls nothing.
void AppController::handleWindowEvent(const platform::SWindowEvent& event) {
  switch (event.type) {
    case platform::EWindowEventType::kQuit:
      m_quitRequested = true;
      break;
    case platform::EWindowEventType::kFocusLost:
      // Stands outside the state check, so touches are cancelled even if the application was
      // already inactive.
      cancelTouches();
      if (m_state == EState::kActive) {
        applicationWillResignActive();
        m_state = EState::kInactive;
      }
      break;
    case platform::EWindowEventType::kMinimized:
      cancelTouches();
      // Both tests read the state from before this event, so a window minimised while active is
      // paused first and then sent to the background. A repeated minimise makes neither call.
      if (m_state == EState::kActive) applicationWillResignActive();
      if (m_state != EState::kBackground) applicationDidEnterBackground();
      m_state = EState::kBackground;
      break;
    case platform::EWindowEventType::kRestored:
      // A restore that does not follow a minimise changes nothing.
      if (m_state == EState::kBackground) {
        applicationWillEnterForeground();
        applicationDidBecomeActive();
        m_state = EState::kActive;
      }
      break;
    case platform::EWindowEventType::kFocusGained:
      // m_state is written after both tests, so coming from the background makes both calls while
      // coming from kInactive makes just the second.
      if (m_state == EState::kBackground) applicationWillEnterForeground();
      if (m_state != EState::kActive) applicationDidBecomeActive();
      m_state = EState::kActive;
      break;
    default:
      if (EAGLView* view = EAGLView::sharedEGLView()) view->dispatchWindowEvent(event);
      break;
  }
}

// Window events are handled first, so a quit that arrives in this pump is already reflected in its
// return value.
bool AppController::pumpEvents() {
  if (EAGLView* view = EAGLView::sharedEGLView()) {
    view->window()->PumpEvents([this](const platform::SWindowEvent& event) { handleWindowEvent(event); });
  }
  platform::STimeValue now;
  // The two clock parts are joined into seconds: 12 s and 500000 microseconds give 12.5. If the
  // clock gives no time, the accelerometer is not polled in this pump.
  if (platform::GetClock()->Now(&now)) {
    AccelerometerDispatcher::sharedAccelerometerDispather()->poll(static_cast<double>(now.seconds) +
                                                                  now.microseconds / 1e6);
  }
  if (!m_controllersStarted) {
    m_controllersStarted = true;
    platform::CGameControllerInput::Shared().Start();
  }
  platform::CGameControllerInput::Shared().Poll();
  // The partner login view answers on the frame after it opened.
  platform::CPartnerPlatform::Shared().DeliverPendingReport();
  return !m_quitRequested;
}
