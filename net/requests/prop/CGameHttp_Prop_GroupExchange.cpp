#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_Prop_GroupExchange::FillFields(CWireWriter& fields) { fields.Set(ApiNames::Shop::kCodeNum, m_Code); }

void CGameHttp_Prop_GroupExchange::ParseResponse(cocos2d::CCDictionary* reply) {
  CGameHttpGiftRequest::ParseResponse(reply);
  m_nResId = 0;
  CReplyFieldReader(reply, GetPath()).Int32(ApiNames::Shop::kResId, &m_nResId);
}

void CGameHttp_Prop_GroupExchange::ApplyResponse(cocos2d::CCDictionary*) { ApplyGift(); }
