#pragma once
// The stand or crouch background behind the "SoldierStanceUI" button,
// following the local player's stance on the next drawn frame; neither
// without a local player or in another stance. A battle whose HUD has no
// stance button gets an idle widget. Main thread only.
#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCSprite;
}

class GameUI_Stance : public CBattleInfoWidget {
 public:
  static GameUI_Stance* create() { return Create<GameUI_Stance>(); }
  // The battle scene's factory of the stance slot.
  static cocos2d::CCNode* CreateForFightScene();

  GameUI_Stance();

  // 0 standing, 1 crouching, anything else neither.
  void ShowStance(int stance);

  cocos2d::CCSprite* GetStandBackground() const { return m_pStand; }
  cocos2d::CCSprite* GetCrouchBackground() const { return m_pCrouch; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  cocos2d::CCSprite* m_pStand = nullptr;
  cocos2d::CCSprite* m_pCrouch = nullptr;
};
