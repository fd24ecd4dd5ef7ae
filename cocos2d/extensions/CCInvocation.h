#pragma once
// One target-action record of a control: the member function to call on the
// target when the control sends the event the record was registered for.
// The target is not retained.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {
namespace extension {

// A set of control events: single bits or'ed together.
typedef unsigned int CCControlEvent;

typedef void (CCObject::*SEL_CCControlHandler)(CCObject* sender, CCControlEvent event);

#define cccontrol_selector(_SELECTOR) static_cast<cocos2d::extension::SEL_CCControlHandler>(&_SELECTOR)

class CCInvocation : public CCObject {
 public:
  CCInvocation(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);
  // Autoreleased.
  static CCInvocation* create(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);

  virtual SEL_CCControlHandler getAction() { return m_action; }
  virtual CCObject* getTarget() { return m_pTarget; }
  virtual CCControlEvent getControlEvent() { return m_controlEvent; }

  // Calls the action with the sender and the record's own event; nothing
  // when the target or the action is null.
  void invoke(CCObject* sender);

 private:
  SEL_CCControlHandler m_action;
  CCObject* m_pTarget;
  CCControlEvent m_controlEvent;
};

}  // namespace extension
}  // namespace cocos2d
