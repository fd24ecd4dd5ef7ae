#pragma once
// The modification of one of my guns: the parts its "GunModify.txt" row
// allows in the sight, muzzle or magazine slot, listed per tab; the gun,
// the selected part with its time left, and the gun's seven figures now and
// with the selected part fitted (without it when it is the fitted one). A
// part is bought for days through the buyer, fitted or taken off with
// "prop/gun_atth_equip"; the server decides, my record follows its answer.
// The controls wait for the part price list. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/weapons/SGunAttribute.h"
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
class GameUI_progress;
struct SGunModifyDesc;
struct SWebSaveEquipBaseInfo;
struct SWebSaveGunInfo;

class CGameUI_Scene_Armory_WeaponModify : public GameUI_normalScene, public CBuyerDelegate {
 public:
  static constexpr int kNodeTag = 203;
  static constexpr int kEquipNowBoxTag = 320;
  static constexpr int32_t kPartClass = 2;
  static constexpr int kMinCount = 1;
  static constexpr int kMaxCount = 100;
  static constexpr int kTabCount = 3;
  static constexpr int kValueRows = 7;
  enum ETab { kTabNone = -1, kTabSight = 0, kTabMuzzle = 1, kTabMagazine = 2 };
  // What the buy panel shows.
  enum EBuyState { kBuyHidden = -1, kPartNotOwned = 0, kPartFitted = 1, kPartOwned = 2 };

  // A gun below 1 is my current bag's; tab -1 (or any other than 0 to 2)
  // is chosen from the gun's open slots: muzzle, magazine, then sight. The
  // scene alone when the layer cannot be built.
  static cocos2d::CCScene* scene(int gunUserItemId, int tab);
  // Autoreleased; null when init fails.
  static CGameUI_Scene_Armory_WeaponModify* create();

  ~CGameUI_Scene_Armory_WeaponModify() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  void OnBuyToastClosed(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;

  void SelectTab(int tab);
  void FillPartList();
  void SelectPart(int index);
  // The selected part's merchandise id (-1 none); the price entry follows it.
  int32_t GetSelectedPartId();
  // My record's gun shown, or null.
  SWebSaveGunInfo* GetGunRecord() const;
  void RefreshBuyPanel();
  void ShowBuyPanel(int state);
  void RefreshCount(int count);
  void RefreshGunPanel();
  void RefreshPartPanel();
  void RefreshValueCaptions();
  void RefreshValues();
  void ResetValueRow(int row);

  // Button and list actions.
  void OnSightTab(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnMuzzleTab(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnMagazineTab(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnCountMinus(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnCountPlus(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnBuy(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnEquipPart(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnUnequipPart(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void BuildPartCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnPartCellTouched(int index);
  void OnShopListReply(cocos2d::CCObject* sender);
  void OnShopListFailed(cocos2d::CCObject* sender);
  void OnPartChanged(cocos2d::CCObject* sender);

  int32_t GetGun() const { return m_nGun; }
  int GetTab() const { return m_nTab; }
  const std::vector<int32_t>& GetPartIds() const { return m_vecPartIds; }
  int GetSelected() const { return m_nSelected; }
  int GetCount() const { return m_nCount; }
  int GetBuyState() const { return m_nBuyState; }
  int32_t GetShownRemain() const { return m_nShownRemain; }
  const SMSvrInfo& GetEntry() const { return m_Entry; }
  const SGunAttribute& GetFigures(bool wanted) const { return wanted ? m_Wanted : m_Current; }
  GameUI_picker* GetPicker() { return m_pPicker; }
  GameUI_imgBtn* GetTabButton(int tab) { return IsTab(tab) ? m_apTabs[tab] : nullptr; }
  cocos2d::CCSprite* GetTabMark(int tab) { return IsTab(tab) ? m_apTabMarks[tab] : nullptr; }
  cocos2d::CCNode* GetGunPanel() { return m_Gun.root; }
  cocos2d::CCLabelTTF* GetGunName() { return m_Gun.name; }
  cocos2d::CCNode* GetPartPanel() { return m_Part.root; }
  cocos2d::CCLabelTTF* GetPartName() { return m_Part.name; }
  cocos2d::CCLabelTTF* GetPartTime() { return m_Part.time; }
  cocos2d::CCLabelTTF* GetPartDescription() { return m_Part.description; }
  cocos2d::CCSprite* GetDiscountBadge() { return m_Part.badge; }
  cocos2d::CCLabelTTF* GetDiscountLabel() { return m_Part.badgeText; }
  cocos2d::CCNode* GetValuePanel() { return m_pValuePanel; }
  cocos2d::CCLabelTTF* GetValueCaption(bool wanted) { return m_apValueCaptions[wanted ? 1 : 0]; }
  cocos2d::CCLabelTTF* GetRowCaption(int row) { return IsRow(row) ? m_aRows[row].caption : nullptr; }
  cocos2d::CCLabelTTF* GetRowValue(int row, bool wanted) { return IsRow(row) ? m_aRows[row].value[wanted] : nullptr; }
  GameUI_progress* GetRowBar(int row, bool wanted) { return IsRow(row) ? m_aRows[row].bar[wanted] : nullptr; }
  cocos2d::CCNode* GetBuyPanel() { return m_Buy.root; }
  cocos2d::CCLabelTTF* GetDaysLabel() { return m_Buy.days; }
  GameUI_customBtn* GetMinusButton() { return m_Buy.minus; }
  GameUI_customBtn* GetPlusButton() { return m_Buy.plus; }
  // Coins (false) or credits (true).
  GameUI_customBtn* GetBuyButton(bool credits) { return m_Buy.buy[credits ? 1 : 0]; }
  cocos2d::CCNode* GetListPrice(bool credits) { return m_Buy.list[credits ? 1 : 0]; }
  cocos2d::CCLabelTTF* GetListPriceLabel(bool credits) { return m_Buy.listText[credits ? 1 : 0]; }
  GameUI_customBtn* GetEquipButton() { return m_Buy.equip; }
  GameUI_customBtn* GetUnequipButton() { return m_Buy.unequip; }

 private:
  struct SGunPanel {
    cocos2d::CCNode* root = nullptr;
    cocos2d::CCSprite* icon = nullptr;
    cocos2d::CCLabelTTF* name = nullptr;
  };
  struct SPartPanel {
    cocos2d::CCNode* root = nullptr;
    cocos2d::CCSprite* icon = nullptr;
    cocos2d::CCLabelTTF* name = nullptr;
    cocos2d::CCLabelTTF* time = nullptr;
    cocos2d::CCLabelTTF* description = nullptr;
    cocos2d::CCSprite* badge = nullptr;
    cocos2d::CCLabelTTF* badgeText = nullptr;
  };
  struct SValueRow {
    cocos2d::CCLabelTTF* caption = nullptr;
    // Current (0) and wanted (1).
    cocos2d::CCLabelTTF* value[2] = {nullptr, nullptr};
    GameUI_progress* bar[2] = {nullptr, nullptr};
  };
  struct SBuyPanel {
    cocos2d::CCNode* root = nullptr;
    cocos2d::CCLabelTTF* days = nullptr;
    GameUI_customBtn* minus = nullptr;
    GameUI_customBtn* plus = nullptr;
    // Coins (0) and credits (1).
    cocos2d::CCNode* list[2] = {nullptr, nullptr};
    cocos2d::CCLabelTTF* listText[2] = {nullptr, nullptr};
    GameUI_customBtn* buy[2] = {nullptr, nullptr};
    GameUI_customBtn* equip = nullptr;
    GameUI_customBtn* unequip = nullptr;
  };

  static bool IsTab(int tab) { return tab >= 0 && tab < kTabCount; }
  static bool IsRow(int row) { return row >= 0 && row < kValueRows; }
  CGameUI_Scene_Armory_WeaponModify();
  void BuildTabs(float s);
  void BuildList(cocos2d::CCNode* root, float s);
  void BuildGunPanel(cocos2d::CCNode* root, float s);
  void BuildPartPanel(cocos2d::CCNode* root, float s);
  void BuildValuePanel(cocos2d::CCNode* root, float s);
  void BuildBuyPanel(cocos2d::CCNode* root, float s);
  void BuildListPrice(int side, const cocos2d::CCPoint& at, float s);
  // The gun's modification row, when it has one of its own.
  bool ReadModifyRow(const SWebSaveGunInfo* gun, SGunModifyDesc* row) const;
  // The part fitted in the tab's slot, -1 none (or no such tab).
  int32_t FittedPart(const SWebSaveGunInfo* gun, int tab) const;
  // The tab, when its slot is open on the gun.
  void TrySelectTab(int tab);
  void ShowFirstHint(int tab);
  void RefreshAll();
  void ShowTimeLeft(int32_t remain);
  // My record's part whose time the panel counts down, or null.
  const SWebSaveEquipBaseInfo* TimedPart() const;
  void ShowRefusal(int32_t code);
  void RequestPrices();
  void OnPricesSettled();

  int32_t m_nGun = 0;
  int m_nTab = kTabNone;
  GameUI_picker* m_pPicker = nullptr;
  std::vector<int32_t> m_vecPartIds;
  int m_nSelected = -1;
  int32_t m_nShownRemain = 0;
  // The part counted down, by merchandise id (0 none): my record may be
  // rebuilt under the screen, so no pointer into it is kept.
  int32_t m_nTimedPart = 0;
  int m_nCount = kMinCount;
  SMSvrInfo m_Entry;
  int m_nBuyState = kBuyHidden;
  SGunAttribute m_Current;
  SGunAttribute m_Wanted;
  CShopPriceListWait m_Prices{this};
  bool m_bPartChangeSent = false;

  GameUI_imgBtn* m_apTabs[kTabCount] = {};
  cocos2d::CCSprite* m_apTabMarks[kTabCount] = {};
  SGunPanel m_Gun;
  SPartPanel m_Part;
  cocos2d::CCNode* m_pValuePanel = nullptr;
  cocos2d::CCLabelTTF* m_apValueCaptions[2] = {nullptr, nullptr};
  SValueRow m_aRows[kValueRows];
  SBuyPanel m_Buy;
};
