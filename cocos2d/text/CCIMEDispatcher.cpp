/*
 * Routes text input to one attached delegate and keyboard notices to all listed ones. The list
 * holds plain pointers that CCIMEDelegate's constructor and destructor add and remove, and a
 * delegate must be listed before it can attach. Attaching and detaching first ask the delegates
 * concerned, then change m_pAttached, then tell them.
 */
#include "cocos2d/text/CCIMEDispatcher.h"

#include <algorithm>

#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCIMEDelegate.h"

namespace cocos2d {

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher() {
  // Built on first use, so it exists as soon as the first delegate's constructor asks for it.
  static CCIMEDispatcher s_dispatcher;
  return &s_dispatcher;
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* delegate) {
  if (delegate == nullptr || isListed(delegate)) return;
  m_delegates.insert(m_delegates.begin(), delegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* delegate) {
  auto found = std::find(m_delegates.begin(), m_delegates.end(), delegate);
  if (found == m_delegates.end()) return;
  // Unlisted and detached before the view is called, so a hide notice sent in response no longer
  // reaches the dying delegate.
  m_delegates.erase(found);
  if (m_pAttached != delegate) return;
  m_pAttached = nullptr;
  // A field destroyed while attached would leave text input on, and typed
  // keys (Backspace among them) would go nowhere.
  if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView()) view->setIMEKeyboardState(false);
}

bool CCIMEDispatcher::isListed(const CCIMEDelegate* delegate) const {
  return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate) {
  if (delegate == nullptr || !isListed(delegate)) return false;
  if (m_pAttached != nullptr) {
    CCIMEDelegate* previous = m_pAttached;
    // Both are asked before anything changes, so a refusal by either leaves the previous delegate
    // attached.
    if (!previous->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
    // While the previous delegate is being told, nobody is attached, so getAttachedDelegate gives
    // null inside didDetachWithIME.
    m_pAttached = nullptr;
    previous->didDetachWithIME();
    m_pAttached = delegate;
    delegate->didAttachWithIME();
    return true;
  }
  if (!delegate->canAttachWithIME()) return false;
  m_pAttached = delegate;
  delegate->didAttachWithIME();
  return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate) {
  if (delegate == nullptr || delegate != m_pAttached || !delegate->canDetachWithIME()) return false;
  m_pAttached = nullptr;
  delegate->didDetachWithIME();
  return true;
}

void CCIMEDispatcher::dispatchInsertText(const char* text, int len) {
  if (text == nullptr || len <= 0 || m_pAttached == nullptr) return;
  m_pAttached->insertText(text, len);
}

void CCIMEDispatcher::dispatchDeleteBackward() {
  if (m_pAttached != nullptr) m_pAttached->deleteBackward();
}

// The notice is a pointer to a virtual member, so the call reaches the delegate's override.
template <typename Notice>
void CCIMEDispatcher::toEveryDelegate(Notice notice, CCIMEKeyboardNotificationInfo& info) {
  // A delegate may go away from inside its notice: walk a copy, skipping
  // the ones no longer listed.
  const std::vector<CCIMEDelegate*> delegates = m_delegates;
  for (CCIMEDelegate* delegate : delegates) {
    // isListed only compares addresses, so it can be asked about a delegate that was destroyed
    // earlier in the walk. One added during the walk misses this notice.
    if (isListed(delegate)) (delegate->*notice)(info);
  }
}

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
  toEveryDelegate(&CCIMEDelegate::keyboardWillShow, info);
}

void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info) {
  toEveryDelegate(&CCIMEDelegate::keyboardDidShow, info);
}

void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
  toEveryDelegate(&CCIMEDelegate::keyboardWillHide, info);
}

void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info) {
  toEveryDelegate(&CCIMEDelegate::keyboardDidHide, info);
}

}  // namespace cocos2d
