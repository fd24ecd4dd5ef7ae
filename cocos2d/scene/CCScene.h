#pragma once
#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

// The root of a screen; the director runs one scene at a time.
class CCScene : public CCNode {
 public:
  static CCScene* create();
  bool init() override;
  // Transitions run the scenes they link themselves; the director asks this
  // instead of testing the dynamic type.
  virtual bool isTransitionScene() const { return false; }
};

}  // namespace cocos2d
