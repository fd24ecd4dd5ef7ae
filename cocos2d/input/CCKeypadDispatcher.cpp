/*
 * Keeps a list of handlers, one per registration, and passes each back or menu key to their
 * delegates. Adding wraps the delegate in a handler that retains it, so a listed delegate stays
 * alive until its handler goes. Dispatch walks a copy of the list and checks the live one before
 * each call.
 */
#include "cocos2d/input/CCKeypadDispatcher.h"

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/input/CCKeypadDelegate.h"
#include "cocos2d/input/CCKeypadHandler.h"

namespace cocos2d {

CCKeypadDispatcher::CCKeypadDispatcher() : m_pDelegates(new CCArray()) {}

CCKeypadDispatcher::~CCKeypadDispatcher() { CC_SAFE_RELEASE(m_pDelegates); }

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
  if (delegate == nullptr) return;
  forceAddDelegate(delegate);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
  if (delegate == nullptr) return;
  forceRemoveDelegate(delegate);
}

// Nothing checks for duplicates: a delegate added twice has two handlers and gets each key twice,
// and one removal leaves it listed once.
void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* delegate) {
  CCKeypadHandler* handler = CCKeypadHandler::handlerWithDelegate(delegate);
  if (handler) m_pDelegates->addObject(handler);
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* delegate) {
  CCObject* object = nullptr;
  CCARRAY_FOREACH(m_pDelegates, object) {
    CCKeypadHandler* handler = static_cast<CCKeypadHandler*>(object);
    if (handler->getDelegate() == delegate) {
      m_pDelegates->removeObject(handler);
      // Stops at once, since the removal has changed the array being walked.
      return;
    }
  }
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType msgType) {
  if (m_pDelegates->count() == 0) return false;
  // A back key often pops a scene, whose layers then unregister: walk a
  // snapshot that keeps each handler (and so its delegate) alive.
  CCArray* snapshot = new CCArray(m_pDelegates->count());
  CCObject* object = nullptr;
  CCARRAY_FOREACH(m_pDelegates, object) { snapshot->addObject(object); }
  CCARRAY_FOREACH(snapshot, object) {
    // Skip whoever an earlier delegate took off the list.
    if (!m_pDelegates->containsObject(object)) continue;
    CCKeypadDelegate* delegate = static_cast<CCKeypadHandler*>(object)->getDelegate();
    if (msgType == kTypeBackClicked) {
      delegate->keyBackClicked();
    } else if (msgType == kTypeMenuClicked) {
      delegate->keyMenuClicked();
    }
  }
  snapshot->release();
  // True means somebody was listed, even if no delegate acted on the key.
  return true;
}

unsigned int CCKeypadDispatcher::getDelegateCount() const { return m_pDelegates->count(); }

}  // namespace cocos2d
