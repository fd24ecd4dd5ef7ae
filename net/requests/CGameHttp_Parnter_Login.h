#pragma once
// "partner/login": a session of the partner platform for a login token of
// this game; the reply's account values go into g_AccountInfo.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpLoginBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Parnter_Login : public CGameHttpLoginBase {
 public:
  static CGameHttp_Parnter_Login* GetSharedInstance() { return SharedInstance<CGameHttp_Parnter_Login>(); }
  void SetPartnerUid(const std::string& uid) { m_strPartnerUid = uid; }
  void SetPartnerSession(const std::string& session) { m_strPartnerSession = session; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Parnter_Login() : CGameHttpLoginBase(PARTNER_LOGIN) {}
  const char* GetPath() const override { return ApiNames::Path::kPartnerLogin; }
  void FillLoginFields(CWireWriter& fields) override;

 private:
  std::string m_strPartnerUid;
  std::string m_strPartnerSession;
};
