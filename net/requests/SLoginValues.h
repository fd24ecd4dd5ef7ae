#pragma once
// The account values of a login or registration reply: "uid" (64-bit),
// "account_type", "user_name", "login_token", "info_level", "partner_uid"
// and the "extend_info" keys "user_title", "nickname", "avatar_url", each
// with whether the reply carried it.
#include <cstdint>
#include <string>

namespace cocos2d {
class CCDictionary;
}
struct SAccountInfo;

struct SLoginValues {
  int64_t m_nUid = 0;
  int32_t m_nAccountType = -1;
  std::string m_strUserName;
  std::string m_strLoginToken;
  int32_t m_nInfoLevel = 0;
  std::string m_strPartnerUid;
  std::string m_strUserTitle;
  std::string m_strNickname;
  std::string m_strAvatarUrl;
  bool m_bHasPartnerUid = false;
  bool m_bHasUserTitle = false;
  bool m_bHasNickname = false;
  bool m_bHasAvatarUrl = false;
  // A positive uid and a token were read.
  bool m_bValid = false;

  // Forgets the last reply's values.
  void Clear() { *this = SLoginValues(); }
  // Reads a reply; false (and a log line) without a positive 64-bit "uid"
  // or a "login_token".
  bool Read(const cocos2d::CCDictionary* reply);
  // Valid values into the account: uid, token, info level, and the partner
  // uid and each extend-info text when the reply carried them.
  void ApplyTo(SAccountInfo& account) const;
};
