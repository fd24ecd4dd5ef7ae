#pragma once
// "event/lucky_house_info" of one house ("gift_lvl": 0 junior, 1 senior):
// a code-0 reply is kept for the screens (CLuckyHouseReply); others leave
// what was kept. Nothing is applied to my record.
#include <cstdint>

#include "net/http/CGameHttpBase.h"
#include "net/requests/event/CLuckyHouseReply.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Event_LuckyHouseInfo : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_EVENT_LUCKYHOUSEINFO";
  static constexpr const char* kFailNotification = "GAME_EVENT_RESPONSE_EVENT_LUCKYHOUSEINFO_TIMEOUT";

  static CGameHttp_Event_LuckyHouseInfo* GetSharedInstance() {
    return SharedInstance<CGameHttp_Event_LuckyHouseInfo>();
  }

  void SetGiftLevel(int32_t house) { m_nGiftLevel = house; }
  int32_t GetGiftLevel() const { return m_nGiftLevel; }
  const CLuckyHouseReply& Kept() const { return m_Kept; }
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_Event_LuckyHouseInfo() = default;
  const char* GetPath() const override { return ApiNames::Path::kEventLuckyHouseInfo; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nGiftLevel = ApiNames::Event::kJunior;
  CLuckyHouseReply m_Kept;
};
