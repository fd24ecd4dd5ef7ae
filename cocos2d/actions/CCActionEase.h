#pragma once
// Runs an inner timed action over the same duration with a reshaped time.
// The wrapper starts, updates and stops the inner action; it never steps it.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCActionEase : public CCActionInterval {
 public:
  CCActionEase() = default;
  ~CCActionEase() override;

  // Null for a null action.
  static CCActionEase* create(CCActionInterval* action);

  bool initWithAction(CCActionInterval* action);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(float t) override;
  // Null when the inner action has no timed reverse.
  CCFiniteTimeAction* reverse() override;

  CCActionInterval* getInnerAction() const { return m_pInner; }

 protected:
  // The inner action's reverse as a timed action, or null.
  CCActionInterval* reversedInner() const;

  CCActionInterval* m_pInner = nullptr;
};

}  // namespace cocos2d
