#pragma once
// Two actions one after the other; longer chains nest pairs to the left.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCSequence : public CCActionInterval {
 public:
  CCSequence() = default;
  ~CCSequence() override;

  // Null when either action is null.
  static CCSequence* createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);
  static CCSequence* createAlias(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
    return createWithTwoActions(first, second);
  }
  // A null-terminated list. Null when the first is null; a single action is
  // returned as it is; a, b, c gives the sequence of (the sequence of a and b) and c.
  static CCFiniteTimeAction* create(CCFiniteTimeAction* first, ...) __attribute__((sentinel));
  static CCFiniteTimeAction* actions(CCFiniteTimeAction* first, ...) __attribute__((sentinel));

  bool initWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  // The children are started only when their turn comes.
  void startWithTarget(CCNode* target) override;
  void stop() override;
  // Null when either child has no reverse.
  CCFiniteTimeAction* reverse() override;

  CCFiniteTimeAction* getAction(int index) const { return m_pActions[index]; }

 private:
  CCFiniteTimeAction* m_pActions[2] = {nullptr, nullptr};
  // Share of the total time that belongs to the first action.
  float m_split = 0.0f;
  // -1 until a child has run since the start.
  int m_last = -1;
};

}  // namespace cocos2d
