#pragma once
// "player/get_login_gift": today's gift of the login ladder, given by the
// server once a day. On code 0 its gift record goes into my record: coins,
// pops, credits, merchandise and experience, a group's members one level
// deep; the reply's balances win.
#include "net/requests/prop/CGameHttpGiftRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_GetContinueLoginGift : public CGameHttpGiftRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_GET_CONTINUE_REWARD";

  static CGameHttp_GetContinueLoginGift* GetSharedInstance() { return SharedInstance<CGameHttp_GetContinueLoginGift>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_GetContinueLoginGift() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerGetLoginGift; }
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
};
