#pragma once
// The weapon upgrade screen: my permanent guns, a damage tab (PVE and PVP
// together, type 1) and a rate-of-fire tab (type 2), each upgraded on the
// shared panels. While it is open a finished timed gun upgrade holds at
// once instead of waiting as a notice. Main thread only.
#include "screens/armory/CArmoryUpgradeScene.h"

class GameUI_imgBtn;
struct SWebSaveGunInfo;

class CGameUI_Scene_Armory_WeaponUpgrade : public CArmoryUpgradeScene {
 public:
  static constexpr int kNodeTag = 201;
  static constexpr int kTabDamage = 0;
  static constexpr int kTabROF = 1;

  // The screen on a new scene; propId preselects that gun (-1 none), tab
  // 0 damage or 1 rate of fire once the prices are known.
  static cocos2d::CCScene* scene(int propId, int tab);
  static CGameUI_Scene_Armory_WeaponUpgrade* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;

  void SwitchTab(int tab);
  // The selected gun (its prices copied), or null.
  SWebSaveGunInfo* GetSelectedGun();
  int GetTab() const { return m_nTab; }
  GameUI_imgBtn* GetTabButton(int tab) { return tab == kTabROF ? m_pROFTab : m_pDamageTab; }

 protected:
  void FillItems(SWebSavePlayerData* mine, std::vector<SWebSaveEquipBaseInfo*>* items) override;
  int32_t MerchandiseClass() const override { return 1; }
  bool GetAttribute(SWebSaveEquipBaseInfo* item, SAttribute* attribute) override;
  const char* LevelLineKey(int type) const override;
  const char* ListHintKey() const override { return "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_WEAPON"; }
  void OnPricesReady() override { SwitchTab(m_nStartTab); }
  const char* UpgradeEvent() const override;
  bool OnScreenKey(int code) override;

 private:
  void OnDamageTab(cocos2d::CCObject* sender, unsigned int event);
  void OnROFTab(cocos2d::CCObject* sender, unsigned int event);

  int m_nStartTab = 0;
  int m_nTab = -1;
  GameUI_imgBtn* m_pDamageTab = nullptr;
  GameUI_imgBtn* m_pROFTab = nullptr;
  cocos2d::CCSprite* m_pDamageSelected = nullptr;
  cocos2d::CCSprite* m_pROFSelected = nullptr;
};
