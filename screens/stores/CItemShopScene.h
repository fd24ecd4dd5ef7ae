#pragma once
// What the item shop's tabs share: the class's price list as a vertical list
// of cells (filtered by ownership), the selected entry's detail panel and,
// online, a buy area that sells a count of packs through the shared buyer,
// and the row of tabs (gift, boost, munition) that replace each other, the
// current one a plain picture. Offline a tab is a catalogue: no buy area, no
// tabs. A tab says what it sells, how it words its owned line and its count
// (or sells one pack at a time, without filter or count),
// and whether its controls wait for the price list. The count stays within
// 1..kMaxCount and totals are 64-bit. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/util/items/CShopPriceListWait.h"

namespace cocos2d {
class CCLabelTTF;
class CCLayer;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_picker;

class CItemShopScene : public GameUI_normalScene, public CBuyerDelegate {
 public:
  static constexpr int32_t kMaxCount = 99;
  // The tabs in the order of their row.
  enum ETab { kTabGift = 0, kTabBoost = 1, kTabMunition = 2, kTabCount = 3 };

  ~CItemShopScene() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void SetTopBarEnabled(bool enabled) override;
  bool BuildShopPage() override;
  void OnBack() override;
  virtual void OnMerchandiseBought();

  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;

  void RefreshUI();
  void SelectMerchandise(int index);
  void ShowMerchandiseDetail();
  void UpdateCountLabel();
  void UpdatePriceInfo();
  void Update_DiscountInfo();
  void ShowMerchandiseWidgets(bool shown);
  void BuildMerchandiseCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);

  // Button actions.
  void OnFilterButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnPlusButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnMinusButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnBuyButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnGiftTab(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnBoostTab(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnMunitionTab(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);

  // Cells built by every item-shop tab since the start.
  static int64_t GetCellBuildCount() { return s_nCellBuilds; }

  bool IsOnline() const { return m_bOnline; }
  int GetContext() const { return m_nContext; }
  int GetFilter() const { return m_nFilter; }
  int GetCount() const { return m_nCount; }
  int64_t GetTotalUnits() const { return m_nTotalUnits; }
  int GetSelectedIndex() const { return m_nSelectedIndex; }
  int GetWantedSelection() const { return m_nWantedSelection; }
  const SMSvrInfo& GetSelectedEntry() const { return m_SelectedEntry; }
  const std::vector<SMerchandiseDesc>& GetRows() const { return m_Rows; }
  const std::vector<SMSvrInfo>& GetEntries() const { return m_Entries; }
  GameUI_picker* GetList() { return m_pList; }
  GameUI_customBtn* GetFilterButton() { return m_pFilterButton; }
  GameUI_customBtn* GetBuyButton() { return m_pBuyButton; }
  GameUI_customBtn* GetPlusButton() { return m_pPlusButton; }
  GameUI_customBtn* GetMinusButton() { return m_pMinusButton; }
  // A tab's button; null for the current tab and offline.
  GameUI_imgBtn* GetTab(ETab tab) { return m_apTabs[tab]; }
  GameUI_imgBtn* GetGiftTab() { return m_apTabs[kTabGift]; }
  GameUI_imgBtn* GetBoostTab() { return m_apTabs[kTabBoost]; }
  GameUI_imgBtn* GetMunitionTab() { return m_apTabs[kTabMunition]; }
  cocos2d::CCLayer* GetBuyArea() { return m_pBuyArea; }
  cocos2d::CCSprite* GetDetailIcon() { return m_pDetailIcon; }
  cocos2d::CCSprite* GetRankIcon() { return m_pRankIcon; }
  cocos2d::CCSprite* GetCoinIcon() { return m_pCoinIcon; }
  cocos2d::CCSprite* GetCreditIcon() { return m_pCreditIcon; }
  cocos2d::CCSprite* GetDiscountIcon() { return m_pDiscountIcon; }
  cocos2d::CCSprite* GetPriceFrame() { return m_pPriceFrame; }
  cocos2d::CCSprite* GetListCoinIcon() { return m_pListCoinIcon; }
  cocos2d::CCSprite* GetListCreditIcon() { return m_pListCreditIcon; }
  cocos2d::CCLabelTTF* GetRankLabel() { return m_pRankLabel; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_pNameLabel; }
  cocos2d::CCLabelTTF* GetDescriptionLabel() { return m_pDescriptionLabel; }
  // The detail line of what the player holds of the selection.
  cocos2d::CCLabelTTF* GetStatusLabel() { return m_pStatusLabel; }
  cocos2d::CCLabelTTF* GetCountLabel() { return m_pCountLabel; }
  cocos2d::CCLabelTTF* GetPriceLabel() { return m_pPriceLabel; }
  cocos2d::CCLabelTTF* GetDiscountLabel() { return m_pDiscountLabel; }
  cocos2d::CCLabelTTF* GetListPriceCaption() { return m_pListPriceCaption; }
  cocos2d::CCLabelTTF* GetListPriceLabel() { return m_pListPriceLabel; }

 protected:
  CItemShopScene() = default;

  // The layer inited, given its arguments and page, added under `tag`;
  // null without a scene, an empty scene (the layer deleted) when its init
  // fails.
  static cocos2d::CCScene* MakeScene(CItemShopScene* layer, int tag, int context, int wantedSelection);

  // What the tab sells and how it names itself.
  virtual int32_t MerchClass() const = 0;
  virtual ETab CurrentTab() const = 0;
  // The tab the left trigger switches to.
  virtual ETab TriggerTab() const = 0;
  virtual const char* ShopClassName() const = 0;
  virtual const char* AnalyticsLabel() const = 0;
  // The first-visit hint and its option flag.
  virtual const char* HintKey() const = 0;
  virtual int HintFlag() const = 0;
  // The detail's and cells' name of a row sold by `units`.
  virtual std::string NameText(const SMerchandiseDesc& row, int32_t units) const;
  // The count label for the units being bought.
  virtual std::string CountText(int64_t totalUnits) const;
  // The status label written for the selected row.
  virtual void ShowHolding(const SMerchandiseDesc& row) = 0;
  // A price in another currency than coins and credits is logged.
  virtual bool WarnsOfOtherPayTypes() const { return false; }
  // The controls stay disabled until the price list is settled.
  virtual bool HoldsControlsForPrices() const { return false; }
  // Entered, before the price list is looked at.
  virtual void OnEntered() {}
  // The price list came (or will never come); `replied` on the reply path.
  virtual void OnPricesSettled(bool replied);
  // Back or a purchase taken over by a tab's own flow (true: nothing more).
  virtual bool TakesBack() { return false; }
  virtual bool TakesPurchase() { return false; }
  // Pad up and down may move through the list.
  virtual bool ListKeysAllowed() const { return true; }
  // The owned-filter button and the count controls; a tab without them
  // sells one pack at a time.
  virtual bool HasFilter() const { return true; }
  virtual bool SellsByCount() const { return true; }
  // Offline the list and detail stay as a catalogue; otherwise only the frame.
  virtual bool ShowsCatalogueOffline() const { return true; }
  // Without a selection the detail and buy area hide; otherwise they stay as built.
  virtual bool HidesDetailWithoutSelection() const { return true; }
  // Whether a row of the price list is listed, the player holding `owned` of it.
  virtual bool IsListed(const SMerchandiseDesc& row, int32_t owned) const;
  // The row selected when no wanted one is listed, of `count` rows.
  virtual int DefaultSelection(int count) const { return count >= 5 ? 4 : count - 1; }
  // The buyer refused the purchase with `result` (its own boxes are shown).
  virtual void OnBuyRefused(int /*result*/) {}

  // The hint once per installation.
  void ShowFirstVisitHint();
  void OnPriceListReply(cocos2d::CCObject* request);
  static cocos2d::CCLabelTTF* AddShopLabel(cocos2d::CCNode* parent, const std::string& text,
                                           const cocos2d::CCPoint& at, const cocos2d::CCPoint& anchor,
                                           float size = 0, int font = 0);
  const SMerchandiseDesc* GetSelectedRow() const { return m_pSelectedRow; }
  bool HasSelection() const { return m_pSelectedRow != nullptr; }

 private:
  void BuildFilterButton(cocos2d::CCLayer* content, float s);
  void BuildBuyArea(float s);
  void BuildCountControls(float s, float countY);
  void BuildTabs(float s);
  void SwitchTab(ETab tab);
  // The class's price list asked for, unless another send is on its way.
  void RequestPrices();
  void OnPricesFailed(cocos2d::CCObject* request);
  void OnCellTouched(int index);
  void ChangeCount(int step);
  void MoveSelection(int step);
  void LogOtherPayType(int payType) const;
  // A key's control: present, shown all the way up and enabled.
  static bool IsUsable(cocos2d::CCNode* widget);

  static int64_t s_nCellBuilds;

  int m_nContext = -1;
  int m_nFilter = 0;
  GameUI_customBtn* m_pFilterButton = nullptr;
  GameUI_picker* m_pList = nullptr;
  cocos2d::CCSprite* m_pDetailIcon = nullptr;
  cocos2d::CCSprite* m_pRankIcon = nullptr;
  cocos2d::CCLabelTTF* m_pRankLabel = nullptr;
  cocos2d::CCLabelTTF* m_pNameLabel = nullptr;
  cocos2d::CCLabelTTF* m_pDescriptionLabel = nullptr;
  cocos2d::CCLabelTTF* m_pStatusLabel = nullptr;
  cocos2d::CCLabelTTF* m_pCountLabel = nullptr;
  int64_t m_nTotalUnits = 0;
  int m_nCount = 1;
  GameUI_customBtn* m_pBuyButton = nullptr;
  cocos2d::CCSprite* m_pCoinIcon = nullptr;
  cocos2d::CCSprite* m_pCreditIcon = nullptr;
  cocos2d::CCLabelTTF* m_pPriceLabel = nullptr;
  cocos2d::CCSprite* m_pDiscountIcon = nullptr;
  cocos2d::CCLabelTTF* m_pDiscountLabel = nullptr;
  cocos2d::CCSprite* m_pPriceFrame = nullptr;
  cocos2d::CCLabelTTF* m_pListPriceCaption = nullptr;
  cocos2d::CCLabelTTF* m_pListPriceLabel = nullptr;
  cocos2d::CCSprite* m_pListCoinIcon = nullptr;
  cocos2d::CCSprite* m_pListCreditIcon = nullptr;
  GameUI_customBtn* m_pPlusButton = nullptr;
  GameUI_customBtn* m_pMinusButton = nullptr;
  int m_nWantedSelection = -1;
  int m_nSelectedIndex = 0;
  const SMerchandiseDesc* m_pSelectedRow = nullptr;
  SMSvrInfo m_SelectedEntry;
  std::vector<SMerchandiseDesc> m_Rows;
  std::vector<SMSvrInfo> m_Entries;
  GameUI_imgBtn* m_apTabs[kTabCount] = {};

  cocos2d::CCLayer* m_pBuyArea = nullptr;
  bool m_bOnline = false;
  CShopPriceListWait m_Prices{this};

 protected:
  // The guide may point the shop at its own merchandise while entering.
  void SetWantedSelection(int wanted) { m_nWantedSelection = wanted; }
};
