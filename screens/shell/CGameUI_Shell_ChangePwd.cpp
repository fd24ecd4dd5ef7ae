/*
 * Builds the password form when the panel enters the scene, checks what was typed, and sends the
 * change through a request object shared by the process. The answer comes back through the
 * notification centre: the request is given two notification names, and the panel observes both
 * between BuildPanel and ClearPanel. The server's code is then read from the same shared request.
 * An accepted change shows a box tagged kBoxChanged, and closing that box leads back to the user
 * centre; the other boxes carry tag 0 and leave the panel open.
 */
#include "screens/shell/CGameUI_Shell_ChangePwd.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_ChangePwd.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/shell/ShellPanelActions.h"
#include "screens/shell/ShellPanels.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

// The names are used three times and must agree: handed to the request, observed in BuildPanel and
// removed in ClearPanel.
constexpr const char* kPwdChangeReply = "GAME_EVENT_RESPONSE_ACCOUNT_CHANGEPWD";
constexpr const char* kPwdChangeTimeout = "GAME_EVENT_RESPONSE_ACCOUNT_CHANGEPWD_TIMEOUT";
const ccColor3B kPwdMessageRed = {255, 0, 0};

// Shows the key's text in red on the row's message line.
void ShowPwdRowMessage(CCLabelTTF* line, const char* key) {
  if (line == nullptr) return;
  line->setColor(kPwdMessageRed);
  line->setString(GetUITextByKey(key).c_str());
}

// A box that could not be made reads as empty, so the empty checks in OnConfirmButton stop the
// change.
std::string PwdBoxText(GameUI_TextBox* box) { return box != nullptr ? box->getString() : std::string(); }

}  // namespace

CGameUI_Shell_ChangePwd* CGameUI_Shell_ChangePwd::create() { return CreatePanel<CGameUI_Shell_ChangePwd>(); }

// The base class goes first; BuildPanel uses m_pContentLayer without a test, so the layer must
// exist by then.
void CGameUI_Shell_ChangePwd::onEnter() {
  GameUI_Shell_normalUI::onEnter();
  BuildPanel();
}

void CGameUI_Shell_ChangePwd::onExit() {
  GameUI_Shell_normalUI::onExit();
  ClearPanel();
}

// Everything is centred on y and laid out from left. At scale 1 with left 220, the box spans 220
// to 510, its frame 215 to 515 for a margin of 5 on both sides, and the message starts at 525. The
// frame is added at order 0 and the box at 1, so the box is drawn over it. The label goes out
// through message, which must not be null itself but may receive null.
GameUI_TextBox* CGameUI_Shell_ChangePwd::AddPasswordBox(float left, float y, CCLabelTTF** message) {
  const float s = GetUIScale();
  const CCSize boxSize(290 * s, 30 * s);
  if (CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_textbox_bg.png")) {
    ScaleNodeToSize(frame, CCSize(boxSize.width + 10 * s, 40 * s));
    frame->setAnchorPoint(CCPoint(0, 0.5f));
    frame->setPosition(CCPoint(left - 5 * s, y));
    m_pContentLayer->addChild(frame, 0);
  }
  GameUI_TextBox* box =
      GameUI_TextBox::create("", GetUIFontName(0), GetUIFontSize(0), true, boxSize, kMaxPasswordBytes);
  if (box != nullptr) {
    box->setAnchorPoint(CCPoint(0, 0.5f));
    box->setPosition(CCPoint(left, y));
    m_pContentLayer->addChild(box, 1);
  }
  *message = CreateUILabel("", 0, GetUIFontSize(0));
  if (*message != nullptr) {
    (*message)->setAnchorPoint(CCPoint(0, 0.5f));
    (*message)->setPosition(CCPoint(left + boxSize.width + 15 * s, y));
    m_pContentLayer->addChild(*message, 1);
  }
  return box;
}

void CGameUI_Shell_ChangePwd::BuildPanel() {
  // OnKeyDown compares this global with kPanelMark, so the panel handles its keys only while it is
  // the current one.
  g_nCurShellPanel = kPanelMark;
  const float s = GetUIScale();
  const CCSize content = m_pContentLayer->getContentSize();

  // y runs down from the top edge. A logo or title that cannot be made does not move it, and what
  // follows closes up.
  float y = content.height;
  if (CCSprite* logo = CreateUIPicture("bg", "GameUI_bg_logoVo.png")) {
    ScaleNodeToFit(logo, CCSize(300 * s, 60 * s), 0);
    logo->setAnchorPoint(CCPoint(0.5f, 1));
    logo->setPosition(CCPoint(content.width / 2, y));
    m_pContentLayer->addChild(logo, 0);
    y -= logo->boundingBox().size.height;
  }
  if (CCLabelTTF* title =
          CreateUILabel(GetUITextByKey("GAMEUI_SHELL_CHANGEPWD_LBL_TITLE").c_str(), 3, GetUIFontSize(3))) {
    title->setAnchorPoint(CCPoint(0.5f, 1));
    title->setPosition(CCPoint(content.width / 2, y - 5 * s));
    m_pContentLayer->addChild(title, 1);
    y -= title->getContentSize().height + 5 * s;
  }

  // The key labels first: the values and boxes start after the widest.
  const char* const rowKeys[] = {"GAMEUI_SHELL_CHANGEPWD_LBL_UNAME", "GAMEUI_SHELL_CHANGEPWD_LBL_OLDPWD",
                                 "GAMEUI_SHELL_CHANGEPWD_LBL_NEWPWD", "GAMEUI_SHELL_CHANGEPWD_LBL_RENEWPWD"};
  const float rowStep = 50 * s;
  // The vertical centre of each row, kept because the boxes are placed only after all labels are
  // measured. At scale 1, if y is 300 below the title, it drops by 30 and the rows lie at 270,
  // 220, 170 and 120.
  float rowY[4];
  // The least start of the value column; longer labels push it right. At scale 1 a label 190 wide
  // gives 40 + 190 + 15 = 245, while one of 165 or less leaves 220.
  float left = 220 * s;
  y -= rowStep / 2 + 5 * s;
  for (int row = 0; row < 4; ++row) {
    rowY[row] = y - row * rowStep;
    if (CCLabelTTF* label = CreateUILabel(GetUITextByKey(rowKeys[row]).c_str(), 0, GetUIFontSize(0))) {
      label->setAnchorPoint(CCPoint(0, 0.5f));
      label->setPosition(CCPoint(40 * s, rowY[row]));
      m_pContentLayer->addChild(label, 1);
      left = std::max(left, 40 * s + label->getContentSize().width + 15 * s);
    }
  }
  // The user name is a plain label: it is shown for reference and cannot be edited here.
  if (CCLabelTTF* name = CreateUILabel(g_AccountInfo.m_strUserName.c_str(), 0, GetUIFontSize(0))) {
    name->setAnchorPoint(CCPoint(0, 0.5f));
    name->setPosition(CCPoint(left, rowY[0]));
    m_pContentLayer->addChild(name, 1);
  }
  m_pOldPwdBox = AddPasswordBox(left, rowY[1], &m_pOldPwdMsg);
  m_pNewPwdBox = AddPasswordBox(left, rowY[2], &m_pNewPwdMsg);
  m_pReNewPwdBox = AddPasswordBox(left, rowY[3], &m_pReNewPwdMsg);

  AddReturnButton("");
  AddConfirmButton("");

  // Return walks down the boxes; in the last one it confirms (without a
  // controller, whose keys do that).
  if (m_pOldPwdBox != nullptr && m_pNewPwdBox != nullptr && m_pReNewPwdBox != nullptr) {
    m_pOldPwdBox->SetReturnKeyType(GameUI_TextBox::kReturnNext);
    m_pOldPwdBox->SetNextTextBox(m_pNewPwdBox);
    m_pNewPwdBox->SetReturnKeyType(GameUI_TextBox::kReturnNext);
    m_pNewPwdBox->SetNextTextBox(m_pReNewPwdBox);
    m_pReNewPwdBox->SetReturnKeyType(GameUI_TextBox::kReturnFinish);
    m_pReNewPwdBox->SetEnterPressDelegate(this);
  }

  if (IUIKit* kit = GetUIKit()) {
    const std::string hint = GetUITextByKey("GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_TEXTBOX");
    // The icon shows 9002, one of the keys with which OnKeyDown opens the first box or steps to
    // the next.
    kit->CreateGamepadKeyIcon(9002, m_pContentLayer, CCPoint(content.width / 2 - 100 * s, 90 * s),
                              CCPoint(0, 0.5f), CCSize(32 * s, 32 * s), 0, hint.c_str());
  }

  // The centre keeps a bare pointer to its observer without retaining it, so these must be undone
  // in ClearPanel before the panel goes away.
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_ChangePwd::OnChangePwdReply), kPwdChangeReply, nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_ChangePwd::OnChangePwdTimeout), kPwdChangeTimeout,
                      nullptr);
}

// Stops the notifications first, so no reply can arrive while the content is being taken down. The
// boxes and labels belong to the content layer; the pointers are set to null because they would
// otherwise outlive their nodes, and the handlers test for null.
void CGameUI_Shell_ChangePwd::ClearPanel() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, kPwdChangeReply);
  centre->removeObserver(this, kPwdChangeTimeout);
  ClearContent();
  m_pOldPwdBox = m_pNewPwdBox = m_pReNewPwdBox = nullptr;
  m_pOldPwdMsg = m_pNewPwdMsg = m_pReNewPwdMsg = nullptr;
}

void CGameUI_Shell_ChangePwd::OnReturnButton() { OpenShellPanelFrom(this, kShellPanelUserCenter); }

// The checks run in row order and stop at the first fault, so at most one row shows a message.
// With "old1", "new1" and "new2" typed, only the third row turns red and nothing is sent.
void CGameUI_Shell_ChangePwd::OnConfirmButton() {
  // Clears what an earlier attempt left, or a corrected row would still show its old fault.
  for (CCLabelTTF* line : {m_pOldPwdMsg, m_pNewPwdMsg, m_pReNewPwdMsg}) {
    if (line != nullptr) line->setString("");
  }
  const std::string oldPassword = PwdBoxText(m_pOldPwdBox);
  const std::string newPassword = PwdBoxText(m_pNewPwdBox);
  if (oldPassword.empty()) {
    ShowPwdRowMessage(m_pOldPwdMsg, "GAMEUI_SHELL_CHANGEPWD_MSG_OLDPWD_EMPTY");
    return;
  }
  if (newPassword.empty()) {
    ShowPwdRowMessage(m_pNewPwdMsg, "GAMEUI_SHELL_CHANGEPWD_MSG_NEWPWD_EMPTY");
    return;
  }
  // An empty repeat needs no check of its own: the new password is not empty here, so the two
  // differ.
  if (newPassword != PwdBoxText(m_pReNewPwdBox)) {
    ShowPwdRowMessage(m_pReNewPwdMsg, "GAMEUI_SHELL_CHANGEPWD_MSG_RENEWPWD_DIFF");
    return;
  }
  ShowHttpWaiting(1);
  CGameHttp_Account_ChangePwd* request = CGameHttp_Account_ChangePwd::GetSharedInstance();
  request->SetUid(g_AccountInfo.m_nUid);
  request->SetLoginToken(g_AccountInfo.m_strLoginToken);
  request->SetOldPassword(oldPassword);
  request->SetNewPassword(newPassword);
  request->SetSuccessNotification(kPwdChangeReply);
  request->SetFailNotification(kPwdChangeTimeout);
  // The waiting box stays up when the send is refused: the request still out reports under the
  // same names, and its reply or timeout takes the box down.
  if (!request->Send()) GameLog("Warning: a password change is still out; this one waits for its answer");
}

// Runs for refusals too, so the code decides. When the server refuses, the tag stays 0 and the
// boxes keep their text, which lets the player correct it and confirm again.
void CGameUI_Shell_ChangePwd::OnChangePwdReply(CCObject*) {
  ShowHttpWaiting(0);
  const int32_t code = CGameHttp_Account_ChangePwd::GetSharedInstance()->GetCode();
  int tag = 0;
  if (code == ApiNames::kCodeOk) {
    // Empties the boxes as soon as the change is accepted, so the passwords do not stay there
    // while the result box is open.
    for (GameUI_TextBox* box : {m_pOldPwdBox, m_pNewPwdBox, m_pReNewPwdBox}) {
      if (box != nullptr) box->setString("");
    }
    tag = kBoxChanged;
  }
  ShowShellPanelCodeBox(this, tag, "GAMEHTTP_WS_ACCOUNT_CHANGEPWD_TITLE", code);
}

void CGameUI_Shell_ChangePwd::OnChangePwdTimeout(CCObject*) {
  ShowHttpWaiting(0);
  ShowShellPanelBox(this, 0, "GAMEHTTP_COMMON_ERR_TITLE", GetUITextByKey("GAMEHTTP_COMMON_TIMEOUT"));
}

// The tag given when the box was opened is the only link back to its cause. The button pressed
// does not matter: closing the box of a changed password by any of them leads back.
void CGameUI_Shell_ChangePwd::OnMsgBoxResult(CGameUI_messagebox*, int, int tag, int) {
  if (tag == kBoxChanged) OnReturnButton();
}

// Asks the input dispatcher which delegate is attached and looks for it among the three boxes.
// With nothing attached, or a delegate from elsewhere, the result is null.
GameUI_TextBox* CGameUI_Shell_ChangePwd::EditedBox() const {
  CCIMEDelegate* attached = CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate();
  for (GameUI_TextBox* box : {m_pOldPwdBox, m_pNewPwdBox, m_pReNewPwdBox}) {
    if (box != nullptr && attached == box) return box;
  }
  return nullptr;
}

// Handled keys break out of the switch to the shared click sound and return true; other keys go to
// the base class without that sound.
bool CGameUI_Shell_ChangePwd::OnKeyDown(CUIKeyEvent* event) {
  if (g_nCurShellPanel != kPanelMark) return GameUI_Shell_normalUI::OnKeyDown(event);
  switch (event->GetKeyCode()) {
    case 9000:
    case 9002:
    case 9004:
    case 9006:
      if (EditedBox() != nullptr) {
        // Return in the edited box: the next one opens, the last one closes.
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
      } else if (m_pOldPwdBox != nullptr) {
        // With no box being edited, any of the four direction keys starts at the old password,
        // whichever box was edited last.
        m_pOldPwdBox->AttachIME();
      }
      break;
    case 9010:
    case 9060: OnConfirmButton(); break;
    case 9011:
    case 9062:
    case 9063:
      // Going back takes two presses while typing: the first closes the input, the second leaves
      // the panel.
      if (GameUI_TextBox* box = EditedBox()) {
        box->DetachIME();
      } else {
        OnReturnButton();
      }
      break;
    default: return GameUI_Shell_normalUI::OnKeyDown(event);
  }
  PlayUISound(kUIClickSound);
  return true;
}
