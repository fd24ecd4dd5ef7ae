/*
 * Fetches one mail box for the account's zone, keeps its rows as a retained array and copies the
 * unread counts to the player's record. ParseResponse replaces the rows and ApplyResponse writes
 * the counts. The list pointer is changed under the lock, and the reference it holds is given up
 * in ClearCache.
 */
#include "net/requests/mail/CGameHttp_Mail_ListGet.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

namespace Mail = ApiNames::Mail;

CGameHttp_Mail_ListGet::~CGameHttp_Mail_ListGet() { ClearCache(); }

void CGameHttp_Mail_ListGet::ClearCache() {
  Lock();
  if (m_pMailList != nullptr) m_pMailList->release();
  m_pMailList = nullptr;
  Unlock();
}

void CGameHttp_Mail_ListGet::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Bootstrap::kZoneId, g_AccountInfo.m_nZoneId).Set(Mail::kMailChannel, m_MailChannel);
}

void CGameHttp_Mail_ListGet::ParseResponse(cocos2d::CCDictionary* reply) {
  const CReplyFieldReader top(reply, GetPath());
  const cocos2d::CCArray* list = top.Array(Mail::kMailList);
  // A reply without a list is an empty box, never the last box's rows.
  ClearCache();
  if (list == nullptr) return;
  // ClearCache takes and drops the lock itself, so it has to run before this one is taken.
  Lock();
  m_pMailList = const_cast<cocos2d::CCArray*>(list);
  m_pMailList->retain();
  Unlock();
}

void CGameHttp_Mail_ListGet::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  const CReplyFieldReader top(reply, GetPath());
  const cocos2d::CCDictionary* unread = top.Object(Mail::kMailUnread);
  if (mine == nullptr || unread == nullptr) return;
  const CReplyFieldReader counts(unread, std::string(GetPath()) + ".mail_unread");
  // Starts from the record's present counts, so that one the reply leaves out keeps its value:
  // with 3, 1 and 0 on record, a reply giving only 5 system mails writes back 5, 1 and 0.
  SUnreadMail read = mine->GetUnreadMailCounts();
  counts.Int32(ApiNames::Record::kSysCnt, &read.m_nSystem);
  counts.Int32(ApiNames::Record::kUserCnt, &read.m_nUser);
  counts.Int32(ApiNames::Record::kReqCnt, &read.m_nRequest);
  mine->SetUnreadMailCounts(read.m_nSystem, read.m_nUser, read.m_nRequest);
}
