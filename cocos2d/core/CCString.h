#pragma once
// Boxed text: the strings of server replies and the source of the numbers
// read from them.
#include <cstdarg>
#include <cstddef>
#include <string>

#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCString : public CCObject {
 public:
  // Formatted text longer than this many characters is cut.
  static constexpr size_t kMaxFormatLength = 100 * 1024 - 1;

  CCString();
  CCString(const char* str);
  CCString(const std::string& str);
  CCString(const CCString& str);
  ~CCString() override;

  CCString& operator=(const CCString& other);

  static CCString* create(const std::string& str);
  static CCString* create(const char* str);
  // The text ends at the first NUL byte of the data; null for null data.
  static CCString* createWithData(const unsigned char* data, size_t length);
  static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

  bool initWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // False when the work buffer cannot be allocated; the text is then unchanged.
  bool initWithFormatAndValist(const char* format, va_list ap) __attribute__((format(printf, 2, 0)));

  const char* getCString() const { return m_sString.c_str(); }
  unsigned int length() const { return static_cast<unsigned int>(m_sString.length()); }

  int intValue() const;
  float floatValue() const;
  // False only for "", "0" and "false".
  bool boolValue() const;

  CCObject* copyWithZone(CCZone* zone) override;
  int getObjectType() const override { return kCCObjectTypeString; }
  bool isEqual(const CCObject* object) const override;

  std::string m_sString;
};

}  // namespace cocos2d
