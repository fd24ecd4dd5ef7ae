/*
 * Sends one purchase and books its reply. Parsing lets the gift base class read the reply first,
 * then gathers the three balances; applying grants the gift, overwrites the balances and last sets
 * the support-unit production. The balances go in only as a full set, and the flag raised or
 * dropped while parsing decides that.
 */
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
  // A fresh record, so that no balance of an earlier reply survives in it.
  m_Currency = SCurrencyInfo();
  const CReplyFieldReader reader(reply, GetPath());
  m_bHasCurrency = true;
  const std::pair<const char*, Engine::CKeyData<int>*> balances[] = {{ApiNames::kUserGold, &m_Currency.m_Coins},
                                                                     {ApiNames::kUserPoint, &m_Currency.m_Credits},
                                                                     {ApiNames::kUserPops, &m_Currency.m_Pop}};
  // One bad balance drops the flag, but the loop still fills the others: with gold 500, points -1
  // and pops 20 the kept record shows 500 and 20, yet none of them reaches my record.
  for (const auto& balance : balances) {
    int32_t value = 0;
    if (!reader.Int32(balance.first, &value) || value < 0) {
      if (value < 0) reader.Refuse(balance.first, "a balance below 0");
      m_bHasCurrency = false;
      continue;
    }
    balance.second->Set(value);
  }
}

void CGameHttp_prop_buy::ApplyResponse(cocos2d::CCDictionary* reply) {
  // The reply's balances already hold what the gift grants: they are set
  // after it, before the completion hears of the purchase.
  ApplyGift();
  SWebSavePlayerData* mine = MyRecord();
  if (mine != nullptr && m_bHasCurrency) mine->SetCurrency(m_Currency);
  CShopGiftReader::ApplyUnits(CReplyFieldReader(reply, GetPath()).Array(ApiNames::Record::kUavList), MyRecord());
}

void CGameHttp_prop_buy::ShowErrorMessage() {
  CGameHttpBase::ShowErrorMessage();
  OnFail();
}
