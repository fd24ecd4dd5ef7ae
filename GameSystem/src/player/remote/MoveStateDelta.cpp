/*
 * Packs movement differences into 16-bit codes and back. A writer first asks Fits, then builds the
 * presence word, then passes each component through Component, which uses the same word in both
 * directions to decide what is on the wire.
 */
#include "GameSystem/src/player/remote/MoveStateDelta.h"

#include <cmath>

#include "net/CSerializer.h"

namespace MoveStateDelta {

// Rounds to the nearest step above min. With the position range, 1.0 becomes 241 / step =
// 32904.03, code 32904, which decodes to about 0.9998. Values that are not finite or are huge give
// 0, since converting them to an integer would be undefined.
uint32_t Encode(float value, float min, float step) {
  const double code = std::trunc((static_cast<double>(value) - min) / step + 0.5);
  if (!std::isfinite(code) || std::fabs(code) > 1.0e15) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(code));
}

float Decode(uint32_t code, float min, float step) { return static_cast<float>(code) * step + min; }

void U16(CSerializer& s, uint16_t& value) {
  uint8_t bytes[2] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
  s.U8(bytes[0]);
  s.U8(bytes[1]);
  if (s.IsReading()) value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void Component(CSerializer& s, uint16_t presence, uint16_t bit, float& value, float min, float step) {
  // An absent component leaves value untouched, so a reader must set its default beforehand.
  if ((presence & bit) == 0) return;
  uint16_t code = static_cast<uint16_t>(Encode(value, min, step) & 0xFFFF);
  U16(s, code);
  if (s.IsReading()) value = Decode(code, min, step);
}

uint16_t Presence(int32_t time, const float* position, float yaw) {
  // The mask would turn 2048 ms into 0, hence the time check in Fits.
  uint16_t presence = static_cast<uint16_t>(time) & kTimeMask;
  if (std::fabs(position[0]) > kPositionStep) presence |= kPresentX;
  if (std::fabs(position[1]) > kPositionStep) presence |= kPresentY;
  if (std::fabs(position[2]) > kPositionStep) presence |= kPresentZ;
  if (std::fabs(yaw) > kYawStep) presence |= kPresentYaw;
  return presence;
}

bool Fits(int32_t time, const float* position, float yaw) {
  if (time < 0 || time > kTimeMask) return false;
  // The top code decodes to the range's end less a fraction of a step.
  const float limit = kPositionRange - kPositionStep;
  for (int i = 0; i < 3; ++i) {
    // Written as a negated comparison so that NaN fails too. Without this limit 241 would encode
    // to 65672, be cut to 136 and decode near -239.
    if (!(std::fabs(position[i]) <= limit)) return false;
  }
  return std::fabs(yaw) <= kYawRange - kYawStep;
}

}  // namespace MoveStateDelta
