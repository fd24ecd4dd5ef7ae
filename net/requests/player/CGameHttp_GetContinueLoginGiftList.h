/*
 * Keeps the last login ladder received and hands out copies of it. Constructor and ClearCache both
 * put the list into its reset state, so GetList has a defined result before the first reply.
 */
#pragma once
// "player/login_gift_list": the login ladder. A code-0 reply replaces the
// kept list (SLoginGiftList), which the login-gift tab copies.
#include "net/http/CGameHttpBase.h"
#include "net/requests/player/SLoginGiftList.h"
#include "net/wire/ApiNames.h"

class CReplyFieldReader;

class CGameHttp_GetContinueLoginGiftList : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_GET_CONTINUE_REWARD_INFO";

  static CGameHttp_GetContinueLoginGiftList* GetSharedInstance() {
    return SharedInstance<CGameHttp_GetContinueLoginGiftList>();
  }
  SLoginGiftList GetList() const;
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_GetContinueLoginGiftList() { m_List.Reset(); }
  const char* GetPath() const override { return ApiNames::Path::kPlayerLoginGiftList; }
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  // Appends to days, so the caller passes an empty vector.
  static void ReadDays(const CReplyFieldReader& top, const char* key, std::vector<SLoginGiftEntry>& days);

  // Read and written between Lock() and Unlock() once the instance is built.
  SLoginGiftList m_List;
};
