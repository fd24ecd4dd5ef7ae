/*
 * Sends the price and, on applying the reply, updates my record if there is one.
 */
#include "net/requests/arena/CGameHttp_arena_BuyChallenge.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_arena_BuyChallenge::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Arena::kPayPoint, m_nPayPoint);
}

void CGameHttp_arena_BuyChallenge::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = CGameHttpBase::MyRecord();
  if (mine == nullptr) return;
  // Takes the reply's count instead of adding one, so applying the same reply twice changes
  // nothing more.
  CReplyFieldReader(reply, GetPath()).Int32(ApiNames::Record::kArenaFightDayBuyCnt, &mine->m_Role.m_nArenaFightsBought);
}
