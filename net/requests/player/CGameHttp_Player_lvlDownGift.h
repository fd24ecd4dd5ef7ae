#pragma once
// "player/lvl_down_gift": the one-time gift for the second level-data
// package. The server checks and gives it; on code 0 its gift record goes
// into my record (the balances are the reply's) and my download-gift state
// becomes taken.
#include "net/requests/prop/CGameHttpGiftRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Player_lvlDownGift : public CGameHttpGiftRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_PLAYER_LVLDOWNGIFT";
  static constexpr const char* kFailNotification = "GAME_EVENT_RESPONSE_PLAYER_LVLDOWNGIFT_TIMEOUT";

  static CGameHttp_Player_lvlDownGift* GetSharedInstance() { return SharedInstance<CGameHttp_Player_lvlDownGift>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Player_lvlDownGift() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerLvlDownGift; }
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
};
