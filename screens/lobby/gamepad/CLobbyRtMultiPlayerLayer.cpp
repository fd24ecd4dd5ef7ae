/*
 * Opens the real-time lobby from its page, or leads a player who is already in a room back to that
 * room's screen. When the room's game mode has no screen, the lobby simply stays.
 */
#include "screens/lobby/gamepad/CLobbyRtMultiPlayerLayer.h"

#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/rooms/GameUI_netInterface.h"
#include "screens/framework/bridge/ScreenBuilders.h"

CLobbyRtMultiPlayerLayer* CLobbyRtMultiPlayerLayer::create(const cocos2d::CCSize& size) {
  return CreatePage<CLobbyRtMultiPlayerLayer>(size,
      "GameUI_icon_TV_lobby_rtmultiplayer.png", "GAME_UI_LOBBYMENU_RTMUTIPLAYER");
}

void CLobbyRtMultiPlayerLayer::OpenMode() {
  if (!GLI_IsInRoom()) {
    ReplaceWith(kScreenLobbyRealTime);
    return;
  }
  // Back to the room the player is in.
  if (const char* room = GameUI_netInterface::RoomScreenFor(g_RoomInfo.m_eGameMode)) ReplaceWith(room);
}
