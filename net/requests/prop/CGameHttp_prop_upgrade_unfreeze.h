#pragma once
// "prop/upgrade_unfreeze": the running delivery of a coins upgrade ended
// now for credits. A code-0 reply makes the pending value hold at once and
// takes the price off my credits (the reply's balances then win).
#include <cstdint>

#include "net/requests/prop/CArmoryRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_prop_upgrade_unfreeze : public CArmoryRequest {
 public:
  static CGameHttp_prop_upgrade_unfreeze* GetSharedInstance() {
    return SharedInstance<CGameHttp_prop_upgrade_unfreeze>();
  }
  void SetPayPoint(int32_t price) { m_nPayPoint = price; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_prop_upgrade_unfreeze() : CArmoryRequest(kWeaponUpgradeEvent, kArmorUpgradeEvent) {}
  const char* GetPath() const override { return ApiNames::Path::kPropUpgradeUnfreeze; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nPayPoint = 0;
};
