/*
 * Holds one reference to the last reply's gift record, replaced with each parsed reply, so a
 * subclass can apply it later.
 */
#include "net/requests/prop/CGameHttpGiftRequest.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/prop/CShopGiftReader.h"
#include "net/wire/ApiNames.h"

CGameHttpGiftRequest::~CGameHttpGiftRequest() { ClearCache(); }

void CGameHttpGiftRequest::ClearCache() {
  if (m_pGiftInfo != nullptr) m_pGiftInfo->release();
  m_pGiftInfo = nullptr;
}

void CGameHttpGiftRequest::ParseResponse(cocos2d::CCDictionary* reply) {
  ClearCache();
  // The cast gives null for a missing field or one that is not a dictionary.
  m_pGiftInfo = dynamic_cast<cocos2d::CCDictionary*>(reply->objectForKey(ApiNames::Shop::kGiftInfo));
  if (m_pGiftInfo != nullptr) m_pGiftInfo->retain();
}

void CGameHttpGiftRequest::ApplyGift() { CShopGiftReader::Apply(m_pGiftInfo, MyRecord()); }

