#pragma once
// The storage of my guns: the primary and secondary guns of my record in two
// tabs (record order), the selected gun's panel (name, level, upgrades, time
// left, parts, skills), its comparison with the gun of the same slot in the
// shown bag, its repair bar, and its actions: equip into the bag or take
// off, a pending delivery finished now for credits through the buyer, and
// outside a battle the ways to its modification, upgrade, level-up and the
// armory shop, all opened by name through the screen registry. While any of
// these screens shows, my record confirms a gun's ended delivery at once
// instead of queueing a notice. The controls wait for the gun price list;
// its failure gives them back, back included. Main thread only.
#include <cstdint>
#include <vector>

#include "screens/armory/CArmoryShopComparison.h"
#include "screens/armory/CRepairBarDelegate.h"
#include "screens/armory/SGunInfoPanel.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/util/items/CShopPriceListWait.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_picker;
class GameUI_repairBar;
class GameUI_weaponPartBar;
struct SWebSaveGunInfo;

class GameUI_Scene_Store_Weapon : public GameUI_normalScene, public CRepairBarDelegate, public CBuyerDelegate {
 public:
  static constexpr int kNodeTag = 1102;
  static constexpr int kTabCount = 2;
  static constexpr int kPartBars = SGunInfoPanel::kPartBars;
  static constexpr int32_t kGunClass = 1;
  static constexpr int kEquipNowBoxTag = 33700;
  static constexpr int32_t kGuideMessageStep = 5000;
  static constexpr int32_t kGuideLevelUpStep = 5001;

  // Tab 0 primary, 1 secondary; a bag below 0 is my current bag; a focus
  // below 1 is the bag's gun of the tab's slot. The scene alone when the
  // layer cannot be built.
  static cocos2d::CCScene* scene(int tab, int bagId, int focusUserItemId);
  // My gun's tab, on my current bag, with the gun focused; tab 0 without
  // focus for a gun I do not have or whose row cannot be read.
  static cocos2d::CCScene* sceneWithGun(int userItemId);
  // Autoreleased; null when init fails.
  static GameUI_Scene_Store_Weapon* create();
  // Some weapon storage is on the screen.
  static bool IsShowing();

  ~GameUI_Scene_Store_Weapon() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void SetTopBarEnabled(bool enabled) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnFreshGuide(int step) override;

  void OnRepairResult(int32_t userPropId, int32_t code) override;
  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  void OnDeliverToastClosed(int tag, const SMSvrInfo* merchandise, int userItemId) override;

  // The bag shown (below 0: my current one) and its two guns.
  void SetBag(int bagId);
  void FillLists();
  void SelectCategory(int tab);
  // The gun at the index of the current tab's list (the picker's choice).
  void ShowGunAt(int index);

  // Button actions.
  void OnTabButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnEquip(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnUnequip(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnDeliverNow(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnModify(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnUpgrade(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnLevelUp(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnArmoryShop(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);

  int GetTab() const { return m_nTab; }
  int GetBag() const { return m_nBag; }
  int32_t GetFocus(int tab) const { return tab >= 0 && tab < kTabCount ? m_anFocus[tab] : 0; }
  // The gun shown, or 0.
  int32_t GetShownGun() const { return m_nShownGun; }
  const std::vector<int32_t>& GetList(int tab) const { return m_aLists[tab == 1 ? 1 : 0]; }
  int32_t GetDeliverPrice() const { return m_nDeliverPrice; }
  GameUI_picker* GetPicker() { return m_pPicker; }
  GameUI_imgBtn* GetTabButton(int tab) { return tab >= 0 && tab < kTabCount ? m_apTabs[tab] : nullptr; }
  cocos2d::CCSprite* GetTabMark(int tab) { return tab >= 0 && tab < kTabCount ? m_apTabMarks[tab] : nullptr; }
  cocos2d::CCNode* GetInfoPanel() { return m_Info.root; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_Info.name; }
  cocos2d::CCLabelTTF* GetTimeLabel() { return m_Info.time; }
  cocos2d::CCLabelTTF* GetDamageLevelLabel() { return m_Info.damageLevel; }
  cocos2d::CCLabelTTF* GetRofLevelLabel() { return m_Info.rofLevel; }
  cocos2d::CCLabelTTF* GetRankLabel() { return m_Info.rank; }
  cocos2d::CCLabelTTF* GetSkillsLabel() { return m_Info.skills; }
  GameUI_weaponPartBar* GetPartBar(int i) { return i >= 0 && i < kPartBars ? m_Info.parts[i] : nullptr; }
  CArmoryShopComparison& GetComparison() { return m_Comparison; }
  GameUI_repairBar* GetRepairBar() { return m_pRepairBar; }
  GameUI_customBtn* GetEquipButton() { return m_pEquipButton; }
  GameUI_customBtn* GetUnequipButton() { return m_pUnequipButton; }
  GameUI_customBtn* GetDeliverButton() { return m_pDeliverButton; }
  cocos2d::CCNode* GetDeliveryPanel() { return m_pDeliveryPanel; }
  cocos2d::CCLabelTTF* GetCountdownLabel() { return m_pCountdown; }
  GameUI_customBtn* GetModifyButton() { return m_pModifyButton; }
  GameUI_customBtn* GetUpgradeButton() { return m_pUpgradeButton; }
  GameUI_customBtn* GetLevelUpButton() { return m_pLevelUpButton; }
  GameUI_customBtn* GetArmoryShopButton() { return m_pShopButton; }

 private:
  GameUI_Scene_Store_Weapon() = default;
  void BuildList(cocos2d::CCNode* root, float s);
  void BuildInfoPanel(cocos2d::CCNode* root, float s);
  void BuildActions(cocos2d::CCNode* root, float s);
  GameUI_customBtn* AddButton(cocos2d::CCNode* parent, const char* caption, const char* normal, const char* pressed,
                              cocos2d::extension::SEL_CCControlHandler action, const cocos2d::CCSize& size,
                              const cocos2d::CCPoint& at, int keyHint);
  void BuildCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnCellTouched(int index);
  void ShowTimeLeft(const SWebSaveGunInfo& gun);
  void ShowComparison(const SWebSaveGunInfo* gun);
  void ShowActions(const SWebSaveGunInfo* gun);
  void ShowCountdown(const SWebSaveGunInfo& gun);
  // Shown, and enabled as far as the top bar is.
  void ShowButton(GameUI_customBtn* button, bool shown);
  SWebSaveGunInfo* ShownGun() const;
  bool IsInBag(int32_t userItemId) const;
  void Equip(int32_t userItemId);
  void MoveSelection(int step);
  void Push(const char* screen, int32_t a, int32_t b);
  void PushLevelUp();
  void RequestPrices();
  void OnPricesReply(cocos2d::CCObject* request);
  void OnPricesFailed(cocos2d::CCObject* request);
  // The price list is there: the guide's level-up step, else the hints.
  void OnPricesReady();
  void ShowHints();

  int m_nBag = -1;
  int32_t m_nBagPrimary = 0;
  int32_t m_nBagSecondary = 0;
  int m_nTab = 0;
  int32_t m_anFocus[kTabCount] = {0, 0};
  std::vector<int32_t> m_aLists[kTabCount];
  int32_t m_nShownGun = 0;
  int32_t m_nShownExpiry = -2;
  int32_t m_nShownDelivery = -1;
  int32_t m_nDeliverPrice = 0;
  bool m_bShopAlone = true;
  bool m_bShowing = false;
  CShopPriceListWait m_Prices{this};

  GameUI_picker* m_pPicker = nullptr;
  GameUI_imgBtn* m_apTabs[kTabCount] = {};
  cocos2d::CCSprite* m_apTabMarks[kTabCount] = {};
  SGunInfoPanel m_Info;
  CArmoryShopComparison m_Comparison;
  GameUI_repairBar* m_pRepairBar = nullptr;
  GameUI_customBtn* m_pEquipButton = nullptr;
  GameUI_customBtn* m_pUnequipButton = nullptr;
  GameUI_customBtn* m_pDeliverButton = nullptr;
  cocos2d::CCNode* m_pDeliveryPanel = nullptr;
  cocos2d::CCLabelTTF* m_pCountdown = nullptr;
  GameUI_customBtn* m_pModifyButton = nullptr;
  GameUI_customBtn* m_pUpgradeButton = nullptr;
  GameUI_customBtn* m_pLevelUpButton = nullptr;
  GameUI_customBtn* m_pShopButton = nullptr;
};
