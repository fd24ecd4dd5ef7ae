#pragma once
// The controller lobby's arena page.
#include "screens/lobby/gamepad/CLobbyModeLayer.h"

class CLobbyAreanChallengeLayer : public CLobbyModeLayer {
 public:
  // Built, visible and active; the dialog hides it.
  static CLobbyAreanChallengeLayer* create(const cocos2d::CCSize& size);

 protected:
  void OpenMode() override;
};
