#pragma once
#include "cocos2d/platform/CCApplication.h"

// The application object: gives the director its view and first scene.
class AppDelegate : private cocos2d::CCApplication {
 public:
  AppDelegate() = default;
  ~AppDelegate() override = default;

  using cocos2d::CCApplication::run;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
