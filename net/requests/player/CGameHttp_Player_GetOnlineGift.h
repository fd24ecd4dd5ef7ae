#pragma once
// "player/get_online_gift": the next online gift of the day, given by the
// server once the seconds it counted from heart-beats reach the step. On
// code 0 the gift record goes into my record, the step taken ("gift_sign")
// becomes my "day_online_last_gift_sec" and today's counted seconds start
// again from 0, as the server's do.
#include "net/requests/prop/CGameHttpGiftRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Player_GetOnlineGift : public CGameHttpGiftRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_PLAYER_GETONLINEGIFT";

  static CGameHttp_Player_GetOnlineGift* GetSharedInstance() { return SharedInstance<CGameHttp_Player_GetOnlineGift>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Player_GetOnlineGift() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerGetOnlineGift; }
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
};
