#pragma once
// "arena/lobby": the arena challenge screen's values. Sends the number of
// opponents asked for and the level-data version; keeps the reply's hero
// rank, rewards, cooldown, challenges left and their price, the last
// period's result, the opponents and the defence records (main thread).
// Applying a reply sets my record's hero rank and the arena times the
// record services keep.
#include <cstdint>
#include <vector>

#include "net/http/CGameHttpBase.h"
#include "net/requests/arena/SArenaBattleRecord.h"
#include "net/requests/arena/SUserRoleInfo.h"
#include "net/wire/ApiNames.h"

class CGameHttp_LobbyArena : public CGameHttpBase {
 public:
  static CGameHttp_LobbyArena* GetSharedInstance() { return SharedInstance<CGameHttp_LobbyArena>(); }

  void SetOpponentCount(int32_t count) { m_nOpponentCount = count; }
  void ClearCache() override;

  int32_t m_nHeroRank = -1;
  int32_t m_nRewardsTime = 0;
  int32_t m_nRewardsCoins = 0;
  int32_t m_nRewardsPops = 0;
  int32_t m_nCdTime = 0;
  int32_t m_nRemainNoc = 0;
  int32_t m_nCurPrice = 0;
  bool m_bCanRevLastRewards = false;
  int32_t m_nLastHeroRank = -1;
  int32_t m_nLastCoins = 0;
  int32_t m_nLastPops = 0;
  std::vector<SUserRoleInfo> m_vecOpponents;
  std::vector<SArenaBattleRecord> m_vecBattleRecords;

 protected:
  friend class CGameHttpBase;
  CGameHttp_LobbyArena() = default;
  const char* GetPath() const override { return ApiNames::Path::kArenaLobby; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nOpponentCount = 5;
};
