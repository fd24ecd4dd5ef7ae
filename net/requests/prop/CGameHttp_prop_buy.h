#pragma once
// "prop/buy": count units of a price-list entry (its "pid" sent as
// "prop_id"), "gun_id" the gun a part is for (-1 none). A code-0 reply's
// gift record and support-unit production go into my record, and its
// balances ("user_gold", "user_point", "user_pops", kept as well) replace
// mine: the server charged them.
#include <cstdint>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/prop/CGameHttpGiftRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_prop_buy : public CGameHttpGiftRequest {
 public:
  static CGameHttp_prop_buy* GetSharedInstance() { return SharedInstance<CGameHttp_prop_buy>(); }
  // The entry, count and gun of the next send.
  void SetPurchase(const SMSvrInfo& info, int32_t count, int64_t gunId);
  const SMSvrInfo& GetMerchandise() const { return m_Info; }
  int32_t GetCount() const { return m_nCount; }
  // The balances of the last reply.
  const SCurrencyInfo& GetCurrency() const { return m_Currency; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_prop_buy() = default;
  const char* GetPath() const override { return ApiNames::Path::kPropBuy; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
  // Codes 1 to 999 also reach the send's failure callback: the buyer waits.
  void ShowErrorMessage() override;

 private:
  SMSvrInfo m_Info;
  int32_t m_nCount = 1;
  int64_t m_nGunId = -1;
  SCurrencyInfo m_Currency;
  // The last reply carried all three balances, none below 0.
  bool m_bHasCurrency = false;
};
