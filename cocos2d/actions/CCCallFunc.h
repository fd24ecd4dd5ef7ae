#pragma once
// Calls a member function of an object, which the action keeps alive.
#include "cocos2d/actions/CCActionInstant.h"

namespace cocos2d {

class CCCallFunc : public CCActionInstant {
 public:
  CCCallFunc() = default;
  ~CCCallFunc() override;

  // A null selector makes an action that calls nothing.
  static CCCallFunc* create(CCObject* selectorTarget, SEL_CallFunc selector);

  // Retains the new selector target, releases the previous one.
  virtual bool initWithTarget(CCObject* selectorTarget);
  virtual void execute();

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;

  CCObject* getTargetCallback() const { return m_pSelectorTarget; }

 protected:
  CCObject* m_pSelectorTarget = nullptr;
  SEL_CallFunc m_pCallFunc = nullptr;
  // The selector of the subclass that passes the node; same role as above.
  SEL_CallFuncN m_pCallFuncN = nullptr;
};

}  // namespace cocos2d
