/*
 * Builds a settings page whose switches and sliders write into the global g_GameOption and save it
 * straight after a change. onEnter builds the controls once; from then on changes come in through
 * the slider callbacks and OnCheckBoxChanged, while OnKeyDown turns key codes into focus moves or
 * into changes of the focused control. The focus index ties the parts together: 0 to 3 are also
 * the switch ids and 4 to 6 are the sliders. A confirmed reset or the options button puts up a new
 * scene that is given the same m_nOpenFrom.
 */
#include "screens/lobby/options/CGameUI_Dialog_AdvanceOptions.h"

#include <cstdio>
#include <string>

#include "GameSystem/src/config/SDeviceSensitivityRange.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCControlSlider.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/options/CGameUI_Dialog_Options.h"
#include "screens/lobby/options/OptionControls.h"

using namespace cocos2d;
using cocos2d::extension::CCControlSlider;
namespace oc = option_controls;

namespace {

// Rounds the text alone: a value of 0.456 shows as 0.46 while the option record keeps the full
// number.
void ShowSensitivity(CCLabelTTF* label, float value) {
  if (label == nullptr) return;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  label->setString(text);
}

}  // namespace

CCScene* CGameUI_Dialog_AdvanceOptions::scene(int openFrom) {
  return oc::SceneWithDialog<CGameUI_Dialog_AdvanceOptions>(openFrom);
}

CGameUI_Dialog_AdvanceOptions* CGameUI_Dialog_AdvanceOptions::create() {
  return oc::CreateDialog<CGameUI_Dialog_AdvanceOptions>();
}

CGameUI_Dialog_AdvanceOptions::CGameUI_Dialog_AdvanceOptions() { setTag(kNodeTag); }

bool CGameUI_Dialog_AdvanceOptions::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  oc::SetDialogTitle(this, "GAME_UI_GLOBAL_LAB_ADVOPTIONS");
  return true;
}

void CGameUI_Dialog_AdvanceOptions::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  // Entered again after every screen pushed over it is popped: built once.
  if (m_bBuilt) return;
  // Set before the build, so a build that finds no content layer is not repeated on a later enter.
  m_bBuilt = true;
  BuildControls();
}

void CGameUI_Dialog_AdvanceOptions::BuildControls() {
  CCLayer* panel = GetContentLayer();
  // Without a content layer the control pointers stay null; StoreSensitivity and OnOptionsButton
  // test for that.
  if (panel == nullptr) return;
  const float s = GetUIScale();
  const CCSize area = panel->getContentSize();
  const float mid = area.width / 2;
  // Five rows, 80 scaled units apart and centred on the panel. With a height of 600 and a scale of
  // 1 they lie at 460, 380, 300, 220 and 140; y grows upward, so row 0 is the top one.
  const float rowY[5] = {area.height / 2 + 160 * s, area.height / 2 + 80 * s, area.height / 2,
                         area.height / 2 - 80 * s, area.height / 2 - 160 * s};
  // Two columns measured from the middle of the panel; in both the switch lies 240 scaled units
  // right of its caption.
  const float captionX = mid - 426 * s;
  const float controlX = mid - 186 * s;
  const float rightCaptionX = mid - 42 * s;
  const float rightSwitchX = mid + 198 * s;

  CCLabelTTF* captions[4] = {};
  captions[0] = oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_BTN_AIM_ASSIST"), captionX, rowY[0]);
  m_pAimAssistBox = oc::AddSwitch(panel, this, kSwitchAimAssist, controlX, rowY[0], g_GameOption.m_bAimAssist != 0);
  captions[1] = oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_BTN_AUTO_FIRE"), rightCaptionX, rowY[0]);
  m_pAutoFireBox = oc::AddSwitch(panel, this, kSwitchAutoFire, rightSwitchX, rowY[0], g_GameOption.IsAutoFire() != 0);
  captions[2] = oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_BTN_LEFTY"), captionX, rowY[1]);
  m_pLeftyBox = oc::AddSwitch(panel, this, kSwitchLefty, controlX, rowY[1], g_GameOption.IsLefty() != 0);
  captions[3] = oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_BTN_INVERT_Y"), rightCaptionX, rowY[1]);
  m_pInvertYBox =
      oc::AddSwitch(panel, this, kSwitchInvertY, rightSwitchX, rowY[1], g_GameOption.m_bInvertedLook != 0);

  // The limits and the set of the input mode in use now.
  const SDeviceSensitivityRange& limits = g_GameOption.GetSensitivityLimits();
  // A reference into the option record, read here for the starting values; the callbacks fetch the
  // set again themselves.
  const SLookSensitivity& set = g_GameOption.GetSensitivity();
  const std::string normal = GetUITextByKey("GAME_DLG_OPTION_LAB_SENS_NORMAL");
  oc::AddCaption(panel, normal + ":X ", captionX, rowY[2]);
  m_pSensXSlider = oc::AddSlider(panel, controlX, rowY[2], limits.m_fMinSensitivity, limits.m_fMaxSensitivity, 0,
                                 set.m_fX, this, cccontrol_selector(CGameUI_Dialog_AdvanceOptions::OnSensXChanged));
  m_pSensXValueLabel = oc::AddValueLabel(panel, m_pSensXSlider);
  // Gives the label its starting text; StoreSensitivity rewrites it after a change.
  ShowSensitivity(m_pSensXValueLabel, set.m_fX);
  oc::AddCaption(panel, normal + ":Y ", captionX, rowY[3]);
  m_pSensYSlider = oc::AddSlider(panel, controlX, rowY[3], limits.m_fMinSensitivity, limits.m_fMaxSensitivity, 0,
                                 set.m_fY, this, cccontrol_selector(CGameUI_Dialog_AdvanceOptions::OnSensYChanged));
  m_pSensYValueLabel = oc::AddValueLabel(panel, m_pSensYSlider);
  ShowSensitivity(m_pSensYValueLabel, set.m_fY);
  oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_LAB_SENS_AIM"), captionX, rowY[4]);
  m_pAimSensSlider =
      oc::AddSlider(panel, controlX, rowY[4], limits.m_fMinAimScale, limits.m_fMaxAimScale, 0, set.m_fAimScale, this,
                    cccontrol_selector(CGameUI_Dialog_AdvanceOptions::OnAimSensChanged));
  m_pAimSensValueLabel = oc::AddValueLabel(panel, m_pAimSensSlider);
  ShowSensitivity(m_pAimSensValueLabel, set.m_fAimScale);

  // The captions are stored in focus order, so index i is both the caption and the focus number. A
  // caption that could not be made leaves its marker null.
  for (int i = 0; i < 4; ++i) {
    if (captions[i] != nullptr) m_apFocusMarker[i] = oc::AddFocusMarker(captions[i], CCPoint(18 * s, 20 * s));
  }
  // The slider rows carry their markers on the panel itself. Focus 4, 5 and 6 belong to rows 2, 3
  // and 4, hence i - 2.
  for (int i = kFocusSensX; i <= kFocusAimSens; ++i) {
    m_apFocusMarker[i] = oc::AddFocusMarker(panel, CCPoint(mid - 408 * s, rowY[i - 2]));
  }
  const float right = area.width - 30 * s;
  // 9010 is the same code that OnKeyDown answers with a reset, and 9021 below is the one for the
  // options page.
  oc::AddButton(panel, "GAME_DLG_OPTION_BTN_RESET_DEFAULT", right, rowY[4], this,
                cccontrol_selector(CGameUI_Dialog_AdvanceOptions::OnResetDefaultButton), 9010);
  m_pOptionsBtn = oc::AddButton(panel, "GAME_UI_GLOBAL_LAB_OPTIONS", right, area.height - 30 * s, this,
                                cccontrol_selector(CGameUI_Dialog_AdvanceOptions::OnOptionsButton), 9021);
  // Has to come after both marker loops, since it works on the array they fill.
  UpdateFocusMarkers();
}

void CGameUI_Dialog_AdvanceOptions::onEnterTransitionDidFinish() {
  // Enabled once the page has finished coming in; OnOptionsButton does nothing while the button is
  // disabled.
  if (m_pOptionsBtn != nullptr) m_pOptionsBtn->setEnabled(true);
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
}

// The array order must match the kSwitch values. Ids outside 0 to 3, such as the slider focus 5,
// give null.
CGameUI_CheckBox* CGameUI_Dialog_AdvanceOptions::GetSwitch(int id) const {
  CGameUI_CheckBox* const boxes[] = {m_pAimAssistBox, m_pAutoFireBox, m_pLeftyBox, m_pInvertYBox};
  return id >= 0 && id < 4 ? boxes[id] : nullptr;
}

// Null for the switch rows 0 to 3, which is how OnKeyDown tells a slider row from a switch row.
CCControlSlider* CGameUI_Dialog_AdvanceOptions::GetSlider(int focus) const {
  if (focus == kFocusSensX) return m_pSensXSlider;
  if (focus == kFocusSensY) return m_pSensYSlider;
  return focus == kFocusAimSens ? m_pAimSensSlider : nullptr;
}

CCLabelTTF* CGameUI_Dialog_AdvanceOptions::GetValueLabel(int focus) const {
  if (focus == kFocusSensX) return m_pSensXValueLabel;
  if (focus == kFocusSensY) return m_pSensYValueLabel;
  return focus == kFocusAimSens ? m_pAimSensValueLabel : nullptr;
}

// Shared by the three slider callbacks. The field has to lie inside g_GameOption, because that
// record is what gets saved, and it is written first so that the save includes the new value.
void CGameUI_Dialog_AdvanceOptions::StoreSensitivity(CCControlSlider* slider, float* field, CCLabelTTF* label) {
  if (slider == nullptr) return;
  *field = slider->getValue();
  g_GameOption.SaveOptionFile();
  ShowSensitivity(label, *field);
  PlayUISound(oc::kSlideSound);
}

void CGameUI_Dialog_AdvanceOptions::OnSensXChanged(CCObject*, unsigned int) {
  // The set is asked for again at the moment of the change, so the value goes to whichever one
  // GetSensitivity returns then.
  StoreSensitivity(m_pSensXSlider, &g_GameOption.GetSensitivity().m_fX, m_pSensXValueLabel);
}

void CGameUI_Dialog_AdvanceOptions::OnSensYChanged(CCObject*, unsigned int) {
  StoreSensitivity(m_pSensYSlider, &g_GameOption.GetSensitivity().m_fY, m_pSensYValueLabel);
}

void CGameUI_Dialog_AdvanceOptions::OnAimSensChanged(CCObject*, unsigned int) {
  StoreSensitivity(m_pAimSensSlider, &g_GameOption.GetSensitivity().m_fAimScale, m_pAimSensValueLabel);
}

// Also called directly by OnKeyDown, so it relies on the identifier and the checked state and
// ignores the box pointer.
void CGameUI_Dialog_AdvanceOptions::OnCheckBoxChanged(CGameUI_CheckBox*, int32_t identifier, bool checked) {
  const int32_t on = checked ? 1 : 0;
  switch (identifier) {
    case kSwitchAimAssist: g_GameOption.m_bAimAssist = on; break;
    case kSwitchAutoFire: g_GameOption.SetAutoFire(on); break;
    case kSwitchLefty: g_GameOption.SetLefty(on); break;
    case kSwitchInvertY: g_GameOption.m_bInvertedLook = on; break;
    // An unknown identifier leaves without saving, as nothing in the record has changed.
    default: return;
  }
  g_GameOption.SaveOptionFile();
}

void CGameUI_Dialog_AdvanceOptions::OnResetDefaultButton(CCObject*, unsigned int) {
  // Nothing is reset yet: the tag comes back with the answer in OnMsgBoxResult.
  oc::AskReset(this, kResetBoxTag);
}

void CGameUI_Dialog_AdvanceOptions::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  // Boxes with another tag were not opened by the reset button, so their answers go to the base
  // dialog.
  if (tag != kResetBoxTag) {
    CGameUI_Dialog_normalDialog::OnMsgBoxResult(box, button, tag, jump);
    return;
  }
  // Button 1 is the one that confirms; any other answer leaves the record as it was.
  if (button != 1) return;
  // The reset comes before the new scene is made, because the new page reads its starting values
  // from the record in BuildControls.
  g_GameOption.ResetAdvancedToDefaults();
  g_GameOption.SaveOptionFile();
  oc::ShowAfterReset(scene(m_nOpenFrom));
}

void CGameUI_Dialog_AdvanceOptions::OnOptionsButton(CCObject*, unsigned int) {
  // Key 9021 calls this directly as well, so the button's state is tested here and not left to the
  // button. Disabling it next makes a second press during the page change do nothing.
  if (m_pOptionsBtn == nullptr || !m_pOptionsBtn->isVisible() || !m_pOptionsBtn->isEnabled()) return;
  m_pOptionsBtn->setEnabled(false);
  oc::ReplaceWithPage(CGameUI_Dialog_Options::scene(m_nOpenFrom));
}

void CGameUI_Dialog_AdvanceOptions::FocusPrev() {
  // Wraps round: from 0 the focus goes to 6, the aim sensitivity slider, and FocusNext goes from 6
  // back to 0.
  m_nFocus = m_nFocus == 0 ? kFocusCount - 1 : m_nFocus - 1;
  UpdateFocusMarkers();
}

void CGameUI_Dialog_AdvanceOptions::FocusNext() {
  m_nFocus = m_nFocus == kFocusCount - 1 ? 0 : m_nFocus + 1;
  UpdateFocusMarkers();
}

void CGameUI_Dialog_AdvanceOptions::UpdateFocusMarkers() {
  oc::ShowFocusMarker(m_apFocusMarker, kFocusCount, m_nFocus);
}

bool CGameUI_Dialog_AdvanceOptions::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  switch (code) {
    case 9002:
    case 9006:
      PlayUISound(oc::kClickSound);
      code == 9002 ? FocusPrev() : FocusNext();
      return true;
    case 9000:
    case 9004: {
      // The slider is looked up first. Code 9000 raises it by kSliderStep and 9004 lowers it; on a
      // switch row both codes toggle.
      CCControlSlider* slider = GetSlider(m_nFocus);
      if (slider != nullptr) {
        oc::StepSlider(slider, code == 9000 ? kSliderStep : -kSliderStep);
        return true;
      }
      CGameUI_CheckBox* box = GetSwitch(m_nFocus);
      PlayUISound(oc::kClickSound);
      // Focus 0 to 3 equal the switch ids, so m_nFocus can serve as the identifier. The handler is
      // called by hand here to store and save the toggled state.
      if (oc::ToggleSwitch(box)) OnCheckBoxChanged(box, m_nFocus, box->IsChecked());
      return true;
    }
    case 9010:
      PlayUISound(oc::kClickSound);
      OnResetDefaultButton(nullptr, 0);
      return true;
    case 9021:
      PlayUISound(oc::kClickSound);
      OnOptionsButton(nullptr, 0);
      return true;
    default:
      return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  }
}
