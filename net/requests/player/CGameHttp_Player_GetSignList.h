#pragma once
// "player/get_sign_list": the sign-in week. A code-0 reply replaces the kept
// days (entries a screen still holds stay valid) and the credits a missed
// day costs ("pay_point").
#include <cstdint>
#include <memory>
#include <vector>

#include "net/http/CGameHttpBase.h"
#include "net/requests/player/SSignDayInfo.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Player_GetSignList : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_PLAYER_GETSIGNLIST";
  using DayList = std::vector<std::shared_ptr<const SSignDayInfo>>;

  static CGameHttp_Player_GetSignList* GetSharedInstance() { return SharedInstance<CGameHttp_Player_GetSignList>(); }
  // A copy of the kept days, in the reply's order.
  DayList GetList() const;
  int32_t GetPayPoint() const;
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_Player_GetSignList() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerGetSignList; }
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  DayList m_Days;
  int32_t m_nPayPoint = 0;
};
