#include "net/room/gamemessages/RoomMessageBodies.h"

#include <utility>

#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"
#include "net/room/CSessionClient.h"
#include "net/room/GameMessageSend.h"

int32_t SerializeRoomListCount(CSerializer& serializer, size_t size) {
  if (serializer.IsWriting()) {
    if (size == 0) return -1;
    int32_t count = size > static_cast<size_t>(kMaxRoomListEntries) ? kMaxRoomListEntries : static_cast<int32_t>(size);
    serializer.I32(count);
    return count;
  }
  if (!serializer.IsReading() || serializer.IsFailed()) return -1;
  int32_t count = 0;
  serializer.I32(count);
  if (serializer.IsFailed()) return -1;
  if (count < 0 || count > kMaxRoomListEntries) {
    serializer.Fail();
    return 0;
  }
  return count;
}

bool WriteRoomMessage(SSyncMsgBase& message, std::vector<uint8_t>* body) {
  std::vector<uint8_t> storage(CSessionClient::kMaxRelayData);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  CSerializer out;
  out.BeginWrite(&ring, false);
  const bool written = message.Serialize(out);
  out.EndWrite(false);
  if (!written || out.IsFailed()) return false;
  storage.resize(ring.GetCount());
  *body = std::move(storage);
  return true;
}
bool ReadRoomMessage(SSyncMsgBase& message, const uint8_t* body, uint32_t size) {
  if (body == nullptr && size != 0) return false;
  // The ring needs storage of its own even for an empty body.
  std::vector<uint8_t> storage(size != 0 ? size : 1);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  if (size != 0 && ring.Write(body, size) != static_cast<int32_t>(size)) return false;
  CSerializer in;
  in.BeginRead(&ring, false);
  const bool read = message.Serialize(in);
  in.EndRead(false);
  return read && ring.GetCount() == 0;
}

void SendRoomMessage(SSyncMsgBase& message, int32_t targetPsid) {
  std::vector<uint8_t> body;
  if (!WriteRoomMessage(message, &body)) return;
  SendTSMIMessage(message.m_uMsgId, body.data(), static_cast<uint32_t>(body.size()), targetPsid, true);
}
