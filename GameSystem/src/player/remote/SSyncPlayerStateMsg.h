#pragma once
// A player's move state as its own device sends it (game message 7) and a
// remote player replays it. In memory it is always whole; on the wire it
// goes full (time since the sender's first state, position, yaw, pitch) or
// as a delta to the previous sent state (flags bit 0): a u16 presence word
// with the time difference in bits 0..10 and one bit per component that
// follows quantised. Speed, aiming and jump kind follow as single bytes
// when their flag bits say so. Little-endian throughout.
//
// A read body is checked before anyone uses it: the flags known, a time
// not negative, finite position and angles within the bounds of a level,
// an aiming state 0 or 1 and a posture action 0..4.
#include <cstdint>
#include <vector>

#include "net/SSyncMsgBase.h"

class CSerializer;

struct SSyncPlayerStateMsg : SSyncMsgBase {
  enum : uint8_t {
    kFlagDelta = 0x1,
    kFlagSpeed = 0x2,
    kFlagAiming = 0x4,
    kFlagJump = 0x10,
  };
  // Posture actions.
  enum { kPostureNone = 0, kCrouchDown = 1, kStandUp = 2, kFreeJump = 3, kInteractJump = 4 };
  // Half the range of a quantised position difference, world units.
  static constexpr float kDeltaRange = 240.0f;
  static constexpr float kPositionStep = 480.0f / 65535.0f;
  static constexpr float kYawStep = 0.00019175053f;
  static constexpr float kPitchStep = 0.012319972f;
  // Coordinates beyond this are no place in a level; angles beyond
  // kMaxAngle radians are not a facing we send.
  static constexpr float kMaxCoordinate = 1.0e7f;
  static constexpr float kMaxAngle = 64.0f;

  uint8_t m_uFlags = kFlagSpeed;
  int32_t m_nTime = 0;
  float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fYaw = 0.0f;
  float m_fPitch = 0.0f;
  float m_fSpeed = 0.0f;
  int32_t m_nAiming = 0;
  // Kept in memory, never sent.
  int32_t m_nStance = 0;
  int32_t m_nPostureAction = kPostureNone;

  SSyncPlayerStateMsg() : SSyncMsgBase(7) {}

  bool IsDelta() const { return (m_uFlags & kFlagDelta) != 0; }
  // The wire form by the serializer's direction and the flags; speed is
  // quantised over 0..2 x sprintSpeed.
  void Serialize(CSerializer& serializer, float sprintSpeed);
  // The same over the configured sprint speed ("f_VTsprint"); false when
  // the serializer failed.
  bool Serialize(CSerializer& serializer) override;
  // The values a peer may send (see above).
  bool IsValid() const;
};

// The body as the serializer writes it.
std::vector<uint8_t> WritePlayerStateBody(const SSyncPlayerStateMsg& msg, float sprintSpeed);
// True when the body is exactly one valid state; msg is written only then.
bool ReadPlayerStateBody(const uint8_t* body, uint32_t size, float sprintSpeed, SSyncPlayerStateMsg* msg);
