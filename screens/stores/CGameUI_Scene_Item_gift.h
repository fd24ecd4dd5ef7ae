#pragma once
// The gift tab of the item shop: the server's class-12 packs (VIP and gift
// packs) as a vertical list of cells, the selected pack's detail panel and,
// online, a buy area that sells one pack at a time through the shared
// buyer, and the boost and munition tabs that replace this screen. Offline
// only the menu frame shows. While it shows it also answers the replies of
// the gift-code exchange (the gift itself is applied by the request) and of
// the invite code, with a box to enter a refused code again and a box that
// mails the invite code. Main thread only.
#include <cstdint>
#include <string>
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
class CGameUI_messagebox;
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_picker;

class CGameUI_Scene_Item_gift : public GameUI_normalScene, public CBuyerDelegate {
 public:
  static constexpr int kNodeTag = 303;
  static constexpr int32_t kMerchClass = 12;
  static constexpr int kCodeBoxTag = 10;
  static constexpr int kInviteBoxTag = 11;
  // Bytes of the invite reward's name kept for the mail.
  static constexpr size_t kMaxInviteGiftName = 259;
  static constexpr const char* kExchangeEvent = "GAME_EVENT_RESPONSE_PROP_GROUPEXCHANGE";
  static constexpr const char* kExchangeFailedEvent = "GAME_EVENT_RESPONSE_PROP_GROUPEXCHANGE_TIMEOUT";
  static constexpr const char* kInviteCodeEvent = "GAME_EVENT_RESPONSE_ACCOUNT_GETINVITECODE";

  // The layer built and its page added; null without a scene, an empty
  // scene when the layer cannot be made.
  static cocos2d::CCScene* scene(int context, int wantedSelection);
  ~CGameUI_Scene_Item_gift() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  bool BuildShopPage() override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnBack() override;
  virtual void OnMerchandiseBought();

  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;

  void RefreshUI();
  void svrReply_Shop_Item_gift_SEL(cocos2d::CCObject* request);
  void SelectMerchandise(int index);
  void ShowMerchandiseDetail();
  void UpdatePriceInfo();
  void Update_DiscountInfo();
  void BuildMerchandiseCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);

  // Button actions.
  void onBtnBuy(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnBoostTab(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnMunitionTab(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnPlayerBarBack();

  // The account replies.
  void checkExchangeCodeCallback(cocos2d::CCObject* request);
  void OnExchangeFailed(cocos2d::CCObject* request);
  void getInviteCodeCallback(cocos2d::CCObject* request);
  void SendInviteMail();

  bool IsOnline() const { return m_bOnline; }
  int GetCount() const { return m_nCount; }
  int GetSelectedIndex() const { return m_nSelectedIndex; }
  const SMSvrInfo& GetSelectedEntry() const { return m_SelectedEntry; }
  const std::vector<SMerchandiseDesc>& GetRows() const { return m_Rows; }
  const std::string& GetInviteCode() const { return m_strInviteCode; }
  const std::string& GetInviteGiftName() const { return m_strInviteGiftName; }
  CGameUI_messagebox* GetCodeBox() { return m_pCodeBox; }
  GameUI_picker* GetList() { return m_pList; }
  GameUI_customBtn* GetBuyButton() { return m_pBuyButton; }
  GameUI_imgBtn* GetBoostTab() { return m_pBoostTab; }
  GameUI_imgBtn* GetMunitionTab() { return m_pMunitionTab; }
  cocos2d::CCSprite* GetDetailIcon() { return m_pDetailIcon; }
  cocos2d::CCSprite* GetRankIcon() { return m_pRankIcon; }
  cocos2d::CCSprite* GetCoinIcon() { return m_pCoinIcon; }
  cocos2d::CCSprite* GetCreditIcon() { return m_pCreditIcon; }
  cocos2d::CCSprite* GetDiscountIcon() { return m_pDiscountIcon; }
  cocos2d::CCSprite* GetPriceFrame() { return m_pPriceFrame; }
  cocos2d::CCSprite* GetListCoinIcon() { return m_pListCoinIcon; }
  cocos2d::CCSprite* GetListCreditIcon() { return m_pListCreditIcon; }
  cocos2d::CCLabelTTF* GetRankLabel() { return m_pRankLabel; }
  cocos2d::CCLabelTTF* GetVIPLabel() { return m_pVIPLabel; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_pNameLabel; }
  cocos2d::CCLabelTTF* GetDescriptionLabel() { return m_pDescriptionLabel; }
  cocos2d::CCLabelTTF* GetPriceLabel() { return m_pPriceLabel; }
  cocos2d::CCLabelTTF* GetDiscountLabel() { return m_pDiscountLabel; }
  cocos2d::CCLabelTTF* GetListPriceLabel() { return m_pListPriceLabel; }

 private:
  CGameUI_Scene_Item_gift() = default;
  void BuildBuyArea(float s);
  void BuildTabs(float s);
  // The class's price list asked for, unless another send is on its way.
  void RequestPrices();
  void OnPricesFailed(cocos2d::CCObject* request);
  void OnCellTouched(int index);
  void MoveSelection(int step);
  // The pay type's warning, as the price and the discount both log it.
  void WarnPayType(int payType) const;
  // The code box again, the reply's text as its prompt.
  void ShowCodeBox(int code);
  void SendExchange(const std::string& code);

  int m_nContext = -1;
  GameUI_picker* m_pList = nullptr;
  cocos2d::CCSprite* m_pDetailIcon = nullptr;
  cocos2d::CCSprite* m_pRankIcon = nullptr;
  cocos2d::CCLabelTTF* m_pRankLabel = nullptr;
  cocos2d::CCLabelTTF* m_pVIPLabel = nullptr;
  cocos2d::CCLabelTTF* m_pNameLabel = nullptr;
  cocos2d::CCLabelTTF* m_pDescriptionLabel = nullptr;
  int m_nCount = 1;
  GameUI_customBtn* m_pBuyButton = nullptr;
  GameUI_imgBtn* m_pBoostTab = nullptr;
  GameUI_imgBtn* m_pMunitionTab = nullptr;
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
  int m_nWantedSelection = -1;
  int m_nSelectedIndex = 0;
  const SMerchandiseDesc* m_pSelectedRow = nullptr;
  SMSvrInfo m_SelectedEntry;
  std::vector<SMerchandiseDesc> m_Rows;
  std::vector<SMSvrInfo> m_Entries;
  CGameUI_messagebox* m_pCodeBox = nullptr;
  // Copied from the reply: the request's own text changes with its next one.
  std::string m_strInviteCode;
  std::string m_strInviteGiftName;

  bool m_bOnline = false;
  CShopPriceListWait m_Prices{this};
};
