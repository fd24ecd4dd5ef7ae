/*
 * Reads the account values of a login reply and copies them into the account. Read starts from
 * cleared defaults, insists on a uid and a token, then takes the other values where they are
 * present. ApplyTo comes after it and writes nothing unless that Read succeeded. Numbers are taken
 * from string values, so they are parsed and range-checked here.
 */
#include "net/requests/SLoginValues.h"

#include <cerrno>
#include <cstdlib>

#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/http/HttpLog.h"
#include "net/http/SAccountInfo.h"
#include "net/wire/ApiNames.h"

using cocos2d::CCDictionary;
using cocos2d::CCString;

namespace {

namespace Account = ApiNames::Account;

// False when the key is missing or its value is not a string, and then text stays as it was. An
// empty string counts as read.
bool ReadText(const CCDictionary* dictionary, const char* key, std::string& text) {
  const auto* value = dynamic_cast<const CCString*>(dictionary->objectForKey(key));
  if (value == nullptr) return false;
  text = value->getCString();
  return true;
}

// A decimal integer within [low, high].
bool ReadInteger(const CCDictionary* dictionary, const char* key, int64_t low, int64_t high, int64_t& number) {
  std::string text;
  if (!ReadText(dictionary, key, text) || text.empty()) return false;
  char* end = nullptr;
  // strtoll reports overflow through errno but never resets it, so an old error would otherwise
  // refuse a good number.
  errno = 0;
  const long long read = std::strtoll(text.c_str(), &end, 10);
  // The end check refuses trailing characters: "12a" stops at the "a". On failure number keeps its
  // earlier value.
  if (errno != 0 || *end != '\0' || read < low || read > high) return false;
  number = read;
  return true;
}

}  // namespace

// The reply must not be null.
bool SLoginValues::Read(const CCDictionary* reply) {
  Clear();
  int64_t number = 0;
  // The whole 64 bits: the server's uids start above 2^32.
  if (!ReadInteger(reply, ApiNames::kUid, 1, INT64_MAX, number) ||
      !ReadText(reply, ApiNames::kLoginToken, m_strLoginToken) || m_strLoginToken.empty()) {
    HttpLog("Warning: login reply without a valid uid and token: ignored");
    Clear();
    return false;
  }
  // Stored before the reads below reuse number.
  m_nUid = number;
  // A missing, malformed or out-of-range value leaves the default set by Clear, here -1.
  if (ReadInteger(reply, Account::kAccountType, INT32_MIN, INT32_MAX, number)) m_nAccountType = int32_t(number);
  if (ReadInteger(reply, Account::kInfoLevel, INT32_MIN, INT32_MAX, number)) m_nInfoLevel = int32_t(number);
  ReadText(reply, Account::kUserName, m_strUserName);
  m_bHasPartnerUid = ReadText(reply, Account::kPartnerUid, m_strPartnerUid);
  // Without this object the three flags below stay false.
  if (const auto* extend = dynamic_cast<const CCDictionary*>(reply->objectForKey(Account::kExtendInfo))) {
    m_bHasUserTitle = ReadText(extend, Account::kUserTitle, m_strUserTitle);
    m_bHasNickname = ReadText(extend, Account::kNickname, m_strNickname);
    m_bHasAvatarUrl = ReadText(extend, Account::kAvatarUrl, m_strAvatarUrl);
  }
  m_bValid = true;
  return true;
}

void SLoginValues::ApplyTo(SAccountInfo& account) const {
  if (!m_bValid) return;
  account.m_nUid = m_nUid;
  account.m_strLoginToken = m_strLoginToken;
  account.m_nInfoLevel = m_nInfoLevel;
  // The flags separate "not sent" from "sent empty": a text the reply lacked keeps the account's
  // old one, while an empty text that was sent replaces it.
  if (m_bHasPartnerUid) account.m_strPartnerUid = m_strPartnerUid;
  if (m_bHasUserTitle) account.m_strUserTitle = m_strUserTitle;
  if (m_bHasNickname) account.m_strNickname = m_strNickname;
  if (m_bHasAvatarUrl) account.m_strAvatarUrl = m_strAvatarUrl;
}
