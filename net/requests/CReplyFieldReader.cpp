/*
 * Looks up members of one parsed reply object and turns them into typed values. Lookups all pass
 * through Member; number and text reads then go through Scalar, which fetches the raw text. Each
 * numeric read parses into a local and assigns the caller's variable only after the last check.
 * The readers return false or null for an absent member as well as a refused one; only the refusal
 * reaches the log.
 */
#include "net/requests/CReplyFieldReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "cocos2d/core/CCString.h"
#include "net/http/HttpLog.h"

using cocos2d::CCArray;
using cocos2d::CCDictionary;
using cocos2d::CCObject;
using cocos2d::CCString;

// Keeps the bare pointer without retaining it, so the dictionary must outlive the reader.
CReplyFieldReader::CReplyFieldReader(const CCDictionary* object, std::string where)
    : m_pObject(object), m_Where(std::move(where)) {}

CCObject* CReplyFieldReader::Member(const char* key) const {
  return m_pObject != nullptr ? m_pObject->objectForKey(key) : nullptr;
}

bool CReplyFieldReader::Has(const char* key) const { return Member(key) != nullptr; }

// An empty key drops the dot, so a bad list entry logs as "gun_list[2] refused: ..." with no
// member name.
void CReplyFieldReader::Refuse(const char* key, const char* why) const {
  HttpLog("Warning: server record %s%s%s refused: %s", m_Where.c_str(), *key != '\0' ? "." : "", key, why);
}

void CReplyFieldReader::LogCapped(const char* name, unsigned int count, unsigned int maxEntries) {
  HttpLog("Warning: server record %s has %u entries; the first %u are read", name, count, maxEntries);
}

bool CReplyFieldReader::Scalar(const char* key, std::string* text) const {
  CCObject* member = Member(key);
  if (member == nullptr) return false;
  const auto* scalar = dynamic_cast<const CCString*>(member);
  if (scalar == nullptr) {
    Refuse(key, "not a number or text");
    return false;
  }
  *text = scalar->m_sString;
  return true;
}

// Twenty characters is the longest 64-bit value, a minus sign and 19 digits; extra leading zeros
// can exceed it and are refused. The digit loop is needed because strtoll itself would skip
// leading spaces and accept a plus sign.
bool CReplyFieldReader::ParseInt64(const std::string& text, int64_t* value) {
  if (text.empty() || text.size() > 20) return false;
  size_t first = text[0] == '-' ? 1 : 0;
  if (first == text.size()) return false;
  for (size_t i = first; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  // strtoll sets errno on overflow but never clears it, so a stale value would refuse good input.
  // 9223372036854775808 passes the length and digit tests and is caught only here.
  errno = 0;
  char* end = nullptr;
  const long long read = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  *value = read;
  return true;
}

bool CReplyFieldReader::Int64(const char* key, int64_t* value) const {
  std::string text;
  if (!Scalar(key, &text)) return false;
  int64_t read = 0;
  if (!ParseInt64(text, &read)) {
    Refuse(key, "not a 64-bit integer");
    return false;
  }
  *value = read;
  return true;
}

bool CReplyFieldReader::Int32(const char* key, int32_t* value) const {
  std::string text;
  if (!Scalar(key, &text)) return false;
  int64_t read = 0;
  // The 64-bit parse makes the range test possible before narrowing: 2147483648 parses, then is
  // refused instead of wrapping.
  if (!ParseInt64(text, &read) || read < std::numeric_limits<int32_t>::min() ||
      read > std::numeric_limits<int32_t>::max()) {
    Refuse(key, "not a 32-bit integer");
    return false;
  }
  *value = static_cast<int32_t>(read);
  return true;
}

bool CReplyFieldReader::Float(const char* key, float* value) const {
  std::string text;
  if (!Scalar(key, &text)) return false;
  // Stops forms strtod would take, such as leading spaces, "+1", "inf" and "nan"; "-inf" gets past
  // this and fails the isfinite test.
  const bool plain = !text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
  char* end = nullptr;
  errno = 0;
  const double read = plain ? std::strtod(text.c_str(), &end) : 0.0;
  // The float limit is tested on the double, before the cast: 1e39 is finite as a double but does
  // not fit a float.
  if (!plain || errno != 0 || end != text.c_str() + text.size() || !std::isfinite(read) ||
      std::fabs(read) > std::numeric_limits<float>::max()) {
    Refuse(key, "not a finite number");
    return false;
  }
  *value = static_cast<float>(read);
  return true;
}

std::string CReplyFieldReader::CutText(const std::string& text, size_t maxBytes) {
  size_t end = text.find('\0');
  if (end == std::string::npos) end = text.size();
  if (end <= maxBytes) return text.substr(0, end);
  // text[end] is the first byte dropped. With a limit of 4, "abcéd" has the second byte of é at
  // index 4, so end steps back to 3 and "abc" remains.
  end = maxBytes;
  // Back over continuation bytes to the start of the character cut in two.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
  return text.substr(0, end);
}

bool CReplyFieldReader::Text(const char* key, size_t maxBytes, std::string* value) const {
  std::string text;
  if (!Scalar(key, &text)) return false;
  *value = CutText(text, maxBytes);
  return true;
}

// The result still belongs to the reply, as does Array's.
const CCDictionary* CReplyFieldReader::Object(const char* key) const {
  CCObject* member = Member(key);
  if (member == nullptr) return nullptr;
  const auto* object = dynamic_cast<const CCDictionary*>(member);
  if (object == nullptr) Refuse(key, "not an object");
  return object;
}

const CCArray* CReplyFieldReader::Array(const char* key) const {
  CCObject* member = Member(key);
  if (member == nullptr) return nullptr;
  const auto* array = dynamic_cast<const CCArray*>(member);
  if (array == nullptr) Refuse(key, "not an array");
  return array;
}
