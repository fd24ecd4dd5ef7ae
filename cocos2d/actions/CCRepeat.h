#pragma once
// Runs an action a number of times in a row.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCRepeat : public CCActionInterval {
 public:
  CCRepeat() = default;
  ~CCRepeat() override;

  // Null for a null action.
  static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);

  // An instant action is counted one time fewer than asked: the repeat feeds
  // it times - 1 times. Callers rely on that count.
  bool initWithAction(CCFiniteTimeAction* action, unsigned int times);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(float t) override;
  bool isDone() override { return m_uTotal == m_uTimes; }
  // Null when the inner action has no reverse.
  CCFiniteTimeAction* reverse() override;

  CCFiniteTimeAction* getInnerAction() const { return m_pInnerAction; }

 private:
  unsigned int m_uTimes = 0;
  unsigned int m_uTotal = 0;
  // Normalised time at which the current repetition ends.
  float m_fNextDt = 0.0f;
  bool m_bActionInstant = false;
  CCFiniteTimeAction* m_pInnerAction = nullptr;
};

}  // namespace cocos2d
