#pragma once
// The platform side of the accelerometer: takes the device's samples, turns
// them into the interface's axes for the current orientation and hands them
// to the one delegate. Installed behind cocos2d::CCAccelerometer at start-up
// (install()). Samples are read from the machine's accelerometer, when it
// has one, once per frame through poll().
#include <memory>

#include "cocos2d/platform/CCAccelerometerDelegate.h"

namespace platform {
class CDeviceMotion;
}

enum class EInterfaceOrientation {
  kPortrait,
  kPortraitUpsideDown,
  kLandscapeLeft,
  kLandscapeRight,
};

class AccelerometerDispatcher {
 public:
  // Created on first use (the selector's spelling is kept).
  static AccelerometerDispatcher* sharedAccelerometerDispather();
  // Forgets the shared instance and its delegate.
  static void destroy();
  // Routes CCAccelerometer::setDelegate to the shared dispatcher.
  static void install();

  // The delegate (not owned); null stops the samples.
  void addDelegate(cocos2d::CCAccelerometerDelegate* delegate);
  cocos2d::CCAccelerometerDelegate* delegate_() const { return m_delegate; }
  const cocos2d::CCAcceleration* acceleration_() const { return &m_acceleration; }

  // The interface orientation (the game runs in landscape right).
  void setOrientation(EInterfaceOrientation orientation) { m_orientation = orientation; }

  // One sample from the device, in g.
  void accelerometerDidAccelerate(double x, double y, double z, double timestamp);
  // Reads the machine's accelerometer while a delegate is set.
  void poll(double timestamp);

 private:
  AccelerometerDispatcher();
  ~AccelerometerDispatcher();

  cocos2d::CCAccelerometerDelegate* m_delegate = nullptr;
  cocos2d::CCAcceleration m_acceleration;
  EInterfaceOrientation m_orientation = EInterfaceOrientation::kLandscapeRight;
  std::unique_ptr<platform::CDeviceMotion> m_sensors;
};
