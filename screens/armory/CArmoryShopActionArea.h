#pragma once
// The armory shop's action area: what the shop offers for the selected
// merchandise (coins or credits, the lottery, campaign rewards, the capsule
// toys, or a download of missing level data), the level lock, the countdown
// of a piece still being delivered with its deliver-now price, the purchase
// and deliver-now through the buyer, the equip prompt and the shop's steps
// of the new-player guide. It reads the shop only through IArmoryShopHost;
// the shop forwards its frame step, keys, box results and guide steps.
// Every widget starts hidden. Main thread only.
#include <cstdint>

#include "cocos2d/scene/CCNode.h"
#include "screens/framework/bridge/CBuyerDelegate.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CFreshGuideDelegate;
class GameUI_customBtn;
class IArmoryShopHost;
struct SWebSaveEquipBaseInfo;

class CArmoryShopActionArea : public cocos2d::CCNode, public CBuyerDelegate {
 public:
  static constexpr int kEquipBoxTag = 42700;
  static constexpr int kActionKey = 9010;
  // Design size of every action button.
  static constexpr float kButtonWide = 180.0f;
  static constexpr float kButtonHigh = 70.0f;

  enum EButton {
    kDownload,
    kCoinBuy,
    kCreditBuy,
    kCoinLocked,
    kCreditLocked,
    kLottery,
    kCampaign,
    kGashapon,
    kDeliverNow,
    kButtonCount
  };
  enum ENote { kDiscountNote, kBuyNote, kLockNote, kLotteryNote, kRewardsNote, kGashaponNote, kDeliveryNote,
               kNoteCount };

  // Builds the widgets, all hidden; null without a host.
  static CArmoryShopActionArea* create(IArmoryShopHost* host);
  ~CArmoryShopActionArea() override;
  void onExit() override;

  // Fills the area for the merchandise; hidden without its row, its price
  // record or my record.
  void updateItemStateInfo(int32_t merchandiseId);
  // False disables the nine buttons; true fills the area again.
  void SetActionsEnabled(bool enabled);
  // The first usable of coin buy, credit buy, lottery, campaign, gashapon
  // and deliver now, pressed; false when none is.
  bool PressFirstAction();
  // The delivery countdown of the selected merchandise.
  void UpdateFrame(float dt);
  void OnMsgBoxResult(int tag, int button);
  void OnFreshGuide(int step);
  // Offers the guide's step 14; true when its message shows.
  bool OfferEntryGuide();

  void OnBuyButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnDeliverNowButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnLotteryButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnCampaignButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnGashaponButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnDownloadButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void AskEquipNow();
  void EquipBoughtItem();

  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  void OnBuyToastClosed(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  void OnDeliverToastClosed(int tag, const SMSvrInfo* merchandise, int userItemId) override;
  void OnBuyFailed(int tag) override;

  GameUI_customBtn* GetButton(int which) const;
  cocos2d::CCNode* GetNote(int which) const;
  cocos2d::CCLabelTTF* GetTimeLabel() const { return m_pTimeLabel; }
  cocos2d::CCLabelTTF* GetListPriceLabel() const { return m_pListPrice; }
  int32_t GetRemainSeconds() const { return m_nRemainSeconds; }
  int32_t GetDeliverPrice() const { return m_nDeliverPrice; }
  int32_t GetEquipUserItemId() const { return m_nEquipUserItemId; }
  int32_t GetEquipClass() const { return m_nEquipClass; }
  // Visible up to the root and enabled.
  static bool IsUsable(cocos2d::CCNode* button);

 private:
  explicit CArmoryShopActionArea(IArmoryShopHost* host) : m_pHost(host) {}
  bool Build();
  void BuildButtons();
  void BuildNotes();
  void HideAll();
  bool IsGunTab() const;
  // The selected tab's piece of the merchandise whose delivery still runs.
  SWebSaveEquipBaseInfo* FindPending(int32_t merchandiseId) const;
  int32_t DeliverPriceOf(const SWebSaveEquipBaseInfo* piece) const;
  void ShowCountdown();
  void ShowPrice(int payType, const SMSvrInfo& info);
  void Remember(const SMSvrInfo* merchandise, int userItemId);
  void RefreshPlayerBar();
  CFreshGuideDelegate* GuideDelegate() const;
  void SendDoneStep(bool showLastMessage);

  IArmoryShopHost* m_pHost;
  GameUI_customBtn* m_apButtons[kButtonCount] = {};
  cocos2d::CCNode* m_apNotes[kNoteCount] = {};
  cocos2d::CCLabelTTF* m_pTimeLabel = nullptr;
  cocos2d::CCLabelTTF* m_pListPrice = nullptr;
  cocos2d::CCSprite* m_pListCoin = nullptr;
  cocos2d::CCSprite* m_pListCredit = nullptr;
  int32_t m_nRemainSeconds = 0;
  int32_t m_nDeliverPrice = 0;
  int32_t m_nEquipUserItemId = 0;
  int32_t m_nEquipClass = -1;
  bool m_bPendingSeen = false;
  bool m_bDeliverStarted = false;
};
