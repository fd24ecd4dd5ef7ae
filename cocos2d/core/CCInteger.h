#pragma once
// Boxed integer, posted with notifications and stored in dictionaries.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCInteger : public CCObject {
 public:
  explicit CCInteger(int value) : m_nValue(value) {}

  static CCInteger* create(int value) {
    CCInteger* integer = new CCInteger(value);
    integer->autorelease();
    return integer;
  }

  int getValue() const { return m_nValue; }

 private:
  int m_nValue;
};

}  // namespace cocos2d
