#pragma once
// The controller lobby's campaign page.
#include "screens/lobby/gamepad/CLobbyModeLayer.h"

class CLobbyCampaignLayer : public CLobbyModeLayer {
 public:
  // Built, visible and active; the dialog hides it.
  static CLobbyCampaignLayer* create(const cocos2d::CCSize& size);

 protected:
  void OpenMode() override;
};
