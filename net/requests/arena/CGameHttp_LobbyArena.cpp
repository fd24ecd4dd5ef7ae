/*
 * Sends the opponent count and level-data version, and keeps what the arena lobby reply carries.
 * ParseResponse copies the reply into the members. ApplyResponse then passes the hero rank and two
 * times on from those members without reading the reply, so it must run after the parse.
 * ClearCache empties the two lists and leaves the single values alone.
 */
#include "net/requests/arena/CGameHttp_LobbyArena.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/records/RecordServices.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/arena/ClientLevelVersion.h"
#include "net/requests/arena/ProfileLists.h"
#include "net/wire/CWireWriter.h"

namespace Arena = ApiNames::Arena;

void CGameHttp_LobbyArena::ClearCache() {
  m_vecOpponents.clear();
  m_vecBattleRecords.clear();
}

void CGameHttp_LobbyArena::FillFields(CWireWriter& fields) {
  fields.SetInt(Arena::kNum, m_nOpponentCount).SetInt(Arena::kClientLvl, ClientLevelVersion());
}

void CGameHttp_LobbyArena::ParseResponse(cocos2d::CCDictionary* reply) {
  const CReplyFieldReader values(reply, GetPath());
  // Pairs each reply key with its member so that one loop reads them; another plain integer needs
  // just a new row.
  struct {
    const char* key;
    int32_t* value;
  } const ints[] = {{Arena::kHeroRank, &m_nHeroRank},         {Arena::kRewardsTime, &m_nRewardsTime},
                    {Arena::kRewardsCoins, &m_nRewardsCoins}, {Arena::kRewardsPops, &m_nRewardsPops},
                    {Arena::kCdTime, &m_nCdTime},             {Arena::kRemainNoc, &m_nRemainNoc},
                    {Arena::kCurPrice, &m_nCurPrice},         {Arena::kLastHeroRankReply, &m_nLastHeroRank},
                    {Arena::kLastCoins, &m_nLastCoins},       {Arena::kLastPops, &m_nLastPops}};
  for (const auto& field : ints) values.Int32(field.key, field.value);
  int32_t canTake = 0;
  // A missing flag gives false instead of keeping the previous reply's answer; a non-zero value
  // counts as true.
  m_bCanRevLastRewards = values.Int32(Arena::kIsLastRev, &canTake) && canTake != 0;
  ProfileLists::Read(reply, Arena::kOppoList, &m_vecOpponents);
  // The callback below appends, so without this a second reply's records would follow the first's.
  m_vecBattleRecords.clear();
  CReplyFieldReader::ForEachEntry(CReplyValues::Array(reply, Arena::kBrList), Arena::kBrList, Arena::kMaxListCount,
                                  [this](const CReplyFieldReader& entry) {
                                    m_vecBattleRecords.emplace_back();
                                    m_vecBattleRecords.back().Fill(entry);
                                  });
}

void CGameHttp_LobbyArena::ApplyResponse(cocos2d::CCDictionary* reply) {
  (void)reply;
  SWebSavePlayerData* mine = CGameHttpBase::MyRecord();
  // Without my record just the rank is skipped; the arena times below are set either way.
  if (mine != nullptr) mine->m_Stats.m_nHeroRank = m_nHeroRank;
  g_RecordServerConfig.m_nArenaCooldownEnd = m_nCdTime;
  g_RecordServerConfig.m_nHeroRewardTime = m_nRewardsTime;
}
