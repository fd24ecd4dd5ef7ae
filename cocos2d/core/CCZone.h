#pragma once

namespace cocos2d {

class CCObject;

// Names the object a copyWithZone should fill; null asks for a fresh one.
class CCZone {
 public:
  explicit CCZone(CCObject* object = nullptr) : m_pCopyObject(object) {}
  CCObject* m_pCopyObject;
};

}  // namespace cocos2d
