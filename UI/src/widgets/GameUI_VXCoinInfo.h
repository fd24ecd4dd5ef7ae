#pragma once
// The coins the local player has earned in this battle, on a plate with a
// coin icon in the top right corner: the battle-coin value of the logged-in
// user's record, 0 without one. Main thread only.
#include <cstdint>

#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class GameUI_VXCoinInfo : public CBattleInfoWidget {
 public:
  static GameUI_VXCoinInfo* create() { return Create<GameUI_VXCoinInfo>(); }
  // The battle scene's factory of the coin slot.
  static cocos2d::CCNode* CreateForFightScene();

  // The coins of the battle so far; 0 without a record.
  static int32_t ReadBattleCoins();

  cocos2d::CCSprite* GetPlate() const { return m_pPlate; }
  cocos2d::CCLabelTTF* GetValueLabel() const { return m_pValueLabel; }
  cocos2d::CCSprite* GetCoinIcon() const { return m_pCoinIcon; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  cocos2d::CCSprite* m_pPlate = nullptr;
  cocos2d::CCLabelTTF* m_pValueLabel = nullptr;
  cocos2d::CCSprite* m_pCoinIcon = nullptr;
};
