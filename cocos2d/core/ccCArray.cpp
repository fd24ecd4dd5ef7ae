/*
 * Manages two array kinds, each a small header struct plus a separately allocated slot block. The
 * object array takes a reference on append and insert and normally drops it on removal, and it
 * makes room before a write; the value array stores bare pointers and makes room after a write.
 * Both grow by doubling through GrowSlots, and both close the gap on removal, so the order of the
 * remaining entries is kept.
 */
#include "cocos2d/core/ccCArray.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

namespace {
// Storage goes through the counted operator new like every other block.
template <typename T>
T* AllocSlots(unsigned int count, bool zeroed) {
  // This form of operator new throws instead of returning null, so callers don't test the result.
  T* slots = static_cast<T*>(::operator new(sizeof(T) * count));
  if (zeroed) std::memset(slots, 0, sizeof(T) * count);
  return slots;
}

// Moves the pointers as raw bytes into a zeroed block and frees the old one. Reference counts stay
// as they are, but an address taken into the old block is no longer valid.
template <typename T>
void GrowSlots(T*& slots, unsigned int used, unsigned int newCapacity) {
  T* grown = AllocSlots<T>(newCapacity, true);
  if (used) std::memcpy(grown, slots, sizeof(T) * used);
  ::operator delete(slots);
  slots = grown;
}
}  // namespace

ccArray* ccArrayNew(unsigned int capacity) {
  // At least one slot is needed because growth doubles: from zero, the loop in
  // ccArrayEnsureExtraCapacity would never end.
  if (capacity == 0) capacity = 1;
  ccArray* arr = new ccArray;
  arr->num = 0;
  arr->max = capacity;
  arr->arr = AllocSlots<CCObject*>(capacity, true);
  return arr;
}

// Takes the pointer by reference to null it in the caller, which makes a second call through the
// same variable a no-op. The objects are released before their slots go.
void ccArrayFree(ccArray*& arr) {
  if (arr == nullptr) return;
  ccArrayRemoveAllObjects(arr);
  ::operator delete(arr->arr);
  delete arr;
  arr = nullptr;
}

void ccArrayDoubleCapacity(ccArray* arr) {
  arr->max *= 2;
  GrowSlots(arr->arr, arr->num, arr->max);
}

// Doubles until the extra entries fit: with num 3, max 4 and extra 6, nine slots are needed and
// max goes 4, 8, 16.
void ccArrayEnsureExtraCapacity(ccArray* arr, unsigned int extra) {
  while (arr->max < arr->num + extra) ccArrayDoubleCapacity(arr);
}

unsigned int ccArrayGetIndexOfObject(ccArray* arr, CCObject* object) {
  for (unsigned int i = 0; i < arr->num; ++i) {
    if (arr->arr[i] == object) return i;
  }
  return CC_INVALID_INDEX;
}

bool ccArrayContainsObject(ccArray* arr, CCObject* object) {
  return ccArrayGetIndexOfObject(arr, object) != CC_INVALID_INDEX;
}

void ccArrayAppendObject(ccArray* arr, CCObject* object) {
  CCAssert(object != nullptr, "a null object cannot be listed");
  // The array's own reference, given back when the entry is removed with releaseObj set or the
  // array is emptied.
  object->retain();
  arr->arr[arr->num++] = object;
}

void ccArrayAppendObjectWithResize(ccArray* arr, CCObject* object) {
  ccArrayEnsureExtraCapacity(arr, 1);
  ccArrayAppendObject(arr, object);
}

void ccArrayInsertObjectAtIndex(ccArray* arr, CCObject* object, unsigned int index) {
  CCAssert(index <= arr->num, "insertion beyond the end");
  CCAssert(object != nullptr, "a null object cannot be listed");
  ccArrayEnsureExtraCapacity(arr, 1);
  unsigned int tail = arr->num - index;
  // The ranges overlap, hence memmove. Inserting at 1 into A, B, C moves B and C to slots 2 and 3;
  // an index equal to num moves nothing and appends.
  if (tail) std::memmove(&arr->arr[index + 1], &arr->arr[index], sizeof(CCObject*) * tail);
  object->retain();
  arr->arr[index] = object;
  arr->num++;
}

void ccArrayRemoveObjectAtIndex(ccArray* arr, unsigned int index, bool releaseObj) {
  CCAssert(index < arr->num, "removal beyond the end");
  if (releaseObj && arr->arr[index]) arr->arr[index]->release();
  arr->num--;
  // num is already lowered, so this counts the entries behind the removed one: five entries and
  // index 1 give a tail of 3.
  unsigned int tail = arr->num - index;
  if (tail) std::memmove(&arr->arr[index], &arr->arr[index + 1], sizeof(CCObject*) * tail);
}

// Takes out the first match only; an object that isn't listed changes nothing.
void ccArrayRemoveObject(ccArray* arr, CCObject* object, bool releaseObj) {
  unsigned int index = ccArrayGetIndexOfObject(arr, object);
  if (index != CC_INVALID_INDEX) ccArrayRemoveObjectAtIndex(arr, index, releaseObj);
}

void ccArrayRemoveAllObjects(ccArray* arr) {
  // Lower the count before each release so a destructor that looks at the
  // array sees a consistent list.
  while (arr->num > 0) {
    CCObject* last = arr->arr[--arr->num];
    last->release();
  }
}

ccCArray* ccCArrayNew(unsigned int capacity) {
  if (capacity == 0) capacity = 1;
  ccCArray* arr = new ccCArray;
  arr->num = 0;
  arr->max = capacity;
  // The slots can stay uninitialised because only those below num are read.
  arr->arr = AllocSlots<void*>(capacity, false);
  return arr;
}

void ccCArrayFree(ccCArray* arr) {
  if (arr == nullptr) return;
  arr->num = 0;
  ::operator delete(arr->arr);
  delete arr;
}

// Keeps the storage and its capacity for reuse.
void ccCArrayRemoveAllValues(ccCArray* arr) { arr->num = 0; }

bool ccCArrayContainsValue(ccCArray* arr, void* value) {
  for (unsigned int i = 0; i < arr->num; ++i) {
    if (arr->arr[i] == value) return true;
  }
  return false;
}

// Writes without a check because the previous append left a slot free. With max 4, the fourth
// append fills slot 3, num reaches 4 and max doubles to 8.
void ccCArrayAppendValue(ccCArray* arr, void* value) {
  arr->arr[arr->num++] = value;
  // Keep one free slot after every append.
  if (arr->num >= arr->max) {
    arr->max *= 2;
    GrowSlots(arr->arr, arr->num, arr->max);
  }
}

// Removes the first occurrence only and returns at once, so a value appended twice remains listed
// once.
void ccCArrayRemoveValue(ccCArray* arr, void* value) {
  for (unsigned int i = 0; i < arr->num; ++i) {
    if (arr->arr[i] == value) {
      arr->num--;
      unsigned int tail = arr->num - i;
      if (tail) std::memmove(&arr->arr[i], &arr->arr[i + 1], sizeof(void*) * tail);
      return;
    }
  }
}

}  // namespace cocos2d
