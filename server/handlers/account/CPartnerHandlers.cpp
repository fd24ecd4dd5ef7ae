/*
 * Logs in accounts that belong to a partner platform. Login asks the platform to confirm the
 * session, then finds or creates the account and stores the digest of a new token. BackLogin does
 * not ask the platform: it compares the client's token with that digest and counts failures in the
 * limits. Both end in the common login reply.
 */
#include "server/handlers/account/CPartnerHandlers.h"

#include "net/wire/ApiNames.h"
#include "server/CServerClock.h"
#include "server/handlers/account/CCredentials.h"
#include "server/handlers/CHandlerTable.h"
#include "server/handlers/account/CLoginLimits.h"
#include "server/handlers/account/CLoginReply.h"
#include "server/handlers/account/CPartnerPlatform.h"
#include "server/http/CRequestFields.h"
#include "server/store/CAccountStore.h"
#include "server/store/CStore.h"

namespace {

namespace Account = ApiNames::Account;

// Serves two kinds of names: Login joins it with the account's uid for the user name, BackLogin
// with the partner uid for the limits. Partner uid "abc" on account 1001 gives "partner_1001" and
// "partner_abc".
constexpr const char* kPartnerNamePrefix = "partner_";

// The partner uid of the request, empty when missing or too long.
std::string PartnerUidOf(const SRequestContext& request) {
  const std::string& partnerUid = request.fields.Text(Account::kPartnerUid);
  return partnerUid.size() <= CPartnerHandlers::kMaxPartnerUid ? partnerUid : std::string();
}

}  // namespace

// Both paths create or resume a login, so the account check is off, while the store stays on by
// default. The table's handlers keep a pointer to this object, which must outlive them.
void CPartnerHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry login;
  login.needsAccount = false;
  login.handler = [this](SRequestContext& r) { return Login(r); };
  table.Add(ApiNames::Path::kPartnerLogin, login);
  CHandlerTable::SEntry backLogin;
  backLogin.needsAccount = false;
  backLogin.handler = [this](SRequestContext& r) { return BackLogin(r); };
  table.Add(ApiNames::Path::kPartnerBackLogin, backLogin);
}

int CPartnerHandlers::Login(SRequestContext& request) {
  const std::string partnerUid = PartnerUidOf(request);
  if (partnerUid.empty()) return ApiNames::kCodeInvalidArgument;
  // The platform must confirm before the store is touched, since the partner uid alone would
  // otherwise be enough to create or take over an account.
  if (!m_Platform.Confirms(partnerUid, request.fields.Text(Account::kPartnerSession))) {
    return ApiNames::kCodePartnerSessionInvalid;
  }
  CAccountStore accounts(*request.db);
  CAccountStore::SAccount account;
  std::string token = CCredentials::NewToken();
  if (accounts.FindByPartnerUid(partnerUid, account)) {
    // Replaces the digest of the previous login, whose token then stops working in BackLogin.
    accounts.SetTokenDigest(account.uid, CCredentials::TokenDigest(token));
  } else {
    account.kind = CAccountStore::PARTNER;
    account.partnerUid = partnerUid;
    account.deviceId = request.fields.Text(ApiNames::Bootstrap::kDeviceUniqueId);
    // A first login creates the account. The uid is taken before the name, which is built from it;
    // a taken name gets random hex digits added until it is free.
    account.uid = CStore::TakeNext(*request.db, ApiNames::kUid, m_nFirstUid);
    // A player may have taken the plain form as a name of their own.
    account.userName = kPartnerNamePrefix + std::to_string(account.uid);
    while (accounts.NameTaken(account.userName)) account.userName += "_" + CCredentials::NewToken().substr(0, 4);
    account.tokenDigest = CCredentials::TokenDigest(token);
    accounts.Insert(account, m_Clock.NowSeconds());
  }
  CLoginReply::Write(request, account, token);
  return ApiNames::kCodeOk;
}

int CPartnerHandlers::BackLogin(SRequestContext& request) {
  const std::string partnerUid = PartnerUidOf(request);
  const std::string device = CLoginLimits::RequestDevice(request.fields.Text(ApiNames::Bootstrap::kDeviceUniqueId), request.peer);
  const std::string name = kPartnerNamePrefix + partnerUid;
  const int64_t now = m_Clock.NowMs();
  // Asked before the input is checked, so a blocked device is refused whatever it sends.
  if (m_Limits.LoginBlocked(device, name, now)) return ApiNames::kCodeTooFrequent;
  // The partner uid is no secret: only the token of the account's last login
  // brings it back without the partner platform.
  const std::string& token = request.fields.Text(ApiNames::kLoginToken);
  CAccountStore accounts(*request.db);
  CAccountStore::SAccount account;
  // The order matters: an empty partner uid must not reach the lookup, as accounts of other kinds
  // have none, and the lookup must fill the account before its digest is compared.
  if (partnerUid.empty() || token.empty() || !accounts.FindByPartnerUid(partnerUid, account) ||
      !CCredentials::SameDigest(CCredentials::TokenDigest(token), account.tokenDigest)) {
    m_Limits.CountFailedLogin(device, name, now);
    return ApiNames::kCodePartnerSessionInvalid;
  }
  CLoginReply::Write(request, account, token);
  return ApiNames::kCodeOk;
}
