/*
 * Puts the relation type and the other player's uid into the request's fields.
 */
#include "net/requests/relation/CGameHttp_Delete_Relation.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Delete_Relation::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Relation::kRelationType, m_nType).SetInt(ApiNames::Relation::kTargetUid, m_nTargetUid);
}
