#pragma once
// "event/lucky_house_history": a house's latest winners in the zone. A
// code-0 reply's "history_list" ({"nickname", "user_title", "avatar_url",
// "res_id", "gift_type"}) is kept for the pass-gift screen.
#include <cstdint>

#include "cocos2d/core/CCArray.h"
#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Event_luckyHhistory : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_EVENT_LUCKYHHISTORYLIST";
  static constexpr const char* kFailNotification = "GAME_EVENT_RESPONSE_EVENT_LUCKYHHISTORYLIST_TIMEOUT";

  static CGameHttp_Event_luckyHhistory* GetSharedInstance() { return SharedInstance<CGameHttp_Event_luckyHhistory>(); }
  ~CGameHttp_Event_luckyHhistory() override;

  void SetGiftLevel(int32_t house) { m_nGiftLevel = house; }
  int32_t GetGiftLevel() const { return m_nGiftLevel; }
  // Retained; null before a code-0 reply.
  cocos2d::CCArray* GetHistoryList() const { return m_pHistoryList; }
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_Event_luckyHhistory() = default;
  const char* GetPath() const override { return ApiNames::Path::kEventLuckyHouseHistory; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nGiftLevel = ApiNames::Event::kJunior;
  cocos2d::CCArray* m_pHistoryList = nullptr;
};
