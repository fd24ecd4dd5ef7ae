#pragma once
// The window's root controller: holds the GL view, the device-motion
// manager, and the mail and text-message composers the game opens. On Linux
// a composed message is written into the "outbox" folder of the save folder
// for the user to send; the user is told where it went.
//
// One instance exists; it is registered as the shared root at launch.
#include <memory>
#include <string>

#include "platform/CDeviceMotion.h"

class EAGLView;

class RootViewController {
 public:
  explicit RootViewController(EAGLView* view) : m_view(view) {}
  ~RootViewController();
  RootViewController(const RootViewController&) = delete;
  RootViewController& operator=(const RootViewController&) = delete;

  static void setBaseRoot(RootViewController* root);
  static RootViewController* baseRoot();

  EAGLView* view() const { return m_view; }

  platform::CDeviceMotion* motionManager() const { return m_motionManager.get(); }
  void setMotionManager(std::unique_ptr<platform::CDeviceMotion> manager) { m_motionManager = std::move(manager); }

  // False when the message could not be stored.
  bool sendMailWithAdress(const char* address, const char* title, const char* body);
  bool showMessageView(const char* body);
  // Where the last composed message went ("" before any).
  const std::string& lastOutboxPath() const { return m_lastOutboxPath; }

 private:
  EAGLView* m_view;
  std::unique_ptr<platform::CDeviceMotion> m_motionManager;
  std::string m_lastOutboxPath;
};
