/*
 * Lenient lookups in a reply dictionary, where a null dictionary, an absent key and a value of
 * another type all give the same empty result or fallback. Int32 builds on Int64, which builds on
 * Text, so numbers are parsed from strings. Only a refused address is logged.
 */
#include "net/requests/CReplyValues.h"

#include <strings.h>

#include <climits>
#include <cstdlib>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/http/HttpLog.h"
#include "net/wire/CHttpAddress.h"

using cocos2d::CCArray;
using cocos2d::CCDictionary;
using cocos2d::CCString;

namespace {

// Accepts bytes 0x21 to 0x7e, so spaces and non-ASCII UTF-8 names fail. Empty text passes, so the
// caller tests for it.
bool Printable(const std::string& text) {
  for (unsigned char c : text) {
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  return true;
}

}  // namespace

std::string CReplyValues::Text(CCDictionary* reply, const char* key) {
  auto* text = reply ? dynamic_cast<CCString*>(reply->objectForKey(key)) : nullptr;
  return text ? text->getCString() : std::string();
}

// Trailing characters are ignored: "12abc" gives 12, while "abc" gives the fallback. Overflow
// saturates at the 64-bit limits, as strtoll does.
int64_t CReplyValues::Int64(CCDictionary* reply, const char* key, int64_t fallback) {
  const std::string text = Text(reply, key);
  if (text.empty()) return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str()) return fallback;
  return value;
}

int32_t CReplyValues::Int32(CCDictionary* reply, const char* key, int32_t fallback) {
  const int64_t value = Int64(reply, key, fallback);
  // Clamps instead of wrapping: "3000000000" becomes 2147483647.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

std::string CReplyValues::HttpAddress(CCDictionary* reply, const char* key, const char* what) {
  const std::string text = Text(reply, key);
  if (text.empty() || IsHttpAddress(text)) return text;
  HttpLog("Warning: %s is not an http or https address; it is ignored", what);
  return std::string();
}

CCArray* CReplyValues::Array(CCDictionary* reply, const char* key) {
  return reply ? dynamic_cast<CCArray*>(reply->objectForKey(key)) : nullptr;
}

bool CReplyValues::IsHttpAddress(const std::string& text) { return CHttpAddress::IsHttp(text); }

bool CReplyValues::IsPlainFileName(const std::string& text) {
  // Refusing a leading dot also rules out "." and "..".
  if (text.empty() || text.size() > kMaxFileNameBytes || text[0] == '.' || !Printable(text)) return false;
  return text.find_first_of("/\\:") == std::string::npos;
}
