/*
 * Sends the answer to a promotion, then ends it in the player's record whether bought or declined;
 * only a purchase also applies the reply's gift.
 */
#include "net/requests/prop/CGameHttp_Prop_PromoteDeal.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_Prop_PromoteDeal::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Shop::kResId, m_nResId).SetInt(ApiNames::Shop::kIsBuy, m_nIsBuy);
}

void CGameHttp_Prop_PromoteDeal::ApplyResponse(cocos2d::CCDictionary*) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  mine->ClearPromotedDeal();
  if (m_nIsBuy != 0) ApplyGift();
}
