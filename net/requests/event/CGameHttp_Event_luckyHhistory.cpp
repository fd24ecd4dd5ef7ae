/*
 * Fetches the latest winners of one house and keeps their list until the next code-0 reply or
 * ClearCache.
 */
#include "net/requests/event/CGameHttp_Event_luckyHhistory.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/requests/event/CEventGiftReader.h"
#include "net/wire/CWireWriter.h"

// The list is a raw pointer that holds a reference, so it must be given back here.
CGameHttp_Event_luckyHhistory::~CGameHttp_Event_luckyHhistory() { ClearCache(); }

void CGameHttp_Event_luckyHhistory::ClearCache() {
  Lock();
  CEventGiftReader::Drop(&m_pHistoryList);
  Unlock();
}

void CGameHttp_Event_luckyHhistory::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Event::kGiftLvl, m_nGiftLevel);
}

void CGameHttp_Event_luckyHhistory::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  Lock();
  CEventGiftReader::Keep(CReplyFieldReader(reply, GetPath()), ApiNames::Event::kHistoryList, &m_pHistoryList);
  Unlock();
}
