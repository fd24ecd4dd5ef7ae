/*
 * Writes the code the player entered into the account request.
 */
#include "net/requests/CGameHttp_Account_UseInviteCode.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Account_UseInviteCode::FillAccountFields(CWireWriter& fields) {
  fields.Set(ApiNames::Account::kInviteCode, m_strInviteCode);
}
