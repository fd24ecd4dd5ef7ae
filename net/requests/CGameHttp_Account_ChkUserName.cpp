/*
 * Writes the name to be checked into the account request.
 */
#include "net/requests/CGameHttp_Account_ChkUserName.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Account_ChkUserName::FillAccountFields(CWireWriter& fields) {
  fields.Set(ApiNames::Account::kUserName, m_strUserName);
}
