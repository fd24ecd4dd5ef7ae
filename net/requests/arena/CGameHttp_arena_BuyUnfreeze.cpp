/*
 * Sends the price, then takes the new cooldown end and purchase count from the reply.
 */
#include "net/requests/arena/CGameHttp_arena_BuyUnfreeze.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/records/RecordServices.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_arena_BuyUnfreeze::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Arena::kPayPoint, m_nPayPoint);
}

void CGameHttp_arena_BuyUnfreeze::ApplyResponse(cocos2d::CCDictionary* reply) {
  const CReplyFieldReader values(reply, GetPath());
  // Comes before the record check because the cooldown end lives outside my record.
  values.Int64(ApiNames::Arena::kCdTime, &g_RecordServerConfig.m_nArenaCooldownEnd);
  SWebSavePlayerData* mine = CGameHttpBase::MyRecord();
  if (mine == nullptr) return;
  // One index picks both the reply key and the counter, so the two arrays must share an order.
  values.Int32(ApiNames::Record::kDailyCounters[SWebSaveRoleInfo::kArenaUnfreezeBuys],
               &mine->m_Role.m_anDaily[SWebSaveRoleInfo::kArenaUnfreezeBuys]);
}
