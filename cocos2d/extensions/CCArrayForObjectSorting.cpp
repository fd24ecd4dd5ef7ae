/*
 * Keeps a list ordered by id through one linear search, indexOfSortedObject. Insertion uses its
 * answer as it stands; removal and lookup must also compare ids, because the search reports a
 * position for a missing id too.
 */
#include "cocos2d/extensions/CCArrayForObjectSorting.h"

#include "cocos2d/extensions/CCSortableObject.h"
#include "cocos2d/extensions/CCSortedObject.h"

namespace cocos2d {
namespace extension {

namespace {
CCSortableObject* SortableAt(const CCArray* array, unsigned int index) {
  return dynamic_cast<CCSortableObject*>(array->objectAtIndex(index));
}
}  // namespace

void CCArrayForObjectSorting::insertSortedObject(CCSortableObject* object) {
  // A cross-cast from the sortable interface to the object base; null input also ends here.
  CCObject* plain = dynamic_cast<CCObject*>(object);
  if (plain == nullptr) return;
  insertObject(plain, indexOfSortedObject(object));
}

void CCArrayForObjectSorting::removeSortedObject(CCSortableObject* object) {
  if (object == nullptr || count() == 0) return;
  const unsigned int index = indexOfSortedObject(object);
  // The search returns the count when it runs off the end, which is no valid element.
  if (index >= count()) return;
  CCSortableObject* found = SortableAt(this, index);
  if (found != nullptr && found->getObjectID() == object->getObjectID()) removeObjectAtIndex(index);
}

unsigned int CCArrayForObjectSorting::indexOfSortedObject(CCSortableObject* object) {
  if (object == nullptr) return CC_INVALID_INDEX;
  const unsigned int key = object->getObjectID();
  unsigned int previous = 0;
  unsigned int i = 0;
  for (; i < count(); ++i) {
    CCSortableObject* element = SortableAt(this, i);
    if (element == nullptr) break;
    const unsigned int current = element->getObjectID();
    // With ids 2, 5, 9, key 6 passes 2 and 5 and stops at index 2; key 12 runs through to 3. An
    // equal id stops at the existing element.
    if (key == current || (key >= previous && key < current)) break;
    previous = current;
  }
  return i;
}

CCObject* CCArrayForObjectSorting::objectWithObjectID(unsigned int objectID) {
  if (count() == 0) return nullptr;
  // A stack object that only carries the id into the search and is never inserted.
  CCSortedObject key(objectID);
  const unsigned int index = indexOfSortedObject(&key);
  if (index >= count()) return nullptr;
  CCSortableObject* found = SortableAt(this, index);
  return found != nullptr && found->getObjectID() == objectID ? objectAtIndex(index) : nullptr;
}

}  // namespace extension
}  // namespace cocos2d
