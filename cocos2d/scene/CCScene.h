#pragma once
#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

// The root of a screen; the director runs one scene at a time. Its position
// places its lower-left corner.
class CCScene : public CCNode {
 public:
  CCScene();
  static CCScene* create();
  // False when there is no director; takes the window's size.
  bool init() override;
  // Transitions run the scenes they link themselves; the director asks this
  // instead of testing the dynamic type.
  virtual bool isTransitionScene() const { return false; }
};

}  // namespace cocos2d
