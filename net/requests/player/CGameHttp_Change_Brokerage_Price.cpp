/*
 * Sends the price last set and takes over the one the server answers with, which may differ from
 * it.
 */
#include "net/requests/player/CGameHttp_Change_Brokerage_Price.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"
#include "screens/social/friends/MyBrokeragePrice.h"

void CGameHttp_Change_Brokerage_Price::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Record::kBrokeragePrice, m_nPrice);
}

void CGameHttp_Change_Brokerage_Price::ApplyResponse(cocos2d::CCDictionary* reply) {
  int32_t price = 0;
  // A reply without the price, or with a negative one, leaves the known price as it was.
  if (CReplyFieldReader(reply, GetPath()).Int32(ApiNames::Record::kBrokeragePrice, &price) && price >= 0) {
    g_nMyBrokeragePrice = price;
  }
}
