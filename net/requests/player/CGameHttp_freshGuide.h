#pragma once
// "player/update_guide": the new-player guide's step ("guide_step"). The
// server keeps the furthest step and refuses one behind it; the reply's
// "guide_step" becomes my record's.
#include <cstdint>

#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_freshGuide : public CGameHttpRecordRequest {
 public:
  static CGameHttp_freshGuide* GetSharedInstance() { return SharedInstance<CGameHttp_freshGuide>(); }
  void SetGuideStep(int32_t step) { m_nStep = step; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_freshGuide() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerUpdateGuide; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nStep = 0;
};
