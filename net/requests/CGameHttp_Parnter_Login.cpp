/*
 * Writes the partner platform's uid and session, which have to belong to the same login.
 */
#include "net/requests/CGameHttp_Parnter_Login.h"

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_Parnter_Login::FillLoginFields(CWireWriter& fields) {
  fields.Set(ApiNames::Account::kPartnerUid, m_strPartnerUid)
      .Set(ApiNames::Account::kPartnerSession, m_strPartnerSession);
}
