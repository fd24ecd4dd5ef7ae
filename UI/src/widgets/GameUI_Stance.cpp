/*
 * Lays a stand and a crouch picture on the same spot and shows at most one of them, chosen on each
 * refresh from the local player's stance.
 */
#include "UI/src/widgets/GameUI_Stance.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "UI/src/hud/HudScales.h"
#include "cocos2d/sprites/CCSprite.h"

using namespace cocos2d;

GameUI_Stance::GameUI_Stance()
    : CBattleInfoWidget("SoldierStanceUI", CCSize(45 * GetHudSpriteScale(), 45 * GetHudSpriteScale())) {}

CCNode* GameUI_Stance::CreateForFightScene() { return create(); }

bool GameUI_Stance::BuildNodes() {
  const float S = GetHudSpriteScale();
  const CCSize size(45 * S, 45 * S);
  setContentSize(size);
  m_pStand = AddWidgetPicture(this, "icon", "FightUI_icon_stand_bg.png", CCPoint(0, 1), CCPoint(0, 0), size, 1);
  m_pCrouch = AddWidgetPicture(this, "icon", "FightUI_icon_crouch_bg.png", CCPoint(0, 1), CCPoint(0, 0), size, 2);
  // Both pictures start hidden, as -1 matches neither stance, so nothing shows before the first
  // refresh.
  ShowStance(-1);
  return true;
}

void GameUI_Stance::ShowStance(int stance) {
  ShowNode(m_pStand, stance == 0);
  ShowNode(m_pCrouch, stance == 1);
}

void GameUI_Stance::Refresh() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  // A missing player is passed on as -1, which clears a picture left from before.
  ShowStance(player != nullptr ? player->GetStance() : -1);
}
