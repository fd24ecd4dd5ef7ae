#pragma once
// Moves the node along a cardinal spline through control points, reaching
// point k at normalised time k / n; the last share of time belongs to the
// last point, where the curve overshoots a little and comes back.
#include "cocos2d/actions/CCActionInterval.h"
#include "cocos2d/actions/CCPointArray.h"

namespace cocos2d {

class CCCardinalSplineTo : public CCActionInterval {
 public:
  CCCardinalSplineTo() = default;
  ~CCCardinalSplineTo() override;

  // tension 0.5 gives a Catmull-Rom curve.
  static CCCardinalSplineTo* create(float duration, CCPointArray* points, float tension);

  bool initWithDuration(float duration, CCPointArray* points, float tension);

  // Copies share the point array.
  CCObject* copyWithZone(CCZone* zone) override;
  // Leaves the node alone while there are no points.
  void update(float t) override;
  void startWithTarget(CCNode* target) override;
  // The same curve through the points in reverse order.
  CCFiniteTimeAction* reverse() override;

  virtual void updatePosition(const CCPoint& position);

  CCPointArray* getPoints() const { return m_pPoints; }
  float getTension() const { return m_fTension; }

 protected:
  CCPointArray* m_pPoints = nullptr;
  float m_fDeltaT = 0.0f;
  float m_fTension = 0.0f;
};

}  // namespace cocos2d
