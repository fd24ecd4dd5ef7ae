/*
 * Takes the invite code and the two gift ids from each reply.
 */
#include "net/requests/CGameHttp_Account_GetInviteCode.h"

#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/requests/CReplyFieldReader.h"

void CGameHttp_Account_GetInviteCode::ParseResponse(cocos2d::CCDictionary* reply) {
  const auto* code = dynamic_cast<const cocos2d::CCString*>(reply->objectForKey(ApiNames::Account::kInviteCode));
  // An error reply, or a code that is no string, leaves an empty code and not the last one.
  m_strInviteCode = code != nullptr && GetCode() == ApiNames::kCodeOk ? code->getCString() : "";
  // Zeroed before the code check, so ids of an earlier reply do not outlast an error.
  m_nSenderResId = 0;
  m_nUserResId = 0;
  if (GetCode() != ApiNames::kCodeOk) return;
  const CReplyFieldReader fields(reply, GetPath());
  fields.Int32(ApiNames::Account::kSenderResId, &m_nSenderResId);
  fields.Int32(ApiNames::Account::kUserResId, &m_nUserResId);
}
