#pragma once
// A plain layer over the whole landscape window; the battle HUD builds
// timed pop-ups in it and lets it remove itself at the end of their action
// sequence (a call-function action on RemoveSelf). Main thread only.
#include "cocos2d/scene/CCLayer.h"

class CCLayerContainer : public cocos2d::CCLayer {
 public:
  // Autoreleased; null when init fails.
  static CCLayerContainer* create();
  bool init() override;
  void RemoveSelf();
};
