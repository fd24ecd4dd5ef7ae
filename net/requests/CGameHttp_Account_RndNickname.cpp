/*
 * Keeps the nickname of the last reply; an error code or a value that is no string empties it.
 */
#include "net/requests/CGameHttp_Account_RndNickname.h"

#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"

void CGameHttp_Account_RndNickname::ParseResponse(cocos2d::CCDictionary* reply) {
  const auto* nickname = dynamic_cast<const cocos2d::CCString*>(reply->objectForKey(ApiNames::Account::kNickname));
  m_strNickname = nickname != nullptr && GetCode() == ApiNames::kCodeOk ? nickname->getCString() : "";
}
