/*
 * Prints one driver line for a game message or a notice, then hands the same arguments to the
 * wrapped manager, so the line precedes whatever that call prints.
 */
#include "ios/headless/CHeardRoomManager.h"

#include <string>

#include "ios/headless/DriverLines.h"

int CHeardRoomManager::OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  // The body's first i32 (an id in most messages) follows when there is one.
  if (body != nullptr && size >= 4) {
    // Lowest byte first: 01 02 00 00 gives 513. Widening before the shift keeps a high top byte
    // out of a signed int's sign bit.
    const uint32_t first = static_cast<uint32_t>(body[0]) | static_cast<uint32_t>(body[1]) << 8 |
                           static_cast<uint32_t>(body[2]) << 16 | static_cast<uint32_t>(body[3]) << 24;
    SayLine("got %u from %d %d", static_cast<unsigned>(id), senderNetId, static_cast<int32_t>(first));
  } else {
    SayLine("got %u from %d", static_cast<unsigned>(id), senderNetId);
  }
  return m_Manager.OnGameMessage(senderNetId, id, body, size);
}

void CHeardRoomManager::AddSystemMessage(int type, std::initializer_list<const char*> args) {
  std::string texts;
  // A null text still adds its space.
  for (const char* text : args) texts += std::string(" ") + (text != nullptr ? text : "");
  SayLine("notice %d%s", type, texts.c_str());
  m_Manager.AddSystemMessage(type, args);
}
