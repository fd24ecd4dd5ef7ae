#pragma once
// Device motion from the machine's sensors through SDL (an accelerometer and
// a gyroscope, as tablets and convertibles have). Most desktops have none:
// then the motion is reported as not available and nothing is read.
//
// The attitude is derived from the samples: roll and pitch from the
// direction of gravity, yaw by integrating the gyroscope's rate about the
// vertical axis.
#include <cstdint>

struct _SDL_Sensor;

namespace platform {

class CDeviceMotion {
 public:
  struct SAttitude {
    float roll = 0.0f;   // radians
    float yaw = 0.0f;
    float pitch = 0.0f;
  };

  // Opens the sensors when there are any.
  CDeviceMotion();
  ~CDeviceMotion();
  CDeviceMotion(const CDeviceMotion&) = delete;
  CDeviceMotion& operator=(const CDeviceMotion&) = delete;

  bool IsDeviceMotionAvailable() const { return m_accelerometer != nullptr && m_gyroscope != nullptr; }
  bool IsAccelerometerAvailable() const { return m_accelerometer != nullptr; }

  void SetDeviceMotionUpdateInterval(double seconds) { m_interval = seconds; }
  double GetDeviceMotionUpdateInterval() const { return m_interval; }
  // Nothing when device motion is not available.
  void StartDeviceMotionUpdates();
  void StopDeviceMotionUpdates() { m_active = false; }
  bool IsDeviceMotionActive() const { return m_active; }

  // Reads the sensors and advances the attitude; false when not active.
  bool ReadAttitude(SAttitude* attitude);
  // The latest acceleration in g; false without an accelerometer.
  bool ReadAcceleration(double* x, double* y, double* z);

  // One step of the attitude from an acceleration (any unit) and rotation
  // rates (radians per second) over `dt` seconds.
  static void StepAttitude(SAttitude* attitude, const float acceleration[3], const float rates[3], float dt);

 private:
  bool m_sensorSystem = false;
  _SDL_Sensor* m_accelerometer = nullptr;
  _SDL_Sensor* m_gyroscope = nullptr;
  double m_interval = 0.05;
  bool m_active = false;
  SAttitude m_attitude;
  uint64_t m_lastReadTicks = 0;
};

}  // namespace platform
