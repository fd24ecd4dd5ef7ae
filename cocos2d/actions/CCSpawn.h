#pragma once
// Two actions at the same time; the shorter is padded with a delay so both
// end on the same step.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCSpawn : public CCActionInterval {
 public:
  CCSpawn() = default;
  ~CCSpawn() override;

  // Null when either action is null.
  static CCSpawn* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
  static CCSpawn* createAlias(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    return createWithTwoActions(one, two);
  }
  // A null-terminated list, nested to the left like CCSequence::create.
  static CCFiniteTimeAction* create(CCFiniteTimeAction* first, ...) __attribute__((sentinel));

  bool initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(float t) override;
  // Null when either child has no reverse.
  CCFiniteTimeAction* reverse() override;

  CCFiniteTimeAction* getAction(int index) const { return index == 0 ? m_pOne : m_pTwo; }

 private:
  CCFiniteTimeAction* m_pOne = nullptr;
  CCFiniteTimeAction* m_pTwo = nullptr;
};

}  // namespace cocos2d
