#include "net/requests/CGameHttp_Account_GetInviteCode.h"

#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"

void CGameHttp_Account_GetInviteCode::ParseResponse(cocos2d::CCDictionary* reply) {
  const auto* code = dynamic_cast<const cocos2d::CCString*>(reply->objectForKey(ApiNames::Account::kInviteCode));
  m_strInviteCode = code != nullptr && GetCode() == ApiNames::kCodeOk ? code->getCString() : "";
}
