/*
 * Turns three AI message records into body bytes and back. One Serialize overload per record sets
 * the field order for both directions, so the writing, reading and sending helpers cannot disagree
 * about the layout. Reading fills a scratch record, checks its values and then copies it to the
 * caller; sending needs a local player.
 */
#include "ai/manager/AIMessages.h"

#include "Actor/src/object/CRID.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"

namespace {

constexpr uint32_t kCreateMonsterSize = SMonsterInit::kStreamSize + 4 + 1;
constexpr uint32_t kSuicideSize = 4 + 1;
// The longer, start form: 4 + 1 + 1 + 4 = 10 bytes. A stop event leaves out the target and takes
// 6.
constexpr uint32_t kActionEventMaxSize = 4 + 1 + 1 + 4;

void Serialize(CSerializer& s, SAICreateMonster& m) {
  m.m_Init.Serialize(s);
  s.U32(m.m_uRuntimeId);
  s.U8(m.m_byTeam);
}

void Serialize(CSerializer& s, SAIActionEvent& m) {
  s.I32(m.m_nRuntimeId);
  s.U8(m.m_byEvent);
  s.U8(m.m_byMelee);
  // The event byte goes through first, so on reading it already holds the received value when this
  // test decides whether a target follows.
  if (m.m_byEvent == SAIActionEvent::kStart) s.I32(m.m_nTarget);
}

void Serialize(CSerializer& s, SAISuicide& m) {
  s.I32(m.m_nRuntimeId);
  s.U8(m.m_byInstant);
}

template <class T>
std::vector<uint8_t> WriteBody(const T& message, uint32_t size) {
  // Serialize takes a mutable reference because it also reads, so a const message is copied first.
  T copy = message;
  return WriteGameMessageBodyBytes(size, [&](CSerializer& out) { Serialize(out, copy); });
}

// A whole body of the type read into a fresh record, handed out only when
// it reads to the end and passes the check.
template <class T, class Check>
bool ReadBody(const uint8_t* body, uint32_t size, T* message, const Check& valid) {
  if (message == nullptr) return false;
  T read;
  if (!ReadWholeGameMessageBody(body, size, [&](CSerializer& in) { Serialize(in, read); }) || !valid(read)) {
    return false;
  }
  *message = read;
  return true;
}

template <class T>
int SendBody(uint16_t id, const T& message) {
  if (GetLocalPlayerObj() == nullptr) return 0;
  T copy = message;
  return SendGameMessage(id, -1, [&](CSerializer& out) { Serialize(out, copy); });
}

}  // namespace

std::vector<uint8_t> WriteAICreateMonsterBody(const SAICreateMonster& message) {
  return WriteBody(message, kCreateMonsterSize);
}
std::vector<uint8_t> WriteAIActionEventBody(const SAIActionEvent& message) {
  return WriteBody(message, kActionEventMaxSize);
}
std::vector<uint8_t> WriteAISuicideBody(const SAISuicide& message) { return WriteBody(message, kSuicideSize); }

bool ReadAICreateMonsterBody(const uint8_t* body, uint32_t size, SAICreateMonster* message) {
  if (size != kCreateMonsterSize) return false;
  return ReadBody(body, size, message,
                  [](const SAICreateMonster& m) { return m.m_Init.IsValid() && m.m_uRuntimeId != kNoCRID; });
}

bool ReadAIActionEventBody(const uint8_t* body, uint32_t size, SAIActionEvent* message) {
  // No fixed size is tested here since a body is 6 or 10 bytes long; reading to the end settles
  // it, so a stop event with a trailing target is refused.
  return ReadBody(body, size, message, [](const SAIActionEvent& m) {
    return (m.m_byEvent == SAIActionEvent::kStart || m.m_byEvent == SAIActionEvent::kStop) && m.m_byMelee <= 1;
  });
}

bool ReadAISuicideBody(const uint8_t* body, uint32_t size, SAISuicide* message) {
  if (size != kSuicideSize) return false;
  return ReadBody(body, size, message, [](const SAISuicide& m) { return m.m_byInstant <= 1; });
}

int SendAICreateMonster(const SAICreateMonster& message) { return SendBody(kMsgAICreateMonster, message); }
