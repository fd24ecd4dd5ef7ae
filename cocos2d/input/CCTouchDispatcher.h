#pragma once
// The one touch dispatcher, owned by the director and installed as the GL
// view's touch delegate. Each touch of a batch is offered to the targeted
// handlers in ascending priority (a claiming, swallowing handler hides it from
// the rest), then what is left goes as a set to the standard handlers.
// Registrations made while a batch is being dispatched wait for its end.
#include "cocos2d/core/CCObject.h"
#include "cocos2d/input/EGLTouchDelegate.h"

namespace cocos2d {

class CCArray;
class CCTouchDelegate;
class CCTouchHandler;
struct ccCArray;

// Event kinds, by index.
enum {
  CCTOUCHBEGAN = 0,
  CCTOUCHMOVED = 1,
  CCTOUCHENDED = 2,
  CCTOUCHCANCELLED = 3,
  ccTouchMax = 4,
};

class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
 public:
  CCTouchDispatcher() = default;
  ~CCTouchDispatcher() override;

  // Creates the handler lists and switches dispatch on.
  bool init();

  bool isDispatchEvents() const { return m_bDispatchEvents; }
  void setDispatchEvents(bool dispatchEvents) { m_bDispatchEvents = dispatchEvents; }

  // Smaller priorities are served first; among equal priorities the latest
  // registration comes first. A delegate already registered in the same
  // list keeps its first registration. Null delegates are ignored.
  void addStandardDelegate(CCTouchDelegate* delegate, int priority);
  void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(CCTouchDelegate* delegate);
  void removeAllDelegates();

  // The first handler of `array` whose delegate is `delegate`, or null.
  CCTouchHandler* findHandler(CCArray* array, CCTouchDelegate* delegate);
  // The delegate's targeted handler, else its standard one, else null.
  CCTouchHandler* findHandler(CCTouchDelegate* delegate);

  void forceAddHandler(CCTouchHandler* handler, CCArray* array);
  // Adds at once, or after the batch being dispatched.
  void addHandler(CCTouchHandler* handler, CCArray* array);
  void forceRemoveDelegate(CCTouchDelegate* delegate);

  // Dispatches one batch of `index` kind (CCTOUCHBEGAN..CCTOUCHCANCELLED).
  void touches(CCSet* touches, CCEvent* event, unsigned int index);

  void touchesBegan(CCSet* touches, CCEvent* event) override;
  void touchesMoved(CCSet* touches, CCEvent* event) override;
  void touchesEnded(CCSet* touches, CCEvent* event) override;
  void touchesCancelled(CCSet* touches, CCEvent* event) override;

 private:
  void forceRemoveAllDelegates();
  // Removals, then additions, then remove-all, as queued during a batch.
  void applyPendingWork();

  CCArray* m_pTargetedHandlers = nullptr;
  CCArray* m_pStandardHandlers = nullptr;
  bool m_bLocked = false;
  bool m_bToAdd = false;
  bool m_bToRemove = false;
  CCArray* m_pHandlersToAdd = nullptr;
  // Delegates (not retained: their handlers still hold them) to remove.
  ccCArray* m_pHandlersToRemove = nullptr;
  bool m_bToQuit = false;
  bool m_bDispatchEvents = false;
};

}  // namespace cocos2d
