/*
 * Sends a mail with its receiver, subject and body; a uid that was not set goes out as 0 beside
 * the nickname.
 */
#include "net/requests/mail/CGameHttp_Mail_SendMessage.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Mail_SendMessage::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Mail::kDestUid, m_nDestUid)
      .Set(ApiNames::Mail::kDestNickname, m_DestNickname)
      .Set(ApiNames::Mail::kSubject, m_Subject)
      .Set(ApiNames::Mail::kBody, m_Body);
}
