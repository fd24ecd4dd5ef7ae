// The login and registration panels over a real cover, through the real
// director with taps, keys and text typed through the boxes' own input
// path, against zorvo-server in this process: what is sent, what the server
// answers, what the panels show and keep, and where the cover goes next.
#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/tables/CTableMng.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/shell/CGameUI_Shell_Register.h"
#include "screens/shell/CShellAccountForm.h"
#include "screens/shell/GameUI_Shell_normalLogin.h"
#include "screens/shell/ShellScreens.h"
#include "server/store/CAccountStore.h"
#include "tests/screens/support/ShellServerTest.h"

using namespace cocos2d;

namespace login_panels_test {

// The tests pass this name to RegisterAccount, and LoginFromCover writes it into the saved file,
// so both sides speak of the same account.
constexpr const char* kName = "loginplayer";
constexpr const char* kPassword = "login-pass-1";

// The site address a test sets, "" for none.
class CSitePlatform : public shell_test::CShellPlatform {
 public:
  // The pointer goes into the member string, so it holds only until site is assigned again or the
  // object is gone.
  const char* GetSiteUrl() override { return site.c_str(); }
  std::string site;
};

// The number 3 given here is what the registration test waits for in g_nCurShellPanel, once a new
// account has been sent on to its profile.
GameUI_Shell_normalUI* MakeProfileStandIn() { return shell_test::CTestShellPanel::create(3); }

class LoginPanelsTest : public shell_test::ShellServerTest {
 protected:
  void SetUp() override {
    ShellServerTest::SetUp();
    const unsigned char slate[3] = {30, 40, 50};
    WriteSolid("GameUI_frame_textbox_bg.png", slate);
    RegisterShellScreens();
    RegisterShellPanel(kShellPanelProfile, &MakeProfileStandIn);
  }
  void TearDown() override {
    // The keyboard is taken off the boxes while the screens still exist; the registry of boxes is
    // emptied only after the base class has taken the screens down.
    GameUI_TextBox::DetachAllIME(0);
    ShellServerTest::TearDown();
    GameUI_TextBox::ClearRegistry();
  }

  // A registered account on the server, its profile filled in; its uid.
  int64_t RegisterAccount(const std::string& name, const std::string& password) {
    // The request is one shared object, so each field this registration depends on is set again
    // here before it is sent.
    CGameHttp_Account_Register* registration = CGameHttp_Account_Register::GetSharedInstance();
    registration->SetDeviceUniqueId(kDevice);
    registration->SetAccountType(1);
    registration->SetUserName(name);
    registration->SetPassword(password);
    EXPECT_EQ(SendNow(registration), 0) << registration->GetMsg();
    const int64_t uid = registration->GetLoginValues().m_nUid;
    // Written straight into the server's store, without a request. With a profile the later login
    // goes on to server entry and an info level of 1; the account made through the registration
    // panel has none and ends at the profile panel.
    CAccountStore(m_Server.Server().Store().Connection()).SetProfile(uid, "Login", "");
    return uid;
  }
  // The saved registered account without its token: a tap on the cover
  // brings the real login panel.
  GameUI_Shell_normalLogin* LoginFromCover() {
    WriteSaved(std::string("<account_type>1</account_type><user_name>") + kName + "</user_name>");
    // An earlier round of a looping test leaves the login panel's mark here, and the wait below
    // would end on it before the tap had done anything.
    g_nCurShellPanel = 10;
    StartCover();
    TapCover();
    // A fatal assertion cannot stand in a function that returns a value. After a timeout the
    // function goes on, and the caller's null check on the returned panel ends the test.
    EXPECT_TRUE(PumpUntil([] { return g_nCurShellPanel == GameUI_Shell_normalLogin::kPanelMark; }))
        << m_Server.Log();
    return PanelOn<GameUI_Shell_normalLogin>(m_pCover);
  }
  // A panel shown straight over a new cover, as the cover's login step
  // shows it: the cover busy, its own controls hidden.
  template <class T>
  T* ShowOnCover() {
    StartCover();
    // Done before the panel exists, so that its requests go to the server in this process. A test
    // that wants a dead address has to set it after this helper returns.
    UseServerApi();
    m_pCover->SetCoverState(ENUM_COVER_STATE_BUSY);
    m_pCover->HideCoverControls();
    T* panel = T::create();
    panel->ShowPanel(m_pCover, nullptr, true);
    Frame(1.0 / 60);
    return panel;
  }

  // The label showing the text under the node, or null.
  static CCLabelTTF* FindText(CCNode* root, const std::string& text) {
    // The search goes depth first, the node before its children, and returns the first label whose
    // whole text matches. Visibility is not looked at, so a hidden label is found too.
    if (auto* label = dynamic_cast<CCLabelTTF*>(root)) {
      if (text == label->getString()) return label;
    }
    CCObject* child = nullptr;
    CCARRAY_FOREACH(root->getChildren(), child) {
      if (CCLabelTTF* found = FindText(static_cast<CCNode*>(child), text)) return found;
    }
    return nullptr;
  }
  void TapText(CCNode* root, const std::string& text) {
    CCLabelTTF* label = FindText(root, text);
    // This leaves only the helper when the label is not there; the calling test goes on with its
    // next line.
    ASSERT_NE(label, nullptr) << text;
    const CCPoint middle = MiddleOf(label);
    Tap(middle.x, middle.y);
  }
  static std::string HttpText(int code) {
    char text[CUITexts::kBufferSize];
    ::GetUITextById(text, sizeof(text), code);
    return text;
  }
  // The server's log line of the path, "" when it was not asked.
  std::string LogLine(const std::string& path) {
    const std::string log = m_Server.Log();
    const size_t at = log.find(path);
    if (at == std::string::npos) return "";
    // The result starts at the path, not at the start of its line, and covers the first request of
    // that path only. On a last line without a newline the length becomes huge, and substr cuts it
    // at the end of the log.
    return log.substr(at, log.find('\n', at) - at);
  }
  static void ExpectBox(CGameUI_messagebox* box, const std::string& title, const std::string& text) {
    // Fatal, because the checks after it read through the pointer.
    ASSERT_NE(box, nullptr) << text;
    EXPECT_EQ(box->GetTag(), 0);
    EXPECT_STREQ(box->GetTitleLabel()->getString(), title.c_str());
    EXPECT_STREQ(box->GetTextLabel()->getString(), text.c_str());
    EXPECT_NE(box->GetButton(1), nullptr);
    EXPECT_EQ(box->GetButton(2), nullptr) << "a single OK button";
  }
};

// The whole way from a saved name to server entry: the cover brings the panel, the keys move
// between the boxes, and one login leads on without another tap.
TEST_F(LoginPanelsTest, TheSavedNameAndATypedPasswordLogInAndTheCoverGoesStraightToServerEntry) {
  const int64_t uid = RegisterAccount(kName, kPassword);
  GameUI_Shell_normalLogin* login = LoginFromCover();
  ASSERT_NE(login, nullptr);
  EXPECT_STREQ(login->GetUserNameBox()->getString(), kName);
  // Only the account type and the name were saved, so the password has to be typed.
  EXPECT_STREQ(login->GetPasswordBox()->getString(), "");
  // The d-pad opens the name's keyboard, then steps on to the password.
  Press(9002);
  ASSERT_TRUE(login->GetUserNameBox()->IsCursorVisible());
  Press(9006);
  // Type sends its text to whichever box holds the keyboard, so without this step the password
  // would land in the wrong box.
  ASSERT_TRUE(login->GetPasswordBox()->IsCursorVisible());
  Type(kPassword);
  Press(9010);
  // Checked before any pumping, while the answer cannot have been handled yet.
  EXPECT_TRUE(IsHttpWaitingShown());
  // Server entry is the last step of the chain, so once it is in the log the login's own results
  // can be checked without further waiting.
  ASSERT_TRUE(PumpUntil([this] { return !LogLine("server/enter").empty(); })) << m_Server.Log();

  EXPECT_NE(LogLine("account/front_login").find("code=0"), std::string::npos) << m_Server.Log();
  // Server entry is the very next request after the login.
  const std::string log = m_Server.Log();
  // The position just after the newline that ends the login's line. If the login was not logged,
  // npos + 1 wraps to 0 and the first line is looked at, but the check above has failed by then.
  const size_t next = log.find('\n', log.find("account/front_login")) + 1;
  // The uid and the code are matched as one string, so uid 12 cannot pass for 123: a space and the
  // code must follow the number.
  EXPECT_NE(log.substr(next, log.find('\n', next) - next).find("/server/enter uid=" + std::to_string(uid) + " code=0"),
            std::string::npos)
      << log;
  EXPECT_EQ(g_AccountInfo.m_nUid, uid);
  EXPECT_EQ(g_AccountInfo.m_nAccountType, 1);
  EXPECT_EQ(g_AccountInfo.m_strUserName, kName);
  EXPECT_EQ(g_AccountInfo.m_nInfoLevel, 1);
  ASSERT_FALSE(g_AccountInfo.m_strLoginToken.empty());
  EXPECT_EQ(Saved("login_token"), g_AccountInfo.m_strLoginToken);
  // Logged in, then server entry at once: the zone selector never came.
  const std::vector<int32_t> expected = {ENUM_COVER_STATE_LOGGED_IN, ENUM_COVER_STATE_SERVER_ENTER};
  // std::search wants the two states side by side and in this order; another state recorded
  // between them would fail the test.
  EXPECT_NE(std::search(m_States.begin(), m_States.end(), expected.begin(), expected.end()), m_States.end());
  // The mark names the panel shown last and stays after that panel has gone, which is why the next
  // check looks on the cover itself.
  EXPECT_EQ(g_nCurShellPanel, GameUI_Shell_normalLogin::kPanelMark);
  EXPECT_EQ(PanelOn<GameUI_Shell_normalLogin>(m_pCover), nullptr);
}

// One round is refused by the server, the other never reaches it. Both must end alike: a box, no
// token, and the panel ready for another try.
TEST_F(LoginPanelsTest, ARefusalOrAFailedTransferShowsItsBoxStoresNothingAndThePanelStays) {
  RegisterAccount(kName, kPassword);
  struct SCase {
    const char* password;
    bool closedPort;
    // Owned strings, because HttpText returns a temporary whose characters would be gone by the
    // time the loop reads them.
    std::string title;
    std::string text;
  };
  // The server answers a wrong password with the same code as a taken name. A failed transfer has
  // no server code to look up, so its box carries a fixed text under the cover's own title.
  const std::vector<SCase> cases = {
      {"wrong-pass", false, "GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", HttpText(ApiNames::kCodeNameTaken)},
      {kPassword, true, "GAMEUI_COVER_MSG_ERR_TITLE", "GAMEHTTP_MESSAGE_TIMEOUT"},
  };
  for (const SCase& c : cases) {
    GameUI_Shell_normalLogin* login = LoginFromCover();
    ASSERT_NE(login, nullptr);
    // Only the host and port change, the path stays. Nothing is expected to listen on port 1 of
    // the local machine, so the transfer fails without the server seeing it.
    if (c.closedPort) g_AccountInfo.m_strApiBaseUrl = std::string("http://127.0.0.1:1") + CRequestPipeline::kApiBase;
    TypeInto(login->GetPasswordBox(), c.password);
    Press(9010);
    ASSERT_TRUE(PumpUntil([login] { return ShellServerTest::BoxIn(login) != nullptr; })) << c.text;
    ExpectBox(BoxIn(login), c.title, c.text);
    EXPECT_FALSE(IsHttpWaitingShown()) << c.text;
    EXPECT_TRUE(g_AccountInfo.m_strLoginToken.empty()) << c.text;
    EXPECT_EQ(login->getParent(), m_pCover) << c.text;
    // Still busy: the cover has not been told of a login and has not moved on.
    EXPECT_EQ(m_pCover->GetCoverState(), ENUM_COVER_STATE_BUSY) << c.text;
    PressBox(BoxIn(login), 1);
    Run(0.1);
    EXPECT_EQ(login->getParent(), m_pCover) << "closing the box leaves the panel for another try";
    // The fixture's reference is given up and the pointer cleared, so that the next round starts
    // with a cover of its own. The login pointer must not be used after this.
    m_pCover->release();
    m_pCover = nullptr;
  }
}

TEST_F(LoginPanelsTest, TheBoxesRefuseBytesPastTheirLimitsAndBClosesTheKeyboardBeforeItReturns) {
  // A guest's server-made name is not offered for a login.
  g_AccountInfo.m_nAccountType = 0;
  // With account type 0 this name must not appear in the box, although it is set before the panel
  // is built.
  g_AccountInfo.m_strUserName = "guest-made-name";
  GameUI_Shell_normalLogin* login = ShowOnCover<GameUI_Shell_normalLogin>();
  GameUI_TextBox* name = login->GetUserNameBox();
  GameUI_TextBox* password = login->GetPasswordBox();
  EXPECT_STREQ(name->getString(), "");
  // The name box takes 100 bytes. These 99 leave one free, so the two-byte letter is refused, the
  // m fills the last byte, and the x is the 101st and is refused.
  TypeInto(name, std::string(99, 'n'));
  Type("\xC3\xA9");  // two bytes where one is left: refused whole
  Type("m");
  Type("x");
  EXPECT_EQ(std::string(name->getString()), std::string(99, 'n') + "m");
  // The password box takes 20 bytes: 18 and the two-byte letter fill it exactly, and the q is
  // refused.
  TypeInto(password, std::string(18, 'p'));
  Type("\xC3\xA9");
  Type("q");
  EXPECT_EQ(std::string(password->getString()), std::string(18, 'p') + "\xC3\xA9");
  // The qualified call reads the text that is drawn, where the box's own getString gives the text
  // typed. There is one star per byte, so the two-byte letter counts as two.
  EXPECT_EQ(std::string(password->CCLabelTTF::getString()), std::string(20, '*'));

  Press(9011);
  EXPECT_FALSE(password->IsCursorVisible());
  EXPECT_EQ(login->getParent(), m_pCover) << "the first B only closes the keyboard";
  // ShowOnCover hid these controls, and they may come back only when the panel itself has
  // returned.
  EXPECT_FALSE(m_pCover->AreControlsShown());
  Press(9011);
  Run(0.1);
  EXPECT_EQ(PanelOn<GameUI_Shell_normalLogin>(m_pCover), nullptr);
  EXPECT_TRUE(m_pCover->AreControlsShown());
}

TEST_F(LoginPanelsTest, TheButtonsOpenTheRegistrationTheZoneListAndTheForgottenPasswordPage) {
  CSitePlatform site;
  g_GameNeighbours.platform = &site;
  GameUI_Shell_normalLogin* login = ShowOnCover<GameUI_Shell_normalLogin>();
  TapText(login, "GameUI_Shell_normalLogin_forgetPsw");
  EXPECT_TRUE(site.calls.empty()) << "no site address, no page";
  site.site = "https://accounts.zorvo.test";
  // The key leads to the same action as the tap. The whole list of calls is compared, so the page
  // must open exactly once.
  Press(9051);
  EXPECT_EQ(site.calls, std::vector<std::string>{"open https://accounts.zorvo.test/getpwd.php?channelid=channel-7"});

  // Set to 0 so that the 1 expected below can only come from the register button.
  g_AccountInfo.m_nAccountType = 0;
  TapText(login, "GameUI_Shell_normalLogin_register");
  Run(0.1);
  EXPECT_EQ(g_nCurShellPanel, CGameUI_Shell_Register::kPanelMark);
  EXPECT_EQ(g_AccountInfo.m_nAccountType, 1);
  auto* registration = PanelOn<CGameUI_Shell_Register>(m_pCover);
  ASSERT_NE(registration, nullptr);
  EXPECT_EQ(registration->GetReturnTarget(), login);
  // The login panel is hidden but not removed, since the registration has to come back to it.
  EXPECT_FALSE(login->GetContentLayer()->isVisible());
  Press(9011);
  Run(0.1);
  EXPECT_EQ(g_nCurShellPanel, GameUI_Shell_normalLogin::kPanelMark) << "back on a rebuilt login panel";
  EXPECT_TRUE(login->GetContentLayer()->isVisible());

  // The label is searched for afresh, because the return rebuilt the panel's contents.
  TapText(login, "GameUI_Shell_normalLogin_server");
  Run(0.1);
  EXPECT_EQ(g_nCurShellPanel, 1) << "the zone list";
  // The local object dies with the test body, before TearDown runs, so the global pointer is set
  // back to the fixture's platform.
  g_GameNeighbours.platform = &m_Platform;
}

TEST_F(LoginPanelsTest, TheRegistrationFormStopsAtItsFirstBrokenRuleAndSendsNothing) {
  struct SCase {
    const char* name;
    const char* password;
    const char* again;
    const char* message;
  };
  // Each rule is reached only when those before it hold. The first row breaks the password rule as
  // well but reports the name alone; Abc against abc shows that letter case counts; an empty
  // repeat is simply a mismatch.
  const SCase cases[] = {
      {"", "", "", "GAMEUI_SHELL_REGISTER_MSG_USER_NAME_EMPTY"},
      {"newplayer", "", "", "GAMEUI_SHELL_REGISTER_MSG_PWD_EMPTY"},
      {"newplayer", "Abc", "abc", "GAMEUI_SHELL_REGISTER_MSG_RE_PWD_WRONG"},
      {"newplayer", "Abc", "", "GAMEUI_SHELL_REGISTER_MSG_RE_PWD_WRONG"},
  };
  for (const SCase& c : cases) {
    auto* panel = ShowOnCover<CGameUI_Shell_Register>();
    if (*c.name != '\0') TypeInto(panel->GetUserNameBox(), c.name);
    if (*c.password != '\0') TypeInto(panel->GetPasswordBox(), c.password);
    if (*c.again != '\0') TypeInto(panel->GetRePasswordBox(), c.again);
    GameUI_TextBox::DetachAllIME(0);
    TapText(panel, "OK");  // the confirm button
    ExpectBox(BoxIn(panel), "GAMEUI_SHELL_REGISTER_MSG_ERR_TITLE", c.message);
    EXPECT_FALSE(IsHttpWaitingShown()) << c.message;
    m_pCover->release();
    m_pCover = nullptr;
  }
  // Gives a request sent by any of the four rounds time to reach the server before its log is
  // counted.
  Run(0.1);
  EXPECT_EQ(LogCount("account/register"), 0u) << m_Server.Log();
}

TEST_F(LoginPanelsTest, TheCheckLineTurnsGreenForAFreeNameAndRedForATakenOne) {
  RegisterAccount("takenname", kPassword);
  auto* panel = ShowOnCover<CGameUI_Shell_Register>();
  struct SCase {
    const char* name;
    std::string text;
    ccColor3B colour;
  };
  const SCase cases[] = {{"freename", "GAMEUI_SHELL_REGISTER_MSG_USER_NAME_CAN_USE", {0, 255, 0}},
                         {"takenname", HttpText(ApiNames::kCodeNameTaken), {255, 0, 0}}};
  for (const SCase& c : cases) {
    // The same panel serves both rounds, so the name is replaced; typing would add to the one
    // already there.
    panel->GetUserNameBox()->setString(c.name);
    Press(9021);
    // The loading text stands at once, before the answer, and takes the place of the previous
    // round's result.
    EXPECT_STREQ(panel->GetCheckResult()->getString(), "GAMEUI_SHELL_REGISTER_MSG_LOADING");
    ASSERT_TRUE(PumpUntil([&] { return c.text == panel->GetCheckResult()->getString(); })) << c.name;
    const ccColor3B colour = panel->GetCheckResult()->getColor();
    EXPECT_EQ(colour.r, c.colour.r) << c.name;
    EXPECT_EQ(colour.g, c.colour.g) << c.name;
    EXPECT_EQ(colour.b, c.colour.b) << c.name;
  }
  // A taken name is reported in the check line alone, not in a box.
  EXPECT_EQ(BoxIn(panel), nullptr);
}

TEST_F(LoginPanelsTest, ARegistrationLogsTheNewAccountInAndLeavesTheLoginPanelConcealed) {
  auto* login = ShowOnCover<GameUI_Shell_normalLogin>();
  // Opens the registration from the login panel, so that there is a concealed panel to look for at
  // the end.
  Press(9050);
  auto* panel = PanelOn<CGameUI_Shell_Register>(m_pCover);
  ASSERT_NE(panel, nullptr);
  TypeInto(panel->GetUserNameBox(), "brandnew");
  Press(9002);  // Enter: on to the password
  Type("fresh-pass");
  Press(9002);
  Type("fresh-pass");
  Press(9010);
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == 3; })) << m_Server.Log();

  EXPECT_NE(LogLine("account/register").find("code=0"), std::string::npos) << m_Server.Log();
  EXPECT_NE(std::find(m_States.begin(), m_States.end(), ENUM_COVER_STATE_LOGGED_IN), m_States.end());
  EXPECT_EQ(PanelOn<CGameUI_Shell_Register>(m_pCover), nullptr);
  // Only the registration panel is taken off the cover; the login panel stays its child, with its
  // contents hidden.
  EXPECT_EQ(login->getParent(), m_pCover);
  EXPECT_FALSE(login->GetContentLayer()->isVisible());
  EXPECT_EQ(g_AccountInfo.m_strUserName, "brandnew");
  EXPECT_EQ(g_AccountInfo.m_nAccountType, 1);
  EXPECT_GT(g_AccountInfo.m_nUid, 0);
  EXPECT_EQ(Saved("login_token"), g_AccountInfo.m_strLoginToken);
  EXPECT_FALSE(g_AccountInfo.m_strLoginToken.empty());
}

TEST_F(LoginPanelsTest, ARefusedOrLostRegistrationShowsItsBoxAndThePanelStays) {
  RegisterAccount("takenname", kPassword);
  struct SCase {
    const char* name;
    bool closedPort;
    std::string title;
    std::string text;
  };
  const std::vector<SCase> cases = {
      {"takenname", false, "GAMEUI_SHELL_REGISTER_MSG_ERR_TITLE", HttpText(ApiNames::kCodeNameTaken)},
      {"othername", true, "GAMEUI_COVER_MSG_ERR_TITLE", "GAMEHTTP_MESSAGE_TIMEOUT"},
  };
  for (const SCase& c : cases) {
    auto* panel = ShowOnCover<CGameUI_Shell_Register>();
    if (c.closedPort) g_AccountInfo.m_strApiBaseUrl = std::string("http://127.0.0.1:1") + CRequestPipeline::kApiBase;
    panel->GetUserNameBox()->setString(c.name);
    panel->GetPasswordBox()->setString("same-pass");
    // Equal, filled passwords pass the form's own rules, so the request is really sent and the
    // failure comes from the server or the connection.
    panel->GetRePasswordBox()->setString("same-pass");
    Press(9060);
    ASSERT_TRUE(PumpUntil([panel] { return ShellServerTest::BoxIn(panel) != nullptr; })) << c.name;
    ExpectBox(BoxIn(panel), c.title, c.text);
    EXPECT_FALSE(IsHttpWaitingShown()) << c.name;
    EXPECT_TRUE(g_AccountInfo.m_strLoginToken.empty()) << c.name;
    EXPECT_EQ(panel->getParent(), m_pCover) << c.name;
    EXPECT_EQ(m_pCover->GetCoverState(), ENUM_COVER_STATE_BUSY) << c.name;
    m_pCover->release();
    m_pCover = nullptr;
  }
}

TEST_F(LoginPanelsTest, ALoginWithoutItsUidOrTokenStoresNothingAndTheCoverWaits) {
  auto* panel = ShowOnCover<GameUI_Shell_normalLogin>();
  // No reply yet: the values a reply without uid and token leaves.
  const CGameHttp_Account_Register* unanswered = CGameHttp_Account_Register::GetSharedInstance();
  // Fatal, because the request object is shared: values left by an earlier registration would turn
  // the call below into a successful login.
  ASSERT_FALSE(unanswered->GetLoginValues().m_bValid);
  // Calls the step that finishes a login directly, without a request. It must return false and
  // show the box before storing the name passed to it.
  EXPECT_FALSE(CShellAccountForm::FinishNamedLogin(panel, unanswered, "someone"));
  ExpectBox(BoxIn(panel), "GAMEUI_COVER_MSG_ERR_TITLE", "GAMEHTTP_MESSAGE_TIMEOUT");
  EXPECT_TRUE(g_AccountInfo.m_strUserName.empty());
  EXPECT_EQ(panel->getParent(), m_pCover);
  Run(0.1);
  EXPECT_EQ(m_pCover->GetCoverState(), ENUM_COVER_STATE_BUSY);
}

TEST(LoginPanelsContentTest, TheAccountRefusalsReadAsTextsInEveryLanguage) {
  CTableMng tables;
  // Reads the tables from the content folder, so this test needs no fixture, screen or server.
  ASSERT_EQ(tables.LoadLanguageTables(ZORVO_CONTENT_DIR "/", 0), 1);
  for (const char* language : {"en_US", "zh_CN", "zh_TW", "ja_JP", "ko_KR"}) {
    for (int code : {ApiNames::kCodeRefused3013, ApiNames::kCodeRefused201801, ApiNames::kCodeRefused201803}) {
      char text[CUITexts::kBufferSize];
      CUITexts(&tables, language).GetUITextById(text, sizeof(text), code);
      EXPECT_NE(std::string(text), std::to_string(code)) << language;
      // The size is in bytes. In UTF-8 a Chinese, Japanese or Korean character mostly takes three,
      // so four of them are enough to pass.
      EXPECT_GT(std::string(text).size(), 10u) << language << " " << code;
    }
  }
}

}  // namespace login_panels_test
