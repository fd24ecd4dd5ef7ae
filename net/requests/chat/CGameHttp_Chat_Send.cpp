/*
 * Sends one chat line and takes the server's count of today's world shouts into my record; Set
 * stores what FillFields later writes.
 */
#include "net/requests/chat/CGameHttp_Chat_Send.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_Chat_Send::Set(int32_t chatType, int64_t targetUid, const std::string& body) {
  if (IsInFlight()) return;
  m_nChatType = chatType;
  m_nTargetUid = targetUid;
  m_sBody = body;
}

void CGameHttp_Chat_Send::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Chat::kChatType, m_nChatType)
      .SetInt(ApiNames::Chat::kTargetUid, m_nTargetUid)
      .Set(ApiNames::Chat::kBody, m_sBody);
}

void CGameHttp_Chat_Send::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  int32_t shouts = 0;
  // Read into a local first: without my record or a readable count, the stored daily count stays
  // as it was.
  if (mine == nullptr || !CReplyFieldReader(reply, GetPath()).Int32(ApiNames::Chat::kGlobalDayCnt, &shouts)) return;
  mine->m_Role.m_anDaily[SWebSaveRoleInfo::kGlobalChats] = shouts;
}
