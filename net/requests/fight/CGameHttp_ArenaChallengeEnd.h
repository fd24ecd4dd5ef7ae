#pragma once
// "arena/fight_end": an arena challenge ends, naming its defender. Its state
// is what the battle report waits on: 1 while sent, 2 once a code-0 reply
// was applied (its "hero_rank" and "got_coins" then kept), 3 when the reply
// was refused or unreadable.
#include <cstdint>

#include "net/requests/fight/CGameHttpFightEnd.h"
#include "net/requests/fight/CGameHttp_ArenaChallengeStart.h"
#include "net/wire/ApiNames.h"

class CGameHttp_ArenaChallengeEnd : public CGameHttpFightEnd {
 public:
  enum EState { kStateIdle = 0, kStateSent = 1, kStateApplied = 2, kStateFailed = 3 };

  static CGameHttp_ArenaChallengeEnd* GetSharedInstance() { return SharedInstance<CGameHttp_ArenaChallengeEnd>(); }
  int32_t GetState() const { return m_nState; }
  // My hero rank after the fight (-1 unranked) and the coins it paid.
  int32_t GetHeroRank() const { return m_nHeroRank; }
  int32_t GetGotCoins() const { return m_nGotCoins; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_ArenaChallengeEnd() = default;
  const char* GetPath() const override { return ApiNames::Path::kArenaFightEnd; }
  const CGameHttpFightStart& Start() const override { return *CGameHttp_ArenaChallengeStart::GetSharedInstance(); }
  void FillEndFields(CWireWriter& fields, const SWebSavePlayerData& mine) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
  void OnDelivered() override;

 private:
  int32_t m_nState = kStateIdle;
  int32_t m_nHeroRank = -1;
  int32_t m_nGotCoins = 0;
};
