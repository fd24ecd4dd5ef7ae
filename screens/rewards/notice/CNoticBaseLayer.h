#pragma once
// The base of every activity layer of the news dialog (and of the panels
// inside its exchange layer). The dialog shows and hides its layers only
// through Show and Hide; a layer that keeps a list rebuilds it by Refresh.
// A notice layer takes no part in the scene base's key routing: keys reach
// it only through the dialog, which calls its OnKeyDown.
#include "cocos2d/extensions/CCInvocation.h"
#include "screens/framework/base/CGameUI_SceneBase.h"

class GameUI_customBtn;

class CNoticBaseLayer : public CGameUI_SceneBase {
 public:
  CNoticBaseLayer();
  ~CNoticBaseLayer() override;
  // Notice layers alive in the process: a dialog that left the stage
  // leaves none of its own behind.
  static int LiveLayers();

  // The plain layer's set-up and entry, without the scene base's key
  // observers.
  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // The layer's tab was selected.
  virtual void Show() {}
  // Another tab is about to be shown, or the layer was just made.
  virtual void Hide() {}
  // The layer's list rebuilt from its data.
  virtual void Refresh() {}

 protected:
  // A panel's button (180 x 50 points, the plain button pictures) at the
  // layer's right edge less 20 points, centred on `y`, with the controller
  // key's hint at its left; null when it cannot be made.
  GameUI_customBtn* AddSideButton(const char* captionKey, int hintKey, float y,
                                  cocos2d::extension::SEL_CCControlHandler handler, int z);
};
