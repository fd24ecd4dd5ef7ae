// The change-password panel over a real cover, through the real director:
// passwords typed through the text boxes' input path, the checks made
// before anything is sent, the change against zorvo-server in this process,
// and the way on to a new user centre, which stands in under its name.
#include <string>
#include <vector>

#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_FrontLogin.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/shell/CGameUI_Shell_ChangePwd.h"
#include "screens/shell/ShellPanels.h"
#include "screens/shell/ShellScreens.h"
#include "tests/screens/support/ShellDoubles.h"
#include "tests/screens/support/ShellServerTest.h"

using namespace cocos2d;
using shell_test::CTestShellPanel;

namespace change_pwd_panel_test {

constexpr const char* kPwdUser = "pwdplayer";
constexpr const char* kPwdOld = "old-pass-1";

// Zeroed in SetUp, so a test reads here how many user centres its own steps have opened.
int g_UserCentres = 0;
// Registered as the builder behind kShellPanelUserCenter. The mark 2 it gives the test panel is
// the value expected in g_nCurShellPanel once the accepted change has led here.
GameUI_Shell_normalUI* MakeUserCentre() {
  ++g_UserCentres;
  return CTestShellPanel::create(2);
}

class ChangePwdPanelTest : public shell_test::ShellServerTest {
 protected:
  void SetUp() override {
    ShellServerTest::SetUp();
    g_UserCentres = 0;
    RegisterShellScreens();
    RegisterShellPanel(kShellPanelUserCenter, &MakeUserCentre);
    StartCover();
    m_pCover->HideCoverControls();
  }
  // The keyboard is detached first, before the base class's tear-down, while the box it is
  // attached to can still be there. The registry is emptied after that tear-down, so no box of
  // this test is left in it for the next one.
  void TearDown() override {
    GameUI_TextBox::DetachAllIME(0);
    ShellServerTest::TearDown();
    GameUI_TextBox::ClearRegistry();
  }

  // A registered account, logged in.
  void LogIn() {
    // Sent directly with SendNow instead of through a panel. ApplyTo copies the reply's login
    // values into g_AccountInfo, whose m_nUid the change request later carries; the account type
    // and the user name are then filled in by hand.
    CGameHttp_Account_Register* registration = CGameHttp_Account_Register::GetSharedInstance();
    registration->SetDeviceUniqueId(kDevice);
    registration->SetAccountType(1);
    registration->SetUserName(kPwdUser);
    registration->SetPassword(kPwdOld);
    ASSERT_EQ(SendNow(registration), 0) << registration->GetMsg();
    registration->GetLoginValues().ApplyTo(g_AccountInfo);
    g_AccountInfo.m_nAccountType = 1;
    g_AccountInfo.m_strUserName = kPwdUser;
  }
  // The panel is returned without being retained: it stays valid as long as the node tree holds
  // it, so a test that removes it must not use the pointer afterwards. The short run gives it some
  // frames before the first input.
  CGameUI_Shell_ChangePwd* ShowPanel() {
    CGameUI_Shell_ChangePwd* panel = CGameUI_Shell_ChangePwd::create();
    EXPECT_NE(panel, nullptr);
    panel->ShowPanel(m_pCover, nullptr, true);
    Run(0.1);
    return panel;
  }
  // A tap on the box, as a finger opens its keyboard.
  void TapBox(GameUI_TextBox* box) {
    // convertToWorldSpaceAR counts from the box's anchor point, so the tap lands 145 layout units
    // to its right and level with it. With a UI scale of 0.5 that is 72.5 points.
    const float s = GetUIScale();
    const CCPoint middle = box->convertToWorldSpaceAR(CCPoint(145 * s, 0));
    Tap(middle.x, middle.y);
  }
  // The three rows typed from the first box, Return after each: the last
  // Return confirms.
  void TypeRows(CGameUI_Shell_ChangePwd* panel, const std::string& old, const std::string& fresh,
                const std::string& again) {
    TapBox(panel->GetOldPwdBox());
    // No other box is tapped: each Return moves the keyboard on, so the next text lands in the
    // next box. An empty text still gets its Return, which leaves that row empty and goes on.
    for (const std::string& text : {old, fresh, again}) {
      Type(text);
      Type("\n");
    }
  }
  // The label texts are copied into strings, so a whole set can be compared by content with the
  // expected one. Rows come from top to bottom, and a row without a complaint gives an empty
  // string.
  static std::vector<std::string> Messages(CGameUI_Shell_ChangePwd* panel) {
    return {panel->GetOldPwdMsg()->getString(), panel->GetNewPwdMsg()->getString(),
            panel->GetReNewPwdMsg()->getString()};
  }
  static CCIMEDelegate* Attached() { return CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(); }
};

// The rows are checked from the top and the first failure ends the check. In the second case the
// old password is empty and \"new-1\" also differs from \"other\", yet the first row alone speaks.
// In the last case \"Abc\" and \"abc\" differ in case alone, so the comparison must be exact.
TEST_F(ChangePwdPanelTest, OnlyTheFirstFailingRowSaysWhyAndNothingIsSent) {
  LogIn();
  const struct {
    const char* old;
    const char* fresh;
    const char* again;
    std::vector<std::string> messages;
  } cases[] = {
      {"", "", "", {"GAMEUI_SHELL_CHANGEPWD_MSG_OLDPWD_EMPTY", "", ""}},
      {"", "new-1", "other", {"GAMEUI_SHELL_CHANGEPWD_MSG_OLDPWD_EMPTY", "", ""}},
      {kPwdOld, "", "again-1", {"", "GAMEUI_SHELL_CHANGEPWD_MSG_NEWPWD_EMPTY", ""}},
      {kPwdOld, "Abc", "abc", {"", "", "GAMEUI_SHELL_CHANGEPWD_MSG_RENEWPWD_DIFF"}},
  };
  for (const auto& c : cases) {
    CGameUI_Shell_ChangePwd* panel = ShowPanel();
    TypeRows(panel, c.old, c.fresh, c.again);
    EXPECT_EQ(Messages(panel), c.messages) << c.old << "|" << c.fresh << "|" << c.again;
    for (CCLabelTTF* line : {panel->GetOldPwdMsg(), panel->GetNewPwdMsg(), panel->GetReNewPwdMsg()}) {
      // A row without a message has no colour to check; the others must be drawn with full red and
      // no green.
      if (*line->getString() == '\0') continue;
      EXPECT_EQ(line->getColor().r, 255) << line->getString();
      EXPECT_EQ(line->getColor().g, 0) << line->getString();
    }
    // Each case gets a panel of its own, so no text or message of the case before can satisfy the
    // next one.
    panel->removeFromParentAndCleanup(true);
  }
  // Gives a request that was sent by mistake the time to reach the server; a count taken at once
  // could be zero merely because it was early.
  Run(0.2);
  EXPECT_EQ(LogCount("account/change_password"), 0u);
}

// Walks the whole accepted road: typing up to the limit, confirming with the controller, the
// emptied boxes, a login with the new password, and the step to the user centre. The console is
// installed before the login, so that lines written while the passwords are in use are collected
// for the search at the end.
TEST_F(ChangePwdPanelTest, AnAcceptedChangeEmptiesTheBoxesAndItsBoxLeadsToANewUserCentre) {
  screens_test::LineConsole console;
  IDebugConsole::Install(&console);
  LogIn();
  CGameUI_Shell_ChangePwd* panel = ShowPanel();
  // Each box holds 20 bytes: the 21st is refused.
  TapBox(panel->GetOldPwdBox());
  Type(kPwdOld);
  Type("\n");
  Type(std::string(20, 'n'));
  Type("x");
  EXPECT_EQ(std::string(panel->GetNewPwdBox()->getString()), std::string(20, 'n'));
  Type("\n");
  Type(std::string(20, 'n'));
  // The third row has no Return; the controller's A key confirms instead, which covers the other
  // way to send the change.
  Press(9010);
  // The reply arrives some frames later. Asserting here ends the test before a null box could be
  // used below.
  ASSERT_TRUE(PumpUntil([&] { return BoxIn(panel) != nullptr; })) << m_Server.Log();
  CGameUI_messagebox* box = BoxIn(panel);
  EXPECT_EQ(box->GetTag(), CGameUI_Shell_ChangePwd::kBoxChanged);
  // The uid above 32 bits goes out whole.
  EXPECT_EQ(LogCount("account/change_password uid=" + std::to_string(g_AccountInfo.m_nUid) + " code=0"), 1u)
      << m_Server.Log();
  for (GameUI_TextBox* field : {panel->GetOldPwdBox(), panel->GetNewPwdBox(), panel->GetReNewPwdBox()}) {
    EXPECT_STREQ(field->getString(), "");
  }
  // The server takes the new password.
  CGameHttp_Account_FrontLogin* login = CGameHttp_Account_FrontLogin::GetSharedInstance();
  login->SetDeviceUniqueId(kDevice);
  login->SetAccountType(1);
  login->SetUserName(kPwdUser);
  login->SetPassword(std::string(20, 'n'));
  EXPECT_EQ(SendNow(login), 0);

  // The user centre is built by the box's button, not by the reply: the box must be answered
  // first.
  PressBox(box, 1);
  Run(0.1);
  EXPECT_EQ(g_UserCentres, 1);
  EXPECT_EQ(g_nCurShellPanel, 2);
  EXPECT_FALSE(panel->GetContentLayer()->isVisible()) << "kept as the user centre's return target";

  // The console is a local of this test, so it is taken out before it goes out of scope and before
  // its lines are read.
  IDebugConsole::Install(nullptr);
  std::string logged = m_Server.Log();
  for (const std::string& line : console.lines) logged += line;
  // The console may stay quiet: the plain-http warning comes once per address and an earlier test's server may
  // have had this port. The server's log always holds the exchange.
  EXPECT_NE(logged.find("account/change_password"), std::string::npos);
  // The check above proves that the text holds the change request, so a password that is not found
  // was really left out and the search did not run over an empty log.
  for (const std::string& secret : {std::string(kPwdOld), std::string(20, 'n')}) {
    EXPECT_EQ(logged.find(secret), std::string::npos) << "a password in the logs";
  }
}

// The old password is not the registered one, so the refusal comes from the server, which logs one
// request, unlike the local checks that send none. The box has tag 0 instead of kBoxChanged, and
// answering it keeps this panel current with the typed text still in place for another try.
TEST_F(ChangePwdPanelTest, ARefusedChangeKeepsTheBoxesAsTypedAndLeadsNowhere) {
  LogIn();
  CGameUI_Shell_ChangePwd* panel = ShowPanel();
  TypeRows(panel, "wrong-pass", "new-pass", "new-pass");
  ASSERT_TRUE(PumpUntil([&] { return BoxIn(panel) != nullptr; })) << m_Server.Log();
  CGameUI_messagebox* box = BoxIn(panel);
  EXPECT_EQ(box->GetTag(), 0);
  EXPECT_EQ(LogCount("account/change_password"), 1u);
  EXPECT_STREQ(panel->GetOldPwdBox()->getString(), "wrong-pass");
  EXPECT_STREQ(panel->GetReNewPwdBox()->getString(), "new-pass");
  PressBox(box, 1);
  Run(0.1);
  EXPECT_EQ(g_UserCentres, 0);
  EXPECT_EQ(g_nCurShellPanel, CGameUI_Shell_ChangePwd::kPanelMark);
}

// No login is needed because nothing is sent. The first key attaches the keyboard to the old
// password's box and the second moves it to the new one's. B then acts by what is attached: with a
// keyboard open it closes that and builds no user centre; with none open it returns.
TEST_F(ChangePwdPanelTest, TheControllerWalksTheBoxesAndBClosesTheKeyboardBeforeReturning) {
  CGameUI_Shell_ChangePwd* panel = ShowPanel();
  Press(9002);
  EXPECT_EQ(Attached(), panel->GetOldPwdBox());
  Press(9006);
  EXPECT_EQ(Attached(), panel->GetNewPwdBox());
  Press(9011);
  EXPECT_EQ(Attached(), nullptr);
  EXPECT_EQ(g_UserCentres, 0);
  Press(9011);
  Run(0.1);
  EXPECT_EQ(g_UserCentres, 1);
}

}  // namespace change_pwd_panel_test
