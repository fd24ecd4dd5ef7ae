#pragma once
// Runs a timed action over and over until it is removed.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCRepeatForever : public CCActionInterval {
 public:
  CCRepeatForever() = default;
  ~CCRepeatForever() override;

  // Null for a null action.
  static CCRepeatForever* create(CCActionInterval* action);
  static CCRepeatForever* createAlias(CCActionInterval* action) { return create(action); }

  bool initWithAction(CCActionInterval* action);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  // Carries each pass's overshoot into the next, so the loop does not drift.
  void step(float dt) override;
  bool isDone() override { return false; }
  // Null when the inner action has no timed reverse.
  CCFiniteTimeAction* reverse() override;

  CCActionInterval* getInnerAction() const { return m_pInnerAction; }

 private:
  CCActionInterval* m_pInnerAction = nullptr;
};

}  // namespace cocos2d
