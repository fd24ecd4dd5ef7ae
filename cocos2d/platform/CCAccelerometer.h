#pragma once
// The director's accelerometer: names the single delegate that receives the
// device's acceleration samples. The samples themselves come from the
// platform side, which the application shell installs at start-up; until
// then a delegate is accepted but no samples arrive.
#include "cocos2d/platform/CCAccelerometerDelegate.h"

namespace cocos2d {

class CCAccelerometer {
 public:
  // Receives each delegate change (null stops the samples).
  typedef void (*PlatformDelegateSetter)(CCAccelerometerDelegate* delegate);

  CCAccelerometer() = default;
  ~CCAccelerometer() = default;
  CCAccelerometer(const CCAccelerometer&) = delete;
  CCAccelerometer& operator=(const CCAccelerometer&) = delete;

  // The one delegate (may be null); it replaces the previous one.
  void setDelegate(CCAccelerometerDelegate* pDelegate);

  // Installed by the application shell; null removes it.
  static void setPlatformDelegateSetter(PlatformDelegateSetter setter);
};

}  // namespace cocos2d
