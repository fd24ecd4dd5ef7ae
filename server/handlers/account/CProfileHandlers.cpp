/*
 * Answers the profile requests of an account: it checks the request fields, then writes them to
 * the account row of the calling uid through CAccountStore. AddTo binds the paths to the private
 * methods, which return a result code and put values for the client into the reply. A refused
 * request returns before its first write, so the stored profile stays as it was. The random
 * nickname is a proposal and writes nothing; UpdateInfo is what stores a name.
 */
#include "server/handlers/account/CProfileHandlers.h"

#include <openssl/rand.h>

#include <iterator>
#include <stdexcept>

#include "net/wire/ApiNames.h"
#include "net/wire/CHttpAddress.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/store/CAccountStore.h"

namespace {

namespace Account = ApiNames::Account;

const char* const kNicknameFirst[] = {"Swift", "Silent", "Iron", "Crimson", "Shadow", "Rapid", "Steel", "Lone",
                                      "Bold",  "Frost",  "Ember", "Storm",   "Night",  "Stone", "Amber", "Grim"};
const char* const kNicknameSecond[] = {"Fox",   "Hawk",  "Wolf",  "Viper", "Ranger", "Falcon", "Tiger", "Ghost",
                                       "Raven", "Lynx",  "Bison", "Cobra", "Eagle",  "Otter",  "Mole",  "Shark"};

// Joins four bytes from OpenSSL's generator with the first as the highest, so 0, 0, 1, 2 gives
// 258. Throws when the generator fails, so no name is built from unset bytes.
uint32_t RandomNumber() {
  unsigned char bytes[4];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
  return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

}  // namespace

bool CProfileHandlers::IsAvatarUrl(const std::string& url) {
  return url.size() <= Account::kMaxAvatarUrl && CHttpAddress::IsHttp(url);
}

void CProfileHandlers::AddTo(CHandlerTable& table) {
  auto add = [&table](const char* path, CHandlerTable::Handler handler) {
    CHandlerTable::SEntry entry;
    entry.handler = std::move(handler);
    table.Add(path, entry);
  };
  add(ApiNames::Path::kAccountChangeUserTitle, [this](SRequestContext& r) { return ChangeUserTitle(r); });
  add(ApiNames::Path::kAccountUpdateInfo, [this](SRequestContext& r) { return UpdateInfo(r); });
  add(ApiNames::Path::kAccountRndNickname, [this](SRequestContext& r) { return RandomNickname(r); });
  add(ApiNames::Path::kAccountUpdateAvatar, [this](SRequestContext& r) { return UpdateAvatar(r); });
  add(ApiNames::Path::kPlayerSyncAvatar, [this](SRequestContext& r) { return SyncAvatar(r); });
}

int CProfileHandlers::ChangeUserTitle(SRequestContext& request) {
  const std::string& title = request.fields.Text(Account::kUserTitle);
  if (title.size() > Account::kMaxUserTitle) return ApiNames::kCodeInvalidArgument;
  CAccountStore(*request.db).SetUserTitle(request.uid, title);
  return ApiNames::kCodeOk;
}

int CProfileHandlers::UpdateInfo(SRequestContext& request) {
  const std::string& nickname = request.fields.Text(Account::kNickname);
  const std::string& title = request.fields.Text(Account::kUserTitle);
  const std::string& avatarUrl = request.fields.Text(Account::kAvatarUrl);
  const int64_t avatarId = request.fields.Int(Account::kAvatarId, -1);
  // Lengths are counted in bytes, not characters. The fallback of -1 for the portrait id lies in
  // the refused range, while an empty address is let through because it means no change.
  if (nickname.empty() || nickname.size() > Account::kMaxNickname || title.size() > Account::kMaxUserTitle ||
      avatarId < 0 || avatarId > Account::kMaxAvatarId || (!avatarUrl.empty() && !IsAvatarUrl(avatarUrl))) {
    return ApiNames::kCodeInvalidArgument;
  }
  CAccountStore accounts(*request.db);
  // Owner 0 means the name is free. The caller's own uid passes too, so a player can change the
  // title or portrait and keep the name.
  const int64_t owner = accounts.NicknameOwner(nickname);
  if (owner != 0 && owner != request.uid) return ApiNames::kCodeNameTaken;
  accounts.SetProfile(request.uid, nickname, title);
  accounts.SetAvatarId(request.uid, avatarId);
  // The panel sends no address; a portrait set before stays.
  if (!avatarUrl.empty()) accounts.SetAvatarUrl(request.uid, avatarUrl);
  return ApiNames::kCodeOk;
}

int CProfileHandlers::RandomNickname(SRequestContext& request) {
  CAccountStore accounts(*request.db);
  for (int i = 0; i < kNicknameTries; ++i) {
    const uint32_t draw = RandomNumber();
    // One draw feeds all three parts through different divisors. A draw of 1000 gives 1000 % 16 =
    // 8 "Bold", 62 % 16 = 14 "Mole" and 1000 + 3, so "BoldMole1003". The divisor 16 matches the
    // length of the first list and must follow it if words are added.
    std::string nickname = std::string(kNicknameFirst[draw % std::size(kNicknameFirst)]) +
                           kNicknameSecond[(draw / 16) % std::size(kNicknameSecond)] +
                           std::to_string(1000 + (draw / 256) % 9000);
    // The name is not reserved here, so UpdateInfo looks up its owner again when the player
    // accepts it.
    if (accounts.NicknameOwner(nickname) == 0) {
      request.reply.Set(Account::kNickname, nickname);
      return ApiNames::kCodeOk;
    }
  }
  return ApiNames::kCodeLimitReached;
}

int CProfileHandlers::UpdateAvatar(SRequestContext& request) {
  const int code = SyncAvatar(request);
  if (code == ApiNames::kCodeOk) request.reply.Set(Account::kNewAvatarUrl, request.fields.Text(Account::kAvatarUrl));
  return code;
}

int CProfileHandlers::SyncAvatar(SRequestContext& request) {
  const std::string& url = request.fields.Text(Account::kAvatarUrl);
  if (!IsAvatarUrl(url)) return ApiNames::kCodeInvalidArgument;
  CAccountStore(*request.db).SetAvatarUrl(request.uid, url);
  return ApiNames::kCodeOk;
}
