/*
 * Adds the partner uid to the login fields; the token is not written here.
 */
#include "net/requests/CGameHttp_Parnter_BackLogin.h"

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_Parnter_BackLogin::FillLoginFields(CWireWriter& fields) {
  fields.Set(ApiNames::Account::kPartnerUid, m_strPartnerUid);
}
