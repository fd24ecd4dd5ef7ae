#pragma once
// What the options and advanced options dialogs share: captions, switches,
// sliders, buttons and focus markers placed on the panel the same way, the
// d-pad step of a focused switch or slider, the focus markers' pulse and
// the settings toasts. Every change of the option record is saved at once
// by the dialogs. Main thread only.
#include <string>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/extensions/CCControl.h"

#include "cocos2d/scene/CCScene.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
namespace extension {
class CCControlSlider;
}
}  // namespace cocos2d
class CCheckBoxDelegate;
class CGameUI_CheckBox;
class CGameUI_Dialog_normalDialog;
class GameUI_customBtn;

namespace option_controls {

constexpr const char* kSlideSound = "ui_slide.ogg";
constexpr const char* kClickSound = "ui_click.ogg";
// The key marking the focused row, and its size in design points.
constexpr int kFocusKey = 9002;
constexpr float kFocusIconSize = 32.0f;

// A caption of the text at (x, row y), left-aligned in the caption font.
cocos2d::CCLabelTTF* AddCaption(cocos2d::CCNode* panel, const std::string& text, float x, float y);
// A switch at x with its lower edge 20 points (scaled) under the row's
// centre line, telling the delegate under the id.
CGameUI_CheckBox* AddSwitch(cocos2d::CCNode* panel, CCheckBoxDelegate* delegate, int id, float x, float y, bool on);
// A slider with its left edge at x on the row's centre line: its range and
// value set before `action` is attached, so building calls no handler.
cocos2d::extension::CCControlSlider* AddSlider(cocos2d::CCNode* panel, float x, float y, float minimum,
                                               float maximum, float snapping, float value, cocos2d::CCObject* target,
                                               cocos2d::extension::SEL_CCControlHandler action);
// The white value text centred on the slider's box.
cocos2d::CCLabelTTF* AddValueLabel(cocos2d::CCNode* panel, cocos2d::extension::CCControlSlider* slider);
// A button of 150 x 50 (scaled) with its right edge at x, and the key's hint
// on it (none without a controller; key 0: no hint).
GameUI_customBtn* AddButton(cocos2d::CCNode* panel, const char* captionKey, float x, float y,
                            cocos2d::CCObject* target, cocos2d::extension::SEL_CCControlHandler action, int hintKey);
// The focus hint on the parent at the point; null without a controller.
cocos2d::CCNode* AddFocusMarker(cocos2d::CCNode* parent, const cocos2d::CCPoint& at);
// The focused marker shown and pulsing, every other hidden and still.
void ShowFocusMarker(cocos2d::CCNode* const* markers, int count, int focus);

// A switch shown with its touch area enabled.
bool IsSwitchUsable(const CGameUI_CheckBox* box);
// The switch inverted; true when it could be (the caller tells the change).
bool ToggleSwitch(CGameUI_CheckBox* box);
// The slider moved by delta when shown and enabled (clamped by the slider,
// whose value-changed action runs once); false otherwise.
bool StepSlider(cocos2d::extension::CCControlSlider* slider, float delta);
// Shown and enabled together.
void ShowSlider(cocos2d::extension::CCControlSlider* slider, bool shown);

// The text of the key as a toast in the middle of the running scene.
void ShowToast(const char* key, float seconds);

// A settings dialog (allocated, initialised, autoreleased), or null when
// its init fails.
template <typename Dialog>
Dialog* CreateDialog() {
  auto* dialog = new Dialog();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}
// A scene holding a new dialog opened from the game mode; without the
// dialog when it cannot be made; null without a scene.
template <typename Dialog>
cocos2d::CCScene* SceneWithDialog(int openFrom) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene == nullptr) return nullptr;
  if (Dialog* dialog = CreateDialog<Dialog>()) {
    dialog->SetOpenFrom(openFrom);
    scene->addChild(dialog);
  }
  return scene;
}

// The dialog's title text and the controller's row hint on its top bar.
void SetDialogTitle(CGameUI_Dialog_normalDialog* dialog, const char* titleKey);
// The question whether to reset, on the dialog and answered to it.
void AskReset(CGameUI_Dialog_normalDialog* dialog, int tag);
// After a reset: its toast, the dialog's scene popped and the fresh one
// pushed in a fade.
void ShowAfterReset(cocos2d::CCScene* fresh);
// The running scene replaced by the other page in a fade.
void ReplaceWithPage(cocos2d::CCScene* page);

}  // namespace option_controls
