#pragma once
// "account/register": a named account, or a guest account whose user name
// the server chooses (GetLoginValues().m_strUserName); the panel that sent
// it stores the values it keeps.
#include "net/requests/CGameHttpPasswordLogin.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_Register : public CGameHttpPasswordLogin {
 public:
  static CGameHttp_Account_Register* GetSharedInstance() { return SharedInstance<CGameHttp_Account_Register>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Account_Register() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountRegister; }
};
