/*
 * Lays out the registration form and drives two independent requests, a check of the user name and
 * the registration itself. Both are shared objects that report through the notification centre,
 * and their handlers read the code back from the same object. The check writes its outcome on a
 * line under the name, while the registration uses the waiting box and message boxes. An accepted
 * registration goes straight on to the login through CShellAccountForm. BuildPanel and ClearPanel,
 * called on enter and exit, bracket the time in which the observers and the box pointers are
 * valid.
 */
#include "screens/shell/CGameUI_Shell_Register.h"

#include <algorithm>
#include <string>

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/HttpLog.h"
#include "net/requests/CGameHttp_Account_ChkUserName.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/shell/CShellAccountForm.h"
#include "screens/shell/SDeviceInfo.h"
#include "screens/shell/ShellPanelActions.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The requests report under these names, so the ones set before Send must be those that BuildPanel
// observes and ClearPanel removes.
constexpr const char* kCheckReply = "GAME_EVENT_RESPONSE_ACCOUNT_CHK_USERNAME";
constexpr const char* kRegisterReply = "GAME_EVENT_RESPONSE_ACCOUNT_REGISTER";
constexpr const char* kRegisterFailed = "GAME_EVENT_RESPONSE_ACCOUNT_REGISTER_TIMEOUT";
constexpr const char* kRegisterErrTitle = "GAMEUI_SHELL_REGISTER_MSG_ERR_TITLE";
constexpr const char* kRegisterClickSound = "ui_click.ogg";

// Takes the height from the bounding box, so the node's scale counts. A missing node has height 0,
// and the rows below it move up.
float RegisterHeightOf(CCNode* node) { return node != nullptr ? node->boundingBox().size.height : 0.0f; }

}  // namespace

CGameUI_Shell_Register* CGameUI_Shell_Register::create() { return CreatePanel<CGameUI_Shell_Register>(); }

// BuildPanel needs the content layer and does not test it, so the base class has to enter first.
void CGameUI_Shell_Register::onEnter() {
  GameUI_Shell_normalUI::onEnter();
  BuildPanel();
}

void CGameUI_Shell_Register::onExit() {
  GameUI_Shell_normalUI::onExit();
  ClearPanel();
}

// Works from the top down: each row's y is the one above less that row's height and a gap, so a
// change to one gap shifts all the rows below it. With h 600 and a title 40 high at scale 1, the
// name caption starts at 600 - 20 - 40 - 65 = 475.
void CGameUI_Shell_Register::BuildPanel() {
  g_nCurShellPanel = kPanelMark;
  const float s = GetUIScale();
  CCLayer* content = m_pContentLayer;
  const float w = content->getContentSize().width;
  const float h = content->getContentSize().height;

  if (CCSprite* logo = CreateUIPicture("bg", "GameUI_bg_logoVo.png")) {
    ScaleNodeToSize(logo, CCSize(85 * s, 85 * s));
    logo->setAnchorPoint(CCPoint(0, 1));
    logo->setPosition(CCPoint(10 * s, h - 10 * s));
    content->addChild(logo);
  }
  CCLabelTTF* title = CShellAccountForm::AddCaption(content, "GAMEUI_SHELL_REGISTER_LBL_TITLE", 3, CCPoint(0, 1),
                                                    CCPoint(0, h - 20 * s));
  // Centred after the fact, since the width is known only once the text is laid out: in a content
  // 800 wide, a title of 200 starts at 300.
  if (title != nullptr) title->setPositionX((w - title->boundingBox().size.width) / 2);

  const float left = 85 * s;
  // What is left of the width after two margins of 85, the check button of 145 and its gap of 5.
  // At scale 1 and w 800 that is 480, so the button runs from 570 to 715 and ends 85 from the
  // right edge. Below 320 the difference would be negative, and the width is held at 0.
  const CCSize frame(std::max(0.0f, w - 2 * 85 * s - 145 * s - 5 * s), 30 * s);
  const float nameLabelY = h - 20 * s - RegisterHeightOf(title) - 65 * s;
  CCLabelTTF* nameLabel = CShellAccountForm::AddCaption(content, "GAMEUI_SHELL_REGISTER_LBL_USER_NAME", 0,
                                                        CCPoint(0, 1), CCPoint(left, nameLabelY));
  const float nameY = nameLabelY - RegisterHeightOf(nameLabel) - 5 * s;
  m_pUserNameBox =
      CShellAccountForm::AddFramedTextBox(content, CCPoint(left, nameY), frame, "", false,
                                          CShellAccountForm::kUserNameLimit, 1);
  // The key 9021 given to the button is also handled in OnKeyDown; both ways end in CheckUserName.
  CShellAccountForm::AddButton(content, this, cccontrol_selector(CGameUI_Shell_Register::OnCheckButton),
                               "GAMEUI_SHELL_REGISTER_BTN_CHK_USER_NAME", CCSize(145 * s, 30 * s), 0,
                               CCPoint(left + frame.width + 5 * s, nameY), 9021);
  CShellAccountForm::AddTextBoxHint(content);

  // Created empty and filled later by ShowCheckLine. The rows below are placed by its height at
  // this moment and do not move when a text appears.
  m_pLblCheckResult = CreateUILabel("", 0, GetUIFontSize(0));
  const float checkY = nameY - frame.height - 10 * s;
  if (m_pLblCheckResult != nullptr) {
    m_pLblCheckResult->setAnchorPoint(CCPoint(0, 1));
    m_pLblCheckResult->setPosition(CCPoint(left, checkY));
    content->addChild(m_pLblCheckResult);
  }

  const float pswLabelY = checkY - RegisterHeightOf(m_pLblCheckResult) - 30 * s;
  CCLabelTTF* pswLabel = CShellAccountForm::AddCaption(content, "GAMEUI_SHELL_REGISTER_LBL_PASSWORD", 0,
                                                       CCPoint(0, 1), CCPoint(left, pswLabelY));
  const float pswY = pswLabelY - RegisterHeightOf(pswLabel) - 5 * s;
  m_pPasswordBox = CShellAccountForm::AddFramedTextBox(content, CCPoint(left, pswY), frame, "", true,
                                                       CShellAccountForm::kPasswordLimit, 1);
  const float reLabelY = pswY - frame.height - 20 * s;
  CCLabelTTF* reLabel = CShellAccountForm::AddCaption(content, "GAMEUI_SHELL_REGISTER_LBL_RE_PASSWORD", 0,
                                                      CCPoint(0, 1), CCPoint(left, reLabelY));
  // The password frames have the width of the name frame although no button stands beside them, so
  // the three boxes line up.
  m_pRePasswordBox =
      CShellAccountForm::AddFramedTextBox(content, CCPoint(left, reLabelY - RegisterHeightOf(reLabel) - 5 * s), frame,
                                          "", true, CShellAccountForm::kPasswordLimit, 1);

  // The links are set only now because each names the box after it. Return walks from the name to
  // the password to the repeat, and in the last box it is reported to this panel.
  if (m_pUserNameBox != nullptr) {
    m_pUserNameBox->SetReturnKeyType(GameUI_TextBox::kReturnNext);
    m_pUserNameBox->SetNextTextBox(m_pPasswordBox);
  }
  if (m_pPasswordBox != nullptr) {
    m_pPasswordBox->SetReturnKeyType(GameUI_TextBox::kReturnNext);
    m_pPasswordBox->SetNextTextBox(m_pRePasswordBox);
  }
  if (m_pRePasswordBox != nullptr) {
    m_pRePasswordBox->SetReturnKeyType(GameUI_TextBox::kReturnFinish);
    m_pRePasswordBox->SetEnterPressDelegate(this);
  }
  AddReturnButton("");
  AddConfirmButton("");

  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_Register::OnCheckReply), kCheckReply, nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_Register::OnRegisterReply), kRegisterReply, nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_Register::OnRegisterFailed), kRegisterFailed, nullptr);
}

// Undoes BuildPanel. The observers go first, so that no reply reaches a panel without content, and
// the pointers are dropped before the boxes they point to are cleared away.
void CGameUI_Shell_Register::ClearPanel() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, kCheckReply);
  centre->removeObserver(this, kRegisterReply);
  centre->removeObserver(this, kRegisterFailed);
  m_pUserNameBox = nullptr;
  m_pPasswordBox = nullptr;
  m_pRePasswordBox = nullptr;
  m_pLblCheckResult = nullptr;
  ClearContent();
}

void CGameUI_Shell_Register::OnReturnButton() { ReturnBack(); }

// Without the label the text is dropped, so callers need no test. White stands for a check under
// way, green for a free name and red for a refusal.
void CGameUI_Shell_Register::ShowCheckLine(const char* text, unsigned char r, unsigned char g, unsigned char b) {
  if (m_pLblCheckResult == nullptr) return;
  m_pLblCheckResult->setString(text);
  m_pLblCheckResult->setColor(ccColor3B{r, g, b});
}

void CGameUI_Shell_Register::CheckUserName() {
  CGameHttp_Account_ChkUserName* check = CGameHttp_Account_ChkUserName::GetSharedInstance();
  // Leaves before the line or the shared request is touched, so a second press cannot change the
  // name of a check that is still out.
  if (check->IsPending()) return;
  ShowCheckLine(GetUITextByKey("GAMEUI_SHELL_REGISTER_MSG_LOADING").c_str(), 255, 255, 255);
  check->SetUserName(CShellAccountForm::TextOf(m_pUserNameBox));
  check->SetSuccessNotification(kCheckReply);
  check->SetFailNotification("");
  if (!check->Send()) HttpLog("The user-name check was not sent");
}

// The outcome is only shown and not remembered: OnConfirmButton does not ask for it, and a name
// can be registered without having been checked.
void CGameUI_Shell_Register::OnCheckReply(CCObject*) {
  const int32_t code = CGameHttp_Account_ChkUserName::GetSharedInstance()->GetCode();
  if (code == ApiNames::kCodeOk) {
    ShowCheckLine(GetUITextByKey("GAMEUI_SHELL_REGISTER_MSG_USER_NAME_CAN_USE").c_str(), 0, 255, 0);
    return;
  }
  char text[CUITexts::kBufferSize];
  ::GetUITextById(text, sizeof(text), code);
  ShowCheckLine(text, 255, 0, 0);
}

// Returns the key of the message, not its text, or null when the form can be sent. The order is
// name, password, repeat: with the name filled in, "abc" and "abd" as passwords give the key of
// the wrong repeat, while an empty name is reported before any fault in the passwords.
const char* CGameUI_Shell_Register::FirstFormError() const {
  const std::string password = CShellAccountForm::TextOf(m_pPasswordBox);
  if (CShellAccountForm::TextOf(m_pUserNameBox).empty()) return "GAMEUI_SHELL_REGISTER_MSG_USER_NAME_EMPTY";
  if (password.empty()) return "GAMEUI_SHELL_REGISTER_MSG_PWD_EMPTY";
  if (password != CShellAccountForm::TextOf(m_pRePasswordBox)) return "GAMEUI_SHELL_REGISTER_MSG_RE_PWD_WRONG";
  return nullptr;
}

void CGameUI_Shell_Register::OnConfirmButton() {
  if (const char* error = FirstFormError()) {
    ShowShellPanelBox(this, 0, kRegisterErrTitle, GetUITextByKey(error));
    return;
  }
  CGameHttp_Account_Register* request = CGameHttp_Account_Register::GetSharedInstance();
  // Tested before the waiting box is raised, so pressing confirm again does not overwrite the
  // fields of a registration that is still out.
  if (request->IsPending()) return;
  // Must be matched by ShowHttpWaiting(0) on every way out: in OnRegisterReply, in
  // OnRegisterFailed and in the branch below for a send that fails.
  ShowHttpWaiting(1);
  request->SetAccountType(1);
  request->SetDeviceUniqueId(g_DeviceInfo.m_strDeviceUniqueId);
  request->SetUserName(CShellAccountForm::TextOf(m_pUserNameBox));
  request->SetPassword(CShellAccountForm::TextOf(m_pPasswordBox));
  request->SetSuccessNotification(kRegisterReply);
  request->SetFailNotification(kRegisterFailed);
  if (!request->Send()) {
    HttpLog("The registration was not sent");
    ShowHttpWaiting(0);
  }
}

// The waiting box goes down before the code is looked at, so neither outcome leaves it up. After a
// refusal the form keeps its entries for another try.
void CGameUI_Shell_Register::OnRegisterReply(CCObject*) {
  ShowHttpWaiting(0);
  CGameHttp_Account_Register* request = CGameHttp_Account_Register::GetSharedInstance();
  const int32_t code = request->GetCode();
  if (code != ApiNames::kCodeOk) {
    ShowShellPanelCodeBox(this, 0, kRegisterErrTitle, code);
    return;
  }
  // The name is read from the box again, so the form must still be standing when the reply comes;
  // the removal of the observers in ClearPanel sees to that.
  CShellAccountForm::FinishNamedLogin(this, request, CShellAccountForm::TextOf(m_pUserNameBox));
}

// The form is left as it was, and the player can confirm again once the box is closed.
void CGameUI_Shell_Register::OnRegisterFailed(CCObject*) {
  ShowHttpWaiting(0);
  ShowShellPanelTimeoutBox(this);
}

void CGameUI_Shell_Register::OnCheckButton(CCObject*, unsigned int) { CheckUserName(); }

// While another panel is the current one, keys go to the base class. The keys handled here play
// the click and return true even if the action then does nothing, as with a check already pending.
bool CGameUI_Shell_Register::OnKeyDown(CUIKeyEvent* event) {
  if (g_nCurShellPanel != kPanelMark) return GameUI_Shell_normalUI::OnKeyDown(event);
  switch (event->GetKeyCode()) {
    case 9000:
    case 9002:
    case 9004:
    case 9006:
      PlayUISound(kRegisterClickSound);
      // The list is in the order of the form, the same order in which the boxes are linked for
      // Return.
      CShellAccountForm::StepTextBoxes({m_pUserNameBox, m_pPasswordBox, m_pRePasswordBox});
      return true;
    case 9021:
      PlayUISound(kRegisterClickSound);
      CheckUserName();
      return true;
    case 9010:
    case 9060:
      PlayUISound(kRegisterClickSound);
      OnConfirmButton();
      return true;
    case 9011:
    case 9062:
    case 9063:
      PlayUISound(kRegisterClickSound);
      OnReturnButton();
      return true;
    default: return GameUI_Shell_normalUI::OnKeyDown(event);
  }
}
