#pragma once
// "account/front_login": a login with user name and password; the panel
// that sent it stores the values it keeps (GetLoginValues).
#include "net/requests/CGameHttpPasswordLogin.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_FrontLogin : public CGameHttpPasswordLogin {
 public:
  static CGameHttp_Account_FrontLogin* GetSharedInstance() { return SharedInstance<CGameHttp_Account_FrontLogin>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Account_FrontLogin() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountFrontLogin; }
};
