#pragma once
// Calls a member function of an object with the node that runs the action.
#include "cocos2d/actions/CCCallFunc.h"


namespace cocos2d {

class CCCallFuncN : public CCCallFunc {
 public:
  static CCCallFuncN* create(CCObject* selectorTarget, SEL_CallFuncN selector);

  using CCCallFunc::initWithTarget;
  virtual bool initWithTarget(CCObject* selectorTarget, SEL_CallFuncN selector);

  void execute() override;
  CCObject* copyWithZone(CCZone* zone) override;
};

}  // namespace cocos2d
