#pragma once
// The base of the info cards with an optional full-size button: the button
// holds its card as user object (so a list screen finds the card from the
// sender) only while the card is in a running scene, so that the two never
// keep each other alive. Main thread only.
#include "cocos2d/scene/CCLayer.h"

class GameUI_imgBtn;

class CInfoCardLayer : public cocos2d::CCLayer {
 public:
  void onEnter() override;
  void onExit() override;

  GameUI_imgBtn* GetButton() const { return m_pButton; }

 protected:
  GameUI_imgBtn* m_pButton = nullptr;
};
