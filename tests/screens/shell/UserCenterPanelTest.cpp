// The user centre through the real director, real taps and controller keys:
// its account buttons by account type and by whose accounts the build uses,
// the panels it opens by name and returns from, the title box's keyboard
// and byte limit, the banned-word check before a title change, and its
// return over a pushed scene and over the only scene; over a cover, the
// title change against zorvo-server in this process.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "net/requests/CGameHttp_Account_ChangeUserTitle.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/shell/ShellScreens.h"
#include "server/store/CAccountStore.h"
#include "tests/screens/support/ShellServerTest.h"
#include "tests/screens/support/UserCenterTestBed.h"

namespace user_center_panel_test {

using cocos2d::CCDirector;
using shell_test::ChildrenOfKind;
using shell_test::LabelUnder;
using shell_test::ShowsText;

class UserCenterPanelTest : public shell_test::UserCenterTest {};

TEST_F(UserCenterPanelTest, AccountButtonsFollowTheAccountTypeAndOpenTheirPanelsByName) {
  const struct {
    int32_t type;
    const char* shown;
    const char* hidden;
    const char* opened;
  } cases[] = {{0, "Register", "Password", "register"},
               {1, "Password", "Register", "change password"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    g_AccountInfo.m_nAccountType = c.type;
    Opened().clear();
    CGameUI_Shell_UserCenter* centre = ShowCentre();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(g_nCurShellPanel, CGameUI_Shell_UserCenter::kPanelMark);
    cocos2d::CCNode* content = centre->GetContentLayer();
    EXPECT_TRUE(ShowsText(content, c.shown));
    EXPECT_FALSE(ShowsText(content, c.hidden));
    EXPECT_TRUE(ShowsText(content, "GAMEUI_SHELL_UCENTER_LBL_UNAME"));
    EXPECT_TRUE(ShowsText(content, "walker"));
    EXPECT_FALSE(ShowsText(content, "Partner"));

    // The account key opens its panel over the same parent; the centre is
    // concealed and comes back rebuilt on return.
    Press(9021);
    ASSERT_EQ(Opened(), std::vector<std::string>{c.opened});
    EXPECT_EQ(centre->GetContentLayer()->getChildrenCount(), 0u);
    auto* standIn = ChildrenOfKind<shell_test::CTestShellPanel>(m_menu).back();
    EXPECT_EQ(standIn->GetReturnTarget(), centre);
    TapNode(standIn->GetReturnButton());
    EXPECT_EQ(g_nCurShellPanel, CGameUI_Shell_UserCenter::kPanelMark);
    EXPECT_TRUE(ShowsText(centre->GetContentLayer(), c.shown));

    // The login button opens the login panel.
    TapNode(LabelUnder(centre->GetContentLayer(), "Log in"));
    EXPECT_EQ(Opened(), (std::vector<std::string>{c.opened, "login"}));
    m_menu->removeAllChildrenWithCleanup(true);
    Run(0.05);
  }
}

// With a partner's accounts: no user name of ours, no account panels, and
// the partner's own user centre only in the channels that have one.
TEST_F(UserCenterPanelTest, PartnerAccountsOpenOnlyThePartnerCentreAndOnlyInItsChannels) {
  m_Platform.paymentChannel = "PAY_PARTNER";
  const struct {
    const char* channel;
    bool partnerCentre;
  } cases[] = {{"CHANNEL_iOS_PP", true},        {"CHANNEL_iOS_91", true},        {"CHANNEL_iOS_TongBuTui", true},
               {"CHANNEL_Android_LSSJ", true},  {"CHANNEL_iOS_Partner", true},   {"CHANNEL_iOS_Apple", false},
               {"channel-7", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    m_Platform.channel = c.channel;
    m_Platform.calls.clear();
    Opened().clear();
    CGameUI_Shell_UserCenter* centre = ShowCentre();
    ASSERT_NE(centre, nullptr);
    cocos2d::CCNode* content = centre->GetContentLayer();
    EXPECT_FALSE(ShowsText(content, "GAMEUI_SHELL_UCENTER_LBL_UNAME"));
    EXPECT_FALSE(ShowsText(content, "walker"));
    EXPECT_TRUE(ShowsText(content, "GAMEUI_SHELL_UCENTER_LBL_NICKNAME"));
    for (const char* key : {"Register", "Password",
                            "Log in"}) {
      EXPECT_FALSE(ShowsText(content, key)) << key;
    }
    EXPECT_EQ(ShowsText(content, "Partner"), c.partnerCentre);

    Press(9021);
    Press(9010);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(m_Platform.calls, c.partnerCentre ? std::vector<std::string>{"partner user centre"}
                                                : std::vector<std::string>{});
    EXPECT_EQ(g_nCurShellPanel, CGameUI_Shell_UserCenter::kPanelMark);
    m_menu->removeAllChildrenWithCleanup(true);
    Run(0.05);
  }
}

// The title box: the select keys open and close its keyboard, a 21st byte
// is refused, and B closes the keyboard before it returns.
TEST_F(UserCenterPanelTest, TitleBoxTakesTwentyBytesAndBClosesItsKeyboardFirst) {
  g_AccountInfo.m_strUserTitle.clear();
  CCDirector* director = CCDirector::sharedDirector();
  cocos2d::CCScene* pushed = cocos2d::CCScene::create();
  cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
  pushed->addChild(layer);
  director->pushScene(pushed);
  Run(0.05);
  CGameUI_Shell_UserCenter* centre = ShowCentre(layer);
  ASSERT_NE(centre, nullptr);
  GameUI_TextBox* box = centre->GetTitleBox();
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->getString(), "");

  Press(9002);
  ASSERT_TRUE(box->IsCursorVisible()) << "the keyboard is open";
  shell_test::TypeText("abcdefghijklmnopqrst");
  shell_test::TypeText("u");
  EXPECT_STREQ(box->getString(), "abcdefghijklmnopqrst");
  Press(9004);
  EXPECT_FALSE(box->IsCursorVisible());
  Press(9006);
  EXPECT_TRUE(box->IsCursorVisible());

  Press(9011);
  EXPECT_FALSE(box->IsCursorVisible());
  EXPECT_EQ(director->getRunningScene(), pushed) << "the first B only closes the keyboard";
  Press(9011);
  EXPECT_EQ(director->getRunningScene(), m_scene) << "the second B leaves the pushed scene";
}

// Over the only scene, popping it would end the game: the return gives the
// parent back instead.
TEST_F(UserCenterPanelTest, ReturnOverTheOnlySceneLeavesTheParentAndKeepsTheScene) {
  CGameUI_Shell_UserCenter* centre = ShowCentre();
  ASSERT_NE(centre, nullptr);
  ASSERT_EQ(CCDirector::sharedDirector()->getSceneCount(), 1u);
  TapNode(LabelUnder(centre->GetContentLayer(), "Return"));
  EXPECT_EQ(centre->getParent(), nullptr);
  EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), m_scene);
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 1u);
}

TEST_F(UserCenterPanelTest, TitleWithABannedWordShowsTheRedToastAndSendsNothing) {
  CGameUI_Shell_UserCenter* centre = ShowCentre();
  ASSERT_NE(centre, nullptr);
  centre->GetTitleBox()->setString("top aimbot");
  TapNode(LabelUnder(centre->GetContentLayer(), "Change"));
  std::vector<CGameUI_popMessage*> toasts =
      ChildrenOfKind<CGameUI_popMessage>(CCDirector::sharedDirector()->getRunningScene());
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_STREQ(toasts[0]->GetTextLabel()->getString(), "GAME_UI_FILTER_TEAM_TIPS");
  const cocos2d::ccColor3B red = toasts[0]->GetTextLabel()->getColor();
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.b, 0);
  EXPECT_FALSE(CGameHttp_Account_ChangeUserTitle::GetSharedInstance()->IsPending());
  EXPECT_EQ(g_AccountInfo.m_strUserTitle, "Scout");

  // Once the toast is gone, key X tries again, with the same outcome.
  Run(5.0);
  ASSERT_TRUE(ChildrenOfKind<CGameUI_popMessage>(CCDirector::sharedDirector()->getRunningScene()).empty());
  Press(9020);
  EXPECT_EQ(ChildrenOfKind<CGameUI_popMessage>(CCDirector::sharedDirector()->getRunningScene()).size(), 1u);
  EXPECT_FALSE(CGameHttp_Account_ChangeUserTitle::GetSharedInstance()->IsPending());
}

// A centre made and never shown observes its replies from creation; once
// it is gone a reply finds no one.
TEST_F(UserCenterPanelTest, ACentreNeverShownLeavesNoObserverBehind) {
  CGameUI_Shell_UserCenter* centre = CGameUI_Shell_UserCenter::create();
  ASSERT_NE(centre, nullptr);
  cocos2d::extension::CCNotificationCenter* news =
      cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  EXPECT_TRUE(news->observerExisted(centre, "GAME_EVENT_RESPONSE_ACCOUNT_CHANGEUSERTITLE"));
  DrainPool();
  for (const char* name : {"GAME_EVENT_RESPONSE_ACCOUNT_CHANGEUSERTITLE",
                           "GAME_EVENT_RESPONSE_ACCOUNT_CHANGEUSERTITLE_TIMEOUT", "GAME_EVENT_UI_SNS_UPDATE_PORTRAIT"}) {
    news->postNotification(name, nullptr);
  }
  EXPECT_EQ(g_AccountInfo.m_strUserTitle, "Scout");
  EXPECT_TRUE(OpenBoxes().empty());
}

// Keys belong to the panel built last: with another panel's mark the
// centre takes none.
TEST_F(UserCenterPanelTest, KeysOfAnotherPanelsMarkAreNotTaken) {
  ASSERT_NE(ShowCentre(), nullptr);
  g_nCurShellPanel = 7;
  Press(9010);
  Press(9021);
  EXPECT_TRUE(Opened().empty());
}

// The user centre opened by the cover for a guest account the server made,
// with its player record and the player bar.
class UserCenterServerTest : public shell_test::ShellServerTest {
 protected:
  void SetUp() override {
    ShellServerTest::SetUp();
    m_pSystem = std::make_unique<shell_test::CContentGameSystem>(m_save.path(), m_wide, m_high);
    ASSERT_TRUE(m_pSystem->IsLoaded());
    SetMenuNeighbours(&m_Menus);
    RegisterShellScreens();
    CGameHttp_Account_Register* guest = CGameHttp_Account_Register::GetSharedInstance();
    guest->SetDeviceUniqueId(kDevice);
    guest->SetAccountType(0);
    ASSERT_EQ(SendNow(guest), 0);
    const SLoginValues& values = guest->GetLoginValues();
    ASSERT_TRUE(values.m_bValid);
    // Beyond 32 bits: a uid cut short on the way would name no account.
    ASSERT_GT(values.m_nUid, int64_t{INT32_MAX});
    g_AccountInfo.m_nUid = values.m_nUid;
    g_AccountInfo.m_strLoginToken = values.m_strLoginToken;
    g_AccountInfo.m_strUserName = values.m_strUserName;
    g_AccountInfo.m_nAccountType = 0;
    g_AccountInfo.m_strUserTitle = "Scout";
    GetWebSaveSystem()->AddPlayerData(values.m_nUid, true);
    StartCover();
    m_pCover->OpenUserCenter();
    Run(0.1);
    std::vector<CGameUI_Shell_UserCenter*> centres = ChildrenOfKind<CGameUI_Shell_UserCenter>(m_pCover);
    ASSERT_EQ(centres.size(), 1u);
    m_pCentre = centres[0];
  }
  void TearDown() override {
    ShellServerTest::TearDown();
    SetMenuNeighbours(nullptr);
    m_pSystem.reset();
  }

  // Types the title into the box and taps the change button; true once the
  // reply's box is up.
  bool ChangeTitle(const std::string& title) {
    GameUI_TextBox* box = m_pCentre->GetTitleBox();
    box->setString("");
    KeyDown(9002);
    Run(0.05);
    shell_test::TypeText(title);
    KeyDown(9002);
    Run(0.05);
    cocos2d::CCLabelTTF* change = LabelUnder(m_pCentre->GetContentLayer(), "GAMEUI_SHELL_UCENTER_BTN_CHANGE_UTITLE");
    if (change == nullptr) return false;
    const cocos2d::CCPoint middle = MiddleOf(change);
    Tap(middle.x, middle.y);
    return PumpUntil([this] { return ReplyBox() != nullptr; });
  }
  void Press(int key) {
    KeyDown(key);
    KeyUp(key);
    Run(0.05);
  }
  // The reply's box, on the panel.
  CGameUI_messagebox* ReplyBox() { return BoxIn(m_pCentre); }
  std::string StoredTitle() {
    CAccountStore::SAccount account;
    CAccountStore(m_Server.Server().Store().Connection()).FindByUid(g_AccountInfo.m_nUid, account);
    return account.userTitle;
  }

  std::unique_ptr<shell_test::CContentGameSystem> m_pSystem;
  screens_test::CTestMenuNeighbours m_Menus;
  CGameUI_Shell_UserCenter* m_pCentre = nullptr;
};

TEST_F(UserCenterServerTest, ATitleChangeReachesTheServerTheAccountTheRecordAndThePlayerBar) {
  EXPECT_TRUE(ShowsText(m_pCentre->GetContentLayer(), "GAMEUI_SHELL_UCENTER_BTN_REG")) << "a guest";
  ASSERT_TRUE(ChangeTitle("Sniper"));
  CGameUI_messagebox* box = ReplyBox();
  EXPECT_EQ(box->GetTag(), 0);
  EXPECT_STREQ(box->GetTitleLabel()->getString(), "GAMEHTTP_WS_ACCOUNT_CHANGEUSERTITLE_TITLE");
  EXPECT_STREQ(box->GetTextLabel()->getString(), "GAMEHTTP_WS_ACCOUNT_CHANGEUSERTITLE_SUC");
  EXPECT_FALSE(m_kit->IsWaitingShown());
  EXPECT_EQ(LogCount("account/change_user_title"), 1u);
  EXPECT_EQ(StoredTitle(), "Sniper");
  EXPECT_EQ(g_AccountInfo.m_strUserTitle, "Sniper");
  EXPECT_EQ(shell_test::MyPlayerRecord()->m_Role.m_sTitle, "Sniper");
  EXPECT_EQ(m_Menus.calls, std::vector<std::string>{"bar refreshed"});
}

// The account keys open the shell's own panels over the cover, and their
// return brings the centre back.
TEST_F(UserCenterServerTest, AccountKeysOpenTheRegisteredPanelsOverTheCover) {
  const struct {
    int key;
    int mark;
  } cases[] = {{9021, 6}, {9010, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Press(c.key);
    EXPECT_EQ(g_nCurShellPanel, c.mark);
    EXPECT_EQ(m_pCentre->GetContentLayer()->getChildrenCount(), 0u) << "concealed";
    Press(9011);
    EXPECT_EQ(g_nCurShellPanel, CGameUI_Shell_UserCenter::kPanelMark);
    EXPECT_TRUE(ShowsText(m_pCentre->GetContentLayer(), "GAMEUI_SHELL_UCENTER_BTN_REG"));
  }
}

// A refused title and a server out of reach each end in their box, and
// leave the account's title as it was.
TEST_F(UserCenterServerTest, ARefusedOrLostTitleChangeShowsItsBoxAndKeepsTheTitle) {
  const struct {
    const char* title;
    bool reachable;
    int tag;
    const char* boxTitle;
  } cases[] = {{"", false, 0, "GAMEHTTP_COMMON_ERR_TITLE"},
               {"abcdefghijklmnopqrstu", true, CGameUI_Shell_UserCenter::kPlainBoxTag,
                "GAMEHTTP_WS_ACCOUNT_CHANGEUSERTITLE_TITLE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boxTitle);
    if (!c.reachable) g_AccountInfo.m_strApiBaseUrl = "http://127.0.0.1:9/api/";
    // The box takes 20 bytes; a longer title only comes from elsewhere.
    m_pCentre->GetTitleBox()->setString(c.title);
    Press(9020);
    ASSERT_TRUE(PumpUntil([this] { return ReplyBox() != nullptr; }));
    CGameUI_messagebox* box = ReplyBox();
    EXPECT_EQ(box->GetTag(), c.tag);
    EXPECT_STREQ(box->GetTitleLabel()->getString(), c.boxTitle);
    EXPECT_FALSE(m_kit->IsWaitingShown());
    EXPECT_EQ(g_AccountInfo.m_strUserTitle, "Scout");
    EXPECT_TRUE(m_Menus.calls.empty());
    PressBox(box, 1);
    Run(0.1);
    EXPECT_EQ(ReplyBox(), nullptr);
    UseServerApi();
  }
  EXPECT_EQ(StoredTitle(), "");
}

}  // namespace user_center_panel_test
