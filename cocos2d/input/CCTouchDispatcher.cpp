/*
 * Routes batches of touches to registered delegates, through one list of targeted handlers and one
 * of standard handlers, both sorted by priority. The four entry points pass their batch on with an
 * event kind, and a single method does the dispatching. While a batch runs, a lock makes
 * registrations, removals and remove-all wait in queues or flags, so that callbacks can ask for
 * them without disturbing the walk over the lists. The outermost batch carries them out when it
 * ends. The lists do not exist until init has run, so it must come before any registration.
 */
#include "cocos2d/input/CCTouchDispatcher.h"

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCSet.h"
#include "cocos2d/core/ccCArray.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/input/CCStandardTouchHandler.h"
#include "cocos2d/input/CCTargetedTouchHandler.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDelegate.h"

namespace cocos2d {

CCTouchDispatcher::~CCTouchDispatcher() {
  CC_SAFE_RELEASE(m_pTargetedHandlers);
  CC_SAFE_RELEASE(m_pStandardHandlers);
  CC_SAFE_RELEASE(m_pHandlersToAdd);
  ccCArrayFree(m_pHandlersToRemove);
  m_pHandlersToRemove = nullptr;
}

bool CCTouchDispatcher::init() {
  m_bDispatchEvents = true;
  CC_SAFE_RELEASE(m_pTargetedHandlers);
  m_pTargetedHandlers = new CCArray(8);
  CC_SAFE_RELEASE(m_pStandardHandlers);
  m_pStandardHandlers = new CCArray(4);
  CC_SAFE_RELEASE(m_pHandlersToAdd);
  m_pHandlersToAdd = new CCArray(8);
  ccCArrayFree(m_pHandlersToRemove);
  m_pHandlersToRemove = ccCArrayNew(8);
  m_bLocked = false;
  m_bToAdd = false;
  m_bToRemove = false;
  m_bToQuit = false;
  return true;
}

void CCTouchDispatcher::forceAddHandler(CCTouchHandler* handler, CCArray* array) {
  // The insert position is the number of handlers with a strictly smaller priority. With -1, 0 and
  // 5 listed, a new 0 counts only the -1 and goes in at 1, ahead of the older 0. The walk does not
  // stop at the first larger priority, because the same delegate may be listed further on.
  unsigned int position = 0;
  CCObject* object = nullptr;
  CCARRAY_FOREACH(array, object) {
    CCTouchHandler* existing = static_cast<CCTouchHandler*>(object);
    // The earlier registration stays, with its priority and swallow flag.
    if (existing->getDelegate() == handler->getDelegate()) return;
    if (existing->getPriority() < handler->getPriority()) ++position;
  }
  array->insertObject(handler, position);
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
  // A null delegate yields a null handler, which addHandler ignores.
  addHandler(CCStandardTouchHandler::handlerWithDelegate(delegate, priority), m_pStandardHandlers);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
  addHandler(CCTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches), m_pTargetedHandlers);
}

void CCTouchDispatcher::addHandler(CCTouchHandler* handler, CCArray* array) {
  if (handler == nullptr) return;
  if (!m_bLocked) {
    forceAddHandler(handler, array);
    return;
  }
  // A removal still pending for this delegate is cancelled instead.
  CCTouchDelegate* delegate = handler->getDelegate();
  if (ccCArrayContainsValue(m_pHandlersToRemove, delegate)) {
    ccCArrayRemoveValue(m_pHandlersToRemove, delegate);
    return;
  }
  m_pHandlersToAdd->addObject(handler);
  m_bToAdd = true;
}

// A delegate may be registered in both lists, so both are searched. One removal from each is
// enough, because forceAddHandler refuses a second handler for the same delegate.
void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* delegate) {
  CCTouchHandler* handler = findHandler(m_pStandardHandlers, delegate);
  if (handler) m_pStandardHandlers->removeObject(handler);
  handler = findHandler(m_pTargetedHandlers, delegate);
  if (handler) m_pTargetedHandlers->removeObject(handler);
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
  if (delegate == nullptr) return;
  if (!m_bLocked) {
    forceRemoveDelegate(delegate);
    return;
  }
  // A registration still pending for this delegate is dropped instead.
  if (CCTouchHandler* pending = findHandler(m_pHandlersToAdd, delegate)) {
    m_pHandlersToAdd->removeObject(pending);
    return;
  }
  // The handler stays listed until the batch ends, so its delegate can still be called for the
  // rest of this batch.
  ccCArrayAppendValue(m_pHandlersToRemove, delegate);
  m_bToRemove = true;
}

void CCTouchDispatcher::forceRemoveAllDelegates() {
  m_pStandardHandlers->removeAllObjects();
  m_pTargetedHandlers->removeAllObjects();
}

void CCTouchDispatcher::removeAllDelegates() {
  if (m_bLocked) {
    // Emptying the lists now would pull them from under the running walk, so only a flag is set.
    m_bToQuit = true;
    return;
  }
  forceRemoveAllDelegates();
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCArray* array, CCTouchDelegate* delegate) {
  CCObject* object = nullptr;
  CCARRAY_FOREACH(array, object) {
    CCTouchHandler* handler = static_cast<CCTouchHandler*>(object);
    if (handler->getDelegate() == delegate) return handler;
  }
  return nullptr;
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCTouchDelegate* delegate) {
  if (CCTouchHandler* handler = findHandler(m_pTargetedHandlers, delegate)) return handler;
  return findHandler(m_pStandardHandlers, delegate);
}

void CCTouchDispatcher::touches(CCSet* touches, CCEvent* event, unsigned int index) {
  if (touches == nullptr || index >= ccTouchMax) return;
  // A batch dispatched from inside a handler callback leaves the pending work
  // to the outer batch, whose walk over the handler lists is still running.
  const bool outermost = !m_bLocked;
  m_bLocked = true;

  const unsigned int targetedCount = m_pTargetedHandlers->count();
  const unsigned int standardCount = m_pStandardHandlers->count();
  // Swallowed touches are taken out of a copy only when someone would see the rest.
  const bool needsMutableSet = targetedCount > 0 && standardCount > 0;
  // The copy belongs to this call and is released below; without one, this is the caller's own set
  // and must not be changed.
  CCSet* mutableTouches = needsMutableSet ? touches->mutableCopy() : touches;

  if (targetedCount > 0) {
    // Walks the original set, so taking a swallowed touch out of the copy leaves this iterator
    // valid.
    for (CCSetIterator it = touches->begin(); it != touches->end(); ++it) {
      CCTouch* touch = static_cast<CCTouch*>(*it);
      CCObject* object = nullptr;
      CCARRAY_FOREACH(m_pTargetedHandlers, object) {
        CCTargetedTouchHandler* handler = static_cast<CCTargetedTouchHandler*>(object);
        CCTouchDelegate* delegate = handler->getDelegate();
        CCSet* claimed = handler->getClaimedTouches();
        bool owns = false;
        // Only a beginning touch is offered to every handler in turn; its answer decides who hears
        // about it later.
        if (index == CCTOUCHBEGAN) {
          owns = delegate->ccTouchBegan(touch, event);
          if (owns) claimed->addObject(touch);
        } else if (claimed->containsObject(touch)) {
          owns = true;
          switch (index) {
            case CCTOUCHMOVED:
              delegate->ccTouchMoved(touch, event);
              break;
            case CCTOUCHENDED:
              delegate->ccTouchEnded(touch, event);
              // The claim is dropped after the callback, so the touch still counts as claimed
              // while the delegate handles its end.
              claimed->removeObject(touch);
              break;
            case CCTOUCHCANCELLED:
              delegate->ccTouchCancelled(touch, event);
              claimed->removeObject(touch);
              break;
            default:
              break;
          }
        }
        // Swallowing ends the round for this touch. If touches A and B arrive and the first
        // handler claims and swallows A, later targeted handlers see only B, and so do the
        // standard ones. A handler that claims without swallowing lets the next ones claim the
        // touch too.
        if (owns && handler->isSwallowsTouches()) {
          if (needsMutableSet) mutableTouches->removeObject(touch);
          break;
        }
      }
    }
  }

  // When every touch was swallowed, standard delegates are not called at all, rather than given an
  // empty set.
  if (standardCount > 0 && mutableTouches->count() > 0) {
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pStandardHandlers, object) {
      CCTouchDelegate* delegate = static_cast<CCTouchHandler*>(object)->getDelegate();
      switch (index) {
        case CCTOUCHBEGAN:
          delegate->ccTouchesBegan(mutableTouches, event);
          break;
        case CCTOUCHMOVED:
          delegate->ccTouchesMoved(mutableTouches, event);
          break;
        case CCTOUCHENDED:
          delegate->ccTouchesEnded(mutableTouches, event);
          break;
        case CCTOUCHCANCELLED:
          delegate->ccTouchesCancelled(mutableTouches, event);
          break;
        default:
          break;
      }
    }
  }

  if (needsMutableSet) mutableTouches->release();
  if (!outermost) return;
  m_bLocked = false;
  applyPendingWork();
}

void CCTouchDispatcher::applyPendingWork() {
  if (m_bToRemove) {
    m_bToRemove = false;
    // The stored pointers are not retained; the handlers still listed keep the delegates alive
    // until forceRemoveDelegate drops them.
    for (unsigned int i = 0; i < m_pHandlersToRemove->num; ++i) {
      forceRemoveDelegate(static_cast<CCTouchDelegate*>(m_pHandlersToRemove->arr[i]));
    }
    ccCArrayRemoveAllValues(m_pHandlersToRemove);
  }

  if (m_bToAdd) {
    m_bToAdd = false;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pHandlersToAdd, object) {
      CCTouchHandler* handler = static_cast<CCTouchHandler*>(object);
      // Both kinds of handler wait in one queue, which does not record the intended list, so the
      // handler's type picks it.
      if (dynamic_cast<CCTargetedTouchHandler*>(handler) != nullptr) {
        forceAddHandler(handler, m_pTargetedHandlers);
      } else {
        forceAddHandler(handler, m_pStandardHandlers);
      }
    }
    m_pHandlersToAdd->removeAllObjects();
  }

  // Runs last, so it also clears the handlers just added from the queue.
  if (m_bToQuit) {
    m_bToQuit = false;
    forceRemoveAllDelegates();
  }
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* event) {
  // The parameter hides the method of the same name, hence this->. With dispatch switched off, the
  // batch is dropped, not kept for later.
  if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHBEGAN);
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* event) {
  if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHMOVED);
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* event) {
  if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHENDED);
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* event) {
  if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHCANCELLED);
}

}  // namespace cocos2d
