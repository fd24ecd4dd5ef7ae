/*
 * Passes each record's single Serialize a writing or a reading stream, so both directions share
 * one field order. The writers and the sender let the game-message helpers own the buffer, while
 * the reader also has the helper check that the whole body was used.
 */
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"

#include <algorithm>

#include "GameSystem/src/system/functions/GameMessages.h"
#include "net/SSyncMsgBase.h"

bool WriteSyncMsgBody(SSyncMsgBase& record, std::vector<uint8_t>* body) {
  // Set from inside the callback: the helper returns only bytes, and an empty result could be a
  // valid body.
  bool written = false;
  *body = WriteGameMessageBodyBytes(kMaxGameMessageBody, [&](CSerializer& out) { written = record.Serialize(out); });
  return written;
}

std::vector<uint8_t> WriteSyncMsgBody(SSyncMsgBase& record) {
  std::vector<uint8_t> body;
  if (!WriteSyncMsgBody(record, &body)) body.clear();
  return body;
}

bool ReadSyncMsgBody(SSyncMsgBase& record, const uint8_t* body, uint32_t size) {
  // An empty body may come without storage.
  static const uint8_t kEmpty = 0;
  if (body == nullptr && size == 0) body = &kEmpty;
  bool accepted = false;
  return ReadWholeGameMessageBody(body, size, [&](CSerializer& in) { accepted = record.Serialize(in); }) && accepted;
}

int SendSyncMsg(SSyncMsgBase& record, int32_t target) {
  return SendGameMessage(record.m_uMsgId, target, [&](CSerializer& out) { record.Serialize(out); });
}

void SerializeNetIdBytes(CSerializer& s, std::map<int32_t, uint8_t>* entries) {
  constexpr size_t kMaxEntries = 255;
  // Clamped so that the count fits its one byte: a map of 300 entries sends 255, the ones with the
  // lowest ids.
  int32_t count = static_cast<int32_t>(std::min(entries->size(), kMaxEntries));
  s.Byte(count);
  if (s.IsWriting()) {
    int32_t written = 0;
    for (auto& entry : *entries) {
      if (written++ == count) break;
      int32_t player = entry.first;
      s.I32(player);
      s.U8(entry.second);
    }
    return;
  }
  entries->clear();
  for (int32_t i = 0; i < count && !s.IsFailed(); ++i) {
    int32_t player = 0;
    uint8_t value = 0;
    s.I32(player);
    s.U8(value);
    if (!s.IsFailed() && !entries->emplace(player, value).second) s.Fail();  // one entry per player
  }
}
