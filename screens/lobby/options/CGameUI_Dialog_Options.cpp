/*
 * Builds the first settings page from g_GameOption and writes changes back to it, saving as they
 * are made. Register makes the page available under kScreenOptions, and onEnter builds the
 * controls once. Touches reach the slider callbacks and OnCheckBoxChanged; keys go through
 * OnKeyDown, which moves the focus or lets StepFocused change the focused control. Some controls
 * depend on others: automatic quality hides the quality slider, and missing motion sensors hide
 * the gyroscope row, so the focus moves have to skip them. m_nOpenFrom decides whether the
 * custom-controls button exists and is passed on to the pages that replace this one.
 */
#include "screens/lobby/options/CGameUI_Dialog_Options.h"

#include <cstdio>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "cocos2d/extensions/CCControlSlider.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/options/CGameUI_Dialog_AdvanceOptions.h"
#include "screens/lobby/options/OptionControls.h"

using namespace cocos2d;
using cocos2d::extension::CCControlSlider;
namespace oc = option_controls;

namespace {

// Length in seconds of the fade into the fight scene.
constexpr float kOptionsFade = 0.5f;
constexpr float kQualityToastSeconds = 2.0f;
constexpr float kReplyToastSeconds = 4.0f;
// The open-from value for which the custom-controls button is not built and its handler does
// nothing.
constexpr int kOutsideBattle = -1;

// May be null; both callers test for it.
IGamePlatformBridge* OptionsPlatform() { return g_GameNeighbours.platform; }

void SaveOptions() { g_GameOption.SaveOptionFile(); }

// Levels 0 to 2 on a tablet or television, else 0 and 1.
int MaxQualityLevel() {
  // Without a platform bridge the lower maximum of 1 applies.
  IGamePlatformBridge* platform = OptionsPlatform();
  return platform != nullptr && platform->GetClientType() != 0 ? 2 : 1;
}

}  // namespace

CCScene* CGameUI_Dialog_Options::scene(int openFrom) {
  return oc::SceneWithDialog<CGameUI_Dialog_Options>(openFrom);
}

CGameUI_Dialog_Options* CGameUI_Dialog_Options::create() { return oc::CreateDialog<CGameUI_Dialog_Options>(); }

void CGameUI_Dialog_Options::Register() {
  // The open-from value is taken from the first screen argument, so code that opens kScreenOptions
  // has to put it there.
  RegisterScreenBuilder(kScreenOptions, [](const SScreenArgs& args) { return scene(args.values[0]); });
}

CGameUI_Dialog_Options::CGameUI_Dialog_Options() { setTag(kNodeTag); }

bool CGameUI_Dialog_Options::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  oc::SetDialogTitle(this, "GAME_UI_GLOBAL_LAB_OPTIONS");
  return true;
}

void CGameUI_Dialog_Options::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  // Entered again after every screen pushed over it is popped: the controls
  // stay as they are.
  if (m_bBuilt) return;
  // Set before the build, so the controls are not attempted twice even if there was no content
  // layer.
  m_bBuilt = true;
  BuildControls();
}

void CGameUI_Dialog_Options::BuildControls() {
  CCLayer* panel = GetContentLayer();
  if (panel == nullptr) return;
  const float s = GetUIScale();
  const CCSize area = panel->getContentSize();
  const float mid = area.width / 2;
  // Six rows, 80 scaled units apart, from the top down. With a height of 600 and a scale of 1 they
  // lie at 492, 412, 332, 252, 172 and 92.
  const float rowY[6] = {area.height / 2 + 192 * s, area.height / 2 + 112 * s, area.height / 2 + 32 * s,
                         area.height / 2 - 48 * s,  area.height / 2 - 128 * s, area.height / 2 - 208 * s};
  const float captionX = mid - 426 * s;
  const float switchX = mid - 186 * s;
  const float rightCaptionX = mid - 42 * s;
  const float rightSwitchX = mid + 198 * s;
  // Sliders begin 40 scaled units left of the switch column.
  const float sliderX = mid - 226 * s;

  CCLabelTTF* crouch = oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_LAB_Crouch"), captionX, rowY[0]);
  m_pCrouchBox = oc::AddSwitch(panel, this, kSwitchCrouch, switchX, rowY[0], g_GameOption.m_nCrouchMode != 0);
  CCLabelTTF* ironSight =
      oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_LAB_IronSight"), rightCaptionX, rowY[0]);
  m_pIronSightBox =
      oc::AddSwitch(panel, this, kSwitchIronSight, rightSwitchX, rowY[0], g_GameOption.m_nIronSightMode != 0);

  CCLabelTTF* gore = oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_BTN_GORE"), captionX, rowY[1]);
  m_pGoreBox = oc::AddSwitch(panel, this, kSwitchGore, switchX, rowY[1], g_GameOption.IsGoreOn() != 0);
  CCLabelTTF* gyroscope =
      oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_BTN_GYROSCOPE"), rightCaptionX, rowY[1]);
  m_pGyroscopeBox =
      oc::AddSwitch(panel, this, kSwitchGyroscope, rightSwitchX, rowY[1], g_GameOption.m_bGyroscope != 0);
  if (m_pGyroscopeBox != nullptr) m_pGyroscopeBox->setTag(kGyroscopeTag);
  IGamePlatformBridge* platform = OptionsPlatform();
  // A missing platform bridge counts as having no motion sensors.
  const bool motion = platform != nullptr && platform->IsDeviceMotionAvailable() != 0;
  if (!motion) {
    // Without motion sensors the row goes; the stored switch is left alone.
    if (m_pGyroscopeBox != nullptr) {
      m_pGyroscopeBox->SetChecked(false);
      m_pGyroscopeBox->setVisible(false);
      // The touch area has an enabled state of its own, so it is switched off in addition to
      // hiding the box.
      if (m_pGyroscopeBox->GetTouchArea() != nullptr) m_pGyroscopeBox->GetTouchArea()->setEnabled(false);
    }
    if (gyroscope != nullptr) gyroscope->setVisible(false);
  }

  // The volumes and their limits are whole numbers, turned into floats for the slider; the
  // callbacks cut the slider value back to a whole number.
  const float minimum = static_cast<float>(g_GameSettings.n_MinVolume);
  const float maximum = static_cast<float>(g_GameSettings.n_MaxVolume);
  oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_LAB_VOL_SOUNDFX"), captionX, rowY[2]);
  m_pSoundSlider = oc::AddSlider(panel, sliderX, rowY[2], minimum, maximum, 0,
                                 static_cast<float>(g_GameOption.m_nSoundVolume), this,
                                 cccontrol_selector(CGameUI_Dialog_Options::OnSoundVolumeChanged));
  m_pSoundValueLabel = oc::AddValueLabel(panel, m_pSoundSlider);
  // Starting text; the callback renews it after a change.
  ShowVolume(m_pSoundValueLabel, g_GameOption.m_nSoundVolume);
  oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_LAB_VOL_MUSIC"), captionX, rowY[3]);
  m_pMusicSlider = oc::AddSlider(panel, sliderX, rowY[3], minimum, maximum, 0,
                                 static_cast<float>(g_GameOption.m_nMusicVolume), this,
                                 cccontrol_selector(CGameUI_Dialog_Options::OnMusicVolumeChanged));
  m_pMusicValueLabel = oc::AddValueLabel(panel, m_pMusicSlider);
  ShowVolume(m_pMusicValueLabel, g_GameOption.m_nMusicVolume);

  CCLabelTTF* quality = oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_BTN_QUALITY"), captionX, rowY[4]);
  m_pAutoQualityBox =
      oc::AddSwitch(panel, this, kSwitchAutoQuality, switchX, rowY[4], g_GameOption.m_bAutoQuality != 0);
  m_pHighPropertyLabel =
      oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_BTN_HIGH_PROPERTY"), captionX, rowY[5]);
  // The top of the range is 1 or 2, depending on the device, so the slider cannot offer a level
  // that MaxQualityLevel rules out.
  m_pQualitySlider = oc::AddSlider(panel, sliderX, rowY[5], 0, static_cast<float>(MaxQualityLevel()), 1,
                                   static_cast<float>(g_GameOption.m_nRenderQuality), this,
                                   cccontrol_selector(CGameUI_Dialog_Options::OnQualityLevelChanged));
  m_pHighPictureLabel =
      oc::AddCaption(panel, GetUITextByKey("GAME_DLG_OPTION_BTN_HIGH_PICTURE"), rightSwitchX, rowY[5]);
  // Comes after the slider and both labels exist, so that they start hidden when automatic quality
  // is on.
  ShowQualityControls();

  // Markers on the switch captions; the volume rows' on the panel at their captions.
  const CCPoint onCaption(18 * s, 20 * s);
  // Indexed by focus number, so the order must follow the focus values. The two null entries are
  // the volume rows, whose markers go on the panel instead.
  CCLabelTTF* const captions[kFocusCount] = {crouch, ironSight, gore, gyroscope, nullptr, nullptr, quality,
                                             m_pHighPropertyLabel};
  for (int i = 0; i < kFocusCount; ++i) {
    if (i == kFocusMusic || i == kFocusSound) {
      // Sound lies on row 2 and music on row 3.
      m_apFocusMarker[i] = oc::AddFocusMarker(panel, CCPoint(captionX, rowY[i == kFocusSound ? 2 : 3]));
    } else if (captions[i] != nullptr) {
      m_apFocusMarker[i] = oc::AddFocusMarker(captions[i], onCaption);
    }
  }
  BuildButtons(s, area.width, area.height);
  // Needs the filled marker array, so it stays behind the loop above.
  UpdateFocusMarkers();
}

void CGameUI_Dialog_Options::BuildButtons(float s, float wide, float high) {
  CCLayer* panel = GetContentLayer();
  const float right = wide - 30 * s;
  // Heights counted upward from the bottom edge. At scale 1, slots 0, 1 and 3 give 30, 100 and
  // 240. The gap of 20 is not scaled: at scale 2, slot 1 is 60 + 120 = 180.
  auto slot = [s](int k) { return 30 * s + k * (50 * s + 20); };
  oc::AddButton(panel, "GAME_DLG_OPTION_BTN_RESET_DEFAULT", right, slot(0), this,
                cccontrol_selector(CGameUI_Dialog_Options::OnResetDefaultButton), 9010);
  // Decided once, when the page is built. If the button is left out its slot stays empty and the
  // tutorial button keeps its place.
  if (m_nOpenFrom != kOutsideBattle && IsGamepadConnected() == 0) {
    GameUI_customBtn* custom =
        oc::AddButton(panel, "GAME_DLG_OPTION_BTN_CTRL_CUSTOM", right, slot(1), this,
                      cccontrol_selector(CGameUI_Dialog_Options::OnCustomControlsButton), 0);
    // The tag is how OnKeyDown finds this button again, as no member points to it.
    if (custom != nullptr) custom->setTag(kCustomControlsTag);
  }
  oc::AddButton(panel, "GAME_DLG_OPTION_BTN_REST_TUTORIAL", right, slot(3), this,
                cccontrol_selector(CGameUI_Dialog_Options::OnResetTutorialButton), 9020);
  m_pAdvOptionsBtn = oc::AddButton(panel, "GAME_UI_GLOBAL_LAB_ADVOPTIONS", right, high - 30 * s, this,
                                   cccontrol_selector(CGameUI_Dialog_Options::OnAdvOptionsButton), 9021);
}

void CGameUI_Dialog_Options::onEnterTransitionDidFinish() {
  // Enabled once the page has finished coming in; OnAdvOptionsButton does nothing while the button
  // is disabled.
  if (m_pAdvOptionsBtn != nullptr) m_pAdvOptionsBtn->setEnabled(true);
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
}

// The array order must match the kSwitch values, and ids outside 0 to 4 give null. These are
// switch ids, not focus numbers: StepFocused converts the one for automatic quality.
CGameUI_CheckBox* CGameUI_Dialog_Options::GetSwitch(int id) const {
  CGameUI_CheckBox* const boxes[] = {m_pCrouchBox, m_pIronSightBox, m_pGoreBox, m_pGyroscopeBox, m_pAutoQualityBox};
  return id >= 0 && id < 5 ? boxes[id] : nullptr;
}

// Shows the volume counted from the minimum, not the stored number. With limits of 10 and 110, a
// stored 60 reads 50/100.
void CGameUI_Dialog_Options::ShowVolume(CCLabelTTF* label, int32_t volume) {
  if (label == nullptr) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", volume - g_GameSettings.n_MinVolume,
                g_GameSettings.n_MaxVolume - g_GameSettings.n_MinVolume);
  label->setString(text);
}

// The slider and its two captions show while automatic quality is off. It reads the record, so the
// new setting must be stored before the call.
void CGameUI_Dialog_Options::ShowQualityControls() {
  const bool manual = g_GameOption.m_bAutoQuality == 0;
  oc::ShowSlider(m_pQualitySlider, manual);
  if (m_pHighPropertyLabel != nullptr) m_pHighPropertyLabel->setVisible(manual);
  if (m_pHighPictureLabel != nullptr) m_pHighPictureLabel->setVisible(manual);
}

void CGameUI_Dialog_Options::OnSoundVolumeChanged(CCObject*, unsigned int) {
  if (m_pSoundSlider == nullptr) return;
  // The cast drops the fraction, so a slider at 63.9 stores 63, and the label shows what was
  // stored.
  g_GameOption.m_nSoundVolume = static_cast<int32_t>(m_pSoundSlider->getValue());
  SaveOptions();
  PlayUISound(oc::kSlideSound);
  ShowVolume(m_pSoundValueLabel, g_GameOption.m_nSoundVolume);
}

void CGameUI_Dialog_Options::OnMusicVolumeChanged(CCObject*, unsigned int) {
  if (m_pMusicSlider == nullptr) return;
  g_GameOption.m_nMusicVolume = static_cast<int32_t>(m_pMusicSlider->getValue());
  SaveOptions();
  PlayUISound(oc::kSlideSound);
  ShowVolume(m_pMusicValueLabel, g_GameOption.m_nMusicVolume);
  // Takes no volume argument, so it is called after the new value is in the option record.
  ApplyMusicVolume();
}

void CGameUI_Dialog_Options::OnQualityLevelChanged(CCObject*, unsigned int) {
  // A disabled slider must not change the stored level.
  if (m_pQualitySlider == nullptr || !m_pQualitySlider->isEnabled()) return;
  const int32_t level = static_cast<int32_t>(m_pQualitySlider->getValue());
  // The slider can report a change while the whole level stays the same: with 1 stored, 1.4 also
  // becomes 1. Leaving here avoids a needless save, sound and toast.
  if (level == g_GameOption.m_nRenderQuality) return;
  g_GameOption.m_nRenderQuality = level;
  SaveOptions();
  PlayUISound(oc::kSlideSound);
  oc::ShowToast("GAME_DLG_OPTION_MSGBOX_QUALITY_CHANGED", kQualityToastSeconds);
}

// Reached from the switches and from StepFocused, which passes the state after toggling. The box
// itself is not used.
void CGameUI_Dialog_Options::OnCheckBoxChanged(CGameUI_CheckBox*, int32_t identifier, bool checked) {
  const int32_t on = checked ? 1 : 0;
  switch (identifier) {
    case kSwitchCrouch: g_GameOption.m_nCrouchMode = on; break;
    case kSwitchIronSight: g_GameOption.m_nIronSightMode = on; break;
    case kSwitchGore: g_GameOption.SetGore(on); break;
    case kSwitchGyroscope: g_GameOption.m_bGyroscope = on; break;
    case kSwitchAutoQuality: g_GameOption.m_bAutoQuality = on; break;
    // Nothing was changed for an unknown identifier, so nothing is saved.
    default: return;
  }
  SaveOptions();
  // This switch also decides whether other controls show, so they are refreshed once the new value
  // is stored.
  if (identifier == kSwitchAutoQuality) {
    ShowQualityControls();
    oc::ShowToast("GAME_DLG_OPTION_MSGBOX_QUALITY_CHANGED", kQualityToastSeconds);
  }
}

void CGameUI_Dialog_Options::OnResetDefaultButton(CCObject*, unsigned int) {
  // Asks first; the answer arrives in OnMsgBoxResult with this tag.
  oc::AskReset(this, kResetBoxTag);
}

void CGameUI_Dialog_Options::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  // Answers to boxes with another tag belong to the base dialog.
  if (tag != kResetBoxTag) {
    CGameUI_Dialog_normalDialog::OnMsgBoxResult(box, button, tag, jump);
    return;
  }
  // Any button but 1 leaves the settings untouched.
  if (button != 1) return;
  g_GameOption.ResetToDefaults();
  SaveOptions();
  // A fresh dialog shows the defaults.
  oc::ShowAfterReset(scene(m_nOpenFrom));
}

void CGameUI_Dialog_Options::OnResetTutorialButton(CCObject*, unsigned int) {
  // Unlike the reset to defaults, this takes effect at once, without a question.
  g_GameOption.ResetTutorial();
  SaveOptions();
  oc::ShowToast("GAME_DLG_OPTION_REPLY_REST_TUTORIAL", kReplyToastSeconds);
}

void CGameUI_Dialog_Options::OnAdvOptionsButton(CCObject*, unsigned int) {
  // Key 9021 gets here without going through the button, so its state is tested by hand.
  if (m_pAdvOptionsBtn == nullptr || !m_pAdvOptionsBtn->isVisible() || !m_pAdvOptionsBtn->isEnabled()) return;
  // Against a second tap during the fade.
  m_pAdvOptionsBtn->setEnabled(false);
  // The open-from value travels along, so that it is still known when the other page leads back
  // here.
  oc::ReplaceWithPage(CGameUI_Dialog_AdvanceOptions::scene(m_nOpenFrom));
}

void CGameUI_Dialog_Options::OnCustomControlsButton(CCObject*, unsigned int) {
  // Tested again because a gamepad may have been connected since the button was built.
  if (m_nOpenFrom == kOutsideBattle || IsGamepadConnected() != 0) return;
  // Editing is entered before the fight scene is made, so the scene is created with that mode
  // already set.
  EnterHUDLayoutEditing();
  CCDirector* director = CCDirector::sharedDirector();
  // Drops the scenes stacked above the root, so that the fight scene then replaces the root
  // itself. If no fight scene can be made, the root scene stays.
  director->popToRootScene();
  if (CCScene* fight = GameUI_fightScene::scene()) {
    director->replaceScene(CCTransitionFade::create(kOptionsFade, fight));
  }
}

bool CGameUI_Dialog_Options::IsGyroscopeUsable() const { return oc::IsSwitchUsable(m_pGyroscopeBox); }

void CGameUI_Dialog_Options::FocusNext() {
  // Indexed by the focus being left. A table is needed because sound comes before music on the
  // page but after it in the focus numbers. The full round is crouch, iron sight, gore, gyroscope,
  // sound, music, automatic quality, quality and back to crouch.
  static const int kNext[kFocusCount] = {kFocusIronSight, kFocusGore, kFocusGyroscope, kFocusSound,
                                         kFocusAutoQuality, kFocusMusic, kFocusQuality, kFocusCrouch};
  int next = kNext[m_nFocus];
  // A gyroscope row that cannot be used is skipped, so gore leads straight to sound.
  if (m_nFocus == kFocusGore && !IsGyroscopeUsable()) next = kFocusSound;
  // The quality slider is hidden while automatic quality is on, so the round closes one step
  // earlier.
  if (m_nFocus == kFocusAutoQuality && g_GameOption.m_bAutoQuality != 0) next = kFocusCrouch;
  m_nFocus = next;
  UpdateFocusMarkers();
}

void CGameUI_Dialog_Options::FocusPrev() {
  // The exact reverse of the table in FocusNext; a change to one needs the same change in the
  // other. The two exceptions below mirror those there as well.
  static const int kPrev[kFocusCount] = {kFocusQuality, kFocusCrouch, kFocusIronSight, kFocusGore,
                                         kFocusSound, kFocusGyroscope, kFocusMusic, kFocusAutoQuality};
  int prev = kPrev[m_nFocus];
  if (m_nFocus == kFocusCrouch && g_GameOption.m_bAutoQuality != 0) prev = kFocusAutoQuality;
  if (m_nFocus == kFocusSound && !IsGyroscopeUsable()) prev = kFocusGore;
  m_nFocus = prev;
  UpdateFocusMarkers();
}

void CGameUI_Dialog_Options::UpdateFocusMarkers() { oc::ShowFocusMarker(m_apFocusMarker, kFocusCount, m_nFocus); }

// Moves a focused slider by one whole unit up or down, or toggles a focused switch, for which the
// direction does not matter. Returns whether anything was changed.
bool CGameUI_Dialog_Options::StepFocused(int direction) {
  switch (m_nFocus) {
    case kFocusMusic: return oc::StepSlider(m_pMusicSlider, static_cast<float>(direction));
    case kFocusSound: return oc::StepSlider(m_pSoundSlider, static_cast<float>(direction));
    case kFocusQuality: return oc::StepSlider(m_pQualitySlider, static_cast<float>(direction));
    default: break;
  }
  // The first four focus numbers equal their switch ids. Automatic quality does not, because the
  // two volume rows come before it in the focus order.
  const int id = m_nFocus == kFocusAutoQuality ? kSwitchAutoQuality : m_nFocus;
  CGameUI_CheckBox* box = GetSwitch(id);
  // A switch that refuses to toggle makes no sound and stores nothing.
  if (!oc::ToggleSwitch(box)) return false;
  PlayUISound(oc::kClickSound);
  OnCheckBoxChanged(box, id, box->IsChecked());
  return true;
}

bool CGameUI_Dialog_Options::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  switch (code) {
    case 9002:
    case 9006:
      PlayUISound(oc::kClickSound);
      code == 9002 ? FocusPrev() : FocusNext();
      return true;
    case 9000:
    case 9004:
      // The result is ignored: the key counts as handled even if the control did not move.
      StepFocused(code == 9000 ? 1 : -1);
      return true;
    case 9010:
      PlayUISound(oc::kClickSound);
      OnResetDefaultButton(nullptr, 0);
      return true;
    case 9020:
      PlayUISound(oc::kClickSound);
      OnResetTutorialButton(nullptr, 0);
      return true;
    case 9021:
      PlayUISound(oc::kClickSound);
      OnAdvOptionsButton(nullptr, 0);
      return true;
    case 9043:
    case 9053: {
      CCLayer* panel = GetContentLayer();
      // The button is missing when the page was opened outside a battle or was built with a
      // gamepad connected. Both codes then go to the base dialog.
      CCNode* custom = panel != nullptr ? panel->getChildByTag(kCustomControlsTag) : nullptr;
      if (custom == nullptr || !custom->isVisible()) return CGameUI_Dialog_normalDialog::OnKeyDown(event);
      PlayUISound(oc::kClickSound);
      OnCustomControlsButton(nullptr, 0);
      return true;
    }
    default:
      return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  }
}
