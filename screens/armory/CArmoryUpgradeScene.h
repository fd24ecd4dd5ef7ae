#pragma once
// What the weapon and armour upgrade screens share: the list of my
// permanent items, the panel states (-1 nothing selected, 0 ready, 1 the
// one delivery timer runs, 2 the attribute is fully upgraded), the info,
// rate, attribute, delivery and keep-level panels, the one upgrade
// procedure (coins or credits, keep-level charge, "prop/upgrade"), finish
// now ("prop/upgrade_unfreeze"), the replies and the controller keys. The
// server decides every outcome; the screen's own draw and next values only
// travel with the request. A derived screen names its items, its
// merchandise class and the attribute of the selected item. Main thread
// only.
#include <cstdint>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/widgets/CCheckBoxDelegate.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
namespace Engine {
class IRandomSource;
}
class CGameHttpBase;
class CGameUI_CheckBox;
class GameUI_customBtn;
class GameUI_picker;
struct SWebSaveEquipBaseInfo;
struct SWebSavePlayerData;

class CArmoryUpgradeScene : public GameUI_normalScene, public CCheckBoxDelegate {
 public:
  static constexpr int kStateNone = -1;
  static constexpr int kStateReady = 0;
  static constexpr int kStateWaiting = 1;
  static constexpr int kStateFull = 2;
  static constexpr int32_t kUpgradeLimit = 20;
  static constexpr const char* kPricesEvent = "game_event_MerchandiseSvrInfo";

  // The attribute of the selected item the panels show: its upgrade type
  // (1..4), formula kind, upgrade count, one or two values (damage: PVE and
  // PVP) with their bases and the rows' title keys.
  struct SAttribute {
    int type = 0;
    EUpgradeKind kind = kUpgradeDamage;
    int32_t count = 0;
    int rows = 1;
    int32_t value[2] = {0, 0};
    int32_t base[2] = {0, 0};
    const char* title[2][3] = {{nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}};
  };

  // The keep-level switch, one for both screens, kept for the process.
  static bool IsKeepLevel() { return s_bKeepLevel; }
  static void SetKeepLevel(bool on) { s_bKeepLevel = on; }
  // Where the screens draw outcomes and next values (tests); null: the
  // engine-wide source.
  static void SetRandomSource(Engine::IRandomSource* source) { s_pRandom = source; }

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnCheckBoxChanged(CGameUI_CheckBox* box, int32_t identifier, bool checked) override;

  void RefreshItemList();
  void SelectItem(int index);
  // The selected item with its server price record copied (the default
  // record when the server has none), or null.
  SWebSaveEquipBaseInfo* GetSelectedItem();
  void RefreshState();
  void SetState(int state);
  // The upgrade press: coins (pay type 1) or credits (2).
  void OnUpgrade(bool credits);
  void OnUpgradeImmediately(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnCoinsButton(cocos2d::CCObject* sender, unsigned int event);
  void OnCreditsButton(cocos2d::CCObject* sender, unsigned int event);

  int GetState() const { return m_eState; }
  int GetSelectedIndex() const { return m_nSelIndex; }
  const std::vector<SWebSaveEquipBaseInfo*>& GetItems() const { return m_vecItems; }
  const SMSvrInfo& GetServerInfo() const { return m_svrInfo; }
  float GetProbability(bool credits) const { return credits ? m_fProbCredits : m_fProbCoins; }
  int32_t GetNextValue(int row) const { return m_anNext[row]; }
  int32_t GetKeepLevelCost() const { return m_nKeepLevelCost; }
  GameUI_picker* GetPicker() { return m_pPicker; }
  cocos2d::CCNode* GetInfoPanel() { return m_pInfoPanel; }
  cocos2d::CCNode* GetRatePanel() { return m_pRatePanel; }
  cocos2d::CCNode* GetAttributePanel() { return m_pAttributePanel; }
  cocos2d::CCNode* GetDeliveryPanel() { return m_pDeliveryPanel; }
  cocos2d::CCNode* GetKeepLevelPanel() { return m_pKeepPanel; }
  cocos2d::CCLabelTTF* GetRateLine(bool credits) { return credits ? m_pCreditsRate : m_pCoinsRate; }
  cocos2d::CCLabelTTF* GetFullLine() { return m_pFullLine; }
  cocos2d::CCLabelTTF* GetWaitingLine() { return m_pWaitingLine; }
  cocos2d::CCLabelTTF* GetRowTitle(int row) { return m_apRowTitle[row]; }
  cocos2d::CCLabelTTF* GetRowValue(int row) { return m_apRowValue[row]; }
  cocos2d::CCLabelTTF* GetRowIncrement(int row) { return m_apRowIncrement[row]; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_pNameLabel; }
  cocos2d::CCLabelTTF* GetLevelLine() { return m_pLevelLine; }
  cocos2d::CCLabelTTF* GetDeliveryName() { return m_pDeliveryName; }
  cocos2d::CCLabelTTF* GetDeliveryType() { return m_pDeliveryType; }
  cocos2d::CCLabelTTF* GetDeliveryTime() { return m_pDeliveryTime; }
  GameUI_customBtn* GetCoinsButton() { return m_pCoinsButton; }
  GameUI_customBtn* GetCreditsButton() { return m_pCreditsButton; }
  GameUI_customBtn* GetFinishNowButton() { return m_pFinishButton; }
  CGameUI_CheckBox* GetKeepLevelSwitch() { return m_pKeepSwitch; }

 protected:
  // The derived screen's items in record order.
  virtual void FillItems(SWebSavePlayerData* mine, std::vector<SWebSaveEquipBaseInfo*>* items) = 0;
  // 1 guns, 3 armour.
  virtual int32_t MerchandiseClass() const = 0;
  // The selected item's attribute; false when there is none to upgrade.
  virtual bool GetAttribute(SWebSaveEquipBaseInfo* item, SAttribute* attribute) = 0;
  // The level line's key for the attribute's type.
  virtual const char* LevelLineKey(int type) const = 0;
  // The key hint of the list and the shop tab whose notices entering confirms.
  virtual const char* ListHintKey() const = 0;
  // Called once the prices of the class are known.
  virtual void OnPricesReady() = 0;
  // The screen's upgrade event, answered with RefreshState.
  virtual const char* UpgradeEvent() const = 0;
  // Keys the derived screen takes before the shared ones.
  virtual bool OnScreenKey(int) { return false; }
  // The first-visit hint of the key, shown once and remembered.
  void ShowFirstHint(int flag, const char* key);
  static bool IsUsable(cocos2d::CCNode* button);
  // Where the derived screen adds its own widgets (tabs).
  cocos2d::CCNode* GetPanelRoot() { return m_pRoot; }
  cocos2d::CCSize GetPanelSize() const;

  int32_t m_nShowPropId = -1;
  int m_eState = -1;
  int m_nSelIndex = 0;

 private:
  static bool s_bKeepLevel;
  static Engine::IRandomSource* s_pRandom;

  void BuildList();
  void BuildInfoAndRates();
  void BuildAttributePanel();
  void BuildDeliveryPanel();
  void BuildKeepLevelPanel();
  void BuildCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnCellChosen(int index);
  void OnPrices(cocos2d::CCObject* sender);
  void OnUpgradeEvent(cocos2d::CCObject* sender);
  void RefreshInfoPanel(int state);
  void RefreshRatePanel(int state);
  void RefreshUpgradePanel(int state);
  void RefreshTimeLine(SWebSaveEquipBaseInfo* item);
  void RefreshDelivery();
  void MoveSelection(int step);
  // Shows the server's refusal of the request this screen sent last.
  void ShowRefusal();

  GameUI_picker* m_pPicker = nullptr;
  std::vector<SWebSaveEquipBaseInfo*> m_vecItems;
  SMSvrInfo m_svrInfo;
  int32_t m_anNext[2] = {0, 0};
  float m_fProbCoins = 0;
  float m_fProbCredits = 0;
  int32_t m_nKeepLevelCost = 100;
  bool m_bWaitingForPrices = false;
  CGameHttpBase* m_pSent = nullptr;

  cocos2d::CCNode* m_pRoot = nullptr;
  cocos2d::CCNode* m_pInfoPanel = nullptr;
  cocos2d::CCSprite* m_pInfoIcon = nullptr;
  cocos2d::CCLabelTTF* m_pNameLabel = nullptr;
  cocos2d::CCLabelTTF* m_pTimeLine = nullptr;
  cocos2d::CCLabelTTF* m_pDescription = nullptr;
  cocos2d::CCLabelTTF* m_pLevelLine = nullptr;
  cocos2d::CCNode* m_pRatePanel = nullptr;
  cocos2d::CCLabelTTF* m_pCoinsRate = nullptr;
  cocos2d::CCLabelTTF* m_pSendTime = nullptr;
  cocos2d::CCLabelTTF* m_pCreditsRate = nullptr;
  cocos2d::CCLabelTTF* m_pSendNow = nullptr;
  cocos2d::CCLabelTTF* m_pFullLine = nullptr;
  cocos2d::CCLabelTTF* m_pWaitingLine = nullptr;
  cocos2d::CCNode* m_pAttributePanel = nullptr;
  cocos2d::CCLabelTTF* m_apRowTitle[2] = {nullptr, nullptr};
  cocos2d::CCLabelTTF* m_apRowValue[2] = {nullptr, nullptr};
  cocos2d::CCLabelTTF* m_apRowIncrement[2] = {nullptr, nullptr};
  GameUI_customBtn* m_pCoinsButton = nullptr;
  GameUI_customBtn* m_pCreditsButton = nullptr;
  cocos2d::CCNode* m_pDeliveryPanel = nullptr;
  cocos2d::CCLabelTTF* m_pDeliveryName = nullptr;
  cocos2d::CCLabelTTF* m_pDeliveryType = nullptr;
  cocos2d::CCSprite* m_pDeliveryIcon = nullptr;
  cocos2d::CCLabelTTF* m_pDeliveryTime = nullptr;
  GameUI_customBtn* m_pFinishButton = nullptr;
  cocos2d::CCNode* m_pKeepPanel = nullptr;
  cocos2d::CCLabelTTF* m_pKeepPrice = nullptr;
  CGameUI_CheckBox* m_pKeepSwitch = nullptr;
};
