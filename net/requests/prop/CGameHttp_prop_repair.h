#pragma once
// "prop/repair": one gun or armour piece repaired in full for coins. A
// code-0 reply takes the price off my coins and restores the piece's
// durability (the reply's balances then win).
#include <cstdint>

#include "net/requests/prop/CArmoryRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_prop_repair : public CArmoryRequest {
 public:
  static CGameHttp_prop_repair* GetSharedInstance() { return SharedInstance<CGameHttp_prop_repair>(); }
  void SetPayGold(int32_t price) { m_nPayGold = price; }
  void SetUserPropId(int32_t userPropId) { m_nUserPropId = userPropId; }
  // Keeps the object (the callback's target) alive until this send has
  // been delivered, whatever its code; one object per send.
  void HoldUntilDelivered(cocos2d::CCObject* target);

 protected:
  friend class CGameHttpBase;
  CGameHttp_prop_repair() : CArmoryRequest(nullptr, nullptr) {}
  const char* GetPath() const override { return ApiNames::Path::kPropRepair; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
  void OnDelivered() override;

 private:
  int32_t m_nPayGold = 0;
  int32_t m_nUserPropId = -1;
  cocos2d::CCObject* m_pHeld = nullptr;
};
