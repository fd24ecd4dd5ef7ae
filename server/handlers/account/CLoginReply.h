#pragma once
// The account values every login reply carries: "uid", "account_type",
// "login_token", "info_level", "extend_info" {"user_title", "nickname",
// "avatar_url"}, and "partner_uid" for a partner platform's account.
#include <string>

#include "server/store/CAccountStore.h"

struct SRequestContext;

class CLoginReply {
 public:
  static void Write(SRequestContext& request, const CAccountStore::SAccount& account, const std::string& token);
};
