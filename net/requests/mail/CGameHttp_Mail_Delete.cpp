/*
 * Sends the mail id, the box and the delete-all flag together, whether one mail or the whole box
 * is meant.
 */
#include "net/requests/mail/CGameHttp_Mail_Delete.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Mail_Delete::FillFields(CWireWriter& fields) {
  fields.Set(ApiNames::Mail::kMailId, m_MailId)
      .Set(ApiNames::Mail::kMailChannel, m_MailChannel)
      .SetInt(ApiNames::Mail::kDeleteAll, m_nDeleteAll);
}
