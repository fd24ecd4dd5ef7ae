#pragma once
#include "cocos2d/platform/CCApplication.h"

// The application object: launching starts the analytics and the device
// services, gives the director its view and frame interval, initialises the
// game for the device and runs the first scene.
class AppDelegate : private cocos2d::CCApplication {
 public:
  AppDelegate() = default;
  ~AppDelegate() override = default;

  using cocos2d::CCApplication::run;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
