#pragma once
// The one keypad dispatcher, owned by the director: the objects that want the
// back and menu keys, in registration order. On Linux the keyboard's Escape
// and Backspace keys stand in for the back key.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCArray;
class CCKeypadDelegate;

enum ccKeypadMSGType {
  kTypeBackClicked = 1,
  kTypeMenuClicked = 2,
};

class CCKeypadDispatcher : public CCObject {
 public:
  CCKeypadDispatcher();
  ~CCKeypadDispatcher() override;

  // Null delegates are ignored.
  void addDelegate(CCKeypadDelegate* delegate);
  void removeDelegate(CCKeypadDelegate* delegate);

  // Appends a handler, even for a delegate already listed.
  void forceAddDelegate(CCKeypadDelegate* delegate);
  // Removes the first handler of the delegate, if any.
  void forceRemoveDelegate(CCKeypadDelegate* delegate);

  // Calls the key's method on every delegate listed when the call starts, in
  // registration order. Delegates may add or remove delegates meanwhile: one
  // removed before its turn is skipped, one added waits for the next key.
  // False when nobody was listed.
  bool dispatchKeypadMSG(ccKeypadMSGType msgType);

  unsigned int getDelegateCount() const;

 private:
  CCArray* m_pDelegates;
};

}  // namespace cocos2d
