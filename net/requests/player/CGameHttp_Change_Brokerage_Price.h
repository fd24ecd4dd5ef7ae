#pragma once
// "player/change_brokerage_price": my own brokerage price, the credits a
// hirer pays for me ("brokerage_price"). The server keeps it within its
// bounds; the reply's "brokerage_price" becomes mine.
#include <cstdint>

#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Change_Brokerage_Price : public CGameHttpRecordRequest {
 public:
  static CGameHttp_Change_Brokerage_Price* GetSharedInstance() {
    return SharedInstance<CGameHttp_Change_Brokerage_Price>();
  }
  void SetPrice(int32_t price) { m_nPrice = price; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Change_Brokerage_Price() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerChangeBrokeragePrice; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nPrice = 0;
};
