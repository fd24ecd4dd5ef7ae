/*
 * Implements a retaining array as a thin layer over the ccArray C functions: data owns the
 * storage, and the methods either read it directly or hand it to those functions. The constructors
 * allocate the storage and the destructor frees it, so the methods rely on data being set. The
 * static creators return autoreleased arrays, while copyWithZone returns one that the caller owns.
 */
#include "cocos2d/core/CCArray.h"

#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

CCArray::CCArray() : data(ccArrayNew(1)) {}

CCArray::CCArray(unsigned int capacity) : data(ccArrayNew(capacity)) {}

CCArray::~CCArray() { ccArrayFree(data); }

CCArray* CCArray::create() {
  CCArray* array = new CCArray(1);
  array->autorelease();
  return array;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
  CCArray* array = new CCArray(capacity);
  array->autorelease();
  return array;
}

CCArray* CCArray::createWithArray(CCArray* other) {
  // copy() hands back an owned reference, which autorelease passes to the pool; a caller that
  // wants to keep the array must retain it.
  CCObject* copied = other->copy();
  if (copied) copied->autorelease();
  return static_cast<CCArray*>(copied);
}

bool CCArray::init() { return initWithCapacity(1); }

bool CCArray::initWithCapacity(unsigned int capacity) {
  // The constructor has already allocated storage, which would leak if it were not freed before
  // data is overwritten.
  ccArrayFree(data);
  data = ccArrayNew(capacity);
  return true;
}

CCObject* CCArray::objectAtIndex(unsigned int index) const {
  return index < data->num ? data->arr[index] : nullptr;
}

CCObject* CCArray::lastObject() const { return data->num > 0 ? data->arr[data->num - 1] : nullptr; }

unsigned int CCArray::indexOfObject(CCObject* object) const { return ccArrayGetIndexOfObject(data, object); }

bool CCArray::containsObject(CCObject* object) const { return ccArrayContainsObject(data, object); }

void CCArray::addObject(CCObject* object) { ccArrayAppendObjectWithResize(data, object); }

void CCArray::insertObject(CCObject* object, unsigned int index) { ccArrayInsertObjectAtIndex(data, object, index); }

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObj) {
  ccArrayRemoveObjectAtIndex(data, index, releaseObj);
}

void CCArray::removeLastObject(bool releaseObj) {
  // With num at 0, num - 1 would wrap around to the largest unsigned value.
  CCAssert(data->num > 0, "no objects to remove");
  ccArrayRemoveObjectAtIndex(data, data->num - 1, releaseObj);
}

void CCArray::removeObject(CCObject* object, bool releaseObj) { ccArrayRemoveObject(data, object, releaseObj); }

void CCArray::removeAllObjects() { ccArrayRemoveAllObjects(data); }

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* object, bool) {
  // The replaced object is always released, whatever the flag says.
  ccArrayInsertObjectAtIndex(data, object, index);
  // The insertion has moved the old object up one slot: replacing index 1 of [A, B, C] with X
  // gives [A, X, B, C], and removing index 2 leaves [A, X, C].
  ccArrayRemoveObjectAtIndex(data, index + 1, true);
}

CCObject* CCArray::copyWithZone(CCZone*) {
  CCArray* copied = new CCArray(data->num > 0 ? data->num : 1);
  for (unsigned int i = 0; i < data->num; ++i) {
    CCObject* element = data->arr[i]->copy();
    CCAssert(element != nullptr, "every element of a copied array must be copyable");
    // If the assertion does not stop the program, the element is left out and later ones move down
    // one index.
    if (element == nullptr) continue;
    copied->addObject(element);
    // The new array retained the element, so the reference from copy() is given back.
    element->release();
  }
  return copied;
}

}  // namespace cocos2d
