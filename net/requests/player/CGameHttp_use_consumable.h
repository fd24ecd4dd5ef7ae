#pragma once
// "player/use_consumable": uses a count of an owned prop ("res_id", "cnt").
// The server refuses a prop I do not hold that many of; its reply's "cnt"
// (what is left) becomes my prop's count.
#include <cstdint>

#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_use_consumable : public CGameHttpRecordRequest {
 public:
  static CGameHttp_use_consumable* GetSharedInstance() { return SharedInstance<CGameHttp_use_consumable>(); }
  void SetConsumable(int32_t merchandiseId, int32_t count) {
    m_nResId = merchandiseId;
    m_nCount = count;
  }

 protected:
  friend class CGameHttpBase;
  CGameHttp_use_consumable() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerUseConsumable; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nResId = -1;
  int32_t m_nCount = 1;
};
