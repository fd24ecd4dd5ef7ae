#pragma once
// Receiver of the GL view's touch batches: the touch dispatcher.
namespace cocos2d {

class CCEvent;
class CCSet;

class EGLTouchDelegate {
 public:
  // The event is always null here: the platform's event object is not passed on.
  virtual void touchesBegan(CCSet* touches, CCEvent* event) = 0;
  virtual void touchesMoved(CCSet* touches, CCEvent* event) = 0;
  virtual void touchesEnded(CCSet* touches, CCEvent* event) = 0;
  virtual void touchesCancelled(CCSet* touches, CCEvent* event) = 0;
  virtual ~EGLTouchDelegate() = default;
};

}  // namespace cocos2d
