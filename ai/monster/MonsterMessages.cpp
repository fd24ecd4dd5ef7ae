/*
 * Encodes, decodes and sends the monster's move state, damage affirmation and kill messages. For
 * the first two, one serialize function describes the layout for both directions, so writer and
 * reader cannot drift apart; the kill message spells out its order in each lambda. The Read
 * functions decode into a local record, check its values and only then touch the caller's output.
 * The writers and senders work on a copy because serializing takes a mutable reference.
 */
#include "ai/monster/MonsterMessages.h"

#include <cmath>

#include "GameSystem/src/player/remote/MoveStateDelta.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"

namespace {

void SerializeMoveState(CSerializer& io, SSyncAIMonsterMoveStateMsg& msg) {
  io.I32(msg.m_nSender);
  io.U8(msg.m_bDelta);
  if (msg.m_bDelta == 0) {
    io.I32(msg.m_nTime);
    for (float& value : msg.m_vPosition) io.F32(value);
    io.F32(msg.m_fYaw);
    return;
  }
  // Any other form has no known length: the reader refuses it.
  if (msg.m_bDelta != 1) return;
  namespace delta = MoveStateDelta;
  // When reading, the word starts at 0 and the next call fills it. It has to come before the
  // components because it tells which of them are in the stream.
  uint16_t presence = io.IsWriting() ? delta::Presence(msg.m_nTime, msg.m_vPosition, msg.m_fYaw) : 0;
  delta::U16(io, presence);
  // Clears all but the sender: the time sits in the low part of the presence word, and components
  // not marked present stay 0, meaning no change.
  if (io.IsReading()) msg = SSyncAIMonsterMoveStateMsg{msg.m_nSender, presence & delta::kTimeMask, {}, 0.0f, 1};
  const uint16_t axes[3] = {delta::kPresentX, delta::kPresentY, delta::kPresentZ};
  // x, y, z and then yaw is the stream order; changing it here changes it for both directions.
  for (int i = 0; i < 3; ++i) {
    delta::Component(io, presence, axes[i], msg.m_vPosition[i], -delta::kPositionRange, delta::kPositionStep);
  }
  delta::Component(io, presence, delta::kPresentYaw, msg.m_fYaw, -delta::kYawRange, delta::kYawStep);
}

void SerializeDamageAffirm(CSerializer& io, SSyncAIDamageAffirmMsg& msg) {
  io.I32(msg.m_nId);
  io.F32(msg.m_fHP);
  io.F32(msg.m_fRatio);
}

template <class Writer>
int SendToAll(uint16_t id, const Writer& writer) {
  // Checked before anything is serialized; 0 tells the caller that nothing went out.
  if (GetLocalPlayerObj() == nullptr) return 0;
  return SendGameMessage(id, -1, writer);
}

}  // namespace

std::vector<uint8_t> WriteMonsterMoveStateBody(const SSyncAIMonsterMoveStateMsg& msg) {
  SSyncAIMonsterMoveStateMsg copy = msg;
  return WriteGameMessageBodyBytes(SSyncAIMonsterMoveStateMsg::kStreamSize,
                                   [&](CSerializer& out) { SerializeMoveState(out, copy); });
}

std::vector<uint8_t> WriteMonsterDamageAffirmBody(const SSyncAIDamageAffirmMsg& msg) {
  SSyncAIDamageAffirmMsg copy = msg;
  return WriteGameMessageBodyBytes(SSyncAIDamageAffirmMsg::kStreamSize,
                                   [&](CSerializer& out) { SerializeDamageAffirm(out, copy); });
}

std::vector<uint8_t> WriteMonsterKilledBody(const SDamagePara& record, int32_t id) {
  SDamagePara copy = record;
  return WriteGameMessageBodyBytes(kMaxGameMessageBody, [&](CSerializer& out) {
    copy.Serialize(out);
    out.I32(id);
  });
}

bool ReadMonsterMoveStateBody(const uint8_t* body, uint32_t size, SSyncAIMonsterMoveStateMsg* msg) {
  SSyncAIMonsterMoveStateMsg read;
  // The two forms differ in length, so the body is read as a whole instead of against a fixed size
  // as for the damage affirmation.
  if (!ReadWholeGameMessageBody(body, size, [&](CSerializer& in) { SerializeMoveState(in, read); })) {
    return false;
  }
  for (float value : read.m_vPosition) {
    // The finite test is needed beside the bound, because NaN compares false with everything and
    // would pass it.
    if (!std::isfinite(value) || std::fabs(value) > SSyncAIMonsterMoveStateMsg::kMaxCoordinate) return false;
  }
  // The form is tested here too: with an unknown form the serializer stops after five bytes, and a
  // body of just that length would otherwise count as read.
  if (read.m_nTime < 0 || !std::isfinite(read.m_fYaw) ||
      std::fabs(read.m_fYaw) > SSyncAIMonsterMoveStateMsg::kMaxYaw || read.m_bDelta > 1) {
    return false;
  }
  *msg = read;
  return true;
}

bool ReadMonsterDamageAffirmBody(const uint8_t* body, uint32_t size, SSyncAIDamageAffirmMsg* msg) {
  SSyncAIDamageAffirmMsg read;
  if (!ReadGameMessageBody(body, size, SSyncAIDamageAffirmMsg::kStreamSize,
                           [&](CSerializer& in) { SerializeDamageAffirm(in, read); })) {
    return false;
  }
  if (!std::isfinite(read.m_fHP) || read.m_fHP < 0.0f || !std::isfinite(read.m_fRatio) || read.m_fRatio < 0.0f ||
      read.m_fRatio > 1.0f) {
    return false;
  }
  *msg = read;
  return true;
}

bool ReadMonsterKilledBody(const uint8_t* body, uint32_t size, SDamagePara* record, int32_t* id) {
  SDamagePara read;
  int32_t readId = -1;
  // The record comes first and the id after it, in the order that both WriteMonsterKilledBody and
  // SendMonsterKilled use.
  if (!ReadWholeGameMessageBody(body, size, [&](CSerializer& in) {
        read.Serialize(in);
        in.I32(readId);
      })) {
    return false;
  }
  // The record's own check runs before either output is written.
  if (!read.IsValid()) return false;
  *record = read;
  *id = readId;
  return true;
}

int SendMonsterMoveState(const SSyncAIMonsterMoveStateMsg& msg) {
  SSyncAIMonsterMoveStateMsg copy = msg;
  return SendToAll(kMsgAIMoveState, [&](CSerializer& out) { SerializeMoveState(out, copy); });
}

int SendMonsterDamageAffirm(const SSyncAIDamageAffirmMsg& msg) {
  SSyncAIDamageAffirmMsg copy = msg;
  return SendToAll(kMsgAIDamageAffirm, [&](CSerializer& out) { SerializeDamageAffirm(out, copy); });
}

int SendMonsterKilled(const SDamagePara& record, int32_t id) {
  SDamagePara copy = record;
  return SendToAll(kMsgAIBeKilled, [&](CSerializer& out) {
    copy.Serialize(out);
    out.I32(id);
  });
}
