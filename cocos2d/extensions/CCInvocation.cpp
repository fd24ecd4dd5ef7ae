/*
 * Holds a target, a member function and an event from construction, and calls that function later
 * with the sender given at that moment.
 */
#include "cocos2d/extensions/CCInvocation.h"

namespace cocos2d {
namespace extension {

CCInvocation::CCInvocation(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent)
    : m_action(action), m_pTarget(target), m_controlEvent(controlEvent) {}

CCInvocation* CCInvocation::create(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent) {
  CCInvocation* invocation = new CCInvocation(target, action, controlEvent);
  invocation->autorelease();
  return invocation;
}

void CCInvocation::invoke(CCObject* sender) {
  // Calling through a null object or member pointer is undefined, so both are tested.
  if (m_pTarget == nullptr || m_action == nullptr) return;
  (m_pTarget->*m_action)(sender, m_controlEvent);
}

}  // namespace extension
}  // namespace cocos2d
