#pragma once
// "player/get_sign_gift": signs one day of the week ("week_day", 1 to 8).
// The server gives the day's gift and takes a missed day's credits; a
// code-0 reply's gift record goes into my record and its balances win.
#include <cstdint>

#include "net/requests/prop/CGameHttpGiftRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Player_GetSignGift : public CGameHttpGiftRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_PLAYER_GETSIGNGIFT";

  static CGameHttp_Player_GetSignGift* GetSharedInstance() { return SharedInstance<CGameHttp_Player_GetSignGift>(); }
  void SetWeekDay(int32_t weekDay) { m_nWeekDay = weekDay; }
  int32_t GetWeekDay() const { return m_nWeekDay; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Player_GetSignGift() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerGetSignGift; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary*) override { ApplyGift(); }

 private:
  int32_t m_nWeekDay = 0;
};
