/*
 * Hands each delegate change to one process-wide setter function; a delegate set while no setter
 * is installed is not remembered.
 */
#include "cocos2d/platform/CCAccelerometer.h"

namespace cocos2d {

namespace {
CCAccelerometer::PlatformDelegateSetter s_platformSetter = nullptr;
}

void CCAccelerometer::setDelegate(CCAccelerometerDelegate* pDelegate) {
  if (s_platformSetter) s_platformSetter(pDelegate);
}

void CCAccelerometer::setPlatformDelegateSetter(PlatformDelegateSetter setter) { s_platformSetter = setter; }

}  // namespace cocos2d
