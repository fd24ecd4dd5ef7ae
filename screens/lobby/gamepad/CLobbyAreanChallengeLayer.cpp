#include "screens/lobby/gamepad/CLobbyAreanChallengeLayer.h"

#include "screens/framework/bridge/ScreenBuilders.h"

CLobbyAreanChallengeLayer* CLobbyAreanChallengeLayer::create(const cocos2d::CCSize& size) {
  return CreatePage<CLobbyAreanChallengeLayer>(size,
      "GameUI_icon_TV_lobby_areanchallenge.png", "GAME_UI_LOBBYMENU_AREANCHALLAGE");
}

void CLobbyAreanChallengeLayer::OpenMode() { ReplaceWith(kScreenLobbyArena); }
