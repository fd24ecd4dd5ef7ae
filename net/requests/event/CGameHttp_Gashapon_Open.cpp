/*
 * Sends a capsule draw and books its prizes. FillFields fixes the count and the free choice,
 * ParseResponse keeps the prizes and machine data under the lock, and ApplyResponse uses both, so
 * it relies on parsing having run for the same reply.
 */
#include "net/requests/event/CGameHttp_Gashapon_Open.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/event/CEventGiftReader.h"
#include "net/requests/event/CGameHttp_Gashapon_Query.h"
#include "net/wire/CWireWriter.h"

namespace Event = ApiNames::Event;

CGameHttp_Gashapon_Open::~CGameHttp_Gashapon_Open() { ClearCache(); }

void CGameHttp_Gashapon_Open::ClearCache() {
  Lock();
  CEventGiftReader::Drop(&m_pDrawGiftList);
  m_Machine.Drop();
  Unlock();
}

void CGameHttp_Gashapon_Open::FillFields(CWireWriter& fields) {
  m_bSentFree = m_nFreeDraw != 0;
  // A free draw is one draw, whatever count the last paid one left.
  m_nSentCount = m_bSentFree ? 1 : m_nDrawCount;
  fields.SetInt(Event::kDrawCnt, m_nSentCount).SetInt(Event::kFreeDraw, m_bSentFree ? 1 : 0);
}

void CGameHttp_Gashapon_Open::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  const CReplyFieldReader top(reply, GetPath());
  Lock();
  CEventGiftReader::Keep(top, Event::kDrawGiftList, &m_pDrawGiftList);
  m_Machine.Read(top);
  Unlock();
}

void CGameHttp_Gashapon_Open::ApplyResponse(cocos2d::CCDictionary* reply) {
  (void)reply;
  // Done before the record check, so the old free flag goes even when there is no record to
  // update.
  CGameHttp_Gashapon_Query::GetSharedInstance()->ClearFlags();
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  CEventGiftReader::Apply(m_pDrawGiftList, Event::kDrawGiftList, false, mine);
  // The time comes from the reply just parsed; a paid draw leaves the stored one alone.
  if (m_bSentFree) mine->m_Role.m_nCapsuleToyFreeTime = m_Machine.m_nFreeUseTime;
  // Ten paid draws add (1, 10); a free draw adds (0, 1) even with the count set to 10.
  mine->m_Quests.AddProgress(Event::kQuestCapsule, m_bSentFree ? 0 : 1, m_bSentFree ? 1 : m_nSentCount);
}
