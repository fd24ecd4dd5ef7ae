/*
 * Requests one mail's body and keeps it in a string that is read, replaced and cleared under the
 * lock.
 */
#include "net/requests/mail/CGameHttp_Mail_Get.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

std::string CGameHttp_Mail_Get::GetMailBody() const {
  Lock();
  std::string body = m_MailBody;
  Unlock();
  return body;
}

void CGameHttp_Mail_Get::ClearCache() {
  Lock();
  m_MailBody.clear();
  Unlock();
}

void CGameHttp_Mail_Get::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Mail::kMailId, m_nMailId).Set(ApiNames::Mail::kMailChannel, m_MailChannel);
}

void CGameHttp_Mail_Get::ParseResponse(cocos2d::CCDictionary* reply) {
  std::string body;
  CReplyFieldReader(reply, GetPath()).Text(ApiNames::Mail::kMailBody, kMaxBodyBytes, &body);
  // The body is read into a local first, so the lock covers only the assignment, and a reply
  // without a body does not leave the last mail's text behind.
  Lock();
  m_MailBody = body;
  Unlock();
}
