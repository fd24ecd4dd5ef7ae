/*
 * Turns a move state into wire bytes and back, and checks what was read. One Serialize routine
 * serves both directions, so the field order exists once and the IsWriting and IsReading branches
 * hold what differs. ReadPlayerStateBody runs it on a local record and hands that over only after
 * IsValid agrees. Sender and receiver need the same sprintSpeed, because it scales the speed byte.
 */
#include "GameSystem/src/player/remote/SSyncPlayerStateMsg.h"

#include <cmath>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/remote/MoveStateDelta.h"
#include "GameSystem/src/system/functions/GameMessages.h"

namespace {

using MoveStateDelta::Component;
using MoveStateDelta::Decode;
using MoveStateDelta::Encode;
using MoveStateDelta::kPresentX;
using MoveStateDelta::kPresentY;
using MoveStateDelta::kPresentYaw;
using MoveStateDelta::kPresentZ;
using MoveStateDelta::kTimeMask;
using MoveStateDelta::U16;

constexpr float kPi = MoveStateDelta::kPi;
constexpr uint16_t kPresentPitch = 0x0800;
constexpr uint8_t kKnownFlags = SSyncPlayerStateMsg::kFlagDelta | SSyncPlayerStateMsg::kFlagSpeed |
                                SSyncPlayerStateMsg::kFlagAiming | SSyncPlayerStateMsg::kFlagJump;

bool Finite(float v, float bound) { return std::isfinite(v) && std::fabs(v) <= bound; }

}  // namespace

bool SSyncPlayerStateMsg::Serialize(CSerializer& s) {
  Serialize(s, g_GameSettings.f_VTsprint);
  return !s.IsFailed();
}

void SSyncPlayerStateMsg::Serialize(CSerializer& s, float sprintSpeed) {
  s.U8(m_uFlags);
  if (IsDelta()) {
    // Only bits 0..10 of the time difference fit: 2050 would arrive as 2, so larger gaps need the
    // full form.
    uint16_t presence = static_cast<uint16_t>(m_nTime) & kTimeMask;
    if (s.IsWriting()) {
      const float* p = m_vPosition;
      // A component within one step of zero is left out, and the reader takes it as 0.
      if (std::fabs(p[0]) > kPositionStep) presence |= kPresentX;
      if (std::fabs(p[1]) > kPositionStep) presence |= kPresentY;
      if (std::fabs(p[2]) > kPositionStep) presence |= kPresentZ;
      if (std::fabs(m_fYaw) > kYawStep) presence |= kPresentYaw;
      // The pitch is left out below the yaw's step, not its own.
      if (std::fabs(m_fPitch) > kYawStep) presence |= kPresentPitch;
    }
    U16(s, presence);
    if (s.IsReading()) {
      // Cleared first, so a component without its presence bit reads as no change instead of
      // keeping an old value.
      m_nTime = presence & kTimeMask;
      m_vPosition[0] = m_vPosition[1] = m_vPosition[2] = 0.0f;
      m_fYaw = m_fPitch = 0.0f;
    }
    Component(s, presence, kPresentX, m_vPosition[0], -kDeltaRange, kPositionStep);
    Component(s, presence, kPresentY, m_vPosition[1], -kDeltaRange, kPositionStep);
    Component(s, presence, kPresentZ, m_vPosition[2], -kDeltaRange, kPositionStep);
    // 65535 yaw steps span 4 pi, which covers differences from -2 pi to 2 pi.
    Component(s, presence, kPresentYaw, m_fYaw, -2.0f * kPi, kYawStep);
    if ((presence & kPresentPitch) != 0) {
      // One byte is enough for pitch: 255 steps span pi, from -pi/2 to pi/2.
      uint8_t code = static_cast<uint8_t>(Encode(m_fPitch, -0.5f * kPi, kPitchStep) & 0xFF);
      s.U8(code);
      if (s.IsReading()) m_fPitch = Decode(code, -0.5f * kPi, kPitchStep);
    }
  } else {
    s.I32(m_nTime);
    for (float& c : m_vPosition) s.F32(c);
    s.F32(m_fYaw);
    s.F32(m_fPitch);
  }
  if ((m_uFlags & kFlagSpeed) != 0) {
    // With sprintSpeed 5 the step is 10/255, about 0.039. A step of zero or less skips Encode and
    // sends 0.
    const float step = 2.0f * sprintSpeed / 255.0f;
    uint8_t code = step > 0.0f ? static_cast<uint8_t>(Encode(m_fSpeed, 0.0f, step) & 0xFF) : 0;
    s.U8(code);
    if (s.IsReading()) m_fSpeed = Decode(code, 0.0f, step > 0.0f ? step : 0.0f);
  }
  if ((m_uFlags & kFlagAiming) != 0) s.Byte(m_nAiming);
  if ((m_uFlags & kFlagJump) != 0) s.Byte(m_nPostureAction);
  if (s.IsReading()) m_nStance = 0;
}

bool SSyncPlayerStateMsg::IsValid() const {
  if ((m_uFlags & ~kKnownFlags) != 0 || m_nTime < 0) return false;
  for (float c : m_vPosition) {
    if (!Finite(c, kMaxCoordinate)) return false;
  }
  if (!Finite(m_fYaw, kMaxAngle) || !Finite(m_fPitch, kMaxAngle) || !Finite(m_fSpeed, kMaxCoordinate)) return false;
  // Finite bounds the magnitude only, so a negative speed needs its own test.
  if (m_fSpeed < 0.0f) return false;
  return (m_nAiming == 0 || m_nAiming == 1) && m_nPostureAction >= kPostureNone &&
         m_nPostureAction <= kInteractJump;
}

std::vector<uint8_t> WritePlayerStateBody(const SSyncPlayerStateMsg& msg, float sprintSpeed) {
  // Serialize takes the fields by reference for both directions and is not const, hence the copy.
  SSyncPlayerStateMsg copy = msg;
  return WriteGameMessageBodyBytes(64, [&](CSerializer& out) { copy.Serialize(out, sprintSpeed); });
}

bool ReadPlayerStateBody(const uint8_t* body, uint32_t size, float sprintSpeed, SSyncPlayerStateMsg* msg) {
  // A fresh record, so values whose flag bit is clear keep their defaults, such as speed 0.
  SSyncPlayerStateMsg read;
  if (!ReadWholeGameMessageBody(body, size, [&](CSerializer& in) { read.Serialize(in, sprintSpeed); })) return false;
  if (!read.IsValid()) return false;
  *msg = read;
  return true;
}
