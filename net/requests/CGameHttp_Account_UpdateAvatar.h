#pragma once
// "account/update_avatar": a new portrait address for the account. The
// reply's "new_avatar_url" becomes my record's avatar address and the
// portraits are told ("GAME_EVENT_UI_SNS_UPDATE_PORTRAIT"); an address that
// is not http or https is refused with a log line.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpAccountRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_UpdateAvatar : public CGameHttpAccountRequest {
 public:
  static constexpr const char* kPortraitNotification = "GAME_EVENT_UI_SNS_UPDATE_PORTRAIT";

  static CGameHttp_Account_UpdateAvatar* GetSharedInstance() {
    return SharedInstance<CGameHttp_Account_UpdateAvatar>();
  }
  // The setters' values back to their defaults.
  void Reset();
  void SetAvatarId(int32_t id) { m_nAvatarId = id; }
  void SetAvatarUrl(const std::string& url) { m_strAvatarUrl = url; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Account_UpdateAvatar() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountUpdateAvatar; }
  void FillAccountFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nAvatarId = 0;
  std::string m_strAvatarUrl;
};
