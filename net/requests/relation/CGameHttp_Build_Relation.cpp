/*
 * Puts the relation type, the application's text and the target's uid into the request's fields.
 */
#include "net/requests/relation/CGameHttp_Build_Relation.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Build_Relation::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Relation::kRelationType, m_nType)
      .Set(ApiNames::Relation::kMailBody, m_MailBody)
      .SetInt(ApiNames::Relation::kTargetUid, m_nTargetUid);
}
