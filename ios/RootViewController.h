#pragma once
// The window's root controller: holds the GL view and the device-motion
// manager, keeps the interface in landscape, turns game-controller buttons
// into the game's UI key events, relays the partner platform's login and
// logout into the game's start-up flow, and stands in for the mail and
// text-message composers the game opens. On Linux a composed message is
// written into the "outbox" folder of the save folder for the user to send;
// the user is told where it went.
//
// One instance exists; it is registered as the shared root at launch.
#include <functional>
#include <memory>
#include <string>

#include "platform/input/CDeviceMotion.h"
#include "platform/input/EGamepadControl.h"
#include "platform/services/IPartnerDelegate.h"

class EAGLView;

class RootViewController : public platform::IPartnerDelegate {
 public:
  // Interface orientations, as the original platform numbers them.
  static constexpr int kOrientationLandscapeRight = 3;
  static constexpr int kOrientationLandscapeLeft = 4;
  static constexpr int kOrientationMaskLandscape = (1 << kOrientationLandscapeRight) | (1 << kOrientationLandscapeLeft);

  using AlertPresenter = std::function<void(const std::string& title, const std::string& message)>;

  // Observes game controllers coming and going whenever the game-controller
  // input is started.
  explicit RootViewController(EAGLView* view);
  ~RootViewController() override;
  RootViewController(const RootViewController&) = delete;
  RootViewController& operator=(const RootViewController&) = delete;

  static void setBaseRoot(RootViewController* root);
  static RootViewController* baseRoot();

  EAGLView* view() const { return m_view; }

  static bool shouldAutorotateToInterfaceOrientation(int orientation);
  static int supportedInterfaceOrientations() { return kOrientationMaskLandscape; }

  platform::CDeviceMotion* motionManager() const { return m_motionManager.get(); }
  void setMotionManager(std::unique_ptr<platform::CDeviceMotion> manager) { m_motionManager = std::move(manager); }

  // Installs a key handler on every control of the first connected
  // controller. A control posts its key-down when it becomes pressed and
  // its key-up when released; changes of pressure in between post nothing.
  void setupControllers();
  // The UI key code of a control (9000 to 9043).
  static int keyCodeFor(platform::EGamepadControl control);

  // False when the message could not be stored. A text message is followed
  // by an alert telling whether it was saved.
  bool sendMailWithAdress(const char* address, const char* title, const char* body);
  bool showMessageView(const char* body);
  // Where the last composed message went ("" before any).
  const std::string& lastOutboxPath() const { return m_lastOutboxPath; }

  // An alert with one button; the application's alert unless a presenter
  // is set.
  void alertWithTitle(const char* title, const char* message);
  void setAlertPresenter(AlertPresenter presenter) { m_alertPresenter = std::move(presenter); }

  // The partner platform's results, relayed to the game: a login readies
  // the cover scene and hands it the login record (the channel the view was
  // opened with, "-1", the session, 1); a failed login hands it a record of
  // a login that did not succeed; a logout returns to the cover. Neither
  // the user id nor the session is ever logged.
  void LoginCallBack(const char* userId) override;
  void QuickLogCallBack(const char* userId) override;
  void LoginFailedCallBack() override;
  void LogOutCallBack() override;

 private:
  EAGLView* m_view;
  std::unique_ptr<platform::CDeviceMotion> m_motionManager;
  std::string m_lastOutboxPath;
  AlertPresenter m_alertPresenter;
  bool m_observingControllers = false;
};
