/*
 * Implements boxed text over a single std::string. The static creators all end in create(const
 * std::string&), which returns an autoreleased object, and both printf-style entry points open a
 * va_list and hand it to initWithFormatAndValist, which replaces the text. The number and truth
 * readers parse the stored text at each call and cache nothing.
 */
#include "cocos2d/core/CCString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cocos2d {

CCString::CCString() = default;

CCString::CCString(const char* str) : m_sString(str ? str : "") {}

CCString::CCString(const std::string& str) : m_sString(str) {}

// Copies through the C string, so the copy ends at the first NUL, while operator= takes the whole
// string.
CCString::CCString(const CCString& str) : CCObject(), m_sString(str.getCString()) {}

CCString::~CCString() = default;

CCString& CCString::operator=(const CCString& other) {
  m_sString = other.m_sString;
  return *this;
}

CCString* CCString::create(const std::string& str) {
  CCString* string = new CCString(str);
  string->autorelease();
  return string;
}

CCString* CCString::create(const char* str) { return create(std::string(str ? str : "")); }

CCString* CCString::createWithData(const unsigned char* data, size_t length) {
  if (data == nullptr) return nullptr;
  // Only the bytes before the first NUL become text, so no terminated copy is needed.
  const void* nul = std::memchr(data, 0, length);
  size_t textLength = nul ? static_cast<size_t>(static_cast<const unsigned char*>(nul) - data) : length;
  return create(std::string(reinterpret_cast<const char*>(data), textLength));
}

CCString* CCString::createWithFormat(const char* format, ...) {
  CCString* string = create("");
  va_list ap;
  va_start(ap, format);
  string->initWithFormatAndValist(format, ap);
  va_end(ap);
  return string;
}

bool CCString::initWithFormat(const char* format, ...) {
  // Cleared up front, so a failed allocation in the next step leaves this object empty rather than
  // holding its old text.
  m_sString.clear();
  va_list ap;
  va_start(ap, format);
  bool done = initWithFormatAndValist(format, ap);
  va_end(ap);
  return done;
}

bool CCString::initWithFormatAndValist(const char* format, va_list ap) {
  // Most results are short: format on the stack first and only take a heap
  // buffer, sized to the result and capped, when it does not fit.
  char small[256];
  va_list retry;
  // The first vsnprintf uses up ap, so a second pass needs its own copy, and every return path has
  // to end that copy.
  va_copy(retry, ap);
  int needed = std::vsnprintf(small, sizeof(small), format, ap);
  if (needed < 0) {
    va_end(retry);
    m_sString.clear();  // an encoding error leaves nothing reliable to keep
    return true;
  }
  // needed leaves out the terminator: 255 characters still fit in the stack buffer, 256 go to the
  // heap.
  if (static_cast<size_t>(needed) < sizeof(small)) {
    va_end(retry);
    m_sString.assign(small);
    return true;
  }
  size_t size = static_cast<size_t>(needed) + 1;
  // A 300-character result gets 301 bytes; one of 200000 gets 102400, and vsnprintf then cuts it
  // to 102399 characters plus the terminator.
  if (size > kMaxFormatLength + 1) size = kMaxFormatLength + 1;
  char* buffer = static_cast<char*>(std::malloc(size));
  if (buffer == nullptr) {
    va_end(retry);
    return false;
  }
  std::vsnprintf(buffer, size, format, retry);
  va_end(retry);
  m_sString.assign(buffer);
  std::free(buffer);
  return true;
}

// atoi reads a leading number and stops at the first other character: "12abc" gives 12 and "abc"
// gives 0.
int CCString::intValue() const { return m_sString.empty() ? 0 : std::atoi(m_sString.c_str()); }

float CCString::floatValue() const {
  return m_sString.empty() ? 0.0f : static_cast<float>(std::atof(m_sString.c_str()));
}

bool CCString::boolValue() const { return !(m_sString.empty() || m_sString == "0" || m_sString == "false"); }

CCObject* CCString::copyWithZone(CCZone*) { return new CCString(*this); }

bool CCString::isEqual(const CCObject* object) const {
  // The cast yields null for a null object or another type, so both compare unequal.
  const CCString* other = dynamic_cast<const CCString*>(object);
  return other != nullptr && m_sString == other->m_sString;
}

}  // namespace cocos2d
