/*
 * Implements a retaining set over a std::set of plain pointers, counting references by hand
 * because the container stores only addresses.
 */
#include "cocos2d/core/CCSet.h"

namespace cocos2d {

CCSet::CCSet() : m_pSet(new std::set<CCObject*>()) {}

CCSet::CCSet(const CCSet& other) : CCObject(), m_pSet(new std::set<CCObject*>(*other.m_pSet)) {
  // Copying the container copied only pointers; the destructor releases each member, so this set
  // needs references of its own.
  for (CCObject* member : *m_pSet) member->retain();
}

CCSet::~CCSet() {
  for (CCObject* member : *m_pSet) member->release();
  delete m_pSet;
}

CCSet* CCSet::copy() { return new CCSet(*this); }

CCSet* CCSet::mutableCopy() { return new CCSet(*this); }

void CCSet::addObject(CCObject* object) {
  if (object == nullptr) return;
  object->retain();
  m_pSet->insert(object);
}

void CCSet::removeObject(CCObject* object) {
  if (object == nullptr) return;
  m_pSet->erase(object);
  object->release();
}

}  // namespace cocos2d
