#pragma once
// "prop/promote_deal": buys ("is_buy" 1) or declines (0) the promotion
// offered to me ("res_id"); the server prices it. A code-0 reply ends my
// promotion and applies the gift record ("gift_info", kept) of a purchase;
// the base sets the balances.
#include <cstdint>

#include "net/requests/prop/CGameHttpGiftRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Prop_PromoteDeal : public CGameHttpGiftRequest {
 public:
  static CGameHttp_Prop_PromoteDeal* GetSharedInstance() { return SharedInstance<CGameHttp_Prop_PromoteDeal>(); }
  void SetDeal(int32_t resId, int32_t isBuy) {
    m_nResId = resId;
    m_nIsBuy = isBuy;
  }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Prop_PromoteDeal() = default;
  const char* GetPath() const override { return ApiNames::Path::kPropPromoteDeal; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nResId = 0;
  int32_t m_nIsBuy = 0;
};
