#pragma once
// Retaining dictionary with string or integer keys (one kind per dictionary),
// walked in insertion order: the game's JSON bodies list their keys in that
// order.
#include "cocos2d/core/ccUthash.h"

#include <string>

#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCArray;
class CCDictionary;
class CCString;

// One entry: a uthash element, also linked in insertion order.
class CCDictElement {
 public:
  // The full key text is kept, however long it is.
  const char* getStrKey() const { return m_sKey.c_str(); }
  const std::string& getStrKeyString() const { return m_sKey; }
  int getIntKey() const { return m_iKey; }
  CCObject* getObject() const { return m_pObject; }
  // The entry inserted after this one, or null.
  CCDictElement* nextElement() const { return static_cast<CCDictElement*>(hh.next); }

 private:
  friend class CCDictionary;
  CCDictElement(const std::string& key, CCObject* object) : m_sKey(key), m_iKey(0), m_pObject(object) {}
  CCDictElement(int key, CCObject* object) : m_iKey(key), m_pObject(object) {}

  std::string m_sKey;  // empty for integer keys
  int m_iKey;          // 0 for string keys
  CCObject* m_pObject;

 public:
  UT_hash_handle hh;
};

class CCDictionary : public CCObject {
 public:
  enum CCDictType { kCCDictUnknown = 0, kCCDictStr, kCCDictInt };

  CCDictionary();
  ~CCDictionary() override;

  static CCDictionary* create();

  unsigned int count() const;

  // Replacing a key's object moves the key to the end of the insertion
  // order; setting the object it already holds changes nothing. Null
  // objects are ignored.
  void setObject(CCObject* object, const std::string& key);
  void setObject(CCObject* object, int key);

  // Null when absent. String keys count up to their first NUL.
  CCObject* objectForKey(const std::string& key) const;
  CCObject* objectForKey(int key) const;
  // Never null: an autoreleased empty string when the key is absent. A found
  // object is returned as it is, whatever its class.
  CCString* valueForKey(const std::string& key) const;

  void removeObjectForKey(const std::string& key);
  void removeObjectForKey(int key);
  // Removes the entry of each key of the array (CCString, or CCInteger for
  // integer keys), in array order; other objects are skipped.
  void removeObjectsForKeys(CCArray* keys);
  void removeObjectForElement(CCDictElement* element);
  void removeAllObjects();

  // Null when empty; otherwise autoreleased arrays of new CCString or
  // CCInteger keys in insertion order.
  CCArray* allKeys() const;
  CCArray* allKeysForObject(CCObject* object) const;

  // Every object copied with copy(); objects that cannot be copied are left out.
  CCObject* copyWithZone(CCZone* zone) override;
  int getObjectType() const override { return kCCObjectTypeDictionary; }

  // First entry in insertion order; null while empty.
  CCDictElement* m_pElements;
  // Kind of the latest insertion, and of the first one.
  CCDictType m_eDictType;
  CCDictType m_eOldDictType;

 private:
  void setObjectUnSafe(CCObject* object, const std::string& key);
  void setObjectUnSafe(CCObject* object, int key);
  template <typename Key>
  void setOrReplace(CCObject* object, const Key& key);
  CCDictElement* findElement(const std::string& key) const;
  CCDictElement* findElement(int key) const;
};

}  // namespace cocos2d

// Walks a dictionary's entries in insertion order. The next entry is taken
// before the body runs, so the body may remove the current one.
#define CCDICT_FOREACH(__dict__, __el__)                                                           \
  for (cocos2d::CCDictElement* __el__##_next_ =                                                    \
           ((__el__) = ((__dict__) ? (__dict__)->m_pElements : nullptr)) ? (__el__)->nextElement() \
                                                                         : nullptr;                \
       (__el__) != nullptr; (__el__) = __el__##_next_, __el__##_next_ = (__el__) ? (__el__)->nextElement() : nullptr)
