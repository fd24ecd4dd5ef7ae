#pragma once
// "account/back_login": the saved account logs in again with its saved
// token; the reply's account values go into g_AccountInfo.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpLoginBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_BackLogin : public CGameHttpLoginBase {
 public:
  static CGameHttp_Account_BackLogin* GetSharedInstance() { return SharedInstance<CGameHttp_Account_BackLogin>(); }
  void SetAccountType(int32_t type) { m_nAccountType = type; }
  void SetUserName(const std::string& name) { m_strUserName = name; }
  void SetLoginToken(const std::string& token) { m_strLoginToken = token; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Account_BackLogin() : CGameHttpLoginBase(ACCOUNT_LOGIN) {}
  const char* GetPath() const override { return ApiNames::Path::kAccountBackLogin; }
  void FillLoginFields(CWireWriter& fields) override;

 private:
  int32_t m_nAccountType = 0;
  std::string m_strUserName;
  std::string m_strLoginToken;
};
