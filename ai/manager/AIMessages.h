#pragma once
// The bodies of the AI messages that keep a monster's mirrors in step with
// the device that simulates it, little-endian:
//   501 create monster: the init record (53 bytes), u32 runtime id, u8 team.
//   504 action event: i32 runtime id, u8 event (1 start, 2 stop), u8 melee,
//       and for event 1 the i32 attack target id.
//   508 suicide: i32 runtime id, u8 instant.
// 502 and 505 have their own readers, 503, 506 and 507 are the monster's
// (ai/monster/MonsterMessages.h). Readers take exactly one whole record
// with values in range and write their output only then.
#include <cstdint>
#include <vector>

#include "ai/monster/SMonsterInit.h"

struct SAICreateMonster {
  SMonsterInit m_Init;
  uint32_t m_uRuntimeId = 0;
  uint8_t m_byTeam = 0;
};

struct SAIActionEvent {
  enum { kStart = 1, kStop = 2 };
  int32_t m_nRuntimeId = -1;
  uint8_t m_byEvent = 0;
  uint8_t m_byMelee = 0;
  int32_t m_nTarget = -1;
};

struct SAISuicide {
  int32_t m_nRuntimeId = -1;
  uint8_t m_byInstant = 0;
};

std::vector<uint8_t> WriteAICreateMonsterBody(const SAICreateMonster& message);
std::vector<uint8_t> WriteAIActionEventBody(const SAIActionEvent& message);
std::vector<uint8_t> WriteAISuicideBody(const SAISuicide& message);

bool ReadAICreateMonsterBody(const uint8_t* body, uint32_t size, SAICreateMonster* message);
bool ReadAIActionEventBody(const uint8_t* body, uint32_t size, SAIActionEvent* message);
bool ReadAISuicideBody(const uint8_t* body, uint32_t size, SAISuicide* message);

// To every other device, only while a local player exists; 1 when handed
// to the room.
int SendAICreateMonster(const SAICreateMonster& message);
