/*
 * Sends a lucky house draw and books what it won. FillFields notes the house and count it sends,
 * ParseResponse keeps the reply's lists under the lock, and ApplyResponse then works from those
 * notes and the kept gifts, not from its argument. Parsing must therefore come before applying.
 */
#include "net/requests/event/CGameHttp_Event_LuckyHouseDraw.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/event/CEventGiftReader.h"
#include "net/wire/CWireWriter.h"

namespace Event = ApiNames::Event;

CGameHttp_Event_LuckyHouseDraw::~CGameHttp_Event_LuckyHouseDraw() { ClearCache(); }

void CGameHttp_Event_LuckyHouseDraw::ClearCache() {
  Lock();
  m_Kept.Clear();
  CEventGiftReader::Drop(&m_pUserGiftList);
  Unlock();
}

void CGameHttp_Event_LuckyHouseDraw::FillFields(CWireWriter& fields) {
  const bool free = m_nFreeDraw != 0;
  m_nSentLevel = m_nGiftLevel;
  // A free draw is one draw, whatever count the last paid one left; the
  // junior house draws one at a time.
  m_nSentCount = free || m_nGiftLevel == Event::kJunior ? 1 : m_nDrawCount;
  // With a stored count of 10, a paid senior draw sends 10, a free one sends 1, and a junior one
  // sends 0 here while its quest progress still counts 1.
  fields.SetInt(Event::kGiftLvl, m_nGiftLevel)
      .SetInt(Event::kSeniorDrawCnt, m_nGiftLevel == Event::kJunior ? 0 : m_nSentCount)
      .SetInt(Event::kSeniorFreeDraw, free ? 1 : 0);
}

void CGameHttp_Event_LuckyHouseDraw::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  Lock();
  m_Kept.Read(reply, GetPath());
  const CReplyFieldReader read(reply, GetPath());
  CEventGiftReader::Keep(read, Event::kUserGiftList, &m_pUserGiftList);
  // One of the three balances is enough to set it.
  m_bCarriesBalances =
      read.Has(ApiNames::kUserGold) || read.Has(ApiNames::kUserPoint) || read.Has(ApiNames::kUserPops);
  Unlock();
}

void CGameHttp_Event_LuckyHouseDraw::ApplyResponse(cocos2d::CCDictionary* reply) {
  (void)reply;
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  CEventGiftReader::Apply(m_pUserGiftList, Event::kUserGiftList, true, mine);
  mine->m_Quests.AddProgress(Event::kQuestLuckyHouse, m_nSentLevel, m_nSentCount);
}
