#pragma once
// "event/capsule_toy_info": what the capsule machine holds and when its
// next free draw is. A code-0 reply replaces the kept prizes
// ("top_gift_list", {"res_id", "cnt"}), the last free draw's time, the
// seconds between free draws and the price of one draw, and marks them
// valid; every reply the screens see (0 and 1000 up) sets the free flag
// from the kept times: now - last > interval, or within 4 s of it. The
// menus read the flag every frame; a successful draw clears it.
#include <cstdint>

#include "cocos2d/core/CCArray.h"
#include "net/http/CGameHttpBase.h"
#include "net/requests/event/SCapsuleMachine.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Gashapon_Query : public CGameHttpBase {
 public:
  static constexpr int64_t kFreeMarginSeconds = 4;

  static CGameHttp_Gashapon_Query* GetSharedInstance() { return SharedInstance<CGameHttp_Gashapon_Query>(); }
  ~CGameHttp_Gashapon_Query() override;

  // Clears the valid and free flags.
  void ClearFlags();
  void ClearCache() override;

  bool IsValid() const;
  bool IsFreeAvailable() const;
  // Retained by the request; null before a valid reply.
  cocos2d::CCArray* GetTopGiftList() const { return m_Machine.m_pTopGiftList; }
  int32_t GetFreeUseTime() const { return m_Machine.m_nFreeUseTime; }
  int32_t GetFreeInterval() const { return m_Machine.m_nFreeInterval; }
  int32_t GetPayPoint() const { return m_Machine.m_nPayPoint; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Gashapon_Query() = default;
  const char* GetPath() const override { return ApiNames::Path::kEventCapsuleToyInfo; }
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  SCapsuleMachine m_Machine;
  bool m_bValid = false;
  bool m_bFree = false;
};
