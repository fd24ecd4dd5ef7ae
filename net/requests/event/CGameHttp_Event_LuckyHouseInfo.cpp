/*
 * Asks for one house's information and keeps a code-0 reply under the lock; the code is checked
 * first, so a refusal leaves the earlier one.
 */
#include "net/requests/event/CGameHttp_Event_LuckyHouseInfo.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Event_LuckyHouseInfo::ClearCache() {
  Lock();
  m_Kept.Clear();
  Unlock();
}

void CGameHttp_Event_LuckyHouseInfo::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Event::kGiftLvl, m_nGiftLevel);
}

void CGameHttp_Event_LuckyHouseInfo::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  Lock();
  m_Kept.Read(reply, GetPath());
  Unlock();
}
