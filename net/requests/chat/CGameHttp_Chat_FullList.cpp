/*
 * Asks for one chat list and holds its messages: Set picks the conversation, FillFields sends it,
 * and ParseResponse replaces the list through CChatRowReader.
 */
#include "net/requests/chat/CGameHttp_Chat_FullList.h"

#include "GameSystem/src/records/chat/SChatCache.h"
#include "net/http/HttpLog.h"
#include "net/requests/chat/CChatRowReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_Chat_FullList::Set(int32_t chatType, int64_t sendUid) {
  // Keeps the type and uid those of the awaited reply, for whoever reads them at completion.
  if (IsInFlight()) return;
  m_nChatType = chatType;
  m_nSendUid = sendUid;
}

void CGameHttp_Chat_FullList::ClearCache() {
  m_Messages.clear();
  GetChatCache().SetFullListLoaded(false);
}

void CGameHttp_Chat_FullList::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Chat::kChatType, m_nChatType).SetInt(ApiNames::Chat::kSendUid, m_nSendUid);
}

void CGameHttp_Chat_FullList::ParseResponse(cocos2d::CCDictionary* reply) {
  // Cleared before the code check, so a refused reply leaves no messages of another conversation.
  m_Messages.clear();
  if (GetCode() != ApiNames::kCodeOk) {
    HttpLog("Warning: %s refused: code=%d, msg='%s'", GetPath(), GetCode(), GetMsg().c_str());
    return;
  }
  m_Messages = CChatRowReader::Read(reply, ApiNames::Chat::kChatList);
}
