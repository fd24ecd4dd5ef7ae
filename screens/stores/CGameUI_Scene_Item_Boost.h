#pragma once
// The boost tab of the item shop: the server's class-4 timed props, sold by
// packs of days, on the item-shop base. The detail shows how long the
// player's boost of the selected kind still runs, counted down every frame
// and written only when it changes; a deadline that has passed reads 0. The
// controls are usable at once, also while the price list loads.
#include <cstdint>

#include "screens/stores/CItemShopScene.h"

class CGameUI_Scene_Item_Boost : public CItemShopScene {
 public:
  static constexpr int kNodeTag = 300;
  static constexpr int32_t kMerchClass = 4;

  // As the munition tab's: context, then the merchandise to select (-1 none).
  static cocos2d::CCScene* scene(int context, int wantedSelection);

  void UpdateFrame(float dt) override;
  void svrReply_Shop_Item_Boost_SEL(cocos2d::CCObject* request) { OnPriceListReply(request); }
  cocos2d::CCLabelTTF* GetTimeLabel() { return GetStatusLabel(); }
  int32_t GetEndTime() const { return m_nEndTime; }
  int32_t GetShownRemaining() const { return m_nShownRemaining; }

 protected:
  int32_t MerchClass() const override { return kMerchClass; }
  ETab CurrentTab() const override { return kTabBoost; }
  ETab TriggerTab() const override { return kTabMunition; }
  const char* ShopClassName() const override { return "CGameUI_Scene_Item_Boost"; }
  const char* AnalyticsLabel() const override { return "Boost"; }
  const char* HintKey() const override { return "UI1stHint_ItemBoost"; }
  int HintFlag() const override;
  std::string NameText(const SMerchandiseDesc& row, int32_t units) const override;
  std::string CountText(int64_t totalUnits) const override;
  void ShowHolding(const SMerchandiseDesc& row) override;
  bool WarnsOfOtherPayTypes() const override { return true; }

 private:
  CGameUI_Scene_Item_Boost() = default;
  // Seconds until the end time, never below 0; 0 without a boost.
  int32_t Remaining() const;

  // The player's deadline of the selected kind, server seconds.
  int32_t m_nEndTime = 0;
  int32_t m_nShownRemaining = 0;
};
