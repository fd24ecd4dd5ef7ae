#pragma once
// The menu tool bar as the menu frame meets it: a layer in the bottom strip
// whose buttons can be switched off together, which hears the new-player
// guide, message-box results and the controller's keys before the screen,
// and tidies up when its screen leaves. The main-menu screens build the
// real bar. Main thread only.
#include "cocos2d/scene/CCLayer.h"

class CGameUI_messagebox;
class CToolsBarDelegate;
class CUIKeyEvent;

class CMenuToolsBar : public cocos2d::CCLayer {
 public:
  virtual void SetDelegate(CToolsBarDelegate* delegate) = 0;
  virtual void SetButtonsEnabled(bool enabled) = 0;
  virtual void OnGuideStep(int step) = 0;
  virtual void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) = 0;
  // True when the bar took the key.
  virtual bool OnKeyDown(CUIKeyEvent* event) = 0;
  // Its screen leaves.
  virtual void OnSceneExit() = 0;
};
