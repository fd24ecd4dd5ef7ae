#pragma once
// "player/sync_avatar": the portrait address for the account at the zone's
// game server; the reply is its code.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpAccountRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Player_SyncAvatar : public CGameHttpAccountRequest {
 public:
  static CGameHttp_Player_SyncAvatar* GetSharedInstance() { return SharedInstance<CGameHttp_Player_SyncAvatar>(); }
  void SetAvatarUrl(const std::string& url) { m_strAvatarUrl = url; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Player_SyncAvatar() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerSyncAvatar; }
  void FillAccountFields(CWireWriter& fields) override;

 private:
  std::string m_strAvatarUrl;
};
