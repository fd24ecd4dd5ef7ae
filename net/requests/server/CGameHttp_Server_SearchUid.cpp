/*
 * Looks up a player's uid by nickname and keeps the result under the lock.
 */
#include "net/requests/server/CGameHttp_Server_SearchUid.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

int64_t CGameHttp_Server_SearchUid::GetSearchUid() const {
  Lock();
  const int64_t uid = m_nFoundUid;
  Unlock();
  return uid;
}

void CGameHttp_Server_SearchUid::FillFields(CWireWriter& fields) {
  Lock();
  // Zeroed before the send, since ParseResponse leaves it alone on an error code.
  m_nFoundUid = 0;
  Unlock();
  fields.Set(ApiNames::Lobby::kSearchNickname, m_Nickname);
}

void CGameHttp_Server_SearchUid::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  int64_t uid = 0;
  // An unreadable or negative uid counts as nobody found.
  if (!CReplyFieldReader(reply, GetPath()).Int64(ApiNames::Lobby::kSearchUid, &uid) || uid < 0) uid = 0;
  Lock();
  m_nFoundUid = uid;
  Unlock();
}
