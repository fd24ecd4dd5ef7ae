#pragma once
// The shop and storage page of the controller lobby: the UAV shop (Y), the
// item shop (B), the armory shop (X) and the storage (A), each pushed over
// the lobby so that leaving it comes back.
#include "screens/lobby/gamepad/CLobbyMenuBaseLayer.h"

namespace cocos2d {
class CCObject;
}
class GameUI_customBtn;

class CLobbyShopLayer : public CLobbyMenuBaseLayer {
 public:
  // Built, visible and active; init is left to nobody (the dialog hides it).
  static CLobbyShopLayer* create(const cocos2d::CCSize& size);

  void BuildMenu(const cocos2d::CCSize& size);
  void ShowMenu() override;
  void HideMenu() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void OnUAVButton(cocos2d::CCObject* sender, unsigned int event);
  void OnItemButton(cocos2d::CCObject* sender, unsigned int event);
  void OnArmoryButton(cocos2d::CCObject* sender, unsigned int event);
  void OnPackageButton(cocos2d::CCObject* sender, unsigned int event);

  GameUI_customBtn* GetUAVButton() const { return m_pUAVBtn; }
  GameUI_customBtn* GetArmoryButton() const { return m_pArmoryBtn; }
  GameUI_customBtn* GetItemButton() const { return m_pItemBtn; }
  GameUI_customBtn* GetPackageButton() const { return m_pPackageBtn; }

 private:
  GameUI_customBtn* m_pUAVBtn = nullptr;
  GameUI_customBtn* m_pArmoryBtn = nullptr;
  GameUI_customBtn* m_pItemBtn = nullptr;
  GameUI_customBtn* m_pPackageBtn = nullptr;
};
