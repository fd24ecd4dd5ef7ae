/*
 * Opens the first accelerometer and gyroscope SDL offers and turns their samples into an attitude
 * on demand. No thread or callback runs: each ReadAttitude call pulls fresh samples and hands them
 * to StepAttitude with the time since the last good read. ReadAcceleration needs neither the
 * gyroscope nor a start.
 */
#include "platform/input/CDeviceMotion.h"

#include <SDL.h>

#include <cmath>

#include "platform/app/CPlatformLog.h"

namespace platform {

CDeviceMotion::CDeviceMotion() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
    CPlatformLog::Warning("no sensors: %s", SDL_GetError());
    return;
  }
  m_sensorSystem = true;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    SDL_SensorType type = SDL_SensorGetDeviceType(i);
    // A sensor that fails to open leaves the pointer null, so a later one of the same type is
    // tried.
    if (type == SDL_SENSOR_ACCEL && m_accelerometer == nullptr) m_accelerometer = SDL_SensorOpen(i);
    if (type == SDL_SENSOR_GYRO && m_gyroscope == nullptr) m_gyroscope = SDL_SensorOpen(i);
  }
}

CDeviceMotion::~CDeviceMotion() {
  if (m_accelerometer) SDL_SensorClose(m_accelerometer);
  if (m_gyroscope) SDL_SensorClose(m_gyroscope);
  if (m_sensorSystem) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void CDeviceMotion::StartDeviceMotionUpdates() {
  if (!IsDeviceMotionAvailable()) {
    CPlatformLog::Warning("device motion is not available on this machine");
    return;
  }
  m_active = true;
  // Without this the first step would integrate yaw over the time before the start. The attitude
  // itself carries over from an earlier run.
  m_lastReadTicks = SDL_GetTicks64();
}

bool CDeviceMotion::ReadAttitude(SAttitude* attitude) {
  if (!m_active) return false;
  SDL_SensorUpdate();
  float acceleration[3] = {0.0f, 0.0f, 0.0f};
  float rates[3] = {0.0f, 0.0f, 0.0f};
  // A failed read leaves m_lastReadTicks alone, so the next good one covers the whole gap.
  if (SDL_SensorGetData(m_accelerometer, acceleration, 3) != 0 || SDL_SensorGetData(m_gyroscope, rates, 3) != 0) {
    return false;
  }
  uint64_t now = SDL_GetTicks64();
  StepAttitude(&m_attitude, acceleration, rates, static_cast<float>(now - m_lastReadTicks) / 1000.0f);
  m_lastReadTicks = now;
  *attitude = m_attitude;
  return true;
}

bool CDeviceMotion::ReadAcceleration(double* x, double* y, double* z) {
  if (m_accelerometer == nullptr) return false;
  SDL_SensorUpdate();
  float data[3] = {0.0f, 0.0f, 0.0f};
  if (SDL_SensorGetData(m_accelerometer, data, 3) != 0) return false;
  *x = data[0] / SDL_STANDARD_GRAVITY;
  *y = data[1] / SDL_STANDARD_GRAVITY;
  *z = data[2] / SDL_STANDARD_GRAVITY;
  return true;
}

void CDeviceMotion::StepAttitude(SAttitude* attitude, const float acceleration[3], const float rates[3], float dt) {
  const float ax = acceleration[0], ay = acceleration[1], az = acceleration[2];
  attitude->roll = std::atan2(ay, az);
  // The root is never negative, so pitch stays within a quarter turn either way, while roll spans
  // the full circle.
  attitude->pitch = std::atan2(-ax, std::sqrt(ay * ay + az * az));
  // A gap of a second or more adds no yaw, as one rate cannot stand for it. At 2 rad/s, 0.05 s
  // adds 0.1.
  if (dt > 0.0f && dt < 1.0f) attitude->yaw += rates[2] * dt;
  // Keep yaw in (-pi, pi].
  const float pi = 3.14159265358979f;
  while (attitude->yaw > pi) attitude->yaw -= 2.0f * pi;
  while (attitude->yaw <= -pi) attitude->yaw += 2.0f * pi;
}

}  // namespace platform
