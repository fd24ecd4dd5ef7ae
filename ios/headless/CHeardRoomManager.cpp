#include "ios/headless/CHeardRoomManager.h"

#include <string>

#include "ios/headless/DriverLines.h"

int CHeardRoomManager::OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  SayLine("got %u from %d", static_cast<unsigned>(id), senderNetId);
  return m_Manager.OnGameMessage(senderNetId, id, body, size);
}

void CHeardRoomManager::AddSystemMessage(int type, std::initializer_list<const char*> args) {
  std::string texts;
  for (const char* text : args) texts += std::string(" ") + (text != nullptr ? text : "");
  SayLine("notice %d%s", type, texts.c_str());
  m_Manager.AddSystemMessage(type, args);
}
