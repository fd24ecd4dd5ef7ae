/*
 * Lets a player without an account get one as a guest, or go on to the registration or login
 * panel. Buttons and controller keys lead to the same three methods. The guest way is
 * asynchronous: RegisterGuest fills the shared request and names two notifications, and the
 * handler that is called reads the outcome back from that same shared request. BuildPanel creates
 * the buttons and observers and ClearPanel takes them away, so the pair can run again when the
 * panel is concealed and revealed. In a refused build nothing is built, and the panel removes
 * itself once its entrance has finished.
 */
#include "screens/shell/CGameUI_Shell_tempReg.h"

#include <string>

#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_normalBtn.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/PartnerUserSystem.h"
#include "screens/shell/SDeviceInfo.h"
#include "screens/shell/ShellPanelActions.h"
#include "screens/shell/ShellPanels.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

// These names are used both for the observers and for the request's own settings. The two uses
// must stay equal, or the reply is posted under a name nobody here listens to and the waiting box
// stays up.
constexpr const char* kGuestRegisterReply = "GAME_EVENT_RESPONSE_ACCOUNT_REGISTER";
constexpr const char* kGuestRegisterTimeout = "GAME_EVENT_RESPONSE_ACCOUNT_REGISTER_TIMEOUT";

}  // namespace

CGameUI_Shell_tempReg* CGameUI_Shell_tempReg::create() { return CreatePanel<CGameUI_Shell_tempReg>(); }

// The refusal is decided before anything is built, so a refused panel adds no observers and does
// not write its mark into g_nCurShellPanel.
void CGameUI_Shell_tempReg::onEnter() {
  GameUI_Shell_normalUI::onEnter();
  m_bRefused = Common_IsPartnerUserSystem();
  if (!m_bRefused) BuildPanel();
}

// Leaving waits for this call because onEnter is still part of the node's own entrance; by now the
// base classes have finished theirs.
void CGameUI_Shell_tempReg::onEnterTransitionDidFinish() {
  GameUI_Shell_normalUI::onEnterTransitionDidFinish();
  if (!m_bRefused) return;
  // A partner's accounts never lead here: whatever did is at fault, and the
  // player starts again from the cover rather than losing the game.
  GameLog("Error: the guest registration panel was opened in a build whose accounts are a partner's");
  // Under a parent that is not the cover the cast gives null, and the panel then only removes
  // itself.
  if (auto* cover = dynamic_cast<CGameUI_Scene_Cover*>(m_pParentScene)) {
    cover->SetCoverState(ENUM_COVER_STATE_IDLE);
    cover->ShowCoverControls();
  }
  LeaveParent();
}

// This runs for a refused panel too. ClearPanel copes with that: there are no observers to remove,
// no children to drop, and the pointers are null already.
void CGameUI_Shell_tempReg::onExit() {
  GameUI_Shell_normalUI::onExit();
  ClearPanel();
}

// The result is null when the button cannot be made, and nothing has been added then; BuildPanel
// therefore checks each pointer before placing it.
GameUI_normalBtn* CGameUI_Shell_tempReg::AddButton(const char* textKey, extension::SEL_CCControlHandler action,
                                                   int keyCode) {
  GameUI_normalBtn* button = GameUI_normalBtn::create(GetUITextByKey(textKey).c_str(), this, action);
  if (button == nullptr) return nullptr;
  m_pContentLayer->addChild(button, 3);
  button->SetTouchPriority(kTouchPriority);
  AddShellButtonKeyIcon(button, keyCode, button->getContentSize().height / 2);
  return button;
}

// Besides onEnter, RevealPanel calls this when the player comes back from a panel opened over this
// one. It expects an empty content layer: a second call without ClearPanel between would put a
// second set of buttons over the first.
void CGameUI_Shell_tempReg::BuildPanel() {
  g_nCurShellPanel = kPanelMark;
  const float s = GetUIScale();
  const CCSize content = m_pContentLayer->getContentSize();

  m_pShortWayBtn = AddButton("GameUI_Shell_tempLogin_shortWay",
                             cccontrol_selector(CGameUI_Shell_tempReg::OnShortWayButton), 9010);
  m_pRegisterBtn = AddButton("GameUI_Shell_tempLogin_register",
                             cccontrol_selector(CGameUI_Shell_tempReg::OnRegisterButton), 9020);
  m_pLoginBtn =
      AddButton("GameUI_Shell_tempLogin_login", cccontrol_selector(CGameUI_Shell_tempReg::OnLoginButton), 9021);
  // The half height stays 0 if the middle button is missing, and the other rows then close up
  // around the centre. At scale 1 with a 460 high layer and a button 60 high, the title's lower
  // edge is at 230 + 30 + 70 = 330 and the lower buttons' upper edge at 230 - 30 - 70 = 130.
  float shortHalf = 0;
  if (m_pShortWayBtn != nullptr) {
    m_pShortWayBtn->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pShortWayBtn->setPosition(CCPoint(content.width / 2, content.height / 2));
    shortHalf = m_pShortWayBtn->getContentSize().height / 2;
  }
  if (CCLabelTTF* title = CreateUILabel(GetUITextByKey("GameUI_Shell_tempLogin_title").c_str(), 3, GetUIFontSize(3))) {
    title->setAnchorPoint(CCPoint(0.5f, 0));
    title->setPosition(CCPoint(content.width / 2, content.height / 2 + shortHalf + 70 * s));
    m_pContentLayer->addChild(title, 1);
  }
  const float lowerY = content.height / 2 - shortHalf - 70 * s;
  // The register button hangs from its top right corner and the login button from its top left,
  // which leaves a gap of 70 * s around the middle whatever their widths. On an 800 wide layer at
  // scale 1 the edges are at 365 and 435.
  if (m_pRegisterBtn != nullptr) {
    m_pRegisterBtn->setAnchorPoint(CCPoint(1, 1));
    m_pRegisterBtn->setPosition(CCPoint(content.width / 2 - 35 * s, lowerY));
  }
  if (m_pLoginBtn != nullptr) {
    m_pLoginBtn->setAnchorPoint(CCPoint(0, 1));
    m_pLoginBtn->setPosition(CCPoint(content.width / 2 + 35 * s, lowerY));
  }

  // The centre does not retain its observers, so ClearPanel has to take the panel out before it is
  // destroyed. The null object means a notification is accepted whoever posts it.
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_tempReg::OnRegisterReply), kGuestRegisterReply, nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_tempReg::OnRegisterTimeout), kGuestRegisterTimeout,
                      nullptr);
}

// Called both when the panel is concealed and when it exits, so it may run twice in a row; the
// second pass finds nothing to do. From here until the next BuildPanel, the two reply handlers are
// not called.
void CGameUI_Shell_tempReg::ClearPanel() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, kGuestRegisterReply);
  centre->removeObserver(this, kGuestRegisterTimeout);
  ClearContent();
  // The content layer owned the buttons; these are plain pointers and must not outlive its
  // children.
  m_pShortWayBtn = nullptr;
  m_pLoginBtn = nullptr;
  m_pRegisterBtn = nullptr;
}

// The request object is shared, so each field is set again here rather than left as an earlier
// registration had it. The waiting box goes up before the request is sent, and the reply handlers
// take it down.
void CGameUI_Shell_tempReg::RegisterGuest() {
  ShowHttpWaiting(1);
  CGameHttp_Account_Register* request = CGameHttp_Account_Register::GetSharedInstance();
  request->SetDeviceUniqueId(g_DeviceInfo.m_strDeviceUniqueId);
  request->SetAccountType(0);
  request->SetUserName("");
  request->SetPassword("");
  request->SetChannelId("");
  request->SetSuccessNotification(kGuestRegisterReply);
  request->SetFailNotification(kGuestRegisterTimeout);
  if (!request->Send()) {
    // One registration at a time: the one out answers this panel too.
    GameLog("Warning: a registration is still out; the guest registration waits for it");
  }
}

void CGameUI_Shell_tempReg::OpenRegister() {
  OpenGuestRegistrationFrom(this);
}

void CGameUI_Shell_tempReg::OpenLogin() { OpenShellPanelFrom(this, kShellPanelLogin); }

// The notification's argument is ignored: code and values come from the shared request. The
// waiting box goes first, since each path below puts up a box or moves on from the panel.
void CGameUI_Shell_tempReg::OnRegisterReply(CCObject*) {
  ShowHttpWaiting(0);
  CGameHttp_Account_Register* request = CGameHttp_Account_Register::GetSharedInstance();
  const int32_t code = request->GetCode();
  if (code != ApiNames::kCodeOk) {
    ShowShellPanelCodeBox(this, 0, "GAMEUI_SHELL_MSG_ERR_TITLE", code);
    return;
  }
  const SLoginValues& values = request->GetLoginValues();
  if (!values.m_bValid) {
    // Logged by the request: a reply without its account is no login.
    ShowShellPanelTimeoutBox(this);
    return;
  }
  // The guest's name is the server's choice.
  g_AccountInfo.m_strUserName = values.m_strUserName;
  // Name and type are stored before FinishShellPanelLogin, so the code it runs finds them in
  // place. While the type is 0, the login panel does not pre-fill its user name box, because it
  // asks for type 1.
  g_AccountInfo.m_nAccountType = 0;
  FinishShellPanelLogin(this, values);
}

// The account store is not touched, so the player can tap a button again from the same state.
void CGameUI_Shell_tempReg::OnRegisterTimeout(CCObject*) {
  ShowHttpWaiting(0);
  ShowShellPanelTimeoutBox(this);
}

void CGameUI_Shell_tempReg::OnShortWayButton(CCObject*, unsigned int) { RegisterGuest(); }

void CGameUI_Shell_tempReg::OnRegisterButton(CCObject*, unsigned int) { OpenRegister(); }

void CGameUI_Shell_tempReg::OnLoginButton(CCObject*, unsigned int) { OpenLogin(); }

// A concealed panel is still a child of the scene, so the mark decides whether the keys are meant
// for this one. The codes 9010, 9020 and 9021 must match those given to AddButton, or the key
// hints on the buttons would be wrong.
bool CGameUI_Shell_tempReg::OnKeyDown(CUIKeyEvent* event) {
  if (g_nCurShellPanel != kPanelMark) return GameUI_Shell_normalUI::OnKeyDown(event);
  switch (event->GetKeyCode()) {
    case 9010:
    case 9060: RegisterGuest(); break;
    case 9020: OpenRegister(); break;
    case 9021: OpenLogin(); break;
    default: return GameUI_Shell_normalUI::OnKeyDown(event);
  }
  // Only a key handled above gets here; the default case has already returned, so an unknown key
  // makes no click and is left to the base class.
  PlayUISound(kUIClickSound);
  return true;
}
