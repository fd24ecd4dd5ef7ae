/*
 * Puts up the campaign page of the controller lobby, whose next button replaces the running scene
 * by the campaign lobby.
 */
#include "screens/lobby/gamepad/CLobbyCampaignLayer.h"

#include "screens/framework/bridge/ScreenBuilders.h"

CLobbyCampaignLayer* CLobbyCampaignLayer::create(const cocos2d::CCSize& size) {
  return CreatePage<CLobbyCampaignLayer>(size, "GameUI_icon_TV_lobby_campaign.png", "GAME_UI_LOBBYMENU_CAMPAIGN");
}

void CLobbyCampaignLayer::OpenMode() { ReplaceWith(kScreenLobbyCampaign); }
