#pragma once
// "prop/buy_deliver": credits ("pay_point", the price the client shows)
// to end the pending delivery of a piece ("user_prop_id"). A code-0 reply
// sets my credits to "user_point", counts the day's deliver-now purchase
// and makes the piece (or the licence of the kept merchandise) effective.
#include <cstdint>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_prop_BuyDeliver : public CGameHttpBase {
 public:
  static CGameHttp_prop_BuyDeliver* GetSharedInstance() { return SharedInstance<CGameHttp_prop_BuyDeliver>(); }
  void SetDeliver(int32_t merchandiseId, int32_t serverId, int64_t userItemId, int32_t price);
  int32_t GetMerchandiseId() const { return m_nMerchandiseId; }
  int32_t GetServerId() const { return m_nServerId; }
  int64_t GetUserItemId() const { return m_nUserItemId; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_prop_BuyDeliver() = default;
  const char* GetPath() const override { return ApiNames::Path::kPropBuyDeliver; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
  // Codes 1 to 999 also reach the send's failure callback: the buyer waits.
  void ShowErrorMessage() override;

 private:
  int32_t m_nMerchandiseId = -1;
  int32_t m_nServerId = -1;
  int64_t m_nUserItemId = -1;
  int32_t m_nPrice = 0;
};
