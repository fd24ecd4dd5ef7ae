#pragma once
// One acceleration sample and the interface of whoever takes the samples.

namespace cocos2d {

// In g along the interface's axes; timestamp in seconds.
struct CCAcceleration {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double timestamp = 0.0;
};

class CCAccelerometerDelegate {
 public:
  virtual ~CCAccelerometerDelegate() = default;
  // The record is the platform's and is reused for every sample.
  virtual void didAccelerate(CCAcceleration* pAccelerationValue) = 0;
};

}  // namespace cocos2d
