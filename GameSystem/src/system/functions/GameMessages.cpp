/*
 * Serialises a message body into a stack buffer and hands it to the room, or returns 0 before
 * anything is sent.
 */
#include "GameSystem/src/system/functions/GameMessages.h"

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

int SendGameMessageBody(uint16_t id, int32_t target, void (*write)(CSerializer&, const void*), const void* context) {
  IRoomServices* room = g_GameNeighbours.room;
  if (room == nullptr || write == nullptr) return 0;
  uint8_t storage[kMaxGameMessageBody];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer serializer;
  serializer.BeginWrite(&ring, false);
  write(serializer, context);
  serializer.EndWrite(false);
  // One check after the writer has finished covers its whole output, so a partly written body is
  // dropped here and logged.
  if (serializer.IsFailed()) {
    GameLog("Error: the body of game message %u does not fit %u bytes", unsigned{id}, kMaxGameMessageBody);
    return 0;
  }
  // Written from the start of a fresh ring: the body lies in one piece.
  room->SendGameMessage(id, storage, ring.GetCount(), target);
  return 1;
}
