#pragma once
// What layers and widgets implement to receive touches. Targeted handlers get
// one touch at a time and claim it by returning true from ccTouchBegan;
// standard handlers get the whole set. An object registered with the touch
// dispatcher must also be a CCObject: its handler retains it.
namespace cocos2d {

class CCEvent;
class CCSet;
class CCTouch;

class CCTouchDelegate {
 public:
  virtual ~CCTouchDelegate() = default;

  // One touch each; the event is always null.
  virtual bool ccTouchBegan(CCTouch* /*touch*/, CCEvent* /*event*/) { return false; }
  virtual void ccTouchMoved(CCTouch* /*touch*/, CCEvent* /*event*/) {}
  virtual void ccTouchEnded(CCTouch* /*touch*/, CCEvent* /*event*/) {}
  virtual void ccTouchCancelled(CCTouch* /*touch*/, CCEvent* /*event*/) {}

  // The whole set of a batch, less what targeted handlers swallowed.
  virtual void ccTouchesBegan(CCSet* /*touches*/, CCEvent* /*event*/) {}
  virtual void ccTouchesMoved(CCSet* /*touches*/, CCEvent* /*event*/) {}
  virtual void ccTouchesEnded(CCSet* /*touches*/, CCEvent* /*event*/) {}
  virtual void ccTouchesCancelled(CCSet* /*touches*/, CCEvent* /*event*/) {}
};

}  // namespace cocos2d
