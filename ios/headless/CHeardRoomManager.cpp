#include "ios/headless/CHeardRoomManager.h"

#include "ios/headless/DriverLines.h"

int CHeardRoomManager::OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  SayLine("got %u from %d", static_cast<unsigned>(id), senderNetId);
  return m_Manager.OnGameMessage(senderNetId, id, body, size);
}
