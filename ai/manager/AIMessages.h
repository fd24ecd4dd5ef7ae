#pragma once
// The bodies of the AI messages that keep a monster's mirrors in step with
// the device that simulates it, little-endian:
//   501 create monster: the init record (53 bytes), u32 runtime id, u8 team.
//   503 move state: i32 runtime id, i32 time (ms), f32 x, y, z, f32 yaw,
//       u8 delta (position and yaw are offsets from the last state).
//   504 action event: i32 runtime id, u8 event (1 start, 2 stop), u8 melee,
//       and for event 1 the i32 attack target id.
//   506 damage affirmation: i32 runtime id, f32 hit points, f32 slow-down.
//   507 killed: the damage record, then i32 runtime id (the 505 layout).
//   508 suicide: i32 runtime id, u8 instant.
// 502 and 505 have their own readers. Readers take exactly one whole record
// with values in range and write their output only then.
#include <cstdint>
#include <vector>

#include "ai/monster/SMonsterInit.h"

struct SDamagePara;

struct SAICreateMonster {
  SMonsterInit m_Init;
  uint32_t m_uRuntimeId = 0;
  uint8_t m_byTeam = 0;
};

struct SAIMoveState {
  // Coordinates and offsets beyond this are not a place in a level.
  static constexpr float kMaxCoordinate = 1.0e7f;
  // A yaw (or yaw offset) beyond this many radians is not an angle we send.
  static constexpr float kMaxYaw = 64.0f;

  int32_t m_nRuntimeId = -1;
  int32_t m_nTime = 0;
  float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fYaw = 0.0f;
  uint8_t m_byDelta = 0;
};

struct SAIActionEvent {
  enum { kStart = 1, kStop = 2 };
  int32_t m_nRuntimeId = -1;
  uint8_t m_byEvent = 0;
  uint8_t m_byMelee = 0;
  int32_t m_nTarget = -1;
};

struct SAIDamageAffirm {
  int32_t m_nRuntimeId = -1;
  float m_fHP = 0.0f;
  float m_fSlowDown = 1.0f;
};

struct SAISuicide {
  int32_t m_nRuntimeId = -1;
  uint8_t m_byInstant = 0;
};

std::vector<uint8_t> WriteAICreateMonsterBody(const SAICreateMonster& message);
std::vector<uint8_t> WriteAIMoveStateBody(const SAIMoveState& message);
std::vector<uint8_t> WriteAIActionEventBody(const SAIActionEvent& message);
std::vector<uint8_t> WriteAIDamageAffirmBody(const SAIDamageAffirm& message);
std::vector<uint8_t> WriteAIBeKilledBody(const SDamagePara& record, int32_t runtimeId);
std::vector<uint8_t> WriteAISuicideBody(const SAISuicide& message);

bool ReadAICreateMonsterBody(const uint8_t* body, uint32_t size, SAICreateMonster* message);
bool ReadAIMoveStateBody(const uint8_t* body, uint32_t size, SAIMoveState* message);
bool ReadAIActionEventBody(const uint8_t* body, uint32_t size, SAIActionEvent* message);
bool ReadAIDamageAffirmBody(const uint8_t* body, uint32_t size, SAIDamageAffirm* message);
bool ReadAIBeKilledBody(const uint8_t* body, uint32_t size, SDamagePara* record, int32_t* runtimeId);
bool ReadAISuicideBody(const uint8_t* body, uint32_t size, SAISuicide* message);

// To every other device, only while a local player exists; 1 when handed
// to the room. The monster's own code sends 503, 506 and 507 through these.
int SendAICreateMonster(const SAICreateMonster& message);
int SendAIMoveState(const SAIMoveState& message);
int SendAIDamageAffirm(const SAIDamageAffirm& message);
int SendAIBeKilled(const SDamagePara& record, int32_t runtimeId);
