#pragma once
// The quantised differences that players (7) and monsters (503) stream
// between full move states: a u16 presence word, the time difference in
// milliseconds in bits 0..10 and one bit per component that follows, each
// component a u16 code over a fixed range. Absent components read as 0.
#include <cstdint>

class CSerializer;

namespace MoveStateDelta {

constexpr uint16_t kTimeMask = 0x07FF;
constexpr uint16_t kPresentX = 0x8000;
constexpr uint16_t kPresentY = 0x4000;
constexpr uint16_t kPresentZ = 0x2000;
constexpr uint16_t kPresentYaw = 0x1000;
constexpr float kPi = 3.14159265358979f;
// Half the range of a position difference, world units, and its step.
constexpr float kPositionRange = 240.0f;
constexpr float kPositionStep = 480.0f / 65535.0f;
// A yaw difference spans -2π..2π.
constexpr float kYawRange = 2.0f * kPi;
constexpr float kYawStep = 0.00019175053f;

// Codes are the low bits of the rounded value, as the wire keeps them.
uint32_t Encode(float value, float min, float step);
float Decode(uint32_t code, float min, float step);
// A little-endian u16 both ways.
void U16(CSerializer& serializer, uint16_t& value);
// A component: written when its bit is set, read into value when present.
void Component(CSerializer& serializer, uint16_t presence, uint16_t bit, float& value, float min, float step);
// The time difference and the position and yaw components that pass their
// thresholds, for writing.
uint16_t Presence(int32_t time, const float* position, float yaw);
// Whether a difference decodes back within a step: time within 11 bits,
// positions and yaw inside their ranges.
bool Fits(int32_t time, const float* position, float yaw);

}  // namespace MoveStateDelta
