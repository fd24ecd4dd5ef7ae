#pragma once
// Retaining set of objects ordered by address: the touches handed to touch
// handlers.
#include <set>

#include "cocos2d/core/CCObject.h"

namespace cocos2d {

typedef std::set<CCObject*>::iterator CCSetIterator;

class CCSet : public CCObject {
 public:
  CCSet();
  // The same members, each retained once more.
  CCSet(const CCSet& other);
  ~CCSet() override;

  CCSet& operator=(const CCSet&) = delete;

  // New sets with the same members, owned by the caller (not autoreleased).
  CCSet* copy();
  CCSet* mutableCopy();

  unsigned int count() const { return static_cast<unsigned int>(m_pSet->size()); }
  // Retains on every call, even for a member; pair each removal with an add.
  void addObject(CCObject* object);
  // Releases once whenever the object is not null.
  void removeObject(CCObject* object);
  bool containsObject(CCObject* object) const { return m_pSet->count(object) != 0; }

  CCSetIterator begin() { return m_pSet->begin(); }
  CCSetIterator end() { return m_pSet->end(); }
  CCObject* anyObject() const { return m_pSet->empty() ? nullptr : *m_pSet->begin(); }

 private:
  std::set<CCObject*>* m_pSet;
};

}  // namespace cocos2d
