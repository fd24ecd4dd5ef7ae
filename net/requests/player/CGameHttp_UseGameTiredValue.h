#pragma once
// "player/use_fatigue": a fight's fatigue ("fight_type", and "percent", the
// share of the fight type's cost my energy item leaves). The server takes
// the cost from energy first, then power, and replies both ("energy",
// "power"), which my record takes. Answered on a later frame: the level
// start waits for the completion.
#include <cstdint>

#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_UseGameTiredValue : public CGameHttpRecordRequest {
 public:
  static CGameHttp_UseGameTiredValue* GetSharedInstance() { return SharedInstance<CGameHttp_UseGameTiredValue>(); }
  void Set(int32_t fightType, int32_t percent) {
    m_nFightType = fightType;
    m_nPercent = percent;
  }
  // The last dispatched reply had code 0.
  bool Succeeded() const { return m_bSucceeded; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_UseGameTiredValue() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerUseFatigue; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
  void OnDelivered() override;

 private:
  int32_t m_nFightType = 0;
  int32_t m_nPercent = 100;
  bool m_bSucceeded = false;
};
