/*
 * Builds the rows of a settings dialog and handles their state afterwards. The Add functions place
 * captions, switches, sliders, value texts, buttons and focus markers on a panel, and the panel
 * owns what they return. Once built, ToggleSwitch and StepSlider change a row on a key press,
 * while ShowFocusMarker moves the highlight. The last functions show toasts, ask for a reset and
 * exchange the dialog's scene. No state is kept here, so the dialogs hold the pointers, any of
 * which can be null.
 */
#include "screens/lobby/options/OptionControls.h"

#include "cocos2d/actions/CCAction.h"
#include "cocos2d/extensions/CCControlSlider.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;
using cocos2d::extension::CCControlSlider;

namespace option_controls {

namespace {

constexpr int kCaptionFont = 1;
// Sizes and offsets are in design points and must be multiplied by GetUIScale() where they are
// used: at scale 1.5 the 480 wide toast becomes 720.
constexpr float kSwitchWide = 80.0f;
constexpr float kSwitchHigh = 40.0f;
// Half of kSwitchHigh, which is what centres a switch on its row; change the two together.
constexpr float kSwitchDrop = 20.0f;
constexpr float kButtonWide = 150.0f;
constexpr float kButtonHigh = 50.0f;
constexpr float kToastWide = 480.0f;
constexpr float kToastHigh = 160.0f;
constexpr float kPageFade = 0.5f;
constexpr float kResetToastSeconds = 4.0f;

}  // namespace

// The anchor (0, 0.5) makes y the centre line of the text, so captions, sliders and buttons given
// the same y line up whatever their heights.
CCLabelTTF* AddCaption(CCNode* panel, const std::string& text, float x, float y) {
  if (panel == nullptr) return nullptr;
  CCLabelTTF* label = CreateUILabel(text.c_str(), kCaptionFont, GetUIFontSize(kCaptionFont));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0, 0.5f));
  label->setPosition(CCPoint(x, y));
  panel->addChild(label, 2);
  return label;
}

CGameUI_CheckBox* AddSwitch(CCNode* panel, CCheckBoxDelegate* delegate, int id, float x, float y, bool on) {
  if (panel == nullptr) return nullptr;
  const float s = GetUIScale();
  CGameUI_CheckBox* box =
      CGameUI_CheckBox::create("GameUI_components_switch_on.png", "GameUI_components_switch_off.png", delegate, id,
                               CCSize(kSwitchWide * s, kSwitchHigh * s), "components", on);
  if (box == nullptr) return nullptr;
  // The switch is placed by its lower edge, so with y = 300 and scale 1 it covers 280 to 320,
  // centred on the row.
  box->setPosition(CCPoint(x, y - kSwitchDrop * s));
  panel->addChild(box, 2);
  return box;
}

CCControlSlider* AddSlider(CCNode* panel, float x, float y, float minimum, float maximum, float snapping, float value,
                           CCObject* target, extension::SEL_CCControlHandler action) {
  if (panel == nullptr) return nullptr;
  const std::string track = CheckImageFile("components", "GameUI_components_sliderBg_0.png");
  const std::string progress = CheckImageFile("components", "GameUI_components_sliderBg_1.png");
  const std::string thumb = CheckImageFile("components", "GameUI_components_sliderThumb.png");
  CCControlSlider* slider = CCControlSlider::create(track.c_str(), progress.c_str(), thumb.c_str());
  if (slider == nullptr) return nullptr;
  // The scale is applied to the whole node because the track pictures come in their own size;
  // AddValueLabel therefore has to measure the scaled box.
  slider->setScale(GetUIScale());
  slider->setAnchorPoint(CCPoint(0, 0.5f));
  slider->setPosition(CCPoint(x, y));
  // The range goes in before the value because the slider clamps a value to its current range; set
  // the other way round, a saved value outside the default range would be lost.
  slider->setMinimumValue(minimum);
  slider->setMaximumValue(maximum);
  slider->setSnappingInterval(snapping);
  slider->setValue(value);
  slider->addTargetWithActionForControlEvents(target, action, extension::CCControlEventValueChanged);
  panel->addChild(slider, 2);
  return slider;
}

CCLabelTTF* AddValueLabel(CCNode* panel, CCControlSlider* slider) {
  if (panel == nullptr || slider == nullptr) return nullptr;
  CCLabelTTF* label = CreateUILabel("", kCaptionFont, GetUIFontSize(kCaptionFont));
  if (label == nullptr) return nullptr;
  // boundingBox() includes the scale, unlike the content size. A slider at x = 100 with a 200 wide
  // track at scale 1.5 ends at 400, so the text is centred at 250.
  const CCRect box = slider->boundingBox();
  label->setColor(ccc3(255, 255, 255));
  label->setAnchorPoint(CCPoint(0.5f, 0.5f));
  label->setPosition(CCPoint(box.origin.x + box.size.width / 2, slider->getPositionY()));
  // One layer above the slider's 2, so that the text is drawn over the track.
  panel->addChild(label, 3);
  return label;
}

GameUI_customBtn* AddButton(CCNode* panel, const char* captionKey, float x, float y, CCObject* target,
                            extension::SEL_CCControlHandler action, int hintKey) {
  if (panel == nullptr) return nullptr;
  const float s = GetUIScale();
  GameUI_customBtn* button = GameUI_customBtn::create(
      GetUITextByKey(captionKey).c_str(), "GameUI_components_shellBtn_0.png", "GameUI_components_shellBtn_1.png",
      target, action, CCSize(kButtonWide * s, kButtonHigh * s));
  if (button == nullptr) return nullptr;
  // Anchored at the right edge: x = 500 at scale 1 gives a button from 350 to 500.
  button->setAnchorPoint(CCPoint(1, 0.5f));
  button->setPosition(CCPoint(x, y));
  panel->addChild(button, 2);
  IUIKit* kit = GetUIKit();
  if (hintKey != 0 && kit != nullptr) {
    // The icon's height of 25 is half of kButtonHigh, so it has to follow if the button's height
    // changes.
    kit->CreateGamepadKeyIcon(hintKey, button, CCPoint(4 * s, 25 * s), CCPoint(0, 0.5f),
                              CCSize(kFocusIconSize * s, kFocusIconSize * s), 0, nullptr);
  }
  return button;
}

CCNode* AddFocusMarker(CCNode* parent, const CCPoint& at) {
  IUIKit* kit = GetUIKit();
  if (parent == nullptr || kit == nullptr) return nullptr;
  const float size = kFocusIconSize * GetUIScale();
  return kit->CreateGamepadKeyIcon(kFocusKey, parent, at, CCPoint(0, 0.5f), CCSize(size, size), 0, nullptr);
}

// Null entries are skipped, so the array may have gaps and still be indexed by focus position. A
// focus outside 0 to count - 1 hides every marker.
void ShowFocusMarker(CCNode* const* markers, int count, int focus) {
  for (int i = 0; i < count; ++i) {
    CCNode* marker = markers[i];
    if (marker == nullptr) continue;
    // Stopped even on the marker that keeps the focus, otherwise each call would add another pulse
    // on top of the running one.
    marker->stopAllActions();
    marker->setVisible(i == focus);
    if (i == focus) marker->runAction(PulseActionLarge());
  }
}

bool IsSwitchUsable(const CGameUI_CheckBox* box) {
  if (box == nullptr || !box->isVisible()) return false;
  GameUI_control* area = box->GetTouchArea();
  return area != nullptr && area->isEnabled();
}

bool ToggleSwitch(CGameUI_CheckBox* box) {
  if (!IsSwitchUsable(box)) return false;
  box->SetChecked(!box->IsChecked());
  return true;
}

bool StepSlider(CCControlSlider* slider, float delta) {
  if (slider == nullptr || !slider->isVisible() || !slider->isEnabled()) return false;
  slider->setValue(slider->getValue() + delta);
  return true;
}

// StepSlider refuses a slider that is hidden or disabled, so changing both together keeps the
// d-pad off a row that is not shown.
void ShowSlider(CCControlSlider* slider, bool shown) {
  if (slider == nullptr) return;
  slider->setVisible(shown);
  slider->setEnabled(shown);
}

void ShowToast(const char* key, float seconds) {
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey(key).c_str(), nullptr, 0, seconds,
                                     CCSize(kToastWide * s, kToastHigh * s), nullptr, nullptr, 0, 0, 0, 0);
}

// The dialog must not be null, while its title label and top bar may be. Call it once while
// building, since each call asks for another icon on the bar.
void SetDialogTitle(CGameUI_Dialog_normalDialog* dialog, const char* titleKey) {
  if (CCLabelTTF* title = dialog->GetTitleLabel()) title->setString(GetUITextByKey(titleKey).c_str());
  IUIKit* kit = GetUIKit();
  CCLayer* bar = dialog->GetTopBar();
  if (kit == nullptr || bar == nullptr) return;
  const float s = GetUIScale();
  kit->CreateGamepadKeyIcon(kFocusKey, bar, CCPoint(140 * s, bar->getContentSize().height / 2), CCPoint(0, 0.5f),
                            CCSize(25.6f * s, 25.6f * s), 0, "GAMEU_GAMEPAD_LAB_CHOOSE_OPTION_UP");
}

// The tag comes back in the dialog's OnMsgBoxResult, which is how a dialog with several boxes
// tells this answer from the others.
void AskReset(CGameUI_Dialog_normalDialog* dialog, int tag) {
  CGameUI_messagebox::MessageBox(dialog, tag, dialog, GetUITextByKey("GAME_MSG_TITLE_ARE_YOU_SURE").c_str(),
                                 GetUITextByKey("GAME_DLG_OPTION_MSG_RESET_DEFAULT").c_str(), 2);
}

void ShowAfterReset(CCScene* fresh) {
  ShowToast("GAME_DLG_OPTION_REPLY_RESET_DEFAULT", kResetToastSeconds);
  CCDirector* director = CCDirector::sharedDirector();
  // Popping before pushing leaves the scene stack as deep as it was, so leaving the fresh dialog
  // returns to the scene beneath. With a null scene only the pop happens and the player lands
  // there directly.
  director->popScene();
  if (fresh != nullptr) director->pushScene(CCTransitionFade::create(kPageFade, fresh));
}

void ReplaceWithPage(CCScene* page) {
  // Replacing instead of pushing keeps one page on the stack however often the player switches
  // between them.
  if (page != nullptr) CCDirector::sharedDirector()->replaceScene(CCTransitionFade::create(kPageFade, page));
}

}  // namespace option_controls
