#pragma once
// "arena/buy_unfreeze": ends the challenge cooldown for "pay_point"
// credits. A reply with code 0 sets the cooldown end ("cd_time") and my
// record's count of cooldowns bought today to the reply's; its balances
// stand.
#include <cstdint>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_arena_BuyUnfreeze : public CGameHttpBase {
 public:
  static CGameHttp_arena_BuyUnfreeze* GetSharedInstance() { return SharedInstance<CGameHttp_arena_BuyUnfreeze>(); }

  void SetPayPoint(int32_t credits) { m_nPayPoint = credits; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_arena_BuyUnfreeze() = default;
  const char* GetPath() const override { return ApiNames::Path::kArenaBuyUnfreeze; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nPayPoint = 0;
};
