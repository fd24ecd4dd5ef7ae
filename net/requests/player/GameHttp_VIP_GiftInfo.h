#pragma once
// "player/vip_gift_info": the player's VIP level ("vip_lvl"), whether the
// day's VIP gift was taken ("day_gift_status" 1) and the gifts of every
// level ("vip_gift_list", kept for the VIP tab). Nothing is applied.
#include <cstdint>

#include "cocos2d/core/CCArray.h"
#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class GameHttp_VIP_GiftInfo : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "game_event_vip_gift_info";

  static GameHttp_VIP_GiftInfo* GetSharedInstance() { return SharedInstance<GameHttp_VIP_GiftInfo>(); }
  int32_t GetVipLevel() const { return m_nVipLevel; }
  bool IsDayGiftTaken() const { return m_bDayGiftTaken; }
  // The last code-0 reply's list (null without one); kept by the request.
  cocos2d::CCArray* GetGiftList() const { return m_pGiftList; }
  void ClearCache() override;
  ~GameHttp_VIP_GiftInfo() override;

 protected:
  friend class CGameHttpBase;
  GameHttp_VIP_GiftInfo() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerVipGiftInfo; }
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nVipLevel = 0;
  bool m_bDayGiftTaken = false;
  cocos2d::CCArray* m_pGiftList = nullptr;
};
