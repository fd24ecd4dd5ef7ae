/*
 * Pays to end a pending delivery, then updates the credits and the delivered piece in the player's
 * record. The merchandise and server ids are not sent: the first is kept for applying the reply,
 * the second for callers to read.
 */
#include "net/requests/prop/CGameHttp_prop_BuyDeliver.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_prop_BuyDeliver::SetDeliver(int32_t merchandiseId, int32_t serverId, int64_t userItemId, int32_t price) {
  m_nMerchandiseId = merchandiseId;
  m_nServerId = serverId;
  m_nUserItemId = userItemId;
  m_nPrice = price;
}

void CGameHttp_prop_BuyDeliver::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Shop::kUserPropId, m_nUserItemId).SetInt(ApiNames::Shop::kPayPoint, m_nPrice);
}

void CGameHttp_prop_BuyDeliver::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = CGameHttpBase::MyRecord();
  if (mine == nullptr) return;
  int32_t credits = 0;
  if (CReplyFieldReader(reply, GetPath()).Int32(ApiNames::kUserPoint, &credits)) mine->m_Role.SetCredits(credits);
  // The record takes a 32-bit item id, so one outside that range is not narrowed and the delivery
  // step is skipped.
  if (m_nUserItemId >= INT32_MIN && m_nUserItemId <= INT32_MAX) {
    mine->ApplyDeliverNow(m_nMerchandiseId, static_cast<int32_t>(m_nUserItemId));
  }
}

void CGameHttp_prop_BuyDeliver::ShowErrorMessage() {
  CGameHttpBase::ShowErrorMessage();
  OnFail();
}
