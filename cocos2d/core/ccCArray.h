/*
 * Declares two C-style arrays worked by free functions on a visible struct. Entries of ccArray
 * carry a reference, so they should be added and removed through these functions rather than by
 * writing slots, while ccCArray leaves the lifetime of its values to the user.
 */
#pragma once
// Growable arrays behind CCArray and a few other users: an object array that
// retains what it lists, and a value array of plain pointers.
#include <cstdint>

namespace cocos2d {

class CCObject;

// The not-found result; as the largest 32-bit value it also fails an "index < count" test.
constexpr unsigned int CC_INVALID_INDEX = 0xFFFFFFFFu;

struct ccArray {
  // Slots 0 to num - 1 are in use; max is the number allocated.
  unsigned int num;
  unsigned int max;
  CCObject** arr;
};

ccArray* ccArrayNew(unsigned int capacity);
void ccArrayFree(ccArray*& arr);
void ccArrayDoubleCapacity(ccArray* arr);
void ccArrayEnsureExtraCapacity(ccArray* arr, unsigned int extra);
unsigned int ccArrayGetIndexOfObject(ccArray* arr, CCObject* object);
bool ccArrayContainsObject(ccArray* arr, CCObject* object);
// Needs num < max on entry; the WithResize form makes the room itself.
void ccArrayAppendObject(ccArray* arr, CCObject* object);
void ccArrayAppendObjectWithResize(ccArray* arr, CCObject* object);
void ccArrayInsertObjectAtIndex(ccArray* arr, CCObject* object, unsigned int index);
// With releaseObj false the array's reference is not dropped and passes to the caller.
void ccArrayRemoveObjectAtIndex(ccArray* arr, unsigned int index, bool releaseObj = true);
void ccArrayRemoveObject(ccArray* arr, CCObject* object, bool releaseObj = true);
void ccArrayRemoveAllObjects(ccArray* arr);

struct ccCArray {
  unsigned int num;
  unsigned int max;
  void** arr;
};

ccCArray* ccCArrayNew(unsigned int capacity);
void ccCArrayFree(ccCArray* arr);
void ccCArrayRemoveAllValues(ccCArray* arr);
bool ccCArrayContainsValue(ccCArray* arr, void* value);
void ccCArrayAppendValue(ccCArray* arr, void* value);
void ccCArrayRemoveValue(ccCArray* arr, void* value);

}  // namespace cocos2d
