#pragma once
// The controller lobby's real-time multiplayer (inside a room, the room's own screen) page.
#include "screens/lobby/gamepad/CLobbyModeLayer.h"

class CLobbyRtMultiPlayerLayer : public CLobbyModeLayer {
 public:
  // Built, visible and active; the dialog hides it.
  static CLobbyRtMultiPlayerLayer* create(const cocos2d::CCSize& size);

 protected:
  void OpenMode() override;
};
