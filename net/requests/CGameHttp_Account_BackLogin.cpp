/*
 * Fills the login request with account type and user name, and with the token instead of a
 * password.
 */
#include "net/requests/CGameHttp_Account_BackLogin.h"

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_Account_BackLogin::FillLoginFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Account::kAccountType, m_nAccountType)
      .Set(ApiNames::Account::kUserName, m_strUserName)
      .Set(ApiNames::kLoginToken, m_strLoginToken);
}
