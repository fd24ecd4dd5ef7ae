#pragma once
// "player/buy_relive": the battle's revive purchase at the revive price
// ("pay_point"), one at a time. On code 0 my record's credits become the
// reply's "user_point" and the local player, when still dead, revives at
// once; anything else changes nothing (the request layer reports it).
#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_BuyRevive : public CGameHttpRecordRequest {
 public:
  static CGameHttp_BuyRevive* GetSharedInstance() { return SharedInstance<CGameHttp_BuyRevive>(); }
  // Posts the purchase: false, with nothing sent, while an earlier purchase
  // waits for its reply.
  bool Request() override;
  bool IsPending() const { return IsInFlight(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_BuyRevive() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerBuyRelive; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
};
