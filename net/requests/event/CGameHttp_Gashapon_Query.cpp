#include "net/requests/event/CGameHttp_Gashapon_Query.h"

#include <cstdlib>

#include "GameSystem/src/records/RecordServices.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/event/CEventGiftReader.h"

namespace Event = ApiNames::Event;

CGameHttp_Gashapon_Query::~CGameHttp_Gashapon_Query() { ClearCache(); }

void CGameHttp_Gashapon_Query::ClearFlags() {
  Lock();
  m_bValid = false;
  m_bFree = false;
  Unlock();
}

void CGameHttp_Gashapon_Query::ClearCache() {
  Lock();
  CEventGiftReader::Drop(&m_pTopGiftList);
  Unlock();
  ClearFlags();
}

bool CGameHttp_Gashapon_Query::IsValid() const {
  Lock();
  const bool valid = m_bValid;
  Unlock();
  return valid;
}

bool CGameHttp_Gashapon_Query::IsFreeAvailable() const {
  Lock();
  const bool free = m_bFree;
  Unlock();
  return free;
}

void CGameHttp_Gashapon_Query::ParseResponse(cocos2d::CCDictionary* reply) {
  Lock();
  if (GetCode() == ApiNames::kCodeOk) {
    const CReplyFieldReader top(reply, GetPath());
    CEventGiftReader::Keep(top, Event::kTopGiftList, &m_pTopGiftList);
    top.Int32(Event::kFreeUseTime, &m_nFreeUseTime);
    top.Int32(Event::kFreeInterval, &m_nFreeInterval);
    top.Int32(Event::kPayPoint, &m_nPayPoint);
    m_bValid = true;
  }
  const int64_t waited = RecordServerTime() - m_nFreeUseTime;
  m_bFree = waited > m_nFreeInterval || std::llabs(waited - m_nFreeInterval) <= kFreeMarginSeconds;
  Unlock();
}
