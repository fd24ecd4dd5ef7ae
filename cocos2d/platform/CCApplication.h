#pragma once
#include "cocos2d/platform/CCApplicationProtocol.h"

namespace cocos2d {

// The one application object of the process; constructing it registers it.
class CCApplication : public CCApplicationProtocol {
 public:
  CCApplication();
  ~CCApplication() override;

  CCApplication(const CCApplication&) = delete;
  CCApplication& operator=(const CCApplication&) = delete;

  static CCApplication* sharedApplication();

  // Launches the application; starts the display link when launching succeeds.
  // Always 0.
  int run();
  // Rebuilds the display link with the new interval.
  void setAnimationInterval(double interval) override;
};

}  // namespace cocos2d
