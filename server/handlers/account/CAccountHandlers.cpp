/*
 * Creates named and guest accounts, logs them in and changes passwords. Register and FrontLogin
 * hand out a new token and store its digest; BackLogin accepts that token later without replacing
 * it. Both logins and ChangePassword ask the shared limits before they check a credential and
 * count each wrong one. The limits live in memory outside the store's transaction, so a counted
 * failure remains although the refusal rolls the store back.
 */
#include "server/handlers/account/CAccountHandlers.h"

#include "net/wire/ApiNames.h"
#include "server/CServerClock.h"
#include "server/handlers/account/CCredentials.h"
#include "server/handlers/CHandlerTable.h"
#include "server/handlers/account/CLoginLimits.h"
#include "server/handlers/account/CLoginReply.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/store/CAccountStore.h"
#include "server/store/CStore.h"

namespace {

constexpr const char* kAccountType = "account_type";
constexpr const char* kUserName = "user_name";
constexpr const char* kPassword = "password";
constexpr const char* kDeviceUniqueId = "device_unique_id";
constexpr const char* kInfoLevel = "info_level";
constexpr const char* kExtendInfo = "extend_info";
constexpr const char* kOldPassword = "old_password";
constexpr const char* kNewPassword = "new_password";
constexpr const char* kGuestNamePrefix = "guest_";

// Sizes are bytes, not characters, and the bound is inclusive: with a limit of 20, 20 bytes pass,
// while 21 or none fail.
bool SizeWithin(const std::string& text, size_t most) { return !text.empty() && text.size() <= most; }

// The device a request comes from, for the limits.
std::string DeviceOf(const SRequestContext& request) {
  return CLoginLimits::RequestDevice(request.fields.Text(kDeviceUniqueId), request.peer);
}

}  // namespace

// The handlers capture this object, so it must live as long as the table is used.
void CAccountHandlers::AddTo(CHandlerTable& table) {
  // These paths are called before the client holds a token, so the account check is off. The store
  // flag keeps its default, which gives the handlers their connection.
  auto open = [](CHandlerTable::Handler handler) {
    CHandlerTable::SEntry entry;
    entry.handler = std::move(handler);
    entry.needsAccount = false;
    return entry;
  };
  table.Add(ApiNames::Path::kAccountRegister, open([this](SRequestContext& r) { return Register(r); }));
  table.Add(ApiNames::Path::kAccountFrontLogin, open([this](SRequestContext& r) { return FrontLogin(r); }));
  table.Add(ApiNames::Path::kAccountBackLogin, open([this](SRequestContext& r) { return BackLogin(r); }));
  table.Add(ApiNames::Path::kAccountChkUsername, open([this](SRequestContext& r) { return CheckUserName(r); }));
  // Keeps the default account check, which is what makes request.uid usable in ChangePassword.
  CHandlerTable::SEntry changePassword;
  changePassword.handler = [this](SRequestContext& r) { return ChangePassword(r); };
  table.Add(ApiNames::Path::kAccountChangePassword, changePassword);
}

// All refusals come before the uid is taken and the row inserted. The account starts logged in,
// because the reply carries the token whose digest was just stored.
int CAccountHandlers::Register(SRequestContext& request) {
  CAccountStore accounts(*request.db);
  CAccountStore::SAccount account;
  account.kind = static_cast<int>(request.fields.Int(kAccountType, -1));
  account.deviceId = request.fields.Text(kDeviceUniqueId);
  if (account.kind == CAccountStore::NAMED) {
    account.userName = request.fields.Text(kUserName);
    const std::string& password = request.fields.Text(kPassword);
    if (!SizeWithin(account.userName, kMaxUserName) || !SizeWithin(password, kMaxPassword)) {
      return ApiNames::kCodeInvalidArgument;
    }
    // Asked before hashing, so a taken name does not cost a full password derivation.
    if (accounts.NameTaken(account.userName)) return ApiNames::kCodeNameTaken;
    // Fills the salt and the hash in the account. A guest skips this and must name a device
    // instead, since the device is what its later front login is checked against.
    CCredentials::HashPassword(password, account.pwSalt, account.pwHash, m_nPasswordIterations);
  } else if (account.kind != CAccountStore::GUEST || account.deviceId.empty()) {
    return ApiNames::kCodeInvalidArgument;
  }
  account.uid = CStore::TakeNext(*request.db, ApiNames::kUid, m_nFirstUid);
  // A guest's name is built from its uid, so it has to wait for TakeNext. Uid 1001 gives
  // "guest_1001"; if that is taken, four random hex digits follow, as in "guest_1001_3fa9", and
  // more are added until the name is free.
  if (account.kind == CAccountStore::GUEST) {
    // A player may have taken the plain form as a name of their own.
    account.userName = kGuestNamePrefix + std::to_string(account.uid);
    while (accounts.NameTaken(account.userName)) account.userName += "_" + CCredentials::NewToken().substr(0, 4);
  }
  // The plain token goes to the client and the digest to the store, so the token cannot be read
  // back later and a client that loses it needs a new front login.
  std::string token = CCredentials::NewToken();
  account.tokenDigest = CCredentials::TokenDigest(token);
  accounts.Insert(account, m_Clock.NowSeconds());
  request.reply.SetInt(ApiNames::kUid, account.uid)
      .Set(kUserName, account.userName)
      .Set(ApiNames::kLoginToken, token)
      .SetInt(kInfoLevel, 0)
      .SetValue(kExtendInfo, CWireWriter());
  // request.uid is 0 on this path, so the log learns the account from here.
  request.replyUid = account.uid;
  return ApiNames::kCodeOk;
}

// Checks a password for a named account or the device for a guest, then issues a new token.
// Storing its digest replaces the old one, so a token from an earlier login no longer passes
// BackLogin.
int CAccountHandlers::FrontLogin(SRequestContext& request) {
  std::string device = DeviceOf(request);
  const std::string& name = request.fields.Text(kUserName);
  int64_t now = m_Clock.NowMs();
  int kind = static_cast<int>(request.fields.Int(kAccountType, -1));
  if (kind != CAccountStore::GUEST && kind != CAccountStore::NAMED) return ApiNames::kCodeInvalidArgument;
  // Comes before the password check, so a blocked device or name costs no key derivation.
  if (m_Limits.LoginBlocked(device, name, now)) return ApiNames::kCodeTooFrequent;
  CAccountStore accounts(*request.db);
  CAccountStore::SAccount account;
  // A name that exists under another kind counts as not found. Without this, a named account could
  // be entered through the guest branch, which asks for no password.
  bool found = accounts.FindByName(name, account) && account.kind == kind;
  // An unknown name and a wrong password get the same code and are counted alike.
  if (kind == CAccountStore::NAMED &&
      !(found && CCredentials::CheckPassword(request.fields.Text(kPassword), account.pwSalt, account.pwHash))) {
    m_Limits.CountFailedLogin(device, name, now);
    return ApiNames::kCodeNameTaken;
  }
  // A guest account logs in only from the device it was made for.
  if (kind == CAccountStore::GUEST && !(found && account.deviceId == request.fields.Text(kDeviceUniqueId))) {
    m_Limits.CountFailedLogin(device, name, now);
    return ApiNames::kCodeRefused3013;
  }
  std::string token = CCredentials::NewToken();
  accounts.SetTokenDigest(account.uid, CCredentials::TokenDigest(token));
  CLoginReply::Write(request, account, token);
  return ApiNames::kCodeOk;
}

// Resumes a login with the token the client kept. The token stays the same and is sent back in the
// reply, so repeated back logins all work until a front login replaces it.
int CAccountHandlers::BackLogin(SRequestContext& request) {
  std::string device = DeviceOf(request);
  const std::string& name = request.fields.Text(kUserName);
  const std::string& token = request.fields.Text(ApiNames::kLoginToken);
  int64_t now = m_Clock.NowMs();
  if (m_Limits.LoginBlocked(device, name, now)) return ApiNames::kCodeTooFrequent;
  CAccountStore accounts(*request.db);
  CAccountStore::SAccount account;
  // FindByName must run before the digest comparison because it fills the account. An empty token
  // is refused before the store is asked.
  if (token.empty() || !accounts.FindByName(name, account) ||
      !CCredentials::SameDigest(CCredentials::TokenDigest(token), account.tokenDigest)) {
    m_Limits.CountFailedLogin(device, name, now);
    return ApiNames::kCodeBadToken;
  }
  CLoginReply::Write(request, account, token);
  return ApiNames::kCodeOk;
}

int CAccountHandlers::CheckUserName(SRequestContext& request) {
  // The check is counted before the name is looked at, so malformed names use up the allowance
  // too.
  if (!m_Limits.AllowNameCheck(DeviceOf(request), m_Clock.NowMs())) return ApiNames::kCodeTooFrequent;
  const std::string& name = request.fields.Text(kUserName);
  if (!SizeWithin(name, kMaxUserName)) return ApiNames::kCodeInvalidArgument;
  return CAccountStore(*request.db).NameTaken(name) ? ApiNames::kCodeNameTaken : ApiNames::kCodeOk;
}

int CAccountHandlers::ChangePassword(SRequestContext& request) {
  CAccountStore accounts(*request.db);
  CAccountStore::SAccount account;
  // Guest and partner accounts have no password to change and are refused here.
  if (!accounts.FindByUid(request.uid, account) || account.kind != CAccountStore::NAMED) {
    return ApiNames::kCodeWrongState;
  }
  const std::string& newPassword = request.fields.Text(kNewPassword);
  if (!SizeWithin(newPassword, kMaxPassword)) return ApiNames::kCodeInvalidArgument;
  std::string device = DeviceOf(request);
  int64_t now = m_Clock.NowMs();
  // The counters are those of the logins: six failed front logins and four wrong old passwords for
  // one name within the window make ten, and both paths are then blocked.
  if (m_Limits.LoginBlocked(device, account.userName, now)) return ApiNames::kCodeTooFrequent;
  if (!CCredentials::CheckPassword(request.fields.Text(kOldPassword), account.pwSalt, account.pwHash)) {
    m_Limits.CountFailedLogin(device, account.userName, now);
    return ApiNames::kCodeNameTaken;
  }
  std::string salt;
  std::string hash;
  // The new hash gets a new salt and the configured round count, whatever count the old hash was
  // made with.
  CCredentials::HashPassword(newPassword, salt, hash, m_nPasswordIterations);
  accounts.SetPassword(account.uid, salt, hash);
  return ApiNames::kCodeOk;
}
