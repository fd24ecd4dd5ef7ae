/*
 * Ties a delegate's lifetime to its place in the shared dispatcher's list.
 */
#include "cocos2d/text/CCIMEDelegate.h"

#include "cocos2d/text/CCIMEDispatcher.h"

namespace cocos2d {

CCIMEDelegate::CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->addDelegate(this); }

// The derived part is already gone here, so removeDelegate must not call the delegate.
CCIMEDelegate::~CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool CCIMEDelegate::attachWithIME() { return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool CCIMEDelegate::detachWithIME() { return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

}  // namespace cocos2d
