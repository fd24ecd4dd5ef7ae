/*
 * Upgrades the damage or the rate of fire of my permanent guns, as a two-tab layer on top of
 * CArmoryUpgradeScene. The current tab, m_nTab, drives it: SwitchTab stores it and refreshes the
 * list and the selection, and GetAttribute reads it to tell the shared panels which figures,
 * titles and upgrade kind apply. Building ends with no tab chosen; scene() leaves the wanted one
 * in m_nStartTab, and it is opened once the prices are ready.
 */
#include "screens/armory/CGameUI_Scene_Armory_WeaponUpgrade.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CArmoryRequest.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

cocos2d::CCScene* CGameUI_Scene_Armory_WeaponUpgrade::scene(int propId, int tab) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  CGameUI_Scene_Armory_WeaponUpgrade* layer = create();
  if (scene == nullptr || layer == nullptr) return nullptr;
  scene->addChild(layer, 0, kNodeTag);
  // init() has already run inside create(), so nothing there may depend on these two values. The
  // start tab is read later, by OnPricesReady.
  layer->m_nShowPropId = propId;
  layer->m_nStartTab = tab;
  return scene;
}

CGameUI_Scene_Armory_WeaponUpgrade* CGameUI_Scene_Armory_WeaponUpgrade::create() {
  auto* layer = new CGameUI_Scene_Armory_WeaponUpgrade();
  if (!layer->init()) {
    // The layer is not in the autorelease pool yet, so it has to be deleted by hand; once
    // autorelease() has been called the pool owns this reference.
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool CGameUI_Scene_Armory_WeaponUpgrade::init() {
  if (!CArmoryUpgradeScene::init()) return false;
  cocos2d::CCNode* root = GetPanelRoot();
  const cocos2d::CCSize size = GetPanelSize();
  const float s = GetUIScale();
  const cocos2d::CCSize tab(110 * s, 36 * s);
  const float y = size.height * 0.95f;
  struct STab {
    const char* normal;
    const char* selected;
    const char* label;
    float x;
    GameUI_imgBtn** button;
    cocos2d::CCSprite** mark;
    cocos2d::extension::SEL_CCControlHandler action;
  };
  // Positions are tab centres. At scale 1 a tab is 110 wide, so the first is centred at 55 and
  // covers 0 to 110, the second at 169 and covers 114 to 224, a gap of 4. The key icon below
  // starts at 230.
  const STab tabs[] = {
      {"GameUI_components_TabUpgradeWeaponDamage_0.png", "GameUI_components_TabUpgradeWeaponDamage_1.png",
       "GAME_UI_UPGRADE_WEAPON_DAMAGE_LAB", tab.width / 2, &m_pDamageTab, &m_pDamageSelected,
       cccontrol_selector(CGameUI_Scene_Armory_WeaponUpgrade::OnDamageTab)},
      {"GameUI_components_TabUpgradeWeaponFireSpeed_0.png", "GameUI_components_TabUpgradeWeaponFireSpeed_1.png",
       "GAME_UI_UPGRADE_WEAPON_DAMAGE_ROF", tab.width * 1.5f + 4 * s, &m_pROFTab, &m_pROFSelected,
       cccontrol_selector(CGameUI_Scene_Armory_WeaponUpgrade::OnROFTab)},
  };
  for (const STab& entry : tabs) {
    *entry.button = GameUI_imgBtn::create(entry.normal, entry.selected, this, entry.action, tab);
    if (*entry.button != nullptr) {
      (*entry.button)->setPosition(cocos2d::CCPoint(entry.x, y));
      root->addChild(*entry.button, 4);
    }
    *entry.mark = PlaceUIPicture(root, "components", entry.selected, tab, cocos2d::CCPoint(0.5f, 0.5f),
                                 cocos2d::CCPoint(entry.x, y), 4);
    if (cocos2d::CCLabelTTF* label = CreateUILabel(GetUITextByKey(entry.label).c_str(), 0, GetUIFontSize(0))) {
      label->setPosition(cocos2d::CCPoint(entry.x, y));
      root->addChild(label, 5);
    }
  }
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(9052, root, cocos2d::CCPoint(tab.width * 2 + 10 * s, y), cocos2d::CCPoint(0, 0.5f),
                              cocos2d::CCSize(24 * s, 24 * s), 0,
                              GetUITextByKey("GAMEU_GAMEPAD_LAB_SWITCHOVER_CATEGORY_UPGRADE").c_str());
  }
  // With tab -1 GetAttribute returns false, so no upgrade figures are given out until
  // OnPricesReady picks a real tab.
  SwitchTab(-1);
  SetState(kStateNone);
  return true;
}

void CGameUI_Scene_Armory_WeaponUpgrade::onEnter() {
  CArmoryUpgradeScene::onEnter();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_weapon_upgrade", nullptr);
  // Shared by the whole game, so onExit must take it back. cocos2d also calls onExit when another
  // scene is pushed over this one, and onEnter on the return, so the switch is on just while the
  // screen is running.
  g_RecordSwitches.m_bConfirmGunUpgrades = true;
}

void CGameUI_Scene_Armory_WeaponUpgrade::onExit() {
  CArmoryUpgradeScene::onExit();
  g_RecordSwitches.m_bConfirmGunUpgrades = false;
}

const char* CGameUI_Scene_Armory_WeaponUpgrade::UpgradeEvent() const { return CArmoryRequest::kWeaponUpgradeEvent; }

void CGameUI_Scene_Armory_WeaponUpgrade::FillItems(SWebSavePlayerData* mine,
                                                   std::vector<SWebSaveEquipBaseInfo*>* items) {
  // A vector of gun pointers cannot stand in for a vector of base pointers, so the guns are
  // gathered first and converted one by one. assign() replaces whatever the list held. The record
  // must not be null.
  std::vector<SWebSaveGunInfo*> guns;
  mine->GetPermanentGuns(&guns);
  items->assign(guns.begin(), guns.end());
}

SWebSaveGunInfo* CGameUI_Scene_Armory_WeaponUpgrade::GetSelectedGun() {
  // The downcast holds because FillItems puts nothing but guns in the list; a null selection stays
  // null.
  return static_cast<SWebSaveGunInfo*>(GetSelectedItem());
}

// Fills the attribute for the current tab. False, with nothing written, means no gun or no tab
// chosen. The type set here, 1 or 2, is the number LevelLineKey tells apart.
bool CGameUI_Scene_Armory_WeaponUpgrade::GetAttribute(SWebSaveEquipBaseInfo* item, SAttribute* attribute) {
  auto* gun = static_cast<SWebSaveGunInfo*>(item);
  if (gun == nullptr) return false;
  if (m_nTab == kTabDamage) {
    attribute->type = 1;
    attribute->kind = kUpgradeDamage;
    attribute->count = gun->m_nDamageUpgrades;
    // Two rows: index 0 is PVE and index 1 is PVP in value, base and title alike, so the three
    // must keep the same order.
    attribute->rows = 2;
    gun->GetDamage(&attribute->value[0], &attribute->value[1]);
    attribute->base[0] = gun->m_BaseDamagePVE.Get();
    attribute->base[1] = gun->m_BaseDamagePVP.Get();
    const char* pve[3] = {"GAME_UI_GLOBAL_BASE_TEXT", "GAME_UI_ARMORY_PROP_LAB_DAMAGE", "GAME_UI_GLOBAL_LAB_PVE"};
    const char* pvp[3] = {"GAME_UI_GLOBAL_BASE_TEXT", "GAME_UI_ARMORY_PROP_LAB_DAMAGE", "GAME_UI_GLOBAL_LAB_PVP"};
    for (int i = 0; i < 3; ++i) {
      attribute->title[0][i] = pve[i];
      attribute->title[1][i] = pvp[i];
    }
    return true;
  }
  if (m_nTab == kTabROF) {
    attribute->type = 2;
    attribute->kind = kUpgradeFireSpeed;
    attribute->count = gun->m_nROFUpgrades;
    // Rate of fire has a single figure, so just index 0 is written; rows and the third title part
    // keep what the caller's attribute came with.
    attribute->value[0] = gun->GetROF();
    attribute->base[0] = gun->m_BaseROF.Get();
    attribute->title[0][0] = "GAME_UI_GLOBAL_BASE_TEXT";
    attribute->title[0][1] = "GAME_UI_ARMORY_PROP_LAB_FIRE_RATE";
    return true;
  }
  return false;
}

const char* CGameUI_Scene_Armory_WeaponUpgrade::LevelLineKey(int type) const {
  return type == 2 ? "GAME_UI_GLOBAL_ROF_LEVEL_DESC" : "GAME_UI_GLOBAL_DAMAGE_LEVEL_DESC";
}

void CGameUI_Scene_Armory_WeaponUpgrade::SwitchTab(int tab) {
  // Stored before the refresh, since GetAttribute answers by this field. Any tab other than the
  // two real ones stops after the refresh and leaves the buttons and marks as they were.
  m_nTab = tab;
  RefreshItemList();
  SelectItem(m_nSelIndex);
  if (tab != kTabDamage && tab != kTabROF) return;
  const bool rof = tab == kTabROF;
  // The shown tab's button is made inactive and the other one active, the reverse of the marks.
  // OnScreenKey relies on this.
  if (m_pDamageTab != nullptr) m_pDamageTab->SetActive(rof);
  if (m_pROFTab != nullptr) m_pROFTab->SetActive(!rof);
  if (m_pDamageSelected != nullptr) m_pDamageSelected->setVisible(!rof);
  if (m_pROFSelected != nullptr) m_pROFSelected->setVisible(rof);
  ShowFirstHint(rof ? SGameOption::kUI1stHint_WeaponUpgradeROF : SGameOption::kUI1stHint_WeaponUpgradeDamage,
                rof ? "UI1stHint_WeaponUpgradeROF" : "UI1stHint_WeaponUpgradeDamage");
}

void CGameUI_Scene_Armory_WeaponUpgrade::OnDamageTab(cocos2d::CCObject*, unsigned int) { SwitchTab(kTabDamage); }

void CGameUI_Scene_Armory_WeaponUpgrade::OnROFTab(cocos2d::CCObject*, unsigned int) { SwitchTab(kTabROF); }

bool CGameUI_Scene_Armory_WeaponUpgrade::OnScreenKey(int code) {
  if (code != 9000 && code != 9004 && code != 9042 && code != 9052) return false;
  // Only the tab not shown has an active button, so the usable one is the one to go to and the key
  // flips between the two. With damage shown, the first test fails and the second opens rate of
  // fire.
  if (IsUsable(m_pDamageTab)) {
    SwitchTab(kTabDamage);
    return true;
  }
  if (IsUsable(m_pROFTab)) {
    SwitchTab(kTabROF);
    return true;
  }
  return false;
}
