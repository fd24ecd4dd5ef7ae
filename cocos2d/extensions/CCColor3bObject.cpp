/*
 * Creates boxed colours already autoreleased, so a caller that keeps one must retain it.
 */
#include "cocos2d/extensions/CCColor3bObject.h"

namespace cocos2d {
namespace extension {

CCColor3bObject* CCColor3bObject::create(const ccColor3B& colour) {
  CCColor3bObject* object = new CCColor3bObject(colour);
  object->autorelease();
  return object;
}

}  // namespace extension
}  // namespace cocos2d
