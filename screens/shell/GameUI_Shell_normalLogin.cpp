/*
 * Takes a name and password, sends them through the shared login request and hands an accepted
 * reply to CShellAccountForm, which stores the account. BuildPanel lays the form out from the top
 * down, each row placed by the measured height of the one above, and then listens for the reply.
 * The confirm button, a controller key and Enter in the password box lead to the same send method.
 * Concealing the panel destroys its boxes and observers, so the form is rebuilt from the account
 * store when it is shown again.
 */
#include "screens/shell/GameUI_Shell_normalLogin.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CZoneEntry.h"
#include "net/http/HttpLog.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_FrontLogin.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/CGameUI_Shell_ZoneList.h"
#include "screens/shell/CShellAccountForm.h"
#include "screens/shell/SDeviceInfo.h"
#include "screens/shell/ShellPanelActions.h"
#include "screens/shell/ShellPanels.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The same two names go to the request in OnConfirmButton and to the observers in BuildPanel and
// ClearPanel; they must agree for a reply to reach this panel.
constexpr const char* kLoginReply = "GAME_EVENT_RESPONSE_ACCOUNT_FRONT_LOGIN";
constexpr const char* kLoginFailed = "GAME_EVENT_RESPONSE_ACCOUNT_FRONT_LOGIN_TIMEOUT";
constexpr const char* kLoginClickSound = "ui_click.ogg";
constexpr int kLoginFont = 2;

// The label's size as drawn.
CCSize LoginSizeOf(CCNode* node) {
  // The bounding box includes the node's scale, which the content size does not. A missing label
  // counts as 0 by 0, so the layout carries on without it.
  return node != nullptr ? node->boundingBox().size : CCSize(0, 0);
}

}  // namespace

GameUI_Shell_normalLogin* GameUI_Shell_normalLogin::create() { return CreatePanel<GameUI_Shell_normalLogin>(); }

void GameUI_Shell_normalLogin::onEnter() {
  GameUI_Shell_normalUI::onEnter();
  BuildPanel();
}

// After the panel has left the scene its observers must go too, because the notification centre
// holds them without retaining the panel.
void GameUI_Shell_normalLogin::onExit() {
  GameUI_Shell_normalUI::onExit();
  ClearPanel();
}

// This also runs through RevealPanel on the way back from another panel. The boxes are new each
// time: typed text is not carried over, the name comes from the store again and the password
// starts empty.
void GameUI_Shell_normalLogin::BuildPanel() {
  g_nCurShellPanel = kPanelMark;
  AddReturnButton("");
  AddConfirmButton("GameUI_Shell_normalLogin_login");

  const float s = GetUIScale();
  CCLayer* content = m_pContentLayer;
  const CCSize size = content->getContentSize();
  const float w = size.width;
  const float h = size.height;

  CCLabelTTF* title = CShellAccountForm::AddCaption(content, "GameUI_Shell_normalLogin_title", 3, CCPoint(0.5f, 1),
                                                    CCPoint(w / 2, h - 20 * s));
  // The captions hang from their top edge, so each y is the top of a row. At scale 1 with a layer
  // 460 high, a title 36 high and captions 24 high, the name row is at 460 - 20 - 36 - 40 = 364,
  // the password row at 364 - 24 - 25 = 315 and the server row at 315 - 24 - 25 = 266.
  const float userY = h - 20 * s - LoginSizeOf(title).height - 40 * s;
  CCLabelTTF* userLabel = CShellAccountForm::AddCaption(content, "GameUI_Shell_normalLogin_username", kLoginFont,
                                                        CCPoint(0, 1), CCPoint(0, userY));
  const float pswY = userY - LoginSizeOf(userLabel).height - 25 * s;
  CCLabelTTF* pswLabel = CShellAccountForm::AddCaption(content, "GameUI_Shell_normalLogin_psw", kLoginFont,
                                                       CCPoint(0, 1), CCPoint(0, pswY));
  const float serverY = pswY - LoginSizeOf(pswLabel).height - 25 * s;
  CCLabelTTF* serverLabel = CShellAccountForm::AddCaption(content, "GAMEUI_SHELL_MORMALLOGIN_LBL_SERVER", kLoginFont,
                                                          CCPoint(0, 1), CCPoint(0, serverY));

  if (CCSprite* logo = CreateUIPicture("bg", "GameUI_bg_logoVo.png")) {
    ScaleNodeToSize(logo, CCSize(85 * s, 85 * s));
    logo->setAnchorPoint(CCPoint(1, 1));
    logo->setPosition(CCPoint(w, userY));
    content->addChild(logo);
  }
  // The right-hand column is as wide as this button; the logo above it, 85 * s across, fits
  // inside, and the text boxes stop 10 * s short of it.
  const CCSize serverSize(160 * s, 50 * s);
  CShellAccountForm::AddButton(content, this, cccontrol_selector(GameUI_Shell_normalLogin::OnServerButton),
                               "GameUI_Shell_normalLogin_server", serverSize, kLoginFont,
                               CCPoint(w - serverSize.width, serverY), 0);

  // The user name caption alone sets the left edge of the three framed fields, which keeps them in
  // line.
  const float boxX = LoginSizeOf(userLabel).width;
  // On a layer 800 wide at scale 1 with a caption of 90, the width is 800 - 90 - 160 - 10 = 540.
  // The lower bound of 0 keeps a very long caption from giving a negative size.
  const CCSize frame(std::max(0.0f, w - boxX - serverSize.width - 10 * s), 30 * s);
  const std::string placeholder = GetUITextByKey("GameUI_Shell_normalLogin_username01");
  m_pUserNameBox = CShellAccountForm::AddFramedTextBox(content, CCPoint(boxX, userY), frame, placeholder.c_str(),
                                                       false, CShellAccountForm::kUserNameLimit, 2);
  m_pPasswordBox = CShellAccountForm::AddFramedTextBox(content, CCPoint(boxX, pswY), frame, "", true,
                                                       CShellAccountForm::kPasswordLimit, 2);
  // Both boxes are created before this block because the name box needs the pointer to the
  // password box as its next one. The stored name is filled in only when the stored account type
  // is 1, a named account.
  if (m_pUserNameBox != nullptr) {
    if (g_AccountInfo.m_nAccountType == 1) m_pUserNameBox->setString(g_AccountInfo.m_strUserName.c_str());
    m_pUserNameBox->SetReturnKeyType(GameUI_TextBox::kReturnNext);
    m_pUserNameBox->SetNextTextBox(m_pPasswordBox);
  }
  if (m_pPasswordBox != nullptr) {
    m_pPasswordBox->SetReturnKeyType(GameUI_TextBox::kReturnFinish);
    // Enter in the password box comes back through OnTextBoxEnterPressed, which calls
    // OnConfirmButton, so it sends the login just as the button does.
    m_pPasswordBox->SetEnterPressDelegate(this);
  }
  if (CCSprite* serverFrame = CreateUIPicture("frame", "GameUI_frame_textbox_bg.png")) {
    ScaleNodeToSize(serverFrame, frame);
    serverFrame->setAnchorPoint(CCPoint(0, 1));
    serverFrame->setPosition(CCPoint(boxX, serverY));
    content->addChild(serverFrame);
  }
  // The zone labels follow the frame picture because siblings of equal z-order are drawn in the
  // order they were added; added earlier, they would lie behind it.
  AddZoneLine(boxX + 5 * s, serverY);

  // Continuing the sizes above, the register button's top is at 266 - 24 - 25 = 217 and the
  // forgotten-password button's at 217 - 40 - 15 = 162. Their key codes 9050 and 9051 must match
  // the cases in OnKeyDown.
  const float registerY = serverY - LoginSizeOf(serverLabel).height - 25 * s;
  const CCSize wide(400 * s, 40 * s);
  CShellAccountForm::AddButton(content, this, cccontrol_selector(GameUI_Shell_normalLogin::OnRegisterButton),
                               "GameUI_Shell_normalLogin_register", wide, 0, CCPoint(0, registerY), 9050);
  CShellAccountForm::AddButton(content, this, cccontrol_selector(GameUI_Shell_normalLogin::OnForgetButton),
                               "GameUI_Shell_normalLogin_forgetPsw", wide, 0,
                               CCPoint(0, registerY - wide.height - 15 * s), 9051);
  CShellAccountForm::AddTextBoxHint(content);

  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(GameUI_Shell_normalLogin::OnLoginReply), kLoginReply, nullptr);
  centre->addObserver(this, callfuncO_selector(GameUI_Shell_normalLogin::OnLoginFailed), kLoginFailed, nullptr);
}

// The list is searched by the zone's id written as text, so id 12 is looked up as "12". The
// position x is this function's own copy, and the lambda moves it on after each label.
void GameUI_Shell_normalLogin::AddZoneLine(float x, float y) {
  // A zone the list no longer holds shows its stored name alone.
  CCDictionary* zone = CZoneEntry::FindById(g_AccountInfo.m_pZoneList, std::to_string(g_AccountInfo.m_nZoneId));
  const float s = GetUIScale();
  auto place = [&](CCLabelTTF* label) {
    if (label == nullptr) return;
    // The font size is set before the label is measured, since the step to the next label uses its
    // final width. With x at 95 and a status label 40 wide, the name starts at 95 + 40 + 10 = 145;
    // a label that could not be made takes no room.
    label->setFontSize(GetUIFontSize(kLoginFont));
    label->setAnchorPoint(CCPoint(0, 1));
    label->setPosition(CCPoint(x, y));
    m_pContentLayer->addChild(label);
    x += LoginSizeOf(label).width + 10 * s;
  };
  // Status and new mark are read from the zone's entry and need it; the name comes from the
  // account store and can be shown without one.
  if (zone != nullptr) place(CGameUI_Shell_ZoneList::CreateStatusLabel(zone));
  place(CGameUI_Shell_ZoneList::CreateZoneLabel(g_AccountInfo.m_strZoneName.c_str(), ccColor3B{255, 255, 255}));
  if (zone != nullptr) place(CGameUI_Shell_ZoneList::CreateNewMark(zone));
}

// Called on concealment and again on exit, so it has to work on a panel that is already empty.
// Once the box pointers are null, TextOf gives an empty string for them and the key handlers skip
// them.
void GameUI_Shell_normalLogin::ClearPanel() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, kLoginReply);
  centre->removeObserver(this, kLoginFailed);
  m_pUserNameBox = nullptr;
  m_pPasswordBox = nullptr;
  ClearContent();
}

void GameUI_Shell_normalLogin::OnReturnButton() { ReturnBack(); }

void GameUI_Shell_normalLogin::OnConfirmButton() {
  // The pending test comes before the first write, because the request is shared: setting its
  // fields now would change the login still under way, including the notifications its sender
  // waits for.
  CGameHttp_Account_FrontLogin* login = CGameHttp_Account_FrontLogin::GetSharedInstance();
  // One login at a time: the one out still answers to its own sender.
  if (login->IsPending()) return;
  // The zone was chosen here: after the login the cover goes straight on
  // to server entry.
  g_AccountInfo.m_bManualLogin = 1;
  ShowHttpWaiting(1);
  login->SetAccountType(1);
  login->SetDeviceUniqueId(g_DeviceInfo.m_strDeviceUniqueId);
  login->SetUserName(CShellAccountForm::TextOf(m_pUserNameBox));
  login->SetPassword(CShellAccountForm::TextOf(m_pPasswordBox));
  login->SetSuccessNotification(kLoginReply);
  login->SetFailNotification(kLoginFailed);
  // The waiting box is otherwise taken down by the two reply handlers. A login that was not sent
  // calls neither, so it has to be removed here.
  if (!login->Send()) {
    HttpLog("The login panel's login was not sent");
    ShowHttpWaiting(0);
  }
}

// An error code leaves the account store alone and keeps the form and its text, so the player can
// correct the entry and send again.
void GameUI_Shell_normalLogin::OnLoginReply(CCObject*) {
  CGameHttp_Account_FrontLogin* login = CGameHttp_Account_FrontLogin::GetSharedInstance();
  const int32_t code = login->GetCode();
  ShowHttpWaiting(0);
  if (code != ApiNames::kCodeOk) {
    ShowShellPanelCodeBox(this, 0, "GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", code);
    return;
  }
  // The name stored is the one in the box when the reply arrives. The result can be ignored,
  // because FinishNamedLogin shows its own box when the reply is incomplete.
  CShellAccountForm::FinishNamedLogin(this, login, CShellAccountForm::TextOf(m_pUserNameBox));
}

void GameUI_Shell_normalLogin::OnLoginFailed(CCObject*) {
  ShowHttpWaiting(0);
  ShowShellPanelTimeoutBox(this);
}

void GameUI_Shell_normalLogin::OpenRegister() {
  // The type is set before the panel opens, so code that runs during the opening already finds a
  // named account's type in the store.
  g_AccountInfo.m_nAccountType = 1;
  OpenShellPanelFrom(this, kShellPanelRegister);
}

void GameUI_Shell_normalLogin::OpenZoneList() { OpenShellPanelFrom(this, kShellPanelZoneList); }

// A missing platform bridge is turned into a missing address, so one test covers both and the
// bridge is known to exist after it. The path added below starts with its own slash.
void GameUI_Shell_normalLogin::OpenForgottenPassword() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* site = platform != nullptr ? platform->GetSiteUrl() : nullptr;
  if (site == nullptr || site[0] == '\0') {
    HttpLog("No site address: the forgotten-password page cannot be opened");
    return;
  }
  const std::string url = std::string(site) + "/getpwd.php?channelid=" + platform->GetChannelName();
  platform->OpenURL(url.c_str());
}

void GameUI_Shell_normalLogin::OnRegisterButton(CCObject*, unsigned int) { OpenRegister(); }

void GameUI_Shell_normalLogin::OnServerButton(CCObject*, unsigned int) { OpenZoneList(); }

void GameUI_Shell_normalLogin::OnForgetButton(CCObject*, unsigned int) { OpenForgottenPassword(); }

// The mark keeps this panel from answering keys while another one has been built over it. Several
// codes share one action, and each handled key returns true, so the base class does not see it as
// well.
bool GameUI_Shell_normalLogin::OnKeyDown(CUIKeyEvent* event) {
  if (g_nCurShellPanel != kPanelMark) return GameUI_Shell_normalUI::OnKeyDown(event);
  switch (event->GetKeyCode()) {
    case 9000:
    case 9002:
    case 9004:
    case 9006:
      PlayUISound(kLoginClickSound);
      // The order in this list is the order of the steps: with no box being edited, the user name
      // box opens first.
      CShellAccountForm::StepTextBoxes({m_pUserNameBox, m_pPasswordBox});
      return true;
    case 9010:
    case 9060:
      PlayUISound(kLoginClickSound);
      OnConfirmButton();
      return true;
    case 9011:
    case 9062:
    case 9063:
      PlayUISound(kLoginClickSound);
      // A first B only closes an open keyboard.
      if (!CShellAccountForm::AnyEditing({m_pUserNameBox, m_pPasswordBox}, true)) OnReturnButton();
      return true;
    case 9040:
    case 9050:
      PlayUISound(kLoginClickSound);
      OpenRegister();
      return true;
    case 9041:
    case 9051:
      PlayUISound(kLoginClickSound);
      OpenForgottenPassword();
      return true;
    default: return GameUI_Shell_normalUI::OnKeyDown(event);
  }
}
