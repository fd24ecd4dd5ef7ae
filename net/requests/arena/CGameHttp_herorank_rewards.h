#pragma once
// "arena/get_rank_gift": the last period's rank gift. A reply with code 0
// adds its "get_gold" and "get_pop" to my record; the balances it carries
// then stand.
#include <cstdint>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_herorank_rewards : public CGameHttpBase {
 public:
  static CGameHttp_herorank_rewards* GetSharedInstance() { return SharedInstance<CGameHttp_herorank_rewards>(); }

  int32_t GetGold() const { return m_nGold; }
  int32_t GetPop() const { return m_nPop; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_herorank_rewards() = default;
  const char* GetPath() const override { return ApiNames::Path::kArenaGetRankGift; }
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nGold = 0;
  int32_t m_nPop = 0;
};
