#pragma once
// The munition tab of the item shop: the server's class-5 price list as a
// vertical list of cells (filtered by ownership), the selected entry's
// detail panel and, online, a buy area that sells a count of packs through
// the shared buyer, and the gift and boost tabs that replace this screen.
// Offline it is a catalogue: no buy area, no tabs. The controls wait for
// the price list; its failure enables them over an empty list. The count
// stays within 1..kMaxCount and totals are 64-bit. Main thread only.
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/util/CShopPriceListWait.h"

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

class CGameUI_Scene_Item_Munition : public GameUI_normalScene, public CBuyerDelegate {
 public:
  static constexpr int kNodeTag = 301;
  static constexpr int32_t kMerchClass = 5;
  static constexpr int32_t kMaxCount = 99;
  static constexpr int32_t kGuideMerchandise = 21005;

  // The layer built and its page added; null without a scene, an empty
  // scene when the layer cannot be made.
  static cocos2d::CCScene* scene(int context, int wantedSelection);
  ~CGameUI_Scene_Item_Munition() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void SetTopBarEnabled(bool enabled) override;
  bool BuildShopPage() override;
  void OnFreshGuide(int step) override;
  void OnBack() override;
  virtual void OnMerchandiseBought();

  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;

  void RefreshUI();
  void svrReply_Shop_Item_Munition_SEL(cocos2d::CCObject* request);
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

  // Cells built by every screen of this kind since the start.
  static int64_t GetCellBuildCount() { return s_nCellBuilds; }

  bool IsOnline() const { return m_bOnline; }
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
  GameUI_imgBtn* GetGiftTab() { return m_pGiftTab; }
  GameUI_imgBtn* GetBoostTab() { return m_pBoostTab; }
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
  cocos2d::CCLabelTTF* GetOwnedLabel() { return m_pOwnedLabel; }
  cocos2d::CCLabelTTF* GetCountLabel() { return m_pCountLabel; }
  cocos2d::CCLabelTTF* GetPriceLabel() { return m_pPriceLabel; }
  cocos2d::CCLabelTTF* GetDiscountLabel() { return m_pDiscountLabel; }
  cocos2d::CCLabelTTF* GetListPriceCaption() { return m_pListPriceCaption; }
  cocos2d::CCLabelTTF* GetListPriceLabel() { return m_pListPriceLabel; }

 private:
  CGameUI_Scene_Item_Munition() = default;
  void BuildBuyArea(float s);
  void BuildTabs(float s);
  // The class's price list asked for, unless another send is on its way.
  void RequestPrices();
  void OnPricesFailed(cocos2d::CCObject* request);
  // The price list came (or will never come): the controls, the guide and the hint.
  void OnPricesSettled(bool hintAlways);
  void OnCellTouched(int index);
  void ChangeCount(int step);
  void MoveSelection(int step);
  // A key's control: present, shown all the way up and enabled.
  static bool IsUsable(cocos2d::CCNode* widget);
  bool IsGuideMessageShown() const { return m_bGuideMessageShown; }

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
  cocos2d::CCLabelTTF* m_pOwnedLabel = nullptr;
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
  GameUI_imgBtn* m_pBoostTab = nullptr;
  GameUI_imgBtn* m_pGiftTab = nullptr;

  cocos2d::CCLayer* m_pBuyArea = nullptr;
  bool m_bOnline = false;
  CShopPriceListWait m_Prices{this};
  bool m_bGuideMessageShown = false;
};
