/*
 * Takes the capsule machine's prizes, times and price from a reply, the prizes with a reference of
 * their own.
 */
#include "net/requests/event/SCapsuleMachine.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/requests/event/CEventGiftReader.h"
#include "net/wire/ApiNames.h"

void SCapsuleMachine::Read(const CReplyFieldReader& reply) {
  CEventGiftReader::Keep(reply, ApiNames::Event::kTopGiftList, &m_pTopGiftList);
  reply.Int32(ApiNames::Event::kFreeUseTime, &m_nFreeUseTime);
  reply.Int32(ApiNames::Event::kFreeInterval, &m_nFreeInterval);
  reply.Int32(ApiNames::Event::kPayPoint, &m_nPayPoint);
}

// Only the list holds a reference; the times and price stay.
void SCapsuleMachine::Drop() { CEventGiftReader::Drop(&m_pTopGiftList); }
