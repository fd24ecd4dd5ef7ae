/*
 * Sends the answer with its mail id; the result is agree unless the caller sets another.
 */
#include "net/requests/mail/CGameHttp_Mail_UserReqConfirm.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Mail_UserReqConfirm::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Mail::kResult, m_nResult).SetInt(ApiNames::Mail::kMailId, m_nMailId);
}
