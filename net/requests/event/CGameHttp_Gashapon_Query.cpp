/*
 * Keeps the capsule machine's state and works out whether a draw is free, holding the lock for
 * each read or write of the flags.
 */
#include "net/requests/event/CGameHttp_Gashapon_Query.h"

#include <cstdlib>

#include "GameSystem/src/records/RecordServices.h"
#include "net/requests/CReplyFieldReader.h"

CGameHttp_Gashapon_Query::~CGameHttp_Gashapon_Query() { ClearCache(); }

void CGameHttp_Gashapon_Query::ClearFlags() {
  Lock();
  m_bValid = false;
  m_bFree = false;
  Unlock();
}

void CGameHttp_Gashapon_Query::ClearCache() {
  Lock();
  m_Machine.Drop();
  Unlock();
  // Called after Unlock because ClearFlags takes the lock itself.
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
    m_Machine.Read(CReplyFieldReader(reply, GetPath()));
    m_bValid = true;
  }
  // Outside the code check: a refusal measures the kept times against the present server time.
  const int64_t waited = RecordServerTime() - m_Machine.m_nFreeUseTime;
  const int64_t interval = m_Machine.m_nFreeInterval;
  // With an interval of 3600, a wait of 3596 counts as free (4 short) and 3595 does not.
  m_bFree = waited > interval || std::llabs(waited - interval) <= kFreeMarginSeconds;
  Unlock();
}
