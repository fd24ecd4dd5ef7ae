// The guest registration and guest alert panels on a real cover, through
// the real director, taps and keys, against zorvo-server in this process:
// the short way makes a guest account the next start logs in with, the
// server's refusal of another device's guest leads back to a new guest
// account, and panels built elsewhere stand in under their names.
#include <string>
#include <vector>

#include "cocos2d/scene/CCDirector.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_normalBtn.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/CGameUI_Shell_tempAlert.h"
#include "screens/shell/CGameUI_Shell_tempReg.h"
#include "screens/shell/ShellPanels.h"
#include "screens/shell/ShellScreens.h"
#include "server/store/CAccountStore.h"
#include "tests/screens/support/ShellDoubles.h"
#include "tests/screens/support/ShellServerTest.h"

using namespace cocos2d;
using shell_test::CTestShellPanel;

namespace guest_panels_test {

// The stand-ins opened, by name.
std::vector<std::string> g_GuestOpened;

template <int kMark>
GameUI_Shell_normalUI* MakeGuestStandIn() {
  static const char* const names[] = {kShellPanelZoneSelector, nullptr, nullptr, kShellPanelProfile, nullptr,
                                      nullptr, kShellPanelRegister, kShellPanelLogin};
  g_GuestOpened.push_back(names[kMark]);
  return CTestShellPanel::create(kMark);
}

class GuestPanelsTest : public shell_test::ShellServerTest {
 protected:
  // RegisterShellScreens comes first, so the four registrations after it replace the real panels
  // under the same names, while the guest registration and the guest alert stay real. The list of
  // opened panels is a global that outlives a fixture, so it is emptied for each test.
  void SetUp() override {
    ShellServerTest::SetUp();
    g_GuestOpened.clear();
    // The real guest panels; the others stand in.
    RegisterShellScreens();
    RegisterShellPanel(kShellPanelZoneSelector, &MakeGuestStandIn<0>);
    RegisterShellPanel(kShellPanelProfile, &MakeGuestStandIn<3>);
    RegisterShellPanel(kShellPanelRegister, &MakeGuestStandIn<6>);
    RegisterShellPanel(kShellPanelLogin, &MakeGuestStandIn<7>);
  }

  // Reads the row from the store of the server in this process, past the HTTP replies, so a test
  // can compare what the server kept with what the client was told. An unknown uid marks the test
  // failed but doesn't stop it; the caller then goes on with a default account.
  CAccountStore::SAccount Account(int64_t uid) {
    CAccountStore::SAccount account;
    EXPECT_TRUE(CAccountStore(m_Server.Server().Store().Connection()).FindByUid(uid, account));
    return account;
  }
};

TEST_F(GuestPanelsTest, TheShortWayMakesAGuestThatTheNextStartLogsInAsWithItsUid) {
  StartCover();
  TapCover();
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == CGameUI_Shell_tempReg::kPanelMark; })) << m_Server.Log();
  Press(9010);
  // The list fills when the registration reply opens the next panel, so waiting on it waits for
  // the whole round trip.
  ASSERT_TRUE(PumpUntil([] { return !g_GuestOpened.empty(); })) << m_Server.Log();
  EXPECT_EQ(g_GuestOpened, std::vector<std::string>{kShellPanelProfile});
  EXPECT_EQ(PanelOn<CGameUI_Shell_tempReg>(m_pCover), nullptr);

  // The server made a guest of this device with a name of its choosing.
  const int64_t uid = g_AccountInfo.m_nUid;
  // 2 to the power 32 is 4294967296: a uid cut to 32 bits on its way could not pass this, whatever
  // its low bits.
  ASSERT_GT(uid, int64_t(1) << 32);
  const CAccountStore::SAccount account = Account(uid);
  EXPECT_EQ(account.kind, CAccountStore::GUEST);
  EXPECT_EQ(account.deviceId, kDevice);
  EXPECT_FALSE(account.userName.empty());
  // The same name has to be in the server's row, in memory and in the saved data, since the next
  // start has only the saved one to log in with.
  EXPECT_EQ(g_AccountInfo.m_strUserName, account.userName);
  EXPECT_EQ(Saved("user_name"), account.userName);
  EXPECT_EQ(Saved("account_type"), "0");
  // The server's log names the account a reply is for.
  ExpectInOrder({"/a/api/v1/device/init uid=0 code=0",
                 "/a/api/v1/account/register uid=" + std::to_string(uid) + " code=0"});

  // The next start: the guest alert, whose "later" logs the guest in.
  m_pCover->release();
  m_pCover = nullptr;
  // What the first login left in memory is wiped, so the uid and name compared below can only come
  // from the login reply. The list has to be emptied as well: a leftover entry would end the wait
  // for the next panel at once.
  g_AccountInfo.m_nUid = 0;
  g_AccountInfo.m_strLoginToken.clear();
  g_AccountInfo.m_strUserName.clear();
  g_GuestOpened.clear();
  StartCover();
  TapCover();
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == CGameUI_Shell_tempAlert::kPanelMark; })) << m_Server.Log();
  auto* alert = PanelOn<CGameUI_Shell_tempAlert>(m_pCover);
  ASSERT_NE(alert, nullptr);
  EXPECT_FALSE(m_pCover->AreControlsShown());
  TapNode(alert->GetLaterButton());
  ASSERT_TRUE(PumpUntil([] { return !g_GuestOpened.empty(); })) << m_Server.Log();
  EXPECT_EQ(g_AccountInfo.m_nUid, uid);
  EXPECT_EQ(g_AccountInfo.m_strUserName, account.userName);
  EXPECT_EQ(LogCount("/a/api/v1/account/front_login uid=" + std::to_string(uid) + " code=0"), 1u) << m_Server.Log();
  EXPECT_EQ(PanelOn<CGameUI_Shell_tempAlert>(m_pCover), nullptr);
}

TEST_F(GuestPanelsTest, AGuestTheServerRefusesIsToldAndTheBoxLeadsToANewGuestRegistration) {
  // A guest name this device does not own.
  WriteSaved("<account_type>0</account_type><user_name>guest-elsewhere</user_name>");
  StartCover();
  TapCover();
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == CGameUI_Shell_tempAlert::kPanelMark; })) << m_Server.Log();
  auto* alert = PanelOn<CGameUI_Shell_tempAlert>(m_pCover);
  ASSERT_NE(alert, nullptr);
  Press(9011);
  EXPECT_EQ(PanelOn<CGameUI_Shell_tempAlert>(m_pCover), alert) << "B does nothing";
  Press(9010);
  ASSERT_TRUE(PumpUntil([&] { return BoxIn(alert) != nullptr; })) << m_Server.Log();
  CGameUI_messagebox* box = BoxIn(alert);
  EXPECT_EQ(box->GetTag(), CGameUI_Shell_tempAlert::kBoxGuestGone);
  EXPECT_EQ(LogCount("account/front_login uid=0 code=3013"), 1u) << m_Server.Log();

  // The open box stands in front of the panel's buttons: no second login.
  Run(0.1);
  TapNode(alert->GetLaterButton());
  Run(0.2);
  // The pattern leaves out uid and code, so a second login would be counted whatever its result.
  EXPECT_EQ(LogCount("account/front_login"), 1u);

  PressBox(box, 1);
  Run(0.1);
  EXPECT_EQ(PanelOn<CGameUI_Shell_tempAlert>(m_pCover), nullptr);
  auto* registration = PanelOn<CGameUI_Shell_tempReg>(m_pCover);
  ASSERT_NE(registration, nullptr);
  EXPECT_EQ(g_nCurShellPanel, CGameUI_Shell_tempReg::kPanelMark);
  // One guest panel has replaced the other, so the cover's own controls must stay hidden.
  EXPECT_FALSE(m_pCover->AreControlsShown());
  Press(9011);
  Run(0.1);
  EXPECT_EQ(PanelOn<CGameUI_Shell_tempReg>(m_pCover), registration) << "B does nothing here either";
  EXPECT_FALSE(m_pCover->AreControlsShown());
}

TEST_F(GuestPanelsTest, TheRegisterAndLoginButtonsOpenTheirPanelsOverTheGuestPanels) {
  StartCover();
  m_pCover->HideCoverControls();
  struct SCase {
    const char* panel;
    bool registerButton;
    const char* opens;
  } const cases[] = {{kShellPanelGuestRegister, true, kShellPanelRegister},
                     {kShellPanelGuestRegister, false, kShellPanelLogin},
                     {kShellPanelGuestAlert, true, kShellPanelRegister},
                     {kShellPanelGuestAlert, false, kShellPanelLogin}};
  for (const SCase& c : cases) {
    g_GuestOpened.clear();
    // Starting from 1 makes the change visible: the register button must set 0, while the login
    // button must leave the 1 alone.
    g_AccountInfo.m_nAccountType = 1;
    GameUI_Shell_normalUI* panel = CreateShellPanel(c.panel);
    ASSERT_NE(panel, nullptr);
    panel->ShowPanel(m_pCover, nullptr, true);
    Run(0.1);
    CCNode* button = nullptr;
    if (auto* reg = dynamic_cast<CGameUI_Shell_tempReg*>(panel)) {
      // The cast gives both arms of the conditional the common type CCNode*, whatever button types
      // the two getters return.
      button = c.registerButton ? static_cast<CCNode*>(reg->GetRegisterButton()) : reg->GetLoginButton();
    } else if (auto* alert = dynamic_cast<CGameUI_Shell_tempAlert*>(panel)) {
      button = c.registerButton ? static_cast<CCNode*>(alert->GetRegisterButton()) : alert->GetLoginButton();
    }
    TapNode(button);
    Run(0.1);
    ASSERT_EQ(g_GuestOpened, std::vector<std::string>{c.opens}) << c.panel;
    EXPECT_EQ(g_AccountInfo.m_nAccountType, c.registerButton ? 0 : 1) << "a guest becomes the registered account";
    EXPECT_FALSE(panel->GetContentLayer()->isVisible()) << c.panel;
    // Returning from the opened panel shows the guest panel again.
    Press(9011);
    Run(0.1);
    EXPECT_TRUE(panel->GetContentLayer()->isVisible()) << c.panel;
    EXPECT_GT(panel->GetContentLayer()->getChildrenCount(), 0u) << c.panel;
    // The cover is shared by the four cases, so the panel is taken off before the next one is
    // shown.
    panel->removeFromParentAndCleanup(true);
  }
}

TEST_F(GuestPanelsTest, InAPartnerBuildTheGuestRegistrationLeavesAndTheCoverTakesOver) {
  m_Platform.paymentChannel = "PAY_PARTNER";
  StartCover();
  m_pCover->HideCoverControls();
  GameUI_Shell_normalUI* panel = CreateShellPanel(kShellPanelGuestRegister);
  ASSERT_NE(panel, nullptr);
  panel->ShowPanel(m_pCover, nullptr, true);
  Run(0.1);
  // The panel has taken itself off the cover by now, so its pointer may be dead and only the cover
  // and the platform are asked.
  EXPECT_EQ(PanelOn<CGameUI_Shell_tempReg>(m_pCover), nullptr);
  EXPECT_TRUE(m_pCover->AreControlsShown());
  EXPECT_TRUE(m_Platform.calls.empty()) << "the game goes on";
  EXPECT_EQ(m_pCover->GetCoverState(), ENUM_COVER_STATE_IDLE);
}

TEST_F(GuestPanelsTest, AFailedTransferShowsTheTimeoutBoxAndThePanelStays) {
  StartCover();
  m_pCover->HideCoverControls();
  // Changed after the cover has started, so the registration goes to a port where no game server
  // listens: the transfer itself fails and there is no reply code to act on.
  g_AccountInfo.m_strApiBaseUrl = "http://127.0.0.1:1/a";
  GameUI_Shell_normalUI* panel = CreateShellPanel(kShellPanelGuestRegister);
  ASSERT_NE(panel, nullptr);
  panel->ShowPanel(m_pCover, nullptr, true);
  Run(0.1);
  Press(9060);
  ASSERT_TRUE(PumpUntil([&] { return BoxIn(panel) != nullptr; }));
  // Tag 0 tells this plain notice from kBoxGuestGone, whose button leads on to another panel.
  EXPECT_EQ(BoxIn(panel)->GetTag(), 0);
  EXPECT_STREQ(BoxIn(panel)->GetTextLabel()->getString(), "GAMEHTTP_MESSAGE_TIMEOUT");
  EXPECT_EQ(PanelOn<CGameUI_Shell_tempReg>(m_pCover), panel);
  EXPECT_EQ(g_AccountInfo.m_nUid, 0);
}

}  // namespace guest_panels_test
