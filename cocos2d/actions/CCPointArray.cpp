/*
 * Keeps a growable list of points for the spline actions, with lookups that tolerate indices
 * outside it. Points are stored as reference-counted objects, and adding one creates the list if
 * needed. Reversing builds a second array around the same point objects.
 */
#include "cocos2d/actions/CCPointArray.h"

#include <algorithm>

#include "cocos2d/core/CCZone.h"
#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

CCPointArray::~CCPointArray() { CC_SAFE_RELEASE(m_pControlPoints); }

CCPointArray* CCPointArray::create(unsigned int capacity) {
  CCPointArray* points = new CCPointArray();
  points->initWithCapacity(capacity);
  points->autorelease();
  return points;
}

bool CCPointArray::initWithCapacity(unsigned int capacity) {
  CCArray* list = new CCArray(capacity);
  CC_SAFE_RELEASE(m_pControlPoints);
  m_pControlPoints = list;
  return true;
}

void CCPointArray::addControlPoint(const CCPoint& point) {
  if (m_pControlPoints == nullptr) initWithCapacity(1);
  // A private copy keeps later changes to the caller's point out of the list; the array then holds
  // its own reference, so this one is dropped.
  CCPoint* copy = new CCPoint(point.x, point.y);
  m_pControlPoints->addObject(copy);
  copy->release();
}

unsigned int CCPointArray::count() const { return m_pControlPoints != nullptr ? m_pControlPoints->count() : 0; }

CCPoint CCPointArray::getControlPointAtIndex(int index) const {
  unsigned int n = count();
  // Without this return, n - 1 would wrap around for an empty list.
  if (n == 0) return CCPoint();
  // With 4 points, -1 becomes 0 and 5 becomes 3.
  unsigned int clamped = static_cast<unsigned int>(std::clamp(index, 0, static_cast<int>(n - 1)));
  return *static_cast<CCPoint*>(m_pControlPoints->objectAtIndex(clamped));
}

CCPointArray* CCPointArray::reverse() const {
  unsigned int n = count();
  CCPointArray* reversed = CCPointArray::create(n);
  // Counting from n down to 1 keeps the unsigned index from passing below 0.
  for (unsigned int i = n; i > 0; --i) reversed->m_pControlPoints->addObject(m_pControlPoints->objectAtIndex(i - 1));
  return reversed;
}

CCObject* CCPointArray::copyWithZone(CCZone* zone) {
  CCPointArray* copy = nullptr;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCPointArray*>(zone->m_pCopyObject);
  } else {
    copy = new CCPointArray();
  }
  // Either branch yields a reference the copy owns, so no retain follows.
  CCArray* list = m_pControlPoints != nullptr ? static_cast<CCArray*>(m_pControlPoints->copy()) : new CCArray(1u);
  CC_SAFE_RELEASE(copy->m_pControlPoints);
  copy->m_pControlPoints = list;
  return copy;
}

}  // namespace cocos2d
