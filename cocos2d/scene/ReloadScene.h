#pragma once
// The layer shown while the director rebuilds GL resources: "RELOADING ..."
// in the middle of the window.
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {

class ReloadScene : public CCLayer {
 public:
  // Autoreleased; null when the init fails.
  static ReloadScene* create();
  bool init() override;
};

}  // namespace cocos2d
