#pragma once
// One colour boxed as an object, so that it can live in a dictionary.
#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/ccTypes.h"

namespace cocos2d {
namespace extension {

class CCColor3bObject : public CCObject {
 public:
  explicit CCColor3bObject(const ccColor3B& colour) : value(colour) {}
  // Autoreleased.
  static CCColor3bObject* create(const ccColor3B& colour);

  ccColor3B value;
};

}  // namespace extension
}  // namespace cocos2d
