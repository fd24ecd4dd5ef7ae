// The profile panel through the real director over a real cover, against
// zorvo-server in this process: text typed through the text boxes' input
// path, taps on the portrait cells, the terms and the buttons, and the
// controller's keys; what the server stored is read back from its store.
#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/extensions/CCListView.h"
#include "cocos2d/extensions/CCListViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_GetInviteCode.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/CGameUI_Shell_UpdateInfo.h"
#include "screens/shell/ShellScreens.h"
#include "server/store/CAccountStore.h"
#include "tests/screens/support/ShellDoubles.h"
#include "tests/screens/support/ShellServerTest.h"
#include "tests/support/DemoTables.h"

using namespace cocos2d;

namespace profile_panel_test {

// The bridge with the channel and site address a test sets.
class CProfilePlatform : public shell_test::CShellPlatform {
 public:
  // The returned pointer looks into the member string, so assigning a new channel or site leaves
  // earlier pointers stale. Tests therefore set both before ShowProfile opens the panel that reads
  // them.
  const char* GetChannelName() override { return channel.c_str(); }
  const char* GetSiteUrl() override { return site.c_str(); }
  std::string channel = "channel-7";
  std::string site = "http://site.test";
};

class ProfilePanelTest : public shell_test::ShellServerTest {
 protected:
  // The order matters: captions, platform, record tables and invite settings are in place before
  // the guest is registered, and the guest is logged in before the cover starts, so the panel
  // finds everything when it is built.
  void SetUp() override {
    ShellServerTest::SetUp();
    // Short captions, as the languages have them: the keys themselves are
    // wide enough for Yes and No to overlap.
    m_kit->texts["GAME_UI_GLOBAL_LAB_YES"] = "Yes";
    m_kit->texts["GAME_UI_GLOBAL_LAB_NO"] = "No";
    g_GameNeighbours.platform = &m_ProfilePlatform;
    // The tables are loaded by the first test that needs them and stay loaded for the rest of the
    // process. TearDown takes back just the pointer given to the record services.
    if (CDemoTables::Get() == nullptr) CDemoTables::Load();
    SetRecordTables(CDemoTables::Get());
    UseServerApi();
    // Both invite settings are copied from the running server's own configuration, so the panel
    // and the server agree on them. They are process-wide, which is why TearDown sets them back to
    // zero.
    g_AccountInfo.m_nInviteCodeOpen = m_Server.Server().Config().invite.open;
    g_AccountInfo.m_nInviteRewardId = m_Server.Server().Config().invite.userResId;
    m_nUid = RegisterGuest(kDevice);
    RegisterShellScreens();
    StartCover();
  }

  void TearDown() override {
    // Text input is let go before the base TearDown and the box registry cleared after it. The
    // record tables stay set until both are done.
    GameUI_TextBox::DetachAllIME(0);
    ShellServerTest::TearDown();
    GameUI_TextBox::ClearRegistry();
    SetRecordTables(nullptr);
    g_AccountInfo.m_nInviteCodeOpen = 0;
    g_AccountInfo.m_nInviteRewardId = 0;
  }

  // A guest account made by the real request, logged in as the cover
  // leaves it; its uid.
  int64_t RegisterGuest(const char* device) {
    // The request is a shared instance, so every input is set here, the blank ones too, instead of
    // relying on what an earlier registration left in it.
    CGameHttp_Account_Register* request = CGameHttp_Account_Register::GetSharedInstance();
    request->SetDeviceUniqueId(device);
    request->SetAccountType(0);
    request->SetUserName("");
    request->SetPassword("");
    // EXPECT is needed because ASSERT cannot be used in a function that returns a value. After a
    // failure the code runs on with whatever login values the request holds.
    EXPECT_EQ(SendNow(request), 0) << m_Server.Log();
    const SLoginValues& values = request->GetLoginValues();
    // This replaces whichever account was logged in before. ForeignInviteCode depends on that and
    // has to put the first account back afterwards.
    g_AccountInfo.m_nUid = values.m_nUid;
    g_AccountInfo.m_strLoginToken = values.m_strLoginToken;
    g_AccountInfo.m_nInfoLevel = values.m_nInfoLevel;
    return values.m_nUid;
  }

  // The panel as the cover opens it once a login has come back with info
  // level 0: by its name, over the cover whose own controls are hidden.
  CGameUI_Shell_UpdateInfo* ShowProfile() {
    // The test does not build the panel itself: it puts the cover into its logged-in state and
    // lets the cover open it. That happens while the info level is 0, so a test can call this
    // again until a profile has been saved.
    m_pCover->HideCoverControls();
    m_pCover->SetCoverState(ENUM_COVER_STATE_LOGGED_IN);
    CGameUI_Shell_UpdateInfo* panel = nullptr;
    // The condition assigns panel as it searches, so the pointer is set at the moment the wait
    // succeeds. If the wait runs out it stays null, and callers check for that.
    EXPECT_TRUE(PumpUntil([&] { return (panel = FindChild<CGameUI_Shell_UpdateInfo>(m_pCover)) != nullptr; }));
    Run(0.1);
    // States recorded while the panel was opening are dropped, so what a test later finds in
    // m_States came after that.
    m_States.clear();
    return panel;
  }

  // Every request out has been answered and its reply delivered.
  void Settle() {
    // Tests use this before asserting that a request was not sent: counting straight after a key
    // press could pass merely because the request had not arrived yet. The list is walked once, so
    // a request started by one of the delivered replies is not waited for.
    for (CGameHttpBase* request : CGameHttpBase::Registered()) {
      WaitFor([request] { return !request->IsInFlight(); });
    }
    DispatchAllHttpResponses();
    Run(0.1);
  }
  CAccountStore::SAccount Stored() {
    CAccountStore::SAccount account;
    // The row is read from the server's own database by uid, past the reply and the client's
    // globals. If it is not found the test fails and a default account is returned.
    EXPECT_TRUE(CAccountStore(m_Server.Server().Store().Connection()).FindByUid(m_nUid, account));
    return account;
  }

  void TapAvatar(CGameUI_Shell_UpdateInfo* panel, unsigned int row) {
    // A failed ASSERT leaves this helper but not the calling test. The row number is also the
    // portrait id the tests expect: tapping row 2 gives avatar id 2.
    ASSERT_NE(panel->GetAvatarList(), nullptr);
    TapNode(panel->GetAvatarList()->cellAtRow(row));
  }
  // The panel's open box, or null.
  CGameUI_messagebox* OpenBox() { return BoxIn(FindChild<CGameUI_Shell_UpdateInfo>(m_pCover)); }
  // A toast is a child of the running scene, while a box is looked for in the panel. Removing the
  // panel therefore does not remove a toast.
  static CGameUI_popMessage* OpenToast() {
    return FindChild<CGameUI_popMessage>(CCDirector::sharedDirector()->getRunningScene());
  }
  // Direct children alone are searched, not deeper levels. When several match, the last in the
  // child list is returned; with no match, or a null parent, the result is null.
  template <class T>
  static T* FindChild(CCNode* parent) {
    T* found = nullptr;
    CCObject* child = nullptr;
    if (parent == nullptr) return nullptr;
    CCARRAY_FOREACH(parent->getChildren(), child) {
      if (auto* node = dynamic_cast<T*>(child)) found = node;
    }
    return found;
  }
  // Another account's invite code.
  std::string ForeignInviteCode() {
    // RegisterGuest logs the second account in, which is what lets the code request speak for it.
    // Uid and token are then restored so the panel acts for the first account again; the info
    // level stays as the second registration returned it.
    const int64_t mine = g_AccountInfo.m_nUid;
    const std::string token = g_AccountInfo.m_strLoginToken;
    RegisterGuest("device-profile-2");
    CGameHttp_Account_GetInviteCode* request = CGameHttp_Account_GetInviteCode::GetSharedInstance();
    EXPECT_EQ(SendNow(request), 0);
    const std::string code = request->GetInviteCode();
    g_AccountInfo.m_nUid = mine;
    g_AccountInfo.m_strLoginToken = token;
    return code;
  }

  CProfilePlatform m_ProfilePlatform;
  // The account that Stored() reads. It keeps the first guest's uid even while ForeignInviteCode
  // has another account logged in.
  int64_t m_nUid = 0;
};

TEST_F(ProfilePanelTest, ATypedNicknameATappedPortraitAndTheConfirmButtonSaveTheProfile) {
  CGameUI_Shell_UpdateInfo* panel = ShowProfile();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(g_nCurShellPanel, 3);
  EXPECT_EQ(panel->GetAvatarId(), 0);
  TypeInto(panel->GetTitleBox(), "Captain");
  TypeInto(panel->GetNickBox(), "Rook");
  TapAvatar(panel, 2);
  EXPECT_EQ(panel->GetAvatarId(), 2);
  TapNode(panel->GetConfirmButton());
  // The wait is on the client's info level, not on the server's log, so the reply has been taken
  // in by the time the store and the account globals are compared.
  ASSERT_TRUE(PumpUntil([] { return g_AccountInfo.m_nInfoLevel == 1; })) << m_Server.Log();

  const CAccountStore::SAccount stored = Stored();
  EXPECT_EQ(stored.nickname, "Rook");
  EXPECT_EQ(stored.userTitle, "Captain");
  EXPECT_EQ(stored.avatarId, 2);
  EXPECT_EQ(stored.infoLevel, 1);
  // The invite box was left empty, so the save goes out without an invite request before it.
  EXPECT_EQ(LogCount("account/use_invite_code"), 0u);
  EXPECT_EQ(g_AccountInfo.m_strNickname, "Rook");
  EXPECT_EQ(g_AccountInfo.m_strUserTitle, "Captain");
  // The cover goes on from its logged-in step; the panel has left it.
  EXPECT_NE(std::find(m_States.begin(), m_States.end(), 201), m_States.end());
  Run(0.1);
  EXPECT_EQ(FindChild<CGameUI_Shell_UpdateInfo>(m_pCover), nullptr);
  // The report carries the new nickname after the bar. It is searched for in the list, so other
  // events may stand before or after it.
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), "state_create_role|Rook"),
            m_Reporting.events.end());
}

// Each case has a single reason to be refused: no nickname, a filtered nickname, or a filtered
// title beside the nickname Rook that other tests save without trouble. The last one shows that
// the title is checked by itself.
TEST_F(ProfilePanelTest, AProfileThatMayNotGoOutShowsWhyAndSendsNothing) {
  const struct {
    const char* title;
    const char* nickname;
    const char* boxText;
    const char* toast;
  } cases[] = {
      {"", "", "GAMEUI_SHELL_UPDATEINFO_MSG_EMPTY_NICKNAME", nullptr},
      {"", "xaimbotx", nullptr, "GAME_UI_FILTER_NICK_TIPS"},
      {"wallhack crew", "Rook", nullptr, "GAME_UI_FILTER_TEAM_TIPS"},
  };
  // In each row just one of boxText and toast is set, and that picks the branch below. Empty
  // inputs are not typed at all, so those boxes stay untouched.
  for (const auto& c : cases) {
    CGameUI_Shell_UpdateInfo* panel = ShowProfile();
    ASSERT_NE(panel, nullptr);
    if (c.title[0] != '\0') TypeInto(panel->GetTitleBox(), c.title);
    if (c.nickname[0] != '\0') TypeInto(panel->GetNickBox(), c.nickname);
    Press(9010);
    Settle();
    EXPECT_EQ(LogCount("account/update_info"), 0u) << c.nickname;
    CGameUI_messagebox* box = OpenBox();
    CGameUI_popMessage* toast = OpenToast();
    if (c.boxText != nullptr) {
      ASSERT_NE(box, nullptr) << c.nickname;
      // Wrapping one side in std::string makes this compare the characters; two C strings in
      // EXPECT_EQ would be compared by address.
      EXPECT_EQ(box->GetTextLabel()->getString(), std::string(c.boxText));
      EXPECT_EQ(box->GetTitleLabel()->getString(), std::string("GAMEUI_SHELL_UPDATEINFO_MSG_ERR_TITLE"));
      PressBox(box, 1);
    } else {
      ASSERT_NE(toast, nullptr) << c.nickname;
      EXPECT_EQ(toast->GetTextLabel()->getString(), std::string(c.toast));
      const ccColor3B red = toast->GetTextLabel()->getColor();
      EXPECT_EQ(red.r, 255);
      EXPECT_EQ(red.g, 0);
      EXPECT_EQ(red.b, 0);
      // The toast is taken down by hand because OpenToast searches the scene, and the next case
      // could otherwise find this one.
      toast->removeFromParentAndCleanup(true);
    }
    // Focus is released before the panel that owns the text boxes is removed. Nothing was saved,
    // so the info level is still 0 and the next ShowProfile gets a new panel.
    GameUI_TextBox::DetachAllIME(0);
    panel->removeFromParentAndCleanup(true);
    Run(0.1);
  }
}

TEST_F(ProfilePanelTest, TheInviteRewardShowsOnlyForACodeOfNineteenBytes) {
  CGameUI_Shell_UpdateInfo* panel = ShowProfile();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetRewardIcon(), nullptr);
  ASSERT_NE(panel->GetRewardName(), nullptr);
  // The name belongs to the reward id that SetUp copied from the server's configuration, so a
  // change to that id or to the demo tables shows up here.
  EXPECT_EQ(panel->GetRewardName()->getString(), std::string("Recruit Medkits"));
  // Eighteen bytes are one short of a full code. The single letters that follow go to the same
  // box, which still has the input focus: B makes 19 and shows the reward, C is refused, and one
  // deletion brings it back to 18.
  TypeInto(panel->GetInviteBox(), std::string(18, 'A'));
  EXPECT_FALSE(panel->GetRewardIcon()->isVisible());
  Type("B");
  EXPECT_TRUE(panel->GetRewardIcon()->isVisible());
  EXPECT_TRUE(panel->GetRewardName()->isVisible());
  // A 20th byte is refused; one taken away hides the reward again.
  Type("C");
  EXPECT_EQ(std::string(panel->GetInviteBox()->getString()).size(), 19u);
  CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  EXPECT_FALSE(panel->GetRewardIcon()->isVisible());
  EXPECT_FALSE(panel->GetRewardName()->isVisible());
}

TEST_F(ProfilePanelTest, ARefusedInviteCodeAsksAndYesSavesTheProfileWithoutIt) {
  // No has to come first: Yes saves the profile and raises the info level to 1, after which the
  // cover would not open the panel for another round.
  for (int button : {0, 1}) {
    CGameUI_Shell_UpdateInfo* panel = ShowProfile();
    ASSERT_NE(panel, nullptr);
    TypeInto(panel->GetNickBox(), "Rook");
    // This code has the full 19 bytes, so it goes to the server and is refused there.
    TypeInto(panel->GetInviteBox(), "NOSUCHCODE234567892");
    Press(9010);
    ASSERT_TRUE(PumpUntil([this] { return OpenBox() != nullptr; })) << m_Server.Log();
    CGameUI_messagebox* box = OpenBox();
    EXPECT_EQ(box->GetTag(), 100);
    EXPECT_EQ(box->GetButtonType(), 3);
    PressBox(box, button);
    // The box tells its owner once it has closed.
    ASSERT_TRUE(PumpUntil([this] { return OpenBox() == nullptr; }));
    // The answer is acted on after the box has closed, so requests are settled after that wait.
    // Settling earlier could miss the save that Yes starts.
    Settle();
    // The log counts over the whole test, so the expected total equals the button: 0 saves after
    // No, then 1 after Yes.
    EXPECT_EQ(LogCount("account/update_info"), static_cast<size_t>(button)) << button;
    EXPECT_EQ(Stored().nickname, button == 1 ? "Rook" : "") << button;
    if (button == 0) {
      // After No the panel is still on the cover and is removed by hand. After Yes it leaves by
      // itself once the profile is saved, so the pointer is not used again in that round.
      EXPECT_EQ(panel->getParent(), m_pCover);
      GameUI_TextBox::DetachAllIME(0);
      panel->removeFromParentAndCleanup(true);
    }
  }
  EXPECT_EQ(LogCount("account/use_invite_code"), 2u);
  EXPECT_EQ(g_AccountInfo.m_nInfoLevel, 1);
}

TEST_F(ProfilePanelTest, AnAcceptedInviteCodeIsUsedAndTheProfileSaved) {
  // The code is fetched before the panel opens, because getting it switches the logged-in account
  // for a while. It has to come from a second account, as this test is about using somebody else's
  // code.
  const std::string code = ForeignInviteCode();
  ASSERT_EQ(code.size(), 19u);
  CGameUI_Shell_UpdateInfo* panel = ShowProfile();
  ASSERT_NE(panel, nullptr);
  TypeInto(panel->GetNickBox(), "Rook");
  TypeInto(panel->GetInviteBox(), code);
  // Return in the invite box confirms while no controller is connected.
  Type("\n");
  ASSERT_TRUE(PumpUntil([] { return g_AccountInfo.m_nInfoLevel == 1; })) << m_Server.Log();
  EXPECT_EQ(Stored().nickname, "Rook");
  EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(ProfilePanelTest, WithTheTermsUntickedNoWayConfirms) {
  CGameUI_Shell_UpdateInfo* panel = ShowProfile();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsAgreed());
  TypeInto(panel->GetNickBox(), "Rook");
  GameUI_TextBox::DetachAllIME(0);
  TapNode(panel->GetAgreeArea());
  EXPECT_FALSE(panel->IsAgreed());
  EXPECT_FALSE(panel->GetAgreeOn()->isVisible());
  EXPECT_TRUE(panel->GetAgreeOff()->isVisible());
  EXPECT_FALSE(panel->GetConfirmButton()->isEnabled());

  // Four ways to confirm are tried while the terms are unticked: a tap on the button, the keys
  // 9010 and 9060, and Return in the invite box, which does confirm in the test above.
  TapNode(panel->GetConfirmButton());
  Press(9010);
  Press(9060);
  TypeInto(panel->GetInviteBox(), "\n");
  Settle();
  EXPECT_EQ(LogCount("account/update_info"), 0u);
  EXPECT_EQ(OpenBox(), nullptr);

  TapNode(panel->GetAgreeArea());
  EXPECT_TRUE(panel->GetConfirmButton()->isEnabled());
  // One of the keys just refused now saves the profile. The total of one request also shows that
  // none of the earlier attempts was held back and sent later.
  Press(9060);
  ASSERT_TRUE(PumpUntil([] { return g_AccountInfo.m_nInfoLevel == 1; })) << m_Server.Log();
  EXPECT_EQ(LogCount("account/update_info"), 1u);
}

TEST_F(ProfilePanelTest, TheTermsLinkOpensTheSitesPageAndNothingWithoutASite) {
  for (const char* site : {"http://site.test", ""}) {
    m_ProfilePlatform.site = site;
    // Clearing before the panel opens makes the comparison below cover the opening as well:
    // building the panel must not call the platform either.
    m_ProfilePlatform.calls.clear();
    CGameUI_Shell_UpdateInfo* panel = ShowProfile();
    ASSERT_NE(panel, nullptr);
    TapNode(panel->GetProtocolArea());
    // The address is the site, then the page, then the channel as its parameter. With an empty
    // site the expected list is empty, so no page may be opened.
    const std::vector<std::string> opened =
        site[0] != '\0' ? std::vector<std::string>{"open http://site.test/protocol.php?channelid=channel-7"}
                        : std::vector<std::string>{};
    EXPECT_EQ(m_ProfilePlatform.calls, opened) << site;
    // The link does not tick or untick the terms.
    EXPECT_TRUE(panel->IsAgreed());
    panel->removeFromParentAndCleanup(true);
    Run(0.1);
  }
}

TEST_F(ProfilePanelTest, ChannelsLeaveOutTheirRows) {
  // An invite setting of 0 hides the invite row on CHANNEL_iOS_Apple but not on channel-7, and
  // CHANNEL_iOS_91 has no terms row even though its invite row is there.
  const struct {
    const char* channel;
    int32_t inviteOpen;
    bool invite;
    bool terms;
  } cases[] = {
      {"channel-7", 0, true, true},
      {"CHANNEL_iOS_Apple", 0, false, true},
      {"CHANNEL_iOS_Apple", 1, true, true},
      {"CHANNEL_iOS_91", 1, true, false},
  };
  for (const auto& c : cases) {
    m_ProfilePlatform.channel = c.channel;
    g_AccountInfo.m_nInviteCodeOpen = c.inviteOpen;
    CGameUI_Shell_UpdateInfo* panel = ShowProfile();
    ASSERT_NE(panel, nullptr);
    // The getters give null for a row that was not built, so presence is tested by pointer.
    // Channel and setting are changed before ShowProfile because the rows are chosen when the
    // panel is built.
    EXPECT_EQ(panel->GetInviteBox() != nullptr, c.invite) << c.channel << c.inviteOpen;
    EXPECT_EQ(panel->GetAgreeOn() != nullptr, c.terms) << c.channel;
    EXPECT_EQ(panel->GetProtocolArea() != nullptr, c.terms) << c.channel;
    panel->removeFromParentAndCleanup(true);
    Run(0.1);
  }
}

TEST_F(ProfilePanelTest, ControllerKeysPickPortraitsAndDrawARandomNickname) {
  CGameUI_Shell_UpdateInfo* panel = ShowProfile();
  ASSERT_NE(panel, nullptr);
  // A tap picks a portrait but leaves the cursor where it was.
  TapAvatar(panel, 2);
  EXPECT_EQ(panel->GetAvatarId(), 2);
  // The cursor is still at 0 after the tap on 2, so one step forward chooses 1 and not 3.
  Press(9000);
  EXPECT_EQ(panel->GetAvatarId(), 1);
  // Portraits past the shown ones scroll into view and are chosen.
  for (int i = 0; i < 6; ++i) Press(9000);
  EXPECT_EQ(panel->GetAvatarId(), 5);
  Press(9004);
  EXPECT_EQ(panel->GetAvatarId(), 4);
  for (int i = 0; i < 6; ++i) Press(9004);
  EXPECT_EQ(panel->GetAvatarId(), 0);

  // The typed text is a marker: the wait below ends once the drawn nickname has replaced it.
  TypeInto(panel->GetNickBox(), "typed");
  GameUI_TextBox::DetachAllIME(0);
  Press(9020);
  ASSERT_TRUE(PumpUntil([panel] { return std::string(panel->GetNickBox()->getString()) != "typed"; }))
      << m_Server.Log();
  EXPECT_FALSE(std::string(panel->GetNickBox()->getString()).empty());
  EXPECT_EQ(LogCount("account/rnd_nickname"), 1u);
  // Its button draws another.
  const std::string first = panel->GetNickBox()->getString();
  TapNode(panel->GetRandomButton());
  // The log shows that the server has the second request, not that the client has its answer.
  // Settle delivers the reply before the box is read.
  ASSERT_TRUE(PumpUntil([this] { return LogCount("account/rnd_nickname") == 2; })) << m_Server.Log();
  Settle();
  EXPECT_FALSE(std::string(panel->GetNickBox()->getString()).empty());

  // The d-pad opens the title box, then walks to the next box.
  Press(9002);
  // The dispatcher holds a CCIMEDelegate pointer, so the text box is cast to that base and the two
  // addresses can be compared.
  EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(),
            static_cast<CCIMEDelegate*>(panel->GetTitleBox()));
  Press(9006);
  EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(),
            static_cast<CCIMEDelegate*>(panel->GetNickBox()));
  // B goes back to the cover's controls.
  GameUI_TextBox::DetachAllIME(0);
  Press(9011);
  Run(0.1);
  EXPECT_EQ(FindChild<CGameUI_Shell_UpdateInfo>(m_pCover), nullptr);
  EXPECT_TRUE(m_pCover->AreControlsShown());
}

}  // namespace profile_panel_test
