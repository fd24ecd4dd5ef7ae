/*
 * Sends a card draw and keeps the prize fields and gift list of a code-0 reply for callers to
 * read. The list is held by one reference, taken in ParseResponse and given up in ClearCache,
 * which also runs before a replacement and in the destructor.
 */
#include "net/requests/fight/CGameHttp_fight_gift.h"

#include "cocos2d/core/CCArray.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

CGameHttp_fight_gift::~CGameHttp_fight_gift() { ClearCache(); }

void CGameHttp_fight_gift::ClearCache() {
  if (m_pGiftList != nullptr) m_pGiftList->release();
  // The null keeps a second call, such as the destructor's, from releasing the list twice.
  m_pGiftList = nullptr;
}

void CGameHttp_fight_gift::FillFields(CWireWriter& fields) {
  namespace Fight = ApiNames::Fight;
  fields.SetInt(Fight::kFightType, m_nFightType)
      .SetInt(Fight::kUserFightId, m_nUserFightId)
      .SetInt(Fight::kDrawType, m_nDrawType);
}

void CGameHttp_fight_gift::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  namespace Fight = ApiNames::Fight;
  const CReplyFieldReader read(reply, GetPath());
  // Zeroed first, so that a field this reply leaves out does not show the previous draw's value.
  m_nResId = 0;
  m_nUserPropId = 0;
  m_nEffectedTime = 0;
  m_nExpiredTime = 0;
  read.Int32(Fight::kResId, &m_nResId);
  read.Int32(Fight::kUserPropId, &m_nUserPropId);
  read.Int64(Fight::kEffectedTime, &m_nEffectedTime);
  read.Int64(Fight::kExpiredTime, &m_nExpiredTime);
  ClearCache();
  auto* list = const_cast<cocos2d::CCArray*>(read.Array(Fight::kGiftList));
  if (list != nullptr) {
    // The reply owns the array, so it needs a reference of its own to outlive the reply.
    list->retain();
    m_pGiftList = list;
  }
}
