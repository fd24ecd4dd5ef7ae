#pragma once
// The front login and the registration: account type, user name and
// password (a guest, type 0, sends an empty password), and the values of
// the reply kept for the panel that sent it.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpLoginBase.h"

class CGameHttpPasswordLogin : public CGameHttpLoginBase {
 public:
  void SetAccountType(int32_t type) { m_nAccountType = type; }
  void SetUserName(const std::string& name) { m_strUserName = name; }
  void SetPassword(const std::string& password) { m_strPassword = password; }

 protected:
  CGameHttpPasswordLogin() : CGameHttpLoginBase(KEEPS_VALUES) {}

 private:
  void FillLoginFields(CWireWriter& fields) final;

  int32_t m_nAccountType = 0;
  std::string m_strUserName;
  std::string m_strPassword;
};
