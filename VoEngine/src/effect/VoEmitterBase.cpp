/*
 * Decides when an emitter's particles are born and gives them their starting state. Start draws
 * the begin time and duration, Update adds to a fractional due count while that window is open,
 * GetEmitCount reports the whole particles in it, and ConsumeEmitted drops them so that the
 * fraction carries over. EmitShaped fills one particle from the stored ranges and the particle
 * system's placement, but only if the last Update left the emitter emitting; the virtual
 * AddShapeOffset and GetSpeedFactor supply what depends on the shape. LoadFromXml and Save
 * exchange the settings with XML.
 */
#include "VoEngine/src/effect/VoEmitterBase.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoEmitterBaseProperty.h"
#include "VoEngine/src/effect/VoParticle.h"
#include "VoEngine/src/effect/VoParticleSystem.h"
#include "VoEngine/src/gl/VoVectorMath.h"
#include "VoEngine/src/mesh/VoBoneMath.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CEmitterBase, CBase)

namespace {

constexpr float kPi = 3.1415927f;
const float kDefaultOrientation[4] = {-0.70710677f, 0.0f, 0.0f, 0.70710677f};
const float kOnes[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const float kZeros[4] = {0.0f, 0.0f, 0.0f, 0.0f};

bool Differs(const float* values, const float* defaults, int count) {
  for (int i = 0; i < count; ++i) {
    if (values[i] != defaults[i]) return true;
  }
  return false;
}

// Not negative, and a number: a time that is no number would never end.
bool IsTime(float value) { return value >= 0.0f; }

void StoreOrdered(float* range, float a, float b) {
  range[0] = std::min(a, b);
  range[1] = std::max(a, b);
}

// Both bounds from a reader's "min_value" and "max_value".
template <typename Setter>
void ReadRange(const TiXmlElement* child, Setter set) {
  float a = 0.0f, b = 0.0f;
  RangeAttributes(child, &a, &b);
  set(a, b);
}

void ReadVectors(const TiXmlElement* child, int count, float* min, float* max) {
  FloatsAttribute(child, "min_value", min, count);
  FloatsAttribute(child, "max_value", max, count);
}

// Leaves the element out when both bounds equal the default, so the file reads back the same only
// into an emitter that was reset or just made.
void WriteRange(FILE* file, const char* indent, const char* element, const float* range, float fallback) {
  if (range[0] == fallback && range[1] == fallback) return;
  std::fprintf(file, "%s<%s min_value=\"%f\" max_value=\"%f\" />\n", indent, element, range[0], range[1]);
}

void WriteVectors(FILE* file, const char* indent, const char* element, const float* min, const float* max, int count,
                  float fallback) {
  const float defaults[4] = {fallback, fallback, fallback, fallback};
  if (!Differs(min, defaults, count) && !Differs(max, defaults, count)) return;
  std::fprintf(file, "%s<%s min_value=\"", indent, element);
  for (int i = 0; i < count; ++i) std::fprintf(file, i == 0 ? "%f" : " %f", min[i]);
  std::fputs("\" max_value=\"", file);
  for (int i = 0; i < count; ++i) std::fprintf(file, i == 0 ? "%f" : " %f", max[i]);
  std::fputs("\" />\n", file);
}

}  // namespace

CEmitterBase::CEmitterBase(CParticleSystem* system) : m_pParticleSystem(system) { ResetBase(); }

CEmitterBase::~CEmitterBase() = default;

CEmitterBaseProperty* CEmitterBase::GetProperty() const { return CEmitterBaseProperty::GetInstance(); }

void CEmitterBase::Reset() { ResetBase(); }

void CEmitterBase::ResetBase() {
  m_bEmitting = 0;
  m_bStarted = 0;
  m_fDueCount = 0.0f;
  m_fRatePerFrame = 1.0f;
  m_fElapsed = 0.0f;
  m_fBeginTime = 0.0f;
  m_fDurationTime = 0.0f;
  std::fill(m_WorldPosition, m_WorldPosition + 3, 0.0f);
  std::copy(kZeros, kZeros + 3, m_WorldOrientation);
  m_WorldOrientation[3] = 1.0f;
  std::fill(m_Position, m_Position + 3, 0.0f);
  std::copy(kDefaultOrientation, kDefaultOrientation + 4, m_Orientation);
  m_nEmitRate = 30;
  StoreOrdered(m_BeginTime, 0.0f, 0.0f);
  StoreOrdered(m_DurationTime, 0.0f, 0.0f);
  StoreOrdered(m_EmitRadian, 0.0f, 0.0f);
  m_bKeepLocal = 0;
  StoreOrdered(m_LiveTime, 1.0f, 1.0f);
  StoreOrdered(m_Velocity, 1.0f, 1.0f);
  SetScale(kOnes, kOnes);
  SetColour(kOnes, kOnes);
  SetOffsetUV(kZeros, kZeros);
}

// Settings absent from the element keep what they had, and a later child of the same name
// overrides an earlier one. Times go through the setters, so a negative bound leaves the old range
// in place; the vectors are written straight into the fields.
int CEmitterBase::LoadFromXml(const TiXmlElement* element) {
  if (element == nullptr) return 0;
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    if (IsElement(child, "EmitRate")) {
      SetEmitRate(IntAttribute(child, "value"));
    } else if (IsElement(child, "BeginTime")) {
      ReadRange(child, [this](float a, float b) { SetBeginTime(a, b); });
    } else if (IsElement(child, "DurationTime")) {
      ReadRange(child, [this](float a, float b) { SetDurationTime(a, b); });
    } else if (IsElement(child, "Radian")) {
      ReadRange(child, [this](float a, float b) { SetEmitRadian(a, b); });
    } else if (IsElement(child, "KeepLocal")) {
      SetKeepLocal(IntAttribute(child, "value"));
    } else if (IsElement(child, "LiveTime")) {
      ReadRange(child, [this](float a, float b) { SetLiveTime(a, b); });
    } else if (IsElement(child, "Velocity")) {
      ReadRange(child, [this](float a, float b) { SetVelocity(a, b); });
    } else if (IsElement(child, "Scale")) {
      ReadVectors(child, 3, m_MinScale, m_MaxScale);
    } else if (IsElement(child, "Color")) {
      ReadVectors(child, 4, m_MinColour, m_MaxColour);
    } else if (IsElement(child, "UVOffset")) {
      ReadVectors(child, 2, m_MinOffsetUV, m_MaxOffsetUV);
    } else {
      LoadShapeChild(child);
    }
  }
  return 1;
}

int CEmitterBase::Save(FILE* file, const char* indent) const {
  if (file == nullptr || indent == nullptr) return 0;
  SaveShape(file, indent);
  if (m_nEmitRate != 30) std::fprintf(file, "%s<EmitRate value=\"%d\" />\n", indent, m_nEmitRate);
  WriteRange(file, indent, "BeginTime", m_BeginTime, 0.0f);
  WriteRange(file, indent, "DurationTime", m_DurationTime, 0.0f);
  WriteRange(file, indent, "Radian", m_EmitRadian, 0.0f);
  if (m_bKeepLocal != 0) std::fprintf(file, "%s<KeepLocal value=\"%d\" />\n", indent, m_bKeepLocal);
  WriteRange(file, indent, "LiveTime", m_LiveTime, 1.0f);
  WriteRange(file, indent, "Velocity", m_Velocity, 1.0f);
  WriteVectors(file, indent, "Scale", m_MinScale, m_MaxScale, 3, 1.0f);
  WriteVectors(file, indent, "Color", m_MinColour, m_MaxColour, 4, 1.0f);
  WriteVectors(file, indent, "UVOffset", m_MinOffsetUV, m_MaxOffsetUV, 2, 0.0f);
  return 1;
}

int CEmitterBase::Emit(CParticle*) { return 0; }

void CEmitterBase::SetPosition(float x, float y, float z) {
  m_Position[0] = x;
  m_Position[1] = y;
  m_Position[2] = z;
}

void CEmitterBase::SetOrientation(float x, float y, float z, float w) {
  m_Orientation[0] = x;
  m_Orientation[1] = y;
  m_Orientation[2] = z;
  m_Orientation[3] = w;
}

void CEmitterBase::SetDirection(const float* direction) {
  if (direction == nullptr) return;
  const float z = std::max(-1.0f, std::min(1.0f, direction[2]));
  const float angle = std::acos(z);
  // The axis is +Z cross direction. For (0, 1, 0) it is (-1, 0, 0) with an angle of 90 degrees,
  // which gives the default orientation.
  float axis[3] = {-direction[1], direction[0], 0.0f};
  // Near +Z or -Z the cross product all but vanishes. Y then serves as the axis: at +Z the angle
  // is close to 0, and at -Z a half turn about Y reaches the target.
  if (std::fabs(1.0f - std::fabs(direction[2])) < 0.001f) Vec3Set(axis, 0.0f, 1.0f, 0.0f);
  Vec3CleanNormalise(axis);
  const float half = std::sin(angle / 2);
  SetOrientation(axis[0] * half, axis[1] * half, axis[2] * half, std::cos(angle / 2));
}

void CEmitterBase::GetDirection(float* out) const {
  const float forward[3] = {0.0f, 0.0f, 1.0f};
  QuatRotate(out, m_Orientation, forward);
}

// The drawn times hold until the next Start; changing the ranges in between does not move a
// running window.
void CEmitterBase::Start() {
  m_fElapsed = 0.0f;
  m_bStarted = 1;
  m_fDueCount = 0.0f;
  m_fBeginTime = EffectRandomRange(m_BeginTime[0], m_BeginTime[1]);
  m_fDurationTime = EffectRandomRange(m_DurationTime[0], m_DurationTime[1]);
}

void CEmitterBase::Update(float frameTime) {
  m_bEmitting = 0;
  if (m_bStarted == 0) return;
  m_fElapsed += frameTime;
  const bool begun = m_fElapsed > m_fBeginTime;
  // With begin 0.5 and duration 2 the window is open for elapsed times above 0.5 and below 2.5. A
  // duration under 0.001 has no end.
  const bool unended = m_fElapsed < m_fBeginTime + m_fDurationTime || m_fDurationTime < 0.001f;
  if (!begun || !unended) return;
  m_bEmitting = 1;
  // At 60 per second the rate is 2 per 30 Hz frame, so a step of 1/60 s adds 0.01667 * 2 / 0.03333
  // = 1 particle.
  m_fDueCount += frameTime * m_fRatePerFrame / kFrameSeconds;
}

int CEmitterBase::GetEmitCount() const {
  // Written so that a count that is no number, or beyond int, never reaches the cast.
  if (!(m_fDueCount >= 1.0f)) return 0;
  // As a float the limit is 2^31, one past the largest int, and casting that would be undefined.
  if (m_fDueCount >= 2147483647.0f) return INT_MAX;
  return static_cast<int>(m_fDueCount);
}

// A count of 3.75 leaves 0.75 for the next frame. An infinite or NaN count restarts at 0, since
// fmod would turn it into a NaN that stays.
void CEmitterBase::ConsumeEmitted() { m_fDueCount = std::isfinite(m_fDueCount) ? std::fmod(m_fDueCount, 1.0f) : 0.0f; }

// Scale, then turn, then move: a local (1, 0, 0) in an unturned system scaled by 2 at (5, 0, 0)
// lands at (7, 0, 0). The emitter's own turn applies before the system's.
void CEmitterBase::GetWorldPlacement(float* position, float* orientation) const {
  const float* scale = m_pParticleSystem->GetScale();
  const float* origin = m_pParticleSystem->GetPosition();
  const float* turn = m_pParticleSystem->GetOrientation();
  float scaled[3];
  for (int i = 0; i < 3; ++i) scaled[i] = m_Position[i] * scale[i];
  QuatRotate(position, turn, scaled);
  for (int i = 0; i < 3; ++i) position[i] += origin[i];
  QuatMultiply(orientation, turn, m_Orientation);
}

int CEmitterBase::SetEmitRate(int rate) {
  if (rate < 0) return 0;
  m_nEmitRate = rate;
  m_fRatePerFrame = static_cast<float>(rate) / 30.0f;
  return 1;
}

int CEmitterBase::SetBeginTime(float a, float b) {
  // Both bounds are checked before either is stored, so a refused call changes nothing. NaN fails
  // the check as well.
  if (!IsTime(a) || !IsTime(b)) return 0;
  StoreOrdered(m_BeginTime, a, b);
  return 1;
}

int CEmitterBase::SetDurationTime(float a, float b) {
  if (!IsTime(a) || !IsTime(b)) return 0;
  StoreOrdered(m_DurationTime, a, b);
  return 1;
}

int CEmitterBase::SetLiveTime(float a, float b) {
  if (!IsTime(a) || !IsTime(b)) return 0;
  StoreOrdered(m_LiveTime, a, b);
  return 1;
}

// Unlike the times, angles and speeds may be negative; a negative speed sends particles backwards
// along their direction.
int CEmitterBase::SetEmitRadian(float a, float b) {
  StoreOrdered(m_EmitRadian, a, b);
  return 1;
}

int CEmitterBase::SetVelocity(float a, float b) {
  StoreOrdered(m_Velocity, a, b);
  return 1;
}

// memmove: a keyword setter hands one of the emitter's own bounds back in.
void CEmitterBase::SetScale(const float* min, const float* max) {
  std::memmove(m_MinScale, min, sizeof(m_MinScale));
  std::memmove(m_MaxScale, max, sizeof(m_MaxScale));
}

void CEmitterBase::SetColour(const float* min, const float* max) {
  std::memmove(m_MinColour, min, sizeof(m_MinColour));
  std::memmove(m_MaxColour, max, sizeof(m_MaxColour));
}

void CEmitterBase::SetOffsetUV(const float* min, const float* max) {
  std::memmove(m_MinOffsetUV, min, sizeof(m_MinOffsetUV));
  std::memmove(m_MaxOffsetUV, max, sizeof(m_MaxOffsetUV));
}

int CEmitterBase::EmitShaped(CParticle* particle) {
  if (m_bEmitting == 0 || particle == nullptr) return 0;
  particle->m_bKeepLocal = m_bKeepLocal;
  particle->m_pEmitter = this;
  GetWorldPlacement(m_WorldPosition, m_WorldOrientation);

  particle->m_fAge = 0.0f;
  particle->m_fLife = EffectRandomRange(m_LiveTime[0], m_LiveTime[1]);
  const float* scale = m_pParticleSystem->GetScale();
  // One fraction serves all three axes, so sizes between (1, 1, 1) and (3, 5, 1) vary together:
  // 0.5 gives (2, 3, 1) times the system's scale.
  const float sizeFraction = EffectRandomFraction();
  for (int i = 0; i < 3; ++i) {
    particle->m_Scale[i] = scale[i] * (m_MinScale[i] + sizeFraction * (m_MaxScale[i] - m_MinScale[i]));
  }

  // A tilt by theta away from +Z, spun by phi about +Z.
  const float theta = EffectRandomRange(m_EmitRadian[0], m_EmitRadian[1]);
  // Equal bounds take no fraction for phi, so later draws come one earlier in the sequence.
  // Particles then share one tilt in one direction, while {0, 0.5} spreads them over a cone of
  // half angle 0.5 around +Z.
  const float phi = m_EmitRadian[0] == m_EmitRadian[1] ? 0.0f : 2.0f * kPi * EffectRandomFraction();
  const float st = std::sin(theta / 2), ct = std::cos(theta / 2);
  const float sp = std::sin(phi / 2), cp = std::cos(phi / 2);
  // The quaternion product of the spin phi about Z and the tilt theta about X. With phi 0 it is
  // (st, 0, 0, ct), the tilt alone.
  const float turn[4] = {st * cp, st * sp, ct * sp, ct * cp};
  // A local particle is described in the emitter's space and starts at its origin; the others are
  // put into the world here.
  if (m_bKeepLocal != 0) {
    std::memcpy(particle->m_Orientation, turn, sizeof(turn));
    std::fill(particle->m_Position, particle->m_Position + 3, 0.0f);
  } else {
    QuatMultiply(particle->m_Orientation, m_WorldOrientation, turn);
    std::memcpy(particle->m_Position, m_WorldPosition, sizeof(m_WorldPosition));
  }
  particle->m_fRotation = theta;

  const float largest = std::max(scale[0], std::max(scale[1], scale[2]));
  // Must follow the setting of the position, because it adds to it. A shape's own random draws
  // thus fall between those for the angle and the speed.
  AddShapeOffset(particle->m_Position, m_WorldOrientation, scale, largest);

  const float speed = EffectRandomRange(m_Velocity[0], m_Velocity[1]);
  float direction[3];
  const float forward[3] = {0.0f, 0.0f, 1.0f};
  QuatRotate(direction, particle->m_Orientation, forward);
  Vec3CleanNormalise(direction);
  // The largest scale component stands for all three, so uneven scaling changes the speed but not
  // the direction. Speed 3, scale (1, 2, 1) and factor 64 give 3 * 2 * 64 = 384.
  const float step = speed * largest * GetSpeedFactor();
  for (int i = 0; i < 3; ++i) particle->m_Velocity[i] = direction[i] * step;

  // One fraction blends all four channels, keeping the colour on the line between the bounds; u
  // and v below are drawn separately and can land anywhere in their rectangle.
  const float tint = EffectRandomFraction();
  for (int i = 0; i < 4; ++i) particle->m_Colour[i] = m_MinColour[i] + tint * (m_MaxColour[i] - m_MinColour[i]);
  const float u = EffectRandomFraction();
  const float v = EffectRandomFraction();
  particle->m_UVOffset[0] = m_MinOffsetUV[0] + u * (m_MaxOffsetUV[0] - m_MinOffsetUV[0]);
  particle->m_UVOffset[1] = m_MinOffsetUV[1] + v * (m_MaxOffsetUV[1] - m_MinOffsetUV[1]);
  return 1;
}

}  // namespace Engine
