#pragma once
// The controller help: one page with a picture of the extended controller
// and a caption beside each control naming its battle action. The
// captions are children of the picture, so they keep their places at any
// UI scale. Nothing in it depends on a controller being connected; closed
// by the dialog base's back button or keys. Main thread only.
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCScene;
class CCSprite;
}  // namespace cocos2d

class CGameUI_Dialog_GamePad : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 527;
  // The picture's frame the caption places are given in.
  static constexpr float kPictureWide = 462;
  static constexpr float kPictureHigh = 390;
  static constexpr int kCaptionCount = 13;

  // One caption: its text key, anchor and place in the picture's frame.
  struct SCaption {
    const char* key;
    float anchorX;
    float anchorY;
    float x;
    float y;
  };
  static const SCaption kCaptions[kCaptionCount];

  // A scene with a new dialog; without it when the dialog cannot be built.
  static cocos2d::CCScene* scene();
  static CGameUI_Dialog_GamePad* create();
  // The builder of kScreenGamepadHelp.
  static void Register();

  CGameUI_Dialog_GamePad() { setTag(kNodeTag); }
  bool init() override;
  void onEnterTransitionDidFinish() override;

  cocos2d::CCSprite* GetPicture() { return m_pPicture; }

 private:
  cocos2d::CCSprite* m_pPicture = nullptr;
};
