#pragma once
// "player/fill_power": one stamina purchase of the day at the credits the
// client expects ("pay_point"). The server prices the day's nth purchase
// itself and refuses a different price; its reply's "user_point", "power"
// and "power_day_buy_cnt" become my record's.
#include <cstdint>

#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_prop_BuyStamina : public CGameHttpRecordRequest {
 public:
  static CGameHttp_prop_BuyStamina* GetSharedInstance() { return SharedInstance<CGameHttp_prop_BuyStamina>(); }
  void SetPayPoint(int32_t credits) { m_nPayPoint = credits; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_prop_BuyStamina() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerFillPower; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nPayPoint = 0;
};
