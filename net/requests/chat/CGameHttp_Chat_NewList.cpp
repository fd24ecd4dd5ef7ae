/*
 * Holds the world and private lines of the latest poll; the mode stays on this side, as this class
 * writes no field for it.
 */
#include "net/requests/chat/CGameHttp_Chat_NewList.h"

#include "net/http/HttpLog.h"
#include "net/requests/chat/CChatRowReader.h"

void CGameHttp_Chat_NewList::SetMode(int32_t mode) {
  if (!IsInFlight()) m_nMode = mode;
}

void CGameHttp_Chat_NewList::ClearCache() {
  m_Globals.clear();
  m_Privates.clear();
}

void CGameHttp_Chat_NewList::ParseResponse(cocos2d::CCDictionary* reply) {
  // Both lists go before the code check, so a refused poll does not offer the previous lines
  // again.
  ClearCache();
  if (GetCode() != ApiNames::kCodeOk) {
    HttpLog("Warning: %s refused: code=%d, msg='%s'", GetPath(), GetCode(), GetMsg().c_str());
    return;
  }
  m_Globals = CChatRowReader::Read(reply, ApiNames::Chat::kGlobalList);
  m_Privates = CChatRowReader::Read(reply, ApiNames::Chat::kPrivateList);
}
