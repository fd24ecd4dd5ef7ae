/*
 * Implements a retaining dictionary on a uthash table headed by m_pElements, where each element
 * holds its key, its object and its hash links. Setting an object looks the key up first, then
 * inserts a new element or removes the old one and inserts afresh. Removals go through
 * removeObjectForElement, which unlinks the element, frees it and releases the object. The latest
 * insertion sets m_eDictType, which decides whether walks read string or integer keys, so a
 * dictionary must keep to one kind.
 */
#include "cocos2d/core/CCDictionary.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/core/CCString.h"

#include "cocos2d/core/ccUthash.h"

namespace cocos2d {

namespace {

// Keys count up to their first NUL, as C-string keys always have.
size_t keyLength(const std::string& key) { return std::strlen(key.c_str()); }

}  // namespace

CCDictionary::CCDictionary() : m_pElements(nullptr), m_eDictType(kCCDictUnknown), m_eOldDictType(kCCDictUnknown) {}

CCDictionary::~CCDictionary() { removeAllObjects(); }

CCDictionary* CCDictionary::create() {
  CCDictionary* dictionary = new CCDictionary();
  dictionary->autorelease();
  return dictionary;
}

unsigned int CCDictionary::count() const { return HASH_COUNT(m_pElements); }

CCDictElement* CCDictionary::findElement(const std::string& key) const {
  CCDictElement* element = nullptr;
  if (m_pElements != nullptr) {
    // Hashes only the bytes before the first NUL, the same length that setObjectUnSafe stores, so
    // a key with text after a NUL finds the entry of its shorter form.
    HASH_FIND(hh, m_pElements, key.c_str(), keyLength(key), element);
  }
  return element;
}

CCDictElement* CCDictionary::findElement(int key) const {
  CCDictElement* element = nullptr;
  if (m_pElements != nullptr) {
    HASH_FIND_INT(m_pElements, &key, element);
  }
  return element;
}

void CCDictionary::setObject(CCObject* object, const std::string& key) {
  if (object == nullptr) return;
  // Set by the first insertion and not reset when the dictionary is emptied; the removal methods
  // read it to return early if nothing was ever inserted.
  if (m_eOldDictType == kCCDictUnknown) m_eOldDictType = kCCDictStr;
  m_eDictType = kCCDictStr;

  setOrReplace(object, key);
}

void CCDictionary::setObject(CCObject* object, int key) {
  if (object == nullptr) return;
  if (m_eOldDictType == kCCDictUnknown) m_eOldDictType = kCCDictInt;
  m_eDictType = kCCDictInt;

  setOrReplace(object, key);
}

// Serves both key kinds through the overloads of findElement and setObjectUnSafe. Replacement is a
// removal followed by an insertion: with keys a, b, c, a new object for a leaves the order b, c,
// a. If the key already holds this object, nothing is retained again.
template <typename Key>
void CCDictionary::setOrReplace(CCObject* object, const Key& key) {
  CCDictElement* element = findElement(key);
  if (element == nullptr) {
    setObjectUnSafe(object, key);
  } else if (element->m_pObject != object) {
    // Keep the old object alive in case the new one is reachable only through it.
    CCObject* old = element->m_pObject;
    old->retain();
    removeObjectForElement(element);
    setObjectUnSafe(object, key);
    old->release();
  }
}

void CCDictionary::setObjectUnSafe(CCObject* object, const std::string& key) {
  // The element stores a plain pointer, so the dictionary's reference is taken here and given back
  // in removeObjectForElement.
  object->retain();
  CCDictElement* element = new CCDictElement(std::string(key.c_str(), keyLength(key)), object);
  // The table points into the element's own key, which never changes afterwards.
  HASH_ADD_KEYPTR(hh, m_pElements, element->m_sKey.c_str(), element->m_sKey.length(), element);
}

void CCDictionary::setObjectUnSafe(CCObject* object, int key) {
  object->retain();
  CCDictElement* element = new CCDictElement(key, object);
  HASH_ADD_INT(m_pElements, m_iKey, element);
}

// The result is not retained for the caller: removing or replacing the key later may destroy it.
CCObject* CCDictionary::objectForKey(const std::string& key) const {
  if (m_eDictType == kCCDictUnknown) return nullptr;
  CCDictElement* element = findElement(key);
  return element ? element->m_pObject : nullptr;
}

CCObject* CCDictionary::objectForKey(int key) const {
  if (m_eDictType == kCCDictUnknown) return nullptr;
  CCDictElement* element = findElement(key);
  return element ? element->m_pObject : nullptr;
}

CCString* CCDictionary::valueForKey(const std::string& key) const {
  CCObject* object = objectForKey(key);
  if (object == nullptr) return CCString::create("");
  return static_cast<CCString*>(object);
}

void CCDictionary::removeObjectForKey(const std::string& key) {
  if (m_eOldDictType == kCCDictUnknown) return;
  removeObjectForElement(findElement(key));
}

void CCDictionary::removeObjectForKey(int key) {
  if (m_eOldDictType == kCCDictUnknown) return;
  removeObjectForElement(findElement(key));
}

void CCDictionary::removeObjectsForKeys(CCArray* keys) {
  CCObject* key = nullptr;
  // A null array is accepted, as the macro then runs no iteration. The class of each key selects
  // the overload to call.
  CCARRAY_FOREACH(keys, key) {
    if (CCString* text = dynamic_cast<CCString*>(key)) {
      removeObjectForKey(text->m_sString);
    } else if (CCInteger* number = dynamic_cast<CCInteger*>(key)) {
      removeObjectForKey(number->getValue());
    }
  }
}

void CCDictionary::removeObjectForElement(CCDictElement* element) {
  // Lets removeObjectForKey pass on the result of findElement without checking for an absent key.
  if (element == nullptr) return;
  // Takes the element out of both the table and the insertion order, moving m_pElements on if it
  // was the head. Removing the last element makes m_pElements null, which ends the loop in
  // removeAllObjects.
  HASH_DEL(m_pElements, element);
  // The element goes first: the release may run code that reads this dictionary.
  CCObject* object = element->m_pObject;
  delete element;
  object->release();
}

// Takes the head afresh on each round, because a release may run code that changes the dictionary.
void CCDictionary::removeAllObjects() {
  while (m_pElements != nullptr) removeObjectForElement(m_pElements);
}

CCArray* CCDictionary::allKeys() const {
  unsigned int entries = count();
  if (entries == 0) return nullptr;
  CCArray* keys = CCArray::createWithCapacity(entries);
  for (CCDictElement* element = m_pElements; element != nullptr; element = element->nextElement()) {
    if (m_eDictType == kCCDictStr) {
      keys->addObject(CCString::create(element->m_sKey));
    } else {
      keys->addObject(CCInteger::create(element->m_iKey));
    }
  }
  return keys;
}

CCArray* CCDictionary::allKeysForObject(CCObject* object) const {
  unsigned int entries = count();
  if (entries == 0) return nullptr;
  CCArray* keys = CCArray::create();
  for (CCDictElement* element = m_pElements; element != nullptr; element = element->nextElement()) {
    // Matches by address and not with isEqual, so an equal but separate object is not found. When
    // nothing matches in a non-empty dictionary, the result is an empty array and not null.
    if (element->m_pObject != object) continue;
    CCObject* key = (m_eDictType == kCCDictStr) ? static_cast<CCObject*>(new CCString(element->m_sKey))
                                                : static_cast<CCObject*>(new CCInteger(element->m_iKey));
    keys->addObject(key);
    // The array now holds its own reference, so the key lives as long as the array without being
    // listed in a pool.
    key->release();
  }
  return keys;
}

CCObject* CCDictionary::copyWithZone(CCZone*) {
  CCDictionary* copied = new CCDictionary();
  for (CCDictElement* element = m_pElements; element != nullptr; element = element->nextElement()) {
    // copy() returns an owned reference and setObject takes another, hence the release at the end
    // of the round. Walking in insertion order gives the copy the same order.
    CCObject* object = element->m_pObject->copy();
    if (object == nullptr) continue;
    if (m_eDictType == kCCDictStr) {
      copied->setObject(object, element->m_sKey);
    } else {
      copied->setObject(object, element->m_iKey);
    }
    object->release();
  }
  return copied;
}

}  // namespace cocos2d
