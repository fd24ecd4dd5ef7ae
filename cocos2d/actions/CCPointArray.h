#pragma once
// An ordered list of control points for the spline actions. A node only so
// that it fits where nodes are passed around; it is never put in a scene.
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

class CCPointArray : public CCNode {
 public:
  CCPointArray() = default;
  ~CCPointArray() override;

  static CCPointArray* create(unsigned int capacity);

  bool initWithCapacity(unsigned int capacity);

  // Stores a copy of the point.
  void addControlPoint(const CCPoint& point);
  // A copy of the point at the index, clamped into the list: before the first
  // gives the first, past the last gives the last. (0, 0) for an empty list.
  CCPoint getControlPointAtIndex(int index) const;
  unsigned int count() const;
  CCArray* getControlPoints() const { return m_pControlPoints; }

  // A new, autoreleased array holding the same point objects last first;
  // this array is unchanged.
  CCPointArray* reverse() const;

  // Deep: the copy holds copies of the points.
  CCObject* copyWithZone(CCZone* zone) override;

 private:
  CCArray* m_pControlPoints = nullptr;
};

}  // namespace cocos2d
