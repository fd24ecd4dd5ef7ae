/*
 * Keeps the hero ranking under a lock: clearing and refilling both hold it, so a reader holding it
 * too sees no half-filled list.
 */
#include "net/requests/arena/CGameHttp_HeroRankTopN.h"

#include "net/requests/arena/ProfileLists.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_HeroRankTopN::ClearCache() {
  Lock();
  m_vecHeroes.clear();
  Unlock();
}

void CGameHttp_HeroRankTopN::FillFields(CWireWriter& fields) { fields.SetInt(ApiNames::Arena::kNum, m_nHeroCount); }

void CGameHttp_HeroRankTopN::ParseResponse(cocos2d::CCDictionary* reply) {
  Lock();
  ProfileLists::Read(reply, ApiNames::Arena::kTopList, &m_vecHeroes);
  Unlock();
}
