#pragma once
// The base of the shop requests whose reply may carry a gift record
// ("gift_info"): it keeps the last one (code 0 or a refusal's) and applies
// it to my record on request.
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"

struct SWebSavePlayerData;

class CGameHttpGiftRequest : public CGameHttpBase {
 public:
  ~CGameHttpGiftRequest() override;
  // The last reply's gift record, kept by the request; null when it had none.
  cocos2d::CCDictionary* GetGiftInfo() const { return m_pGiftInfo; }
  void ClearCache() override;

 protected:
  CGameHttpGiftRequest() = default;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  // The kept gift record applied to my record (nothing without either).
  void ApplyGift();

 private:
  cocos2d::CCDictionary* m_pGiftInfo = nullptr;
};
