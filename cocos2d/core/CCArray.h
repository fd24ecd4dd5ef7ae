#pragma once
// Retaining, ordered array of objects; capacity doubles as it grows.
#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/ccCArray.h"

namespace cocos2d {

class CCArray : public CCObject {
 public:
  CCArray();
  explicit CCArray(unsigned int capacity);
  ~CCArray() override;

  static CCArray* create();
  static CCArray* createWithCapacity(unsigned int capacity);
  static CCArray* createWithArray(CCArray* other);

  bool init();
  bool initWithCapacity(unsigned int capacity);

  unsigned int count() const { return data->num; }
  unsigned int capacity() const { return data->max; }
  // Null for an index at or beyond count: indexes often come from outside data.
  CCObject* objectAtIndex(unsigned int index) const;
  CCObject* lastObject() const;
  unsigned int indexOfObject(CCObject* object) const;
  bool containsObject(CCObject* object) const;

  void addObject(CCObject* object);
  void insertObject(CCObject* object, unsigned int index);
  void removeObjectAtIndex(unsigned int index, bool releaseObj = true);
  void removeLastObject(bool releaseObj = true);
  void removeObject(CCObject* object, bool releaseObj = true);
  void removeAllObjects();
  void replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObj = true);

  CCObject* copyWithZone(CCZone* zone) override;
  int getObjectType() const override { return kCCObjectTypeArray; }

  ccArray* data;
};

}  // namespace cocos2d

// Walks an array's storage, taking the count once and stopping at a null slot.
// The body must not add to or remove from the array.
#define CCARRAY_FOREACH(__array__, __object__)                                               \
  if ((__array__) && (__array__)->data->num > 0)                                            \
    for (cocos2d::CCObject **__arr__ = (__array__)->data->arr,                               \
                           **__end__ = (__array__)->data->arr + (__array__)->data->num - 1; \
         __arr__ <= __end__ && (((__object__) = *__arr__) != nullptr); __arr__++)
