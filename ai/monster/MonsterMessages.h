#pragma once
// The monster's own AI messages as it fills and reads them: the move state
// (503, full or delta), the damage affirmation (506) and the kill (507).
// The AI manager routes received bodies to the monster; these read them.
// Bodies, little-endian:
//   503: i32 runtime id, u8 form, then for form 0 (full) i32 time (ms since
//        the monster's first state), f32 x, y, z, f32 yaw (25 bytes in all);
//        for form 1 (delta) the differences to the sender's last state as a
//        quantised delta (GameSystem/src/player/remote/MoveStateDelta.h),
//        7 to 15 bytes in all.
//   506: i32 runtime id, f32 hit points, f32 slow-down ratio (12 bytes).
//   507: the damage record's stream form, then i32 runtime id.
#include <cstdint>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/system/functions/GameMessages.h"

struct SSyncAIMonsterMoveStateMsg {
  // The full form; a delta is shorter.
  static constexpr uint32_t kStreamSize = 25;
  // Coordinates and offsets beyond this are not a place in a level.
  static constexpr float kMaxCoordinate = 1.0e7f;
  // A yaw (or yaw offset) beyond this many radians is not an angle we send.
  static constexpr float kMaxYaw = 64.0f;

  int32_t m_nSender = -1;
  int32_t m_nTime = 0;
  float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fYaw = 0.0f;
  uint8_t m_bDelta = 0;
};

struct SSyncAIDamageAffirmMsg {
  static constexpr uint32_t kStreamSize = 12;

  int32_t m_nId = -1;
  float m_fHP = 0.0f;
  float m_fRatio = 1.0f;
};

std::vector<uint8_t> WriteMonsterMoveStateBody(const SSyncAIMonsterMoveStateMsg& msg);
std::vector<uint8_t> WriteMonsterDamageAffirmBody(const SSyncAIDamageAffirmMsg& msg);
std::vector<uint8_t> WriteMonsterKilledBody(const SDamagePara& record, int32_t id);

// True when the body is exactly one record with values in range (a time not
// negative, coordinates and yaw finite and bounded, a delta flag of 0 or 1,
// hit points not negative, a ratio of 0 to 1, a valid damage record); the
// output is written only then.
bool ReadMonsterMoveStateBody(const uint8_t* body, uint32_t size, SSyncAIMonsterMoveStateMsg* msg);
bool ReadMonsterDamageAffirmBody(const uint8_t* body, uint32_t size, SSyncAIDamageAffirmMsg* msg);
bool ReadMonsterKilledBody(const uint8_t* body, uint32_t size, SDamagePara* record, int32_t* id);

// To every peer; 1 when handed to the room (nothing without a local
// player).
int SendMonsterMoveState(const SSyncAIMonsterMoveStateMsg& msg);
int SendMonsterDamageAffirm(const SSyncAIDamageAffirmMsg& msg);
int SendMonsterKilled(const SDamagePara& record, int32_t id);
