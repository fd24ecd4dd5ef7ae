#pragma once
// What wants the back and menu keys. A delegate registered with the keypad
// dispatcher must also be a CCObject: its handler retains it.
namespace cocos2d {

class CCKeypadDelegate {
 public:
  virtual ~CCKeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

}  // namespace cocos2d
