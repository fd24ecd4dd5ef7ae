#pragma once
// The application shell: builds the GL view and the root view controller,
// launches the application object and turns the window's life into the
// application's: focus lost and gained are resigning and becoming active,
// minimised and restored are going to the background and coming back.
//
//   focus lost:   touches cancelled; the director pauses
//   minimised:    touches cancelled; paused (when not already); animation stopped
//   restored:     (from the background) resumed, animation started; active
//   focus gained: (from the background, as restored) resumed; active
#include <memory>

#include "ios/AppDelegate.h"
#include "ios/SLaunchOptions.h"
#include "platform/app/SWindowEvent.h"

class RootViewController;

class AppController {
 public:
  AppController();
  ~AppController();
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  // The one controller while it lives.
  static AppController* sharedController();

  // Start-up. False, with the reason logged, when the GL view cannot be
  // created: the program must not run without one.
  bool didFinishLaunching(const SLaunchOptions& options);

  void applicationWillResignActive();
  void applicationDidBecomeActive();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  void applicationWillTerminate() {}
  void applicationDidReceiveMemoryWarning();

  // An alert with one button, "确定"; only logged without a display.
  void alertWithTitle(const char* title, const char* message);

  // One window event: the life-cycle events drive the calls above, the rest
  // go to the GL view.
  void handleWindowEvent(const platform::SWindowEvent& event);
  // Takes the window's pending events, the accelerometer's sample and the
  // game controllers' state (SDL's controller subsystem starts at the first
  // pump); false once the user asked to quit.
  bool pumpEvents();

  RootViewController* viewController() const { return m_viewController.get(); }
  bool isActive() const { return m_state == EState::kActive; }
  bool isInBackground() const { return m_state == EState::kBackground; }

 private:
  enum class EState { kActive, kInactive, kBackground };

  void cancelTouches();

  AppDelegate m_app;
  std::unique_ptr<RootViewController> m_viewController;
  EState m_state = EState::kActive;
  bool m_quitRequested = false;
  // The controllers are started once, by the first pump: their start reads
  // every device and SDL's mappings, which the first frame needs none of.
  bool m_controllersStarted = false;
};
