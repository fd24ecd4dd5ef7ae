/*
 * Gives an account its invite code and lets it use the code of another. Both handlers go through
 * OwnCode, which creates the account's row when there is none and reports which code it has used.
 * UseInviteCode relies on that row to record the use, then stores a gift for each side. These
 * steps share the request's transaction, so a refusal leaves no trace.
 */
#include "server/handlers/account/CInviteHandlers.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/RecordKeys.h"
#include "server/store/CGiftStore.h"
#include "server/store/CInviteStore.h"

namespace {

namespace Account = ApiNames::Account;

// 32 letters and digits, none that reads like another (no I, O, 0, 1).
constexpr char kCodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// 256 is a multiple of 32, so the remainder gives every character the same chance. The alphabet
// must keep 32 characters: byte 37 gives index 5, "F".
std::string NewCode() {
  unsigned char bytes[Account::kInviteCodeLength];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
  std::string code(Account::kInviteCodeLength, ' ');
  for (size_t i = 0; i < code.size(); ++i) code[i] = kCodeAlphabet[bytes[i] % 32];
  return code;
}

}  // namespace

// Both entries keep the defaults, an account check and a write transaction. Even the get path
// needs the latter, since it may insert a code.
void CInviteHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry get;
  get.handler = [this](SRequestContext& r) { return GetInviteCode(r); };
  table.Add(ApiNames::Path::kAccountGetInviteCode, get);
  CHandlerTable::SEntry use;
  use.handler = [this](SRequestContext& r) { return UseInviteCode(r); };
  table.Add(ApiNames::Path::kAccountUseInviteCode, use);
}

std::string CInviteHandlers::OwnCode(SRequestContext& request, std::string& usedCode) {
  CInviteStore invites(*request.db);
  std::string code;
  if (invites.Find(request.uid, code, usedCode)) return code;
  // Draws again while another account owns the code, as OwnerOf finds a single owner for a code. 0
  // means it is free.
  do {
    code = NewCode();
  } while (invites.OwnerOf(code) != 0);
  invites.Insert(request.uid, code);
  // A new row has no used code, so whatever the caller's string held is cleared.
  usedCode.clear();
  return code;
}

int CInviteHandlers::GetInviteCode(SRequestContext& request) {
  std::string usedCode;
  request.reply.Set(Account::kInviteCode, OwnCode(request, usedCode))
      .SetInt(Account::kSenderResId, m_Settings.ownerResId)
      .SetInt(Account::kUserResId, m_Settings.userResId);
  return ApiNames::kCodeOk;
}

int CInviteHandlers::UseInviteCode(SRequestContext& request) {
  const std::string& code = request.fields.Text(Account::kInviteCode);
  CInviteStore invites(*request.db);
  // A text of the wrong length cannot be a code and is treated as unknown without asking the
  // store.
  const int64_t owner = code.size() == Account::kInviteCodeLength ? invites.OwnerOf(code) : 0;
  // An unknown code and the account's own code get the same answer.
  if (owner == 0 || owner == request.uid) return ApiNames::kCodeRefused201801;
  std::string usedCode;
  // The returned code is not needed here. The call fills usedCode and makes sure the row exists
  // before SetUsedCode changes it.
  OwnCode(request, usedCode);
  if (!usedCode.empty()) return ApiNames::kCodeRefused201803;
  invites.SetUsedCode(request.uid, code);
  Grant(request, request.uid, kUserGiftTitle, m_Settings.userResId);
  // The owner is not limited to one gift: every account that uses the code brings another.
  Grant(request, owner, kOwnerGiftTitle, m_Settings.ownerResId);
  return ApiNames::kCodeOk;
}

void CInviteHandlers::Grant(SRequestContext& request, int64_t uid, const char* title, int resId) const {
  // A reward id of 0 or less turns that side's gift off; the code still counts as used.
  if (resId <= 0) return;
  CWireWriter body;
  body.Set(Account::kGiftTitle, title)
      .SetInt(Account::kGiftCount, 1)
      .SetInt(Account::kGiftType, RecordKeys::kGiftItem)
      .SetInt(Account::kGiftResId, resId);
  // Given with the account's next entry in any zone.
  CGiftStore(*request.db).Add(uid, 0, body.ToJson(), m_Clock.NowSeconds());
}
