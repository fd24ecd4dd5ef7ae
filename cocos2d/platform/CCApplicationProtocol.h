#pragma once

namespace cocos2d {

// What the framework asks of the application object.
class CCApplicationProtocol {
 public:
  virtual ~CCApplicationProtocol() = default;
  // True when the main loop may start.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  virtual void setAnimationInterval(double interval) = 0;
};

}  // namespace cocos2d
