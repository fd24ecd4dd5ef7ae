#pragma once
// "event/capsule_toy_draw": a free draw (always sent as one draw) or 1, 10
// or 50 paid ones. A code-0 reply keeps the prizes ("draw_gift_list",
// {"res_id", "cnt", "user_prop_id"}), the machine's prizes and times and
// the price, as the information request has them; applying it puts the
// prizes into my record, takes the free draw's time, counts the draw's
// quest progress once (free: 0, 1; paid: 1, count) and clears the
// information request's flags. The credits are the reply's balances.
// Refusals apply nothing.
#include <cstdint>

#include "cocos2d/core/CCArray.h"
#include "net/requests/CGameHttpRecordRequest.h"
#include "net/requests/event/SCapsuleMachine.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Gashapon_Open : public CGameHttpRecordRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_GASHAPON_OPEN";
  static constexpr const char* kFailNotification = "GAME_EVENT_RESPONSE_GASHAPON_OPEN_TIMEOUT";

  static CGameHttp_Gashapon_Open* GetSharedInstance() { return SharedInstance<CGameHttp_Gashapon_Open>(); }
  ~CGameHttp_Gashapon_Open() override;

  void SetDrawCount(int32_t count) { m_nDrawCount = count; }
  void SetFreeDraw(int32_t free) { m_nFreeDraw = free; }
  int32_t GetDrawCount() const { return m_nDrawCount; }
  int32_t GetFreeDraw() const { return m_nFreeDraw; }
  void ClearCache() override;

  // Of the last code-0 reply; the lists retained by the request.
  cocos2d::CCArray* GetDrawGiftList() const { return m_pDrawGiftList; }
  cocos2d::CCArray* GetTopGiftList() const { return m_Machine.m_pTopGiftList; }
  int32_t GetFreeUseTime() const { return m_Machine.m_nFreeUseTime; }
  int32_t GetFreeInterval() const { return m_Machine.m_nFreeInterval; }
  int32_t GetPayPoint() const { return m_Machine.m_nPayPoint; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Gashapon_Open() = default;
  const char* GetPath() const override { return ApiNames::Path::kEventCapsuleToyDraw; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nDrawCount = 1;
  int32_t m_nFreeDraw = 0;
  // What the reply in flight answers: the settings may change meanwhile.
  int32_t m_nSentCount = 1;
  bool m_bSentFree = false;
  cocos2d::CCArray* m_pDrawGiftList = nullptr;
  SCapsuleMachine m_Machine;
};
