#pragma once
// The profile paths of the account panels: the user title, the profile
// (nickname, title, portrait), a free random nickname and the avatar
// address. Nicknames are unique among all accounts.
#include <cstdint>
#include <string>

class CHandlerTable;
struct SRequestContext;

class CProfileHandlers {
 public:
  // Tries before a random nickname gives up.
  static constexpr int kNicknameTries = 32;

  void AddTo(CHandlerTable& table);

  // An avatar address the server keeps: http or https with a host, printable
  // ASCII without spaces, at most ApiNames::Account::kMaxAvatarUrl bytes.
  static bool IsAvatarUrl(const std::string& url);

 private:
  int ChangeUserTitle(SRequestContext& request);
  int UpdateInfo(SRequestContext& request);
  int RandomNickname(SRequestContext& request);
  int UpdateAvatar(SRequestContext& request);
  int SyncAvatar(SRequestContext& request);
};
