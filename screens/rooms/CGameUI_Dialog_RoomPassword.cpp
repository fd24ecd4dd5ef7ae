/*
 * Collects a room password and passes it, with the chosen room, to GameUI_netInterface. The two
 * scene functions record the room either as an index or as a copied entry, and m_bHasRoom tells
 * OnNext which one to use. The button and the next key both end in OnNext, which does not close
 * the dialog or wait for an answer. A refusal comes back through the shared flag
 * s_bRoomPasswordNoticeShown, which UpdateFrame polls.
 */
#include "screens/rooms/CGameUI_Dialog_RoomPassword.h"

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/RoomPasswordNotice.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rooms/GameUI_netInterface.h"

using namespace cocos2d;

namespace {

using RoomPassword = CGameUI_Dialog_RoomPassword;

const char* const kPasswordClick = "ui_click.ogg";
constexpr int kKeyNext = 9010;
constexpr int kKeyClose = 9062;
constexpr int kKeyBack = 9063;

CCScene* SceneOf(CGameUI_Dialog_RoomPassword* dialog) {
  CCScene* scene = CCScene::create();
  // If there is no scene the dialog is simply not attached; create has already autoreleased it, so
  // the pool disposes of it.
  if (scene != nullptr && dialog != nullptr) scene->addChild(dialog);
  return scene;
}

}  // namespace

CCScene* CGameUI_Dialog_RoomPassword::scene(int roomIndex) {
  CGameUI_Dialog_RoomPassword* dialog = create();
  // The room can be set after create because init never reads it; only OnNext does.
  if (dialog != nullptr) dialog->m_nRoomIndex = roomIndex;
  return SceneOf(dialog);
}

CCScene* CGameUI_Dialog_RoomPassword::scene(const SRoomListEntry& room) {
  CGameUI_Dialog_RoomPassword* dialog = create();
  if (dialog != nullptr) {
    dialog->m_Room = room;
    // Must be set together with m_Room, or OnNext would fall back to m_nRoomIndex, which is still
    // 0 here.
    dialog->m_bHasRoom = true;
  }
  return SceneOf(dialog);
}

CGameUI_Dialog_RoomPassword* CGameUI_Dialog_RoomPassword::create() {
  auto* dialog = new CGameUI_Dialog_RoomPassword();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

CGameUI_Dialog_RoomPassword::CGameUI_Dialog_RoomPassword() { setTag(kNodeTag); }

bool CGameUI_Dialog_RoomPassword::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_ROOM_PASSWORD_TITLE").c_str());
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return true;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  const CCSize panel(520 * s, 240 * s);
  const CCPoint middle(area.width / 2, area.height / 2);
  PlaceUIPicture(content, "frame", "GameUI_frame_mssagebox_portrait_hollow.png", panel, CCPoint(0.5f, 0.5f), middle,
                 0);
  // At scale 1 in an area of 800 by 600 the panel spans x 140 to 660, the label starts at 170 and
  // the text box runs from 310 to 610 at y 320. The key icon then fits at 620 to 646, inside the
  // panel.
  const float left = middle.x - panel.width / 2 + 30 * s;
  const float boxY = middle.y + 20 * s;
  if (CCLabelTTF* label = CreateUILabel(GetUITextByKey("GAME_UI_ROOM_PASSWORD").c_str(), 0, GetUIFontSize(0))) {
    label->setAnchorPoint(CCPoint(0, 0.5f));
    label->setPosition(CCPoint(left, boxY));
    content->addChild(label, 2);
  }
  const CCSize boxSize(300 * s, 36 * s);
  const float boxX = left + 140 * s;
  PlaceUIPicture(content, "frame", "GameUI_frame_textbox_bg.png", boxSize, CCPoint(0, 0.5f), CCPoint(boxX, boxY), 2);
  // Masked: the password is never shown as typed.
  m_pTextBox = GameUI_TextBox::create("", GetUIFontName(0), GetUIFontSize(0), true, boxSize, kPasswordBytes);
  if (m_pTextBox != nullptr) {
    m_pTextBox->setAnchorPoint(CCPoint(0, 0.5f));
    m_pTextBox->setPosition(CCPoint(boxX + 6 * s, boxY));
    content->addChild(m_pTextBox, 3);
  }
  IUIKit* kit = GetUIKit();
  if (kit != nullptr) {
    kit->CreateGamepadKeyIcon(9002, content, CCPoint(boxX + boxSize.width + 10 * s, boxY), CCPoint(0, 0.5f),
                              CCSize(26 * s, 26 * s), 0, "GAMEU_GAMEPAD_LAB_SWITCHOVER_INPUT");
  }
  m_pNextButton = GameUI_customBtn::create(
      GetUITextByKey("GAME_UI_MAINMENU_NEXT").c_str(), "GameUI_components_primaryBtn_0.png",
      "GameUI_components_primaryBtn_1.png", this, cccontrol_selector(RoomPassword::OnNextButton),
      CCSize(180 * s, 50 * s), GetUIFontName(0), GetUIFontSize(0));
  if (m_pNextButton != nullptr) {
    m_pNextButton->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pNextButton->setPosition(CCPoint(middle.x, middle.y - panel.height / 2 + 45 * s));
    content->addChild(m_pNextButton, 3);
    if (kit != nullptr) {
      // The icon is a child of the button, so it moves with it and needs the button to exist.
      kit->CreateGamepadKeyIcon(kKeyNext, m_pNextButton, CCPoint(0, 25 * s), CCPoint(0.5f, 0.5f),
                                CCSize(30 * s, 30 * s), 0, nullptr);
    }
  }
  return true;
}

void CGameUI_Dialog_RoomPassword::OnNextButton(CCObject*, extension::CCControlEvent) { OnNext(); }

void CGameUI_Dialog_RoomPassword::OnNext() {
  // Without a text box an empty password is sent; nothing here checks the text or stops an empty
  // one.
  const char* password = m_pTextBox != nullptr ? m_pTextBox->getString() : "";
  GameUI_netInterface* flow = GameUI_netInterface::GetSharedInstance();
  if (m_bHasRoom) {
    flow->EnterListedRoom(m_Room, password);
  } else {
    flow->EnterRoomFromList(m_nRoomIndex, password);
  }
}

void CGameUI_Dialog_RoomPassword::UpdateFrame(float dt) {
  // The base dialog's frame work runs first, then the notice is checked, so a refusal is seen on
  // the next frame this dialog is updated.
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  CheckWrongPasswordNotice();
}

void CGameUI_Dialog_RoomPassword::CheckWrongPasswordNotice() {
  if (s_bRoomPasswordNoticeShown) return;
  CGameUI_messagebox::MessageBox(this, 0, this, GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS").c_str(),
                                 GetUITextByKey("GAMEUI_SHELL_NORMALLOGIN_PASSWORD_WRONG").c_str(), 0);
  // Setting the flag right after the box opens keeps the next frame from opening another; a
  // further notice needs the flag cleared again.
  s_bRoomPasswordNoticeShown = true;
}

bool CGameUI_Dialog_RoomPassword::IsEditing() {
  // Editing is judged by the visible input bar, so a text box that has no bar yet counts as not
  // editing.
  return m_pTextBox != nullptr && m_pTextBox->GetInputBar() != nullptr && m_pTextBox->GetInputBar()->isVisible();
}

bool CGameUI_Dialog_RoomPassword::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  const int code = event->GetKeyCode();
  if (code == kKeyNext) {
    PlayUISound(kPasswordClick);
    OnNext();
    // The next key is used up here; the keys below do their work and are still handed to the base
    // dialog.
    return true;
  }
  if (code == 9000 || code == 9002 || code == 9004 || code == 9006) {
    PlayUISound(kPasswordClick);
    if (m_pTextBox != nullptr) {
      // The same keys open and close the text input, depending on whether the bar is showing.
      if (IsEditing()) {
        m_pTextBox->DetachIME();
      } else {
        m_pTextBox->AttachIME();
      }
    }
  } else if (code == kKeyClose || code == kKeyBack) {
    PlayUISound(kPasswordClick);
    // Text input is ended first, and the base dialog then handles the key itself.
    if (m_pTextBox != nullptr) m_pTextBox->DetachIME();
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}
