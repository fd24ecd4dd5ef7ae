#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"

#include "GameSystem/src/system/functions/GameMessages.h"
#include "net/SSyncMsgBase.h"

bool WriteSyncMsgBody(SSyncMsgBase& record, std::vector<uint8_t>* body) {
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
