#pragma once
// "server/get_base_file": the public profiles of the uids listed
// ("get_uids"), kept from the reply's "file_list" in reply order. The
// caller fills the uid list and sets the success notification.
#include <cstdint>
#include <vector>

#include "net/http/CGameHttpBase.h"
#include "net/requests/arena/SUserRoleInfo.h"
#include "net/wire/ApiNames.h"

class CGameHttp_UserRoleInfo : public CGameHttpBase {
 public:
  static CGameHttp_UserRoleInfo* GetSharedInstance() { return SharedInstance<CGameHttp_UserRoleInfo>(); }

  std::vector<int64_t>& GetUids() { return m_vecUids; }
  const std::vector<SUserRoleInfo>& GetProfiles() const { return m_vecProfiles; }
  void ClearCache() override { m_vecProfiles.clear(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_UserRoleInfo() = default;
  const char* GetPath() const override { return ApiNames::Path::kServerGetBaseFile; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::vector<int64_t> m_vecUids;
  std::vector<SUserRoleInfo> m_vecProfiles;
};
