/*
 * Turns room message records into bytes and sends them, and gives the list messages one shared
 * count rule, so that writer and reader agree on how an empty list looks.
 */
#include "net/room/gamemessages/RoomMessageBodies.h"

#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"
#include "net/room/GameMessageSend.h"

int32_t SerializeRoomListCount(CSerializer& serializer, size_t size) {
  if (serializer.IsWriting()) {
    if (size == 0) return -1;
    // A list of 15 goes out with count 12; callers loop over the returned count, so the last three
    // are left out.
    int32_t count = size > static_cast<size_t>(kMaxRoomListEntries) ? kMaxRoomListEntries : static_cast<int32_t>(size);
    serializer.I32(count);
    return count;
  }
  if (!serializer.IsReading() || serializer.IsFailed() || serializer.GetReadable() == 0) return -1;
  int32_t count = 0;
  serializer.I32(count);
  if (serializer.IsFailed()) return -1;
  // Refused before the caller starts its loop: a count of 13 fails the serializer and no entry is
  // read.
  if (count < 0 || count > kMaxRoomListEntries) {
    serializer.Fail();
    return 0;
  }
  return count;
}

bool WriteRoomMessage(SSyncMsgBase& message, std::vector<uint8_t>* body) { return WriteSyncMsgBody(message, body); }

void SendRoomMessage(SSyncMsgBase& message, int32_t targetPsid) {
  std::vector<uint8_t> body;
  if (!WriteRoomMessage(message, &body)) return;
  SendTSMIMessage(message.m_uMsgId, body.data(), static_cast<uint32_t>(body.size()), targetPsid, true);
}
