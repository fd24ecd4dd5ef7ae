/*
 * Fills the reply shared by the front, back and partner logins from the account row and the plain
 * token, which the caller must pass because the row holds just its digest.
 */
#include "server/handlers/account/CLoginReply.h"

#include "net/wire/ApiNames.h"
#include "server/handlers/SRequestContext.h"
#include "server/http/CReply.h"

void CLoginReply::Write(SRequestContext& request, const CAccountStore::SAccount& account, const std::string& token) {
  namespace Account = ApiNames::Account;
  CWireWriter extendInfo;
  extendInfo.Set(Account::kUserTitle, account.userTitle)
      .Set(Account::kNickname, account.nickname)
      .Set(Account::kAvatarUrl, account.avatarUrl);
  request.reply.SetInt(ApiNames::kUid, account.uid)
      .SetInt(Account::kAccountType, account.kind)
      .Set(ApiNames::kLoginToken, token)
      .SetInt(Account::kInfoLevel, account.infoLevel)
      .SetValue(Account::kExtendInfo, std::move(extendInfo));
  // Other accounts get no such field at all, not an empty one.
  if (!account.partnerUid.empty()) request.reply.Set(Account::kPartnerUid, account.partnerUid);
  // Login paths run with request.uid 0, so the log takes the account from here.
  request.replyUid = account.uid;
}
