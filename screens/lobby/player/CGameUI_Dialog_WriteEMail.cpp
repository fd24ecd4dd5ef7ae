/*
 * Builds the mail form, checks what was typed and drives a send through the shared mail request.
 * The scene and screen builder entries both end in InitMail, which lays out the boxes, buttons and
 * friend panel. Buttons and gamepad keys lead to the same methods, so a send passes the checks in
 * OnSend before SendMail fills the request. The answer comes back as one of two notifications,
 * observed between onEnter and onExit, and the handlers read the result code from that same shared
 * request.
 */
#include "screens/lobby/player/CGameUI_Dialog_WriteEMail.h"

#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/text/CKeyWordFilter.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "net/requests/mail/CGameHttp_Mail_SendMessage.h"
#include "screens/framework/base/CMenuFriendPanel.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_New_TextBox.h"
#include "screens/framework/widgets/GameUI_New_TextBox_TextField.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

constexpr int kMailZ = 1;
constexpr int kMailOkBox = 0;
constexpr int kMailOkCancelBox = 2;
// Button value that OnMsgBoxResult takes as a yes to the empty-body question.
constexpr int kMailConfirmed = 1;
constexpr float kMailKeyIconSide = 32 * 0.8f;
constexpr int kMailFriendPanelMode = 1;

// The longest whole-character start of the text that fits a box.
std::string FitInMailBox(const std::string& text) {
  const size_t limit = GameUI_New_TextBox::kMaxLength;
  if (text.size() <= limit) return text;
  // text[end] is the first byte to be dropped. While it is a UTF-8 continuation byte (10xxxxxx)
  // the cut would split a character, so the end moves back to that character's lead byte. With a
  // limit of 10 and a three-byte character at bytes 8 to 10, end goes 10, 9, 8 and bytes 0 to 7
  // are kept.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// A missing box, field or string reads as empty text, so callers need no null checks of their own
// before testing or sending it.
std::string MailBoxText(GameUI_New_TextBox* box) {
  if (box == nullptr || box->GetTextField() == nullptr) return std::string();
  const char* text = box->GetTextField()->getString();
  return text != nullptr ? text : "";
}

// Icons are optional: without a kit or a parent nothing is drawn and the form still works. The key
// codes passed in match those handled in OnKeyDown and OnKeyUp, so change both together.
void AddMailKeyIcon(CCNode* parent, int keyCode, const CCPoint& position, const CCPoint& anchor,
                    const char* caption = nullptr) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || parent == nullptr) return;
  const float side = kMailKeyIconSide * GetUIScale();
  kit->CreateGamepadKeyIcon(keyCode, parent, position, anchor, CCSize(side, side), 0, caption);
}

}  // namespace

// Until autorelease the dialog is owned here, so a failed InitMail must delete it. After that the
// pool owns it, and addChild makes the scene retain it; if no scene can be made, the pool frees
// the dialog.
CCScene* CGameUI_Dialog_WriteEMail::scene(int kind, const std::vector<std::string>& presets, int64_t uid) {
  auto* dialog = new CGameUI_Dialog_WriteEMail();
  if (!dialog->InitMail(kind, presets, uid)) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  scene->addChild(dialog);
  return scene;
}

CCScene* CGameUI_Dialog_WriteEMail::scene() { return scene(0, {}, -1); }

void CGameUI_Dialog_WriteEMail::Register() {
  RegisterScreenBuilder(kScreenWriteMail, [](const SScreenArgs& args) {
    std::vector<std::string> presets;
    if (!args.text.empty()) presets.push_back(args.text);
    // Ids of 0 or below become -1, the value SendMail tests for "no uid known". An id of 0
    // therefore leads to a mail by nickname.
    return scene(args.values[0], presets, args.id > 0 ? args.id : -1);
  });
}

// Cuts the text to the box limit before creating the box. A null result makes InitMail fail as a
// whole.
GameUI_New_TextBox* CGameUI_Dialog_WriteEMail::AddBox(const std::string& text, const CCSize& size,
                                                      const CCPoint& centre) {
  GameUI_New_TextBox* box =
      GameUI_New_TextBox::create(FitInMailBox(text).c_str(), size, 0, GetUIFontName(1), GetUIFontSize(1));
  if (box == nullptr) return nullptr;
  box->setPosition(centre);
  addChild(box, kMailZ);
  return box;
}

// Returns false when the base, a text box or a button cannot be made, and scene then deletes the
// half-built dialog. Captions, icons and the friend panel may be missing without failing it.
bool CGameUI_Dialog_WriteEMail::InitMail(int kind, const std::vector<std::string>& presets, int64_t uid) {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  setTag(kNodeTag);
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  const float w = win.width;
  const float h = win.height;
  AddMailKeyIcon(GetTopBar(), 9002, CCPoint(w - 40 * s, 20 * s), CCPoint(1, 0.5f),
                 GetUITextByKey("GAMEU_GAMEPAD_LAB_SWITCHOVER_INPUT").c_str());
  m_nPresetUid = uid;
  // Cut in the same way as the text put in the receiver box. SendMail compares the two, and an
  // uncut long name would never match, so the uid would go unused.
  if (!presets.empty()) m_strPresetReceiver = FitInMailBox(presets[0]);
  m_nKind = kind;

  // The ornament is retextured only if it really is a sprite and the image loads; otherwise it
  // keeps its present look.
  if (auto* ornament = dynamic_cast<CCSprite*>(m_pTitleOrnament)) {
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(
            CheckImageFile("frame", "GameUI_frame_dialogTitle_0.png").c_str())) {
      ornament->setTexture(texture);
    }
  }
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_DLG_USERINFO_BTN_MAIL").c_str());

  // Presets are read by position, so each index is checked against the size first: a list of two
  // gives receiver and subject and leaves the body empty.
  m_pBodyBox = AddBox(presets.size() >= 3 ? presets[2] : "", CCSize(600 * s, h - 350 * s),
                      CCPoint(w / 2 - 100 * s, 290 * s));
  m_pReceiverBox = AddBox(m_strPresetReceiver, CCSize(400 * s, 40 * s), CCPoint(w / 2 - 100 * s, h - 90 * s));
  m_pSubjectBox = AddBox(presets.size() >= 2 ? presets[1] : "", CCSize(500 * s, 40 * s),
                         CCPoint(w / 2 - 50 * s, h - 180 * s));
  if (m_pBodyBox == nullptr || m_pReceiverBox == nullptr || m_pSubjectBox == nullptr) return false;

  // Receiver: centre w/2 - 100s less half of its 400s width. Subject: centre w/2 - 50s less half
  // of 500s. Both give w/2 - 300s, so moving or resizing either box means revisiting this value.
  const float left = w / 2 - 300 * s;  // the receiver's and the subject's left edge
  const struct {
    const char* key;
    float y;
  } captions[] = {{"GAME_UI_MAIL_WRITE_RECEIVER", h - 90 * s}, {"GAME_UI_MAIL_LAB_TITLE", h - 180 * s}};
  for (const auto& caption : captions) {
    CCLabelTTF* label = CreateUILabel(GetUITextByKey(caption.key).c_str(), 1, GetUIFontSize(1));
    if (label == nullptr) continue;
    // Anchored at the right edge, so captions of any length end 20 scaled units before the boxes
    // and grow to the left.
    label->setAnchorPoint(CCPoint(1, 0.5f));
    label->setPosition(CCPoint(left - 20 * s, caption.y));
    addChild(label, kMailZ);
  }

  // The receiver box's right edge: w/2 - 100s plus 200s. The friends button starts 10 scaled units
  // after it.
  const float receiverRight = w / 2 + 100 * s;
  m_pFriendsButton = GameUI_customBtn::create(
      GetUITextByKey("GAME_UI_GLOBAL_LAB_FRIENDS").c_str(), "GameUI_components_normalBtn_0.png",
      "GameUI_components_normalBtn_1.png", this,
      cccontrol_selector(CGameUI_Dialog_WriteEMail::ToggleFriendPanel), CCSize(100 * s, 40 * s));
  m_pSendButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_MAIL_BTN_SEND").c_str(),
                                           "GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png",
                                           this, cccontrol_selector(CGameUI_Dialog_WriteEMail::OnSend),
                                           CCSize(180 * s, 60 * s));
  if (m_pFriendsButton == nullptr || m_pSendButton == nullptr) return false;
  m_pFriendsButton->setAnchorPoint(CCPoint(0, 0.5f));
  m_pFriendsButton->setPosition(CCPoint(receiverRight + 10 * s, h - 90 * s));
  addChild(m_pFriendsButton, kMailZ);
  m_pSendButton->setAnchorPoint(CCPoint(1, 0));
  m_pSendButton->setPosition(CCPoint(w - 30 * s, 105 * s));
  addChild(m_pSendButton, kMailZ);
  AddMailKeyIcon(m_pFriendsButton, 9051, CCPoint(0, 0), CCPoint(0.5f, 0.5f));
  AddMailKeyIcon(m_pSendButton, 9010, CCPoint(0, 0), CCPoint(0.5f, 0.5f));

  PlaceUIPicture(this, "bg", "GameUI_bg_write_mail_box.png", CCSize(670 * s, h - 190 * s), CCPoint(0.5f, 0.5f),
                 CCPoint(w / 2 - 100 * s, 350 * s), 0);
  // Must come after the friends button is placed, because the panel's left edge is worked out from
  // that button's position.
  AddFriendPanel();
  if (kind == kKindFixedReceiver) {
    m_pReceiverBox->SetEditable(false);
    m_pSubjectBox->SetEditable(false);
  }
  return true;
}

void CGameUI_Dialog_WriteEMail::AddFriendPanel() {
  IMenuNeighbours* menus = GetMenuNeighbours();
  if (menus == nullptr) return;
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  // Button position plus its 100s width plus a 10s gap. For a 1280 by 720 window at scale 1 the
  // button stands at 750, so left is 860 and top 650, and the panel is 400 wide and 630 high.
  const float left = m_pFriendsButton->getPositionX() + 100 * s + 10 * s;
  const float top = win.height - 70 * s;
  m_pFriendPanel =
      menus->CreateFriendPanel(this, kMailFriendPanelMode, CCSize(win.width - left - 20 * s, top - 20 * s));
  if (m_pFriendPanel == nullptr) return;
  m_pFriendPanel->SetDelegate(this);
  // The anchor set next counts for placing only while this flag is off; (0, 1) stands for the top
  // left corner.
  m_pFriendPanel->ignoreAnchorPointForPosition(false);
  m_pFriendPanel->setAnchorPoint(CCPoint(0, 1));
  m_pFriendPanel->SetPanelPosition(CCPoint(left, top));
}

void CGameUI_Dialog_WriteEMail::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  // Replies are heard only while the dialog is on stage.
  RemoveObservers();
  // Any earlier registration has just been dropped, so entering again cannot leave a reply handled
  // twice.
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CGameUI_Dialog_WriteEMail::OnSendReply), kSendEvent, nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_Dialog_WriteEMail::OnSendTimeOut), kSendTimeOutEvent,
                      nullptr);
}

void CGameUI_Dialog_WriteEMail::onEnterTransitionDidFinish() {
  // The panel starts closed and hidden once the transition has ended; the friends button or its
  // key toggles it from there.
  if (m_pFriendPanel != nullptr) {
    m_pFriendPanel->Close();
    m_pFriendPanel->setVisible(false);
  }
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
}

void CGameUI_Dialog_WriteEMail::onExit() {
  // The notification centre does not retain its observers, so the dialog has to leave it before it
  // can be freed.
  RemoveObservers();
  CGameUI_Dialog_normalDialog::onExit();
}

void CGameUI_Dialog_WriteEMail::RemoveObservers() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, kSendEvent);
  centre->removeObserver(this, kSendTimeOutEvent);
}

// Focus and send keys are used up here. The keyboard-closing keys are not: they break out of the
// switch and go on to the base like unknown keys.
bool CGameUI_Dialog_WriteEMail::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  switch (code) {
    case 9000:
    case 9002:
    case 9004:
    case 9006:
      PlayUISound("ui_click.ogg");
      FocusNextBox();
      return true;
    case 9010:
      PlayUISound("ui_click.ogg");
      OnSend();
      return true;
    case 9011:
    case 9062:
    case 9063:
      CloseKeyboard();
      break;
    default:
      break;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}

bool CGameUI_Dialog_WriteEMail::OnKeyUp(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  if (code == 9041 || code == 9051) {
    PlayUISound("ui_click.ogg");
    ToggleFriendPanel();
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyUp(event);
}

// Leaves m_nFocusBox alone, unlike CloseKeyboard, so FocusNextBox can end the current edit without
// losing its place in the round.
void CGameUI_Dialog_WriteEMail::DetachAllBoxes() {
  for (GameUI_New_TextBox* box : {m_pReceiverBox, m_pSubjectBox, m_pBodyBox}) {
    if (box != nullptr && box->IsEditing()) box->StopEdit();
  }
}

void CGameUI_Dialog_WriteEMail::FocusNextBox() {
  DetachAllBoxes();
  GameUI_New_TextBox* boxes[] = {m_pReceiverBox, m_pSubjectBox, m_pBodyBox};
  // m_nFocusBox holds the box to open next, not the one being edited. From 0 the receiver opens
  // and 1 is stored, then the subject and 2, then the body and 0 again. A value outside 0 to 2
  // restarts at the receiver.
  if (m_nFocusBox < 0 || m_nFocusBox > 2) m_nFocusBox = 0;
  GameUI_New_TextBox* box = boxes[m_nFocusBox];
  if (box == nullptr) return;
  box->StartEdit();
  m_nFocusBox = (m_nFocusBox + 1) % 3;
}

// Stops at the first box being edited, and resets the round even when none was.
void CGameUI_Dialog_WriteEMail::CloseKeyboard() {
  for (GameUI_New_TextBox* box : {m_pReceiverBox, m_pSubjectBox, m_pBodyBox}) {
    if (box != nullptr && box->IsEditing()) {
      box->StopEdit();
      break;
    }
  }
  m_nFocusBox = 0;
}

void CGameUI_Dialog_WriteEMail::ToggleFriendPanel(CCObject*, unsigned int) {
  if (m_pFriendPanel != nullptr) m_pFriendPanel->Toggle();
}

void CGameUI_Dialog_WriteEMail::OnFriendLayerClosed(bool cancelled) {
  if (cancelled || m_pFriendPanel == nullptr || m_pReceiverBox == nullptr) return;
  // Goes through the receiver box like typed text, so SendMail decides by the name: one that
  // differs from the preset drops the preset uid.
  m_pReceiverBox->setString(FitInMailBox(m_pFriendPanel->GetChosenNickname()).c_str());
}

// Uses the notice tag, which OnMsgBoxResult does not act on, so closing the box sends nothing.
void CGameUI_Dialog_WriteEMail::ShowNotice(const char* titleKey, const char* textKey) {
  CGameUI_messagebox::MessageBox(this, kBoxNotice, this, GetUITextByKey(titleKey).c_str(),
                                 GetUITextByKey(textKey).c_str(), kMailOkBox);
}

// Checks receiver, subject and body in that order and reports just the first empty one. Only zero
// length counts as empty; a single space passes.
void CGameUI_Dialog_WriteEMail::OnSend(CCObject*, unsigned int) {
  if (MailBoxText(m_pReceiverBox).empty()) {
    ShowNotice("GAME_MSG_TITLE_NOTES", "GAME_UI_MAIL_MSG_SENDER_NAME_EMPTY_CONTENT");
    return;
  }
  if (MailBoxText(m_pSubjectBox).empty()) {
    ShowNotice("GAME_MSG_TITLE_NOTES", "GAME_UI_MAIL_MSG_TITLE_EMPTY_CONTENT");
    return;
  }
  // An empty body is allowed but must be confirmed. Nothing is sent now; OnMsgBoxResult calls
  // SendMail if the player agrees.
  if (MailBoxText(m_pBodyBox).empty()) {
    CGameUI_messagebox::MessageBox(this, kBoxEmptyBody, this, GetUITextByKey("GAME_MSG_TITLE_NOTES").c_str(),
                                   GetUITextByKey("GAME_UI_MAIL_MSG_TEXTBOX_EMPTY").c_str(), kMailOkCancelBox);
    return;
  }
  SendMail();
}

// Does not check for empty texts itself; that is done by OnSend before it gets here.
void CGameUI_Dialog_WriteEMail::SendMail() {
  // Masked here so the player sees what the receiver will read; the server
  // masks again. The mask may be longer than the word: cut to the box.
  const CKeyWordFilter filter(RecordTables(), [](const char* key) { return GetUITextByKey(key); });
  // One byte more than the box limit, for the closing null.
  std::vector<char> masked(GameUI_New_TextBox::kMaxLength + 1);
  for (GameUI_New_TextBox* box : {m_pSubjectBox, m_pBodyBox}) {
    // A result of 0 leaves the box untouched. Otherwise the masked text replaces it, and since the
    // subject and body are read back from the boxes below, that is what goes out. The receiver is
    // not masked, as its exact name picks the addressee.
    if (filter.FilterKeyWords(MailBoxText(box).c_str(), masked.data(), masked.size()) != 0) {
      box->setString(masked.data());
    }
  }
  CGameHttp_Mail_SendMessage* request = CGameHttp_Mail_SendMessage::GetSharedInstance();
  const std::string receiver = MailBoxText(m_pReceiverBox);
  // Exactly one of uid and nickname is filled and the other cleared, since the shared request
  // could still hold values from an earlier mail. With preset "Anna" and uid 42, an unchanged
  // receiver sends uid 42 and an empty nickname; editing it to "Annab" sends uid 0 and "Annab".
  if (m_nPresetUid == -1 || receiver != m_strPresetReceiver) {
    request->SetDestUid(0);
    request->SetDestNickname(receiver);
  } else {
    request->SetDestUid(m_nPresetUid);
    request->SetDestNickname("");
  }
  request->SetSubject(MailBoxText(m_pSubjectBox));
  request->SetBody(MailBoxText(m_pBodyBox));
  // These must be the names registered in onEnter, or the answer would not reach this dialog.
  request->SetSuccessNotification(kSendEvent);
  request->SetFailNotification(kSendTimeOutEvent);
  // Shown before the request starts. If Request returns false it is taken down at once; otherwise
  // OnSendReply or OnSendTimeOut does that.
  ShowHttpWaiting(1);
  if (!request->Request()) ShowHttpWaiting(0);
}

// The result code doubles as the id of the text to show.
void CGameUI_Dialog_WriteEMail::ShowError(int32_t code) {
  char text[CUITexts::kBufferSize];
  GetUITextById(text, sizeof text, code);
  CGameUI_messagebox::MessageBox(this, kBoxNotice, this,
                                 GetUITextByKey("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE").c_str(), text, kMailOkBox);
}

void CGameUI_Dialog_WriteEMail::OnSendReply(CCObject*) {
  ShowHttpWaiting(0);
  // The notification's argument is ignored; the result is read from the shared request. Code 0
  // means the mail was sent, other values go to ShowError.
  const int32_t code = CGameHttp_Mail_SendMessage::GetSharedInstance()->GetCode();
  if (code != 0) {
    ShowError(code);
    return;
  }
  ShowNotice("GAME_UI_MAIL_MSG_SEND_SUCCESS_TITLE", "GAME_UI_MAIL_MSG_SEND_SUCCESS_CONTENT");
}

// Handles the request's fail notification. The waiting box goes in either case, and a message
// follows only for a nonzero code.
void CGameUI_Dialog_WriteEMail::OnSendTimeOut(CCObject*) {
  ShowHttpWaiting(0);
  const int32_t code = CGameHttp_Mail_SendMessage::GetSharedInstance()->GetCode();
  if (code != 0) ShowError(code);
}

void CGameUI_Dialog_WriteEMail::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  // The player bar's boxes go on through the dialog base.
  CGameUI_Dialog_normalDialog::OnMsgBoxResult(box, button, tag, jump);
  // Goes straight to SendMail, because OnSend would find the body still empty and ask the same
  // question again.
  if (tag == kBoxEmptyBody && button == kMailConfirmed) SendMail();
}
