#pragma once
// "arena/hero_rank": the best heroes ("num", 5 at first); the reply's
// "top_list" replaces the kept list, read and parsed under the request's
// lock.
#include <cstdint>
#include <vector>

#include "net/http/CGameHttpBase.h"
#include "net/requests/arena/SArenaPlayerInfo.h"
#include "net/wire/ApiNames.h"

class CGameHttp_HeroRankTopN : public CGameHttpBase {
 public:
  static CGameHttp_HeroRankTopN* GetSharedInstance() { return SharedInstance<CGameHttp_HeroRankTopN>(); }

  void SetHeroCount(int32_t count) { m_nHeroCount = count; }
  void ClearCache() override;
  // Read between Lock and Unlock.
  const std::vector<SArenaPlayerInfo>& GetHeroes() const { return m_vecHeroes; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_HeroRankTopN() = default;
  const char* GetPath() const override { return ApiNames::Path::kArenaHeroRank; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nHeroCount = 5;
  std::vector<SArenaPlayerInfo> m_vecHeroes;
};
