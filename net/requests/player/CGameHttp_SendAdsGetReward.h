#pragma once
// "player/share_gift": the sharing reward, given up to the server's daily
// limit; its reply's "power" and "user_share_day_cnt" become my record's.
#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_SendAdsGetReward : public CGameHttpRecordRequest {
 public:
  static CGameHttp_SendAdsGetReward* GetSharedInstance() { return SharedInstance<CGameHttp_SendAdsGetReward>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_SendAdsGetReward() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerShareGift; }
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
};
