#pragma once
// "event/lucky_house_draw": the junior house's free draw, the senior
// house's free draw (always sent as one draw, whatever count the last paid
// one left) or 1, 10 or 50 paid senior draws. A code-0 reply keeps the
// information's members and the won gifts ("user_gift_list"); applying it
// puts the won goods into my record and counts the draw's quest progress
// once (house, junior 1 else the count sent). Coins, credits, pops and the
// jackpot arrive as the reply's balances. Refusals apply nothing.
#include <cstdint>

#include "cocos2d/core/CCArray.h"
#include "net/requests/CGameHttpRecordRequest.h"
#include "net/requests/event/CLuckyHouseReply.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Event_LuckyHouseDraw : public CGameHttpRecordRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_EVENT_LUCKYHOUSEDRAW";
  static constexpr const char* kFailNotification = "GAME_EVENT_RESPONSE_EVENT_LUCKYHOUSEDRAW_TIMEOUT";

  static CGameHttp_Event_LuckyHouseDraw* GetSharedInstance() {
    return SharedInstance<CGameHttp_Event_LuckyHouseDraw>();
  }
  ~CGameHttp_Event_LuckyHouseDraw() override;

  void SetGiftLevel(int32_t house) { m_nGiftLevel = house; }
  void SetDrawCount(int32_t count) { m_nDrawCount = count; }
  void SetFreeDraw(int32_t free) { m_nFreeDraw = free; }
  int32_t GetGiftLevel() const { return m_nGiftLevel; }
  int32_t GetDrawCount() const { return m_nDrawCount; }
  int32_t GetFreeDraw() const { return m_nFreeDraw; }

  const CLuckyHouseReply& Kept() const { return m_Kept; }
  // Retained; null before a code-0 reply.
  cocos2d::CCArray* GetUserGiftList() const { return m_pUserGiftList; }
  // The last code-0 reply carried "user_gold", "user_point" or "user_pops":
  // my balances are the server's, nothing is to be added to them.
  bool CarriesBalances() const { return m_bCarriesBalances; }
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_Event_LuckyHouseDraw() = default;
  const char* GetPath() const override { return ApiNames::Path::kEventLuckyHouseDraw; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nGiftLevel = ApiNames::Event::kJunior;
  int32_t m_nDrawCount = 1;
  int32_t m_nFreeDraw = 0;
  // What the reply in flight answers.
  int32_t m_nSentLevel = ApiNames::Event::kJunior;
  int32_t m_nSentCount = 1;
  CLuckyHouseReply m_Kept;
  cocos2d::CCArray* m_pUserGiftList = nullptr;
  bool m_bCarriesBalances = false;
};
