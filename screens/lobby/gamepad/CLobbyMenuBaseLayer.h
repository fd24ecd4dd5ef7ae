#pragma once
// A page of the controller lobby dialog: a layer of large buttons, each
// bearing the icon of the controller key that presses it. The dialog shows
// exactly one page and hands it the keys; a page never listens for keys
// itself, so a key reaches it once.
#include "screens/framework/base/CGameUI_SceneBase.h"

class CPictureButton;

class CLobbyMenuBaseLayer : public CGameUI_SceneBase {
 public:
  bool init() override;
  // Pages hear keys only through the dialog: entering registers nothing.
  void onEnterTransitionDidFinish() override;

  // Visible with usable buttons.
  virtual void ShowMenu() = 0;
  // Hidden with unusable buttons.
  virtual void HideMenu() = 0;

 protected:
  // Plays the interface click sound; every key a page knows plays it.
  static void PlayClick();
  // True when the button exists, is visible and is enabled.
  static bool IsUsable(CPictureButton* button);
  // Shows or hides a button that may be null.
  static void SetButtonActive(CPictureButton* button, bool active);
  // The key icon of a button (none without a controller).
  static void AddKeyIcon(CPictureButton* button, int keyCode, const cocos2d::CCPoint& anchor,
                         const cocos2d::CCPoint& position);
};
