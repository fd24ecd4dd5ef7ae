/*
 * Writes the title last set into the account request.
 */
#include "net/requests/CGameHttp_Account_ChangeUserTitle.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Account_ChangeUserTitle::FillAccountFields(CWireWriter& fields) {
  fields.Set(ApiNames::Account::kUserTitle, m_strUserTitle);
}
