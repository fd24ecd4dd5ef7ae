/*
 * Writes both passwords into the account request as they were last set.
 */
#include "net/requests/CGameHttp_Account_ChangePwd.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Account_ChangePwd::FillAccountFields(CWireWriter& fields) {
  fields.Set(ApiNames::Account::kOldPassword, m_strOldPassword).Set(ApiNames::Account::kNewPassword, m_strNewPassword);
}
