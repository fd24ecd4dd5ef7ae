#pragma once
// An array of sortable objects kept in ascending order of their ids. Objects
// that are not sortable are never inserted.
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/ccCArray.h"

namespace cocos2d {
namespace extension {

class CCSortableObject;

class CCArrayForObjectSorting : public CCArray {
 public:
  CCArrayForObjectSorting() : CCArray(1) {}

  // At its sorted place; the object must also be a CCObject.
  void insertSortedObject(CCSortableObject* object);
  // Removes (and releases) the element with the object's id, if any.
  void removeSortedObject(CCSortableObject* object);
  // Where an object of that id stands or would stand: the first element
  // with the same id or, failing that, with a larger id; the count when the
  // id exceeds every id. CC_INVALID_INDEX for a null object.
  unsigned int indexOfSortedObject(CCSortableObject* object);
  // The element with that id, or null.
  CCObject* objectWithObjectID(unsigned int objectID);
};

}  // namespace extension
}  // namespace cocos2d
