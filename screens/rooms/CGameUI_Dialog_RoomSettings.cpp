/*
 * Edits the pending room settings and mirrors each change to the current room. init shows the
 * switches as SRoomCreateSettings::Shared holds them, so reopening the dialog brings back the last
 * state. Taps arrive in OnCheckBoxChanged, and keys reach the same method through FlipByKey. The
 * password text takes a slower path: it stays in its box until OnCloseButton copies it to the
 * pending settings and sends it.
 */
#include "screens/rooms/CGameUI_Dialog_RoomSettings.h"

#include <string>

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/functions/RoomFunctions.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/rooms/SRoomCreateSettings.h"

using namespace cocos2d;

namespace {

struct SSwitchRow {
  int key;
  const char* label;
};
// Indexed by ESwitch, so the rows must stay in the order balance, aim assist, password. Each key
// appears once, which lets OnKeyDown treat a match as the only one.
const SSwitchRow kSettingsRows[CGameUI_Dialog_RoomSettings::kSwitchCount] = {
    {9021, "GAME_UI_CREATEROOMSETTINGS_CHECKBOX_BAL"},
    {9011, "GAME_UI_CREATEROOMSETTINGS_CHECKBOX_AA"},
    {9010, "GAME_UI_CREATEROOMSETTINGS_CHECKBOX_PWD"},
};
const char* const kSettingsClick = "ui_click.ogg";

}  // namespace

CCScene* CGameUI_Dialog_RoomSettings::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_RoomSettings* dialog = create()) scene->addChild(dialog);
  return scene;
}

CGameUI_Dialog_RoomSettings* CGameUI_Dialog_RoomSettings::create() {
  auto* dialog = new CGameUI_Dialog_RoomSettings();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

CGameUI_Dialog_RoomSettings::CGameUI_Dialog_RoomSettings() { setTag(kNodeTag); }

bool CGameUI_Dialog_RoomSettings::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_CREATEROOMSETTINGS_TITLE").c_str());
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return true;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  const CCSize panel(520 * s, 300 * s);
  PlaceUIPicture(content, "frame", "GameUI_frame_mssagebox_portrait_hollow.png", panel, CCPoint(0.5f, 0.5f),
                 CCPoint(area.width / 2, area.height / 2), 0);
  const SRoomCreateSettings& pending = SRoomCreateSettings::Shared();
  // Same order as ESwitch, since the loop below reads it by switch id.
  const bool on[kSwitchCount] = {pending.m_bTeamBalance, pending.m_bAimAssist, pending.m_bPasswordOn};
  const bool passwordRow = !IsDozIroTVChannel();
  const float left = area.width / 2 - panel.width / 2 + 30 * s;
  for (int id = 0; id < kSwitchCount; ++id) {
    // Leaving the loop is enough because the password is the last id. Its slot in m_pSwitches
    // stays null, so FlipByKey refuses the key as well.
    if (id == kPassword && !passwordRow) break;
    // Rows are 80 units apart, the first 60 below the panel's top. At scale 1 in an area 400 high
    // the panel's top is at 350 and the rows lie at 290, 210 and 130; the password box follows 50
    // lower, at 80.
    const float y = area.height / 2 + panel.height / 2 - (60 + 80 * id) * s;
    CGameUI_CheckBox* box = CGameUI_CheckBox::create("GameUI_components_switch_on.png",
                                                     "GameUI_components_switch_off.png", this, id,
                                                     CCSize(90 * s, 40 * s), "components", on[id]);
    m_pSwitches[id] = box;
    if (box == nullptr) continue;
    box->setPosition(CCPoint(left, y - 20 * s));
    content->addChild(box, 2);
    if (IUIKit* kit = GetUIKit()) {
      kit->CreateGamepadKeyIcon(kSettingsRows[id].key, box, CCPoint(0, 40 * s), CCPoint(0.5f, 0.5f),
                                CCSize(26 * s, 26 * s), 0, nullptr);
    }
    if (CCLabelTTF* label = CreateUILabel(GetUITextByKey(kSettingsRows[id].label).c_str(), 0, GetUIFontSize(0))) {
      label->setAnchorPoint(CCPoint(0, 0.5f));
      label->setPosition(CCPoint(left + 110 * s, y));
      content->addChild(label, 2);
    }
  }
  if (!passwordRow) return true;
  const float boxY = area.height / 2 + panel.height / 2 - (60 + 80 * kPassword) * s - 50 * s;
  const CCSize boxSize(300 * s, 36 * s);
  PlaceUIPicture(content, "frame", "GameUI_frame_textbox_bg.png", boxSize, CCPoint(0, 0.5f),
                 CCPoint(left + 110 * s, boxY), 2);
  // Masked, and never kept as the placeholder: the placeholder is empty.
  m_pPasswordBox = GameUI_TextBox::create("", GetUIFontName(0), GetUIFontSize(0), true, boxSize, kPasswordBytes);
  if (m_pPasswordBox != nullptr) {
    m_pPasswordBox->setAnchorPoint(CCPoint(0, 0.5f));
    m_pPasswordBox->setPosition(CCPoint(left + 116 * s, boxY));
    // An earlier password is put back as real text, because OnCloseButton takes whatever the box
    // holds; left empty, the box would wipe it on an untouched close.
    m_pPasswordBox->setString(pending.m_Password.c_str());
    content->addChild(m_pPasswordBox, 3);
  }
  return true;
}

void CGameUI_Dialog_RoomSettings::OnCheckBoxChanged(CGameUI_CheckBox*, int32_t identifier, bool checked) {
  // Both copies are updated in each case: the pending settings feed the next opening of this
  // dialog, the GLI call reaches the room.
  SRoomCreateSettings& pending = SRoomCreateSettings::Shared();
  switch (identifier) {
    case kBalance:
      pending.m_bTeamBalance = checked;
      GLI_SetRoomTeamBalance(checked);
      break;
    case kAimAssist:
      pending.m_bAimAssist = checked;
      GLI_SetRoomAimAssist(checked);
      break;
    case kPassword:
      pending.m_bPasswordOn = checked;
      GLI_SetRoomPasswordEnabled(checked);
      break;
    default:
      break;
  }
}

void CGameUI_Dialog_RoomSettings::OnCloseButton() {
  // Read the box before the dialog's scene goes.
  SRoomCreateSettings& pending = SRoomCreateSettings::Shared();
  if (pending.m_bPasswordOn && m_pPasswordBox != nullptr) {
    pending.m_Password = m_pPasswordBox->getString();
    GLI_SetRoomPassword(pending.m_Password.c_str());
  } else {
    // With the switch off, or with no password box, the pending password is emptied and no
    // password is sent from here.
    pending.m_Password.clear();
  }
  // The base call comes last, as it takes the dialog away together with the box just read.
  CGameUI_Dialog_normalDialog::OnCloseButton();
}

bool CGameUI_Dialog_RoomSettings::IsPasswordBoxEditing() {
  return m_pPasswordBox != nullptr && m_pPasswordBox->GetInputBar() != nullptr &&
         m_pPasswordBox->GetInputBar()->isVisible();
}

bool CGameUI_Dialog_RoomSettings::FlipByKey(int id) {
  // The id indexes the array unchecked, so callers must pass 0 to kSwitchCount - 1.
  CGameUI_CheckBox* box = m_pSwitches[id];
  // A switch that is absent, hidden or disabled cannot be flipped by key either; false lets
  // OnKeyDown pass the key on.
  if (box == nullptr || !box->isVisible() || box->GetTouchArea() == nullptr || !box->GetTouchArea()->isEnabled()) {
    return false;
  }
  PlayUISound(kSettingsClick);
  const bool checked = !box->IsChecked();
  box->SetChecked(checked);
  // The handler is called by hand so that the settings and the room follow the new state as they
  // do after a tap.
  OnCheckBoxChanged(box, id, checked);
  return true;
}

bool CGameUI_Dialog_RoomSettings::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  for (int id = 0; id < kSwitchCount; ++id) {
    // FlipByKey runs only when the key matches. If it refuses, no other row has that key, so the
    // loop runs out and the base dialog gets the event.
    if (code != kSettingsRows[id].key || !FlipByKey(id)) continue;
    if (id == kPassword && m_pPasswordBox != nullptr) {
      const bool on = m_pSwitches[id]->IsChecked();
      // Switching the password on by key opens the text input at once, so the player can type
      // without touching the box.
      if (on && !IsPasswordBoxEditing()) m_pPasswordBox->AttachIME();
      // Switching off in the middle of typing drops the text and ends the input. Otherwise the
      // text stays in the box, and switching on again before closing finds it still there.
      if (!on && IsPasswordBoxEditing()) {
        m_pPasswordBox->setString("");
        m_pPasswordBox->DetachIME();
      }
    }
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}
