#pragma once
// The gift tab of the item shop: the server's class-12 packs (VIP and gift
// packs) on the item-shop base, sold one at a time; a pack the player may
// hold once leaves the list when held. Offline only the menu frame shows.
// While it shows it also answers the replies of the gift-code exchange (the
// gift itself is applied by the request) and of the invite code, with a box
// to enter a refused code again and a box that mails the invite code. Main
// thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "screens/stores/CItemShopScene.h"

class CGameUI_messagebox;

class CGameUI_Scene_Item_gift : public CItemShopScene {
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

  void onEnter() override;
  void onExit() override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnMerchandiseBought() override;

  void svrReply_Shop_Item_gift_SEL(cocos2d::CCObject* request) { OnPriceListReply(request); }
  void onBtnBuy(cocos2d::CCObject* sender = nullptr, unsigned int event = 0) { OnBuyButton(sender, event); }
  void OnPlayerBarBack() { OnBack(); }

  // Replies of the account requests.
  void checkExchangeCodeCallback(cocos2d::CCObject* request);
  void OnExchangeFailed(cocos2d::CCObject* request);
  void getInviteCodeCallback(cocos2d::CCObject* request);
  void SendInviteMail();

  const std::string& GetInviteCode() const { return m_strInviteCode; }
  const std::string& GetInviteGiftName() const { return m_strInviteGiftName; }
  CGameUI_messagebox* GetCodeBox() { return m_pCodeBox; }
  // The detail's line of the VIP level a pack needs.
  cocos2d::CCLabelTTF* GetVIPLabel() { return GetStatusLabel(); }

 protected:
  int32_t MerchClass() const override { return kMerchClass; }
  ETab CurrentTab() const override { return kTabGift; }
  ETab TriggerTab() const override { return kTabBoost; }
  const char* ShopClassName() const override { return "CGameUI_Scene_Item_gift"; }
  const char* AnalyticsLabel() const override { return "Gift"; }
  // No first-visit hint.
  const char* HintKey() const override { return ""; }
  int HintFlag() const override { return -1; }
  std::string NameText(const SMerchandiseDesc& row, int32_t units) const override;
  void ShowHolding(const SMerchandiseDesc& row) override;
  bool WarnsOfOtherPayTypes() const override { return true; }
  bool HasFilter() const override { return false; }
  bool SellsByCount() const override { return false; }
  bool ShowsCatalogueOffline() const override { return false; }
  bool HidesDetailWithoutSelection() const override { return false; }
  bool IsListed(const SMerchandiseDesc& row, int32_t owned) const override;
  int DefaultSelection(int /*count*/) const override { return 0; }
  void OnBuyRefused(int result) override;

 private:
  CGameUI_Scene_Item_gift() = default;
  // The code box again, the reply's text as its prompt.
  void ShowCodeBox(int code);
  void SendExchange(const std::string& code);

  CGameUI_messagebox* m_pCodeBox = nullptr;
  // Copied from the reply: the request's own text changes with its next one.
  std::string m_strInviteCode;
  std::string m_strInviteGiftName;
};
