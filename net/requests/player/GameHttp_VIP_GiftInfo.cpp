/*
 * Keeps the last applied reply's VIP level, day-gift flag and gift list under the request's lock,
 * for screens to read later.
 */
#include "net/requests/player/GameHttp_VIP_GiftInfo.h"

#include "net/requests/CReplyFieldReader.h"

namespace Gift = ApiNames::Gift;

GameHttp_VIP_GiftInfo::~GameHttp_VIP_GiftInfo() { ClearCache(); }

void GameHttp_VIP_GiftInfo::ClearCache() {
  Lock();
  if (m_pGiftList != nullptr) m_pGiftList->release();
  m_pGiftList = nullptr;
  m_nVipLevel = 0;
  m_bDayGiftTaken = false;
  Unlock();
}

void GameHttp_VIP_GiftInfo::ApplyResponse(cocos2d::CCDictionary* reply) {
  // Takes and gives back the lock itself, so it runs before the Lock below.
  ClearCache();
  const CReplyFieldReader top(reply, GetPath());
  int32_t status = 0;
  Lock();
  top.Int32(Gift::kVipLvl, &m_nVipLevel);
  m_bDayGiftTaken = top.Int32(Gift::kDayGiftStatus, &status) && status == 1;
  if (const cocos2d::CCArray* list = top.Array(Gift::kVipGiftList)) {
    m_pGiftList = const_cast<cocos2d::CCArray*>(list);
    // The reply owns the list; this reference keeps it until ClearCache releases it.
    m_pGiftList->retain();
  }
  Unlock();
}
