/*
 * Sends a prop's id and the count to use, then writes the count the server says is left into the
 * player's record.
 */
#include "net/requests/player/CGameHttp_use_consumable.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_use_consumable::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Player::kResId, m_nResId).SetInt(ApiNames::Player::kCnt, m_nCount);
}

void CGameHttp_use_consumable::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  const CReplyFieldReader values(reply, GetPath());
  int32_t resId = -1;
  int32_t left = 0;
  // Both fields are needed: a reply without either, or with a negative count, changes no prop.
  if (!values.Int32(ApiNames::Player::kResId, &resId) || !values.Int32(ApiNames::Player::kCnt, &left) || left < 0) return;
  for (SWebSaveItemInfo& prop : mine->m_Props) {
    if (prop.m_nMerchandiseId == resId) prop.SetCount(left);
  }
}
