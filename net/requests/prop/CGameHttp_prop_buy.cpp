#include "net/requests/prop/CGameHttp_prop_buy.h"

#include "cocos2d/core/CCArray.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/prop/CShopGiftReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_prop_buy::SetPurchase(const SMSvrInfo& info, int32_t count, int64_t gunId) {
  m_Info = info;
  m_nCount = count;
  m_nGunId = gunId;
}

void CGameHttp_prop_buy::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Shop::kPropId, m_Info.m_nServerId)
      .SetInt(ApiNames::Shop::kCount, m_nCount)
      .SetInt(ApiNames::Shop::kGunId, m_nGunId);
}

void CGameHttp_prop_buy::ParseResponse(cocos2d::CCDictionary* reply) {
  CGameHttpGiftRequest::ParseResponse(reply);
  m_Currency = SCurrencyInfo();
  const CReplyFieldReader reader(reply, GetPath());
  int32_t value = 0;
  if (reader.Int32(ApiNames::kUserGold, &value)) m_Currency.m_Coins.Set(value);
  if (reader.Int32(ApiNames::kUserPoint, &value)) m_Currency.m_Credits.Set(value);
  if (reader.Int32(ApiNames::kUserPops, &value)) m_Currency.m_Pop.Set(value);
}

void CGameHttp_prop_buy::ApplyResponse(cocos2d::CCDictionary* reply) {
  // The balances before the completion hears of the purchase.
  if (SWebSavePlayerData* mine = Mine()) {
    const CReplyFieldReader reader(reply, GetPath());
    if (reader.Has(ApiNames::kUserGold) && reader.Has(ApiNames::kUserPoint) && reader.Has(ApiNames::kUserPops)) {
      mine->SetCurrency(m_Currency);
    }
  }
  ApplyGift();
  CShopGiftReader::ApplyUnits(CReplyFieldReader(reply, GetPath()).Array(ApiNames::Record::kUavList), Mine());
}
