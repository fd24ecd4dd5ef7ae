#pragma once
// "partner/back_login": the saved partner uid logs in again with the saved
// login token (g_AccountInfo), which the server requires; 307401 means the
// partner session is gone. The reply's account values go into g_AccountInfo.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpLoginBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Parnter_BackLogin : public CGameHttpLoginBase {
 public:
  static CGameHttp_Parnter_BackLogin* GetSharedInstance() { return SharedInstance<CGameHttp_Parnter_BackLogin>(); }
  void SetPartnerUid(const std::string& uid) { m_strPartnerUid = uid; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Parnter_BackLogin() : CGameHttpLoginBase(PARTNER_LOGIN) {}
  const char* GetPath() const override { return ApiNames::Path::kPartnerBackLogin; }
  void FillLoginFields(CWireWriter& fields) override;

 private:
  std::string m_strPartnerUid;
};
