/*
 * Writes the uid and token only when they were set, then lets the subclass add its fields.
 */
#include "net/requests/CGameHttpAccountRequest.h"

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

void CGameHttpAccountRequest::FillFields(CWireWriter& fields) {
  if (m_bUidSet) fields.SetInt(ApiNames::kUid, m_nUid);
  if (m_bLoginTokenSet) fields.Set(ApiNames::kLoginToken, m_strLoginToken);
  FillAccountFields(fields);
}
