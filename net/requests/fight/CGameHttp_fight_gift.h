#pragma once
// "event/fight_gift": one card drawn after a won campaign fight, named by
// the fight id of its start, with the card's row as "draw_type" (1 free,
// 2 and 3 paid in credits, the price taken by the server). A code-0 reply's
// won merchandise ("res_id"), its new user item ("user_prop_id"), its
// times and the gifts of every card ("gift_list", retained here) are kept
// for the lottery screen, which adds the won merchandise to my record; the
// request itself writes only the reply's balances.
#include <cstdint>

#include "net/requests/fight/CGameHttpFightRequest.h"
#include "net/wire/ApiNames.h"

namespace cocos2d {
class CCArray;
}

class CGameHttp_fight_gift : public CGameHttpFightRequest {
 public:
  static CGameHttp_fight_gift* GetSharedInstance() { return SharedInstance<CGameHttp_fight_gift>(); }
  ~CGameHttp_fight_gift() override;

  void SetFightType(int32_t mode) { m_nFightType = mode; }
  void SetUserFightId(int64_t id) { m_nUserFightId = id; }
  void SetDrawType(int32_t type) { m_nDrawType = type; }
  // What the next (or the last) send names.
  int32_t GetFightType() const { return m_nFightType; }
  int64_t GetUserFightId() const { return m_nUserFightId; }
  int32_t GetDrawType() const { return m_nDrawType; }

  // Of the last code-0 reply; 0 (null) before one.
  int32_t GetResId() const { return m_nResId; }
  int32_t GetUserPropId() const { return m_nUserPropId; }
  int64_t GetEffectedTime() const { return m_nEffectedTime; }
  int64_t GetExpiredTime() const { return m_nExpiredTime; }
  cocos2d::CCArray* GetGiftList() const { return m_pGiftList; }
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_fight_gift() = default;
  const char* GetPath() const override { return ApiNames::Path::kEventFightGift; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nFightType = 0;
  int64_t m_nUserFightId = 0;
  int32_t m_nDrawType = ApiNames::Fight::kFirstDrawType;
  int32_t m_nResId = 0;
  int32_t m_nUserPropId = 0;
  int64_t m_nEffectedTime = 0;
  int64_t m_nExpiredTime = 0;
  cocos2d::CCArray* m_pGiftList = nullptr;
};
