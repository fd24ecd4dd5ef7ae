#pragma once
// One material cell of the armour level-up: a framed button that opens
// the armour picker on its slot, the chosen piece's picture and name, or a
// hint while the slot is empty, and the gamepad X icon on the focused cell.
// Main thread only.
#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class GameUI_Scene_AddLvl_Armor;
class GameUI_customBtn;

class CGameUI_ArmorAddLvl_Resource : public cocos2d::CCLayer {
 public:
  // Autoreleased; null when it cannot be made.
  static CGameUI_ArmorAddLvl_Resource* create(const cocos2d::CCSize& size, GameUI_Scene_AddLvl_Armor* dialog, int slot);
  ~CGameUI_ArmorAddLvl_Resource() override = default;

  bool init() override;
  // Pushes the armour picker, which writes its choice into this slot.
  void OnClick(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void Refresh(bool focused);

  int GetSlot() const { return m_nSlot; }
  GameUI_customBtn* GetFrameButton() { return m_pFrame; }
  cocos2d::CCSprite* GetPicture() { return m_pPicture; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_pName; }
  cocos2d::CCLabelTTF* GetHintLabel() { return m_pHint; }
  cocos2d::CCNode* GetKeyIcon() { return m_pKeyIcon; }

 private:
  CGameUI_ArmorAddLvl_Resource() = default;

  cocos2d::CCSize m_CellSize;
  cocos2d::CCSize m_PictureSize;
  int m_nSlot = 0;
  GameUI_Scene_AddLvl_Armor* m_pDialog = nullptr;
  GameUI_customBtn* m_pFrame = nullptr;
  cocos2d::CCSprite* m_pBackdrop = nullptr;
  cocos2d::CCSprite* m_pPicture = nullptr;
  cocos2d::CCLabelTTF* m_pName = nullptr;
  cocos2d::CCLabelTTF* m_pHint = nullptr;
  cocos2d::CCNode* m_pKeyIcon = nullptr;
};
