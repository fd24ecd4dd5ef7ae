#pragma once
// The armory's pack screen: my six bags (packs) in a list, the chosen one's
// guns and armour with their wear and repair bars, its summed attributes,
// and what can be done with it: made the bag I fight with ("player/
// save_state"), bought when it is the next one on sale and my VIP level
// allows it (the server checks that too), or its slots changed in the
// stores. Showing a pack never changes which one I fight with. The pack
// prices come from the shop's class-0 price list; a pack without a price
// there offers nothing, and a price list that cannot be had offers a retry.
// Main thread only.
#include <cstdint>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/util/items/CShopPriceListWait.h"

namespace cocos2d {
class CCLabelTTF;
class CCLayer;
class CCLayerColor;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_packEquipBar;
class GameUI_packWeaponBar;
class GameUI_picker;

class CGameUI_Scene_Armory_Bar : public GameUI_normalScene, public CBuyerDelegate {
 public:
  static constexpr int kNodeTag = 200;
  static constexpr int32_t kPackClass = 0;
  static constexpr int kArmorBars = 3;
  static constexpr int kWeaponBars = 2;
  static constexpr int kValueLabels = 11;
  // Box tags: the VIP privilege missing, the question after a purchase,
  // the price list's retry.
  static constexpr int kNoVipBoxTag = 2;
  static constexpr int kEquipNowBoxTag = 113;
  static constexpr int kPricesRetryBoxTag = 114;
  static constexpr int kVeilOpacity = 210;
  static constexpr const char* kItemAreaPicture = "GameUI_bg_pack_items.png";

  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Armory_Bar* create();
  ~CGameUI_Scene_Armory_Bar() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void SetTopBarEnabled(bool enabled) override;
  void OnFreshGuide(int step) override;
  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  void OnBuyToastClosed(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;

  void OnBtnEquipPack(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);
  void OnBtnBuyPack(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);
  void OnBtnWeaponAddLvl(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);
  void OnBtnArmorAddLvl(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);
  void OnBtnEquipWeapon(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);
  void OnBtnEquipArmor(cocos2d::CCObject* sender = nullptr, cocos2d::extension::CCControlEvent event = 0);

  void ReloadPacks();
  void RefreshPack();
  void BuildPackCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int packIndex);
  void OnPackSelected(int packIndex);
  void OnPackTapped(int packIndex);
  void OnMerchandiseSvrInfo(cocos2d::CCObject* sender);
  void OnMerchandiseSvrInfoFailed(cocos2d::CCObject* sender);
  void AskEquipNow();

  int GetCurrentPack() const { return m_nCurrentPack; }
  const SMSvrInfo& GetPackOffer() const { return m_PackOffer; }
  GameUI_picker* GetPicker() { return m_pPicker; }
  cocos2d::CCLayer* GetItemArea() { return m_pItemArea; }
  cocos2d::CCLayerColor* GetVeil() { return m_pVeil; }
  GameUI_customBtn* GetEquipPackButton() { return m_pEquipPackButton; }
  GameUI_customBtn* GetBuyButton() { return m_pBuyButton; }
  cocos2d::CCLayer* GetAttributePanel() { return m_pAttributePanel; }
  cocos2d::CCLayer* GetBuyGroup() { return m_pBuyGroup; }
  cocos2d::CCLabelTTF* GetPackEquippedLabel() { return m_pPackEquippedLabel; }
  cocos2d::CCSprite* GetCurrencyIcon() { return m_pCurrencyIcon; }
  cocos2d::CCLabelTTF* GetValueLabel(int index) { return index >= 0 && index < kValueLabels ? m_apValues[index] : nullptr; }
  GameUI_packEquipBar* GetArmorBar(int slot) { return slot >= 0 && slot < kArmorBars ? m_apArmorBars[slot] : nullptr; }
  GameUI_packWeaponBar* GetWeaponBar(int slot) { return slot >= 0 && slot < kWeaponBars ? m_apWeaponBars[slot] : nullptr; }
  GameUI_imgBtn* GetWeaponAddLvlButton() { return m_pWeaponAddLvlButton; }
  GameUI_imgBtn* GetArmorAddLvlButton() { return m_pArmorAddLvlButton; }
  GameUI_imgBtn* GetWeaponStoreButton() { return m_pWeaponStoreButton; }
  GameUI_imgBtn* GetArmorStoreButton() { return m_pArmorStoreButton; }

 private:
  CGameUI_Scene_Armory_Bar();
  void BuildPicker(cocos2d::CCNode* root, float s);
  void BuildItemArea(cocos2d::CCNode* root, float s);
  void BuildAttributePanel(cocos2d::CCNode* panel, float s);
  void BuildBuyGroup(cocos2d::CCNode* panel, float s);
  void BuildShortcuts(cocos2d::CCNode* root, float s);
  void LoadPacks();
  void RequestPrices();
  void ShowFirstVisitHint();
  void SetBarsToPack(bool enabled);
  void ShowOffer(int32_t merchandiseId);
  void ShowPack(int packIndex, bool animated);
  void EquipShownPack();

  int m_nCurrentPack = -1;
  SMSvrInfo m_PackOffer;
  GameUI_picker* m_pPicker = nullptr;
  cocos2d::CCLayer* m_pItemArea = nullptr;
  cocos2d::CCLayer* m_pArmorLayer = nullptr;
  cocos2d::CCLayer* m_pWeaponLayer = nullptr;
  cocos2d::CCLayerColor* m_pVeil = nullptr;
  GameUI_customBtn* m_pEquipPackButton = nullptr;
  GameUI_customBtn* m_pBuyButton = nullptr;
  GameUI_packEquipBar* m_apArmorBars[kArmorBars] = {};
  GameUI_packWeaponBar* m_apWeaponBars[kWeaponBars] = {};
  cocos2d::CCLayer* m_pAttributePanel = nullptr;
  cocos2d::CCLayer* m_pBuyGroup = nullptr;
  cocos2d::CCLabelTTF* m_pPackEquippedLabel = nullptr;
  cocos2d::CCSprite* m_pCurrencyIcon = nullptr;
  cocos2d::CCLabelTTF* m_apValues[kValueLabels] = {};
  GameUI_imgBtn* m_pWeaponAddLvlButton = nullptr;
  GameUI_imgBtn* m_pArmorAddLvlButton = nullptr;
  GameUI_imgBtn* m_pWeaponStoreButton = nullptr;
  GameUI_imgBtn* m_pArmorStoreButton = nullptr;
  CShopPriceListWait m_Prices;
};
