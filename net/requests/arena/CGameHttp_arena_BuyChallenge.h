#pragma once
// "arena/buy_fight_cnt": one more arena challenge today for "pay_point"
// credits (the price the lobby gave). A reply with code 0 sets my record's
// count of challenges bought today to the reply's; its balances stand.
#include <cstdint>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_arena_BuyChallenge : public CGameHttpBase {
 public:
  static CGameHttp_arena_BuyChallenge* GetSharedInstance() { return SharedInstance<CGameHttp_arena_BuyChallenge>(); }

  void SetPayPoint(int32_t credits) { m_nPayPoint = credits; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_arena_BuyChallenge() = default;
  const char* GetPath() const override { return ApiNames::Path::kArenaBuyFightCnt; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nPayPoint = 0;
};
