/*
 * Prints the room server's results as driver lines, following a success with the session id.
 */
#include "ios/headless/CPrintingRoomFlow.h"

#include "ios/headless/DriverLines.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/ProxyServerClientSlot.h"

void CPrintingRoomFlow::createRoomCallBack(int result) {
  SayLine("create %d", result);
  // Zero means success; on other codes the proxy client is not asked for an id.
  if (result == 0) SayLine("room created %u", GetProxyServerClient()->GetSessionId());
}

void CPrintingRoomFlow::joinRoomCallBack(int result) {
  SayLine("join %d", result);
  if (result == 0) SayLine("room entered %u", GetProxyServerClient()->GetSessionId());
}

void CPrintingRoomFlow::socketDisconnect(int code) { SayLine("disconnected %d", code); }
