#pragma once
// The munition tab of the item shop: the server's class-5 packs of counted
// props on the item-shop base, the owned count in the detail, and the new
// player's guide that leads to its first purchase. The controls wait for the
// price list; its failure enables them over an empty list.
#include <cstdint>

#include "screens/stores/CItemShopScene.h"

class CGameUI_Scene_Item_Munition : public CItemShopScene {
 public:
  static constexpr int kNodeTag = 301;
  static constexpr int32_t kMerchClass = 5;
  static constexpr int32_t kGuideMerchandise = 21005;

  // The layer built and its page added; null without a scene, an empty
  // scene when the layer cannot be made.
  static cocos2d::CCScene* scene(int context, int wantedSelection);

  void OnFreshGuide(int step) override;
  void svrReply_Shop_Item_Munition_SEL(cocos2d::CCObject* request) { OnPriceListReply(request); }
  cocos2d::CCLabelTTF* GetOwnedLabel() { return GetStatusLabel(); }

 protected:
  int32_t MerchClass() const override { return kMerchClass; }
  ETab CurrentTab() const override { return kTabMunition; }
  ETab TriggerTab() const override { return kTabGift; }
  const char* ShopClassName() const override { return "CGameUI_Scene_Item_Munition"; }
  const char* AnalyticsLabel() const override { return "Munition"; }
  const char* HintKey() const override { return "UI1stHint_ItemSupplies"; }
  int HintFlag() const override;
  void ShowHolding(const SMerchandiseDesc& row) override;
  bool HoldsControlsForPrices() const override { return true; }
  void OnEntered() override;
  void OnPricesSettled(bool replied) override;
  bool TakesBack() override;
  bool TakesPurchase() override;
  bool ListKeysAllowed() const override;

 private:
  CGameUI_Scene_Item_Munition() = default;

  bool m_bGuideMessageShown = false;
};
