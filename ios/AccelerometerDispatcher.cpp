/*
 * Passes accelerometer samples to a single delegate, after rotating them to the interface
 * orientation. Setting a delegate creates the sensor object, each poll reads one sample from it,
 * and clearing the delegate destroys it, so without a delegate polling does nothing.
 */
#include "ios/AccelerometerDispatcher.h"

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCAccelerometer.h"
#include "platform/input/CDeviceMotion.h"

namespace {
AccelerometerDispatcher* s_shared = nullptr;

void SetDelegate(cocos2d::CCAccelerometerDelegate* delegate) {
  AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(delegate);
}
}  // namespace

AccelerometerDispatcher::AccelerometerDispatcher() = default;

AccelerometerDispatcher::~AccelerometerDispatcher() { m_delegate = nullptr; }

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
  if (s_shared == nullptr) s_shared = new AccelerometerDispatcher();
  return s_shared;
}

void AccelerometerDispatcher::destroy() {
  delete s_shared;
  s_shared = nullptr;
}

void AccelerometerDispatcher::install() { cocos2d::CCAccelerometer::setPlatformDelegateSetter(SetDelegate); }

void AccelerometerDispatcher::addDelegate(cocos2d::CCAccelerometerDelegate* delegate) {
  m_delegate = delegate;
  if (delegate == nullptr) {
    // Replacing one delegate with another keeps the existing sensor object; only null drops it.
    m_sensors.reset();
    return;
  }
  if (!m_sensors) {
    m_sensors.reset(new platform::CDeviceMotion());
    if (!m_sensors->IsAccelerometerAvailable()) cocos2d::CCLog("This machine has no accelerometer");
  }
}

void AccelerometerDispatcher::accelerometerDidAccelerate(double x, double y, double z, double timestamp) {
  if (m_delegate == nullptr) return;
  // The same member is refilled for each sample, so a delegate that needs the values later must
  // copy them.
  m_acceleration.x = x;
  m_acceleration.y = y;
  m_acceleration.z = z;
  m_acceleration.timestamp = timestamp;
  switch (m_orientation) {
    case EInterfaceOrientation::kPortraitUpsideDown:
      m_acceleration.x = -y;
      m_acceleration.y = -x;
      break;
    case EInterfaceOrientation::kLandscapeRight:
      // Uses the parameters because m_acceleration.x is overwritten first. In landscape right, a
      // sample of x 0.1 and y -1 becomes x 1 and y 0.1.
      m_acceleration.x = -y;
      m_acceleration.y = x;
      break;
    case EInterfaceOrientation::kLandscapeLeft:
      m_acceleration.x = y;
      m_acceleration.y = -x;
      break;
    case EInterfaceOrientation::kPortrait:
      break;
  }
  m_delegate->didAccelerate(&m_acceleration);
}

void AccelerometerDispatcher::poll(double timestamp) {
  if (m_delegate == nullptr || !m_sensors) return;
  double x = 0.0, y = 0.0, z = 0.0;
  // A failed read delivers nothing, so the delegate does not get zeros in place of a sample.
  if (m_sensors->ReadAcceleration(&x, &y, &z)) accelerometerDidAccelerate(x, y, z, timestamp);
}
