/*
 * Copies the shared part of a lucky house reply: numbers are read in place, while lists and
 * objects go through Keep, which holds a reference to each until it is replaced or cleared.
 */
#include "net/requests/event/CLuckyHouseReply.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/requests/event/CEventGiftReader.h"
#include "net/wire/ApiNames.h"

namespace Event = ApiNames::Event;

void CLuckyHouseReply::Read(cocos2d::CCDictionary* reply, const char* where) {
  const CReplyFieldReader top(reply, where);
  top.Int32(Event::kPeriodNum, &m_nPeriodNum);
  top.Int32(Event::kEndTime, &m_nEndTime);
  top.Int32(Event::kPoolPoint, &m_nPoolPoint);
  CEventGiftReader::Keep(top, Event::kJuniorInfo, &m_pJuniorInfo);
  CEventGiftReader::Keep(top, Event::kSeniorInfo, &m_pSeniorInfo);
  CEventGiftReader::Keep(top, Event::kAllGiftList, &m_pAllGiftList);
  CEventGiftReader::Keep(top, Event::kTopGiftList, &m_pTopGiftList);
}

// Drop nulls each pointer, so the destructor may clear again; the three numbers stay.
void CLuckyHouseReply::Clear() {
  CEventGiftReader::Drop(&m_pJuniorInfo);
  CEventGiftReader::Drop(&m_pSeniorInfo);
  CEventGiftReader::Drop(&m_pAllGiftList);
  CEventGiftReader::Drop(&m_pTopGiftList);
}
