/*
 * Writes the login fields; a password left from an earlier account is not sent when the type is 0.
 */
#include "net/requests/CGameHttpPasswordLogin.h"

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

void CGameHttpPasswordLogin::FillLoginFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Account::kAccountType, m_nAccountType)
      .Set(ApiNames::Account::kUserName, m_strUserName)
      .Set(ApiNames::Account::kPassword, m_nAccountType != 0 ? m_strPassword : std::string());
}
