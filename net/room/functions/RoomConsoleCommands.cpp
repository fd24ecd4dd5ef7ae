/*
 * Checks the console's port, fills a parameter record and hands it to the room functions, which do
 * the connecting, the login and the request. Their result codes are dropped here, so a failure
 * shows only in the log.
 */
#include "net/room/functions/RoomConsoleCommands.h"

#include "GameSystem/src/system/functions/GameLog.h"
#include "net/room/CSessionClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/functions/RoomFunctions.h"

namespace {

// The settings' port as the room functions take it; false (logged) when it
// does not fit.
bool TestPort(int32_t port, uint16_t* out) {
  // Tested before the narrowing cast, which would turn 65537 into port 1.
  if (port <= 0 || port > 65535) {
    GameLog("test room server port %d refused\n", port);
    return false;
  }
  *out = static_cast<uint16_t>(port);
  return true;
}

}  // namespace

void CreateTestRoom(int32_t levelId, const char* address, int32_t port) {
  uint16_t checked = 0;
  if (!TestPort(port, &checked)) return;
  SRoomCreateParam param;
  param.m_nLevelId = levelId;
  // The last 0 keeps the current local PSID.
  GLI_CreateRoom(address, checked, param, 0);
}

bool EnumTestRooms() {
  CSessionClient* client = GetProxyServerClient();
  if (client == nullptr || !client->IsLoggedIn()) return false;
  // The list is only requested here; true does not mean that it has arrived.
  client->EnumSessions();
  return true;
}

void EnterTestRoom(int32_t roomId, int32_t levelId, const char* address, int32_t port) {
  uint16_t checked = 0;
  if (!TestPort(port, &checked)) return;
  SRoomEnterParam param;
  param.m_nRoomId = roomId;
  param.m_nLevelId = levelId;
  GLI_EnterRoom(address, checked, param, 0);
}
