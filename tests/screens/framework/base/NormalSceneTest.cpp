// The menu frame: its layout on two window sizes, the frames without top
// buttons or with a controller, the shop keys under the left trigger, the
// notice box, the box results and the join prompt.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/CExcelMerchandise.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "tests/screens/support/GamepadScreensTest.h"
#include "tests/screens/support/MenuSceneDoubles.h"

namespace screens_test {
namespace {

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCScene;

// Any test that does not replace this source runs with the network up; 0 means no network.
int Reachable() { return 1; }

// The frame's neighbours installed, a logged-in player, the merchandise
// table and screens that record being opened.
template <class Base>
class MenuTestOf : public Base {
 protected:
  // The base comes first, then the doubles and the records, all before a screen is opened, since a
  // screen calls its neighbours as soon as it enters. The player's pointer is fetched after the
  // player was added to the store.
  void SetUp() override {
    Base::SetUp();
    GameUI_normalScene::SetNetworkStatusSource(&Reachable);
    SetMenuNeighbours(&m_neighbours);
    SetJoinAgent(&m_agent);
    m_store.Init();
    m_store.AddPlayerData(kUid, true);
    m_pMine = m_store.GetPlayerDataPtr(kUid);
    // A header row and one item of 24 columns, given as column and value. Only merchandise 100002
    // has a row, with its name in column 19; the notices use that name.
    const std::string path = m_files.WriteRows(
        "Merchandise.txt", {WideRow(24, {{0, "MerchID"}}),
                            WideRow(24, {{0, "100002"}, {4, "1"}, {5, "10002"}, {19, "Rifle AR-7"}})});
    ASSERT_EQ(m_tables.AddTable("Merchandise.txt", new CExcelMerchandise(0, path.c_str(), nullptr)), 1);
    SetRecordTables(&m_tables);
    for (const char* name : {kScreenArmoryBar, kScreenUAVShop, kScreenItemShop, kScreenArmoryShop}) {
      RegisterScreenBuilder(name, &Opened);
    }
    // The list is static and outlives a test, so it is emptied here.
    OpenedScreens().clear();
  }
  // The base is torn down while the doubles are still installed, so a screen that leaves then can
  // still call them. After that each global pointer is cleared, because what it points to is a
  // member of this fixture.
  void TearDown() override {
    Base::TearDown();
    ClearScreenBuilders();
    SetRecordTables(nullptr);
    SetJoinAgent(nullptr);
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
  }

  // A screen builder is a plain function without access to the fixture, so the list it writes to
  // is static.
  static std::vector<int>& OpenedScreens() {
    static std::vector<int> opened;
    return opened;
  }
  // Keeps the first argument, not the screen's name, and gives back an empty scene so that the
  // change of scene can go through.
  static CCScene* Opened(const SScreenArgs& args) {
    OpenedScreens().push_back(args.values[0]);
    return CCScene::create();
  }

  // The screen pushed in a scene of its own and entered.
  CTestMenuScreen* Open(int kind, bool shopColumn, bool toolsBar) {
    CTestMenuScreen* screen = CTestMenuScreen::create(kind, shopColumn, toolsBar);
    EXPECT_NE(screen, nullptr);
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    // One frame makes the pushed scene the running one and lets the screen enter; the neighbours'
    // calls made on entering are recorded by the time this returns.
    this->Frame(1.0 / 60);
    return screen;
  }
  // The box on the running scene, or null.
  static CGameUI_messagebox* ShownBox() {
    // Looks only at direct children of the running scene and returns the first box. Without a
    // running scene or children the result is null.
    CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    cocos2d::CCArray* children = running != nullptr ? running->getChildren() : nullptr;
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
      if (auto* box = dynamic_cast<CGameUI_messagebox*>(children->objectAtIndex(i))) return box;
    }
    return nullptr;
  }
  // Gives each notice the player's next id. It changes the record only and posts no event, so an
  // open screen has to be told or has to look again.
  void AddNotice(int32_t kind, int32_t merchandiseId) {
    SNoticeEntry notice;
    notice.m_nId = m_pMine->m_nNextNoticeId++;
    notice.m_nKind = kind;
    notice.m_nMerchandiseId = merchandiseId;
    m_pMine->m_Notices.push_back(notice);
  }

  // This is 2^32 + 5, so an id cut to 32 bits would become 5 and miss the player.
  static constexpr int64_t kUid = 4294967301LL;
  CTestMenuNeighbours m_neighbours;
  CTestJoinAgent m_agent;
  CWebSaveSystem m_store;
  // Belongs to m_store; tests change the player's mail and notices through it.
  SWebSavePlayerData* m_pMine = nullptr;
  TableTestFiles m_files;
  CTableMng m_tables;
};

using MenuSceneTest = MenuTestOf<ScreensTest>;
using MenuSceneGamepadTest = MenuTestOf<GamepadScreensTest>;

// The size is set in the constructor because it has to be in place before SetUp runs.
template <int W, int H>
class SizedMenuTest : public MenuSceneTest {
 protected:
  SizedMenuTest() {
    m_wide = W;
    m_high = H;
  }
};
using MenuScene960Test = SizedMenuTest<960, 640>;
using MenuScene1024Test = SizedMenuTest<1024, 768>;

TEST_F(MenuScene960Test, TheShopColumnStandsUnderThePlayerBar) {
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, true, true);
  ASSERT_NE(screen->GetAssistantButton(), nullptr);
  EXPECT_FLOAT_EQ(screen->GetAssistantButton()->getPosition().y, 564.0f) << "T = 640 - 10 - 66";
  cocos2d::CCLayer* column = screen->GetShopColumn();
  ASSERT_NE(column, nullptr);
  EXPECT_FLOAT_EQ(column->getContentSize().width, 100.0f);
  // The column reaches from 105 to 105 + 469 = 574, which is 66 below the window's top of 640.
  EXPECT_FLOAT_EQ(column->getContentSize().height, 469.0f);
  EXPECT_TRUE(column->getPosition().equals(CCPoint(0, 105)));
  // The tops step down by 112 from 437, and each button is centred on 50, half the column's width
  // of 100.
  const float tops[4] = {437, 325, 213, 101};
  for (int k = 0; k < 4; ++k) {
    cocos2d::extension::CCControl* button = screen->GetShopButton(GameUI_normalScene::kUAVShopTag + k);
    ASSERT_NE(button, nullptr) << k;
    const CCRect box = button->boundingBox();
    EXPECT_NEAR(box.getMaxY(), tops[k], 0.01f) << k;
    EXPECT_NEAR(box.getMinX() + box.size.width / 2, 50.0f, 0.01f) << k;
  }
  EXPECT_EQ(screen->GetShopButton(999), nullptr);
  ASSERT_NE(screen->GetToolsBar(), nullptr);
  // The tools bar must report back to this very screen.
  EXPECT_EQ(static_cast<CTestToolsBar*>(screen->GetToolsBar())->m_pDelegate, screen);
  EXPECT_EQ(m_neighbours.calls,
            (std::vector<std::string>{"bar attached", "bar friend panel", "bar refreshed"}));
}

TEST_F(MenuScene1024Test, TheRightFrameFillsTheWorkingHeightOnFourToThree) {
  // The flag is read while the screen opens, so it is set before Open and the global config is put
  // back right after it.
  g_RecordServerConfig.m_nShowNavAdBar = 1;
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, false, false);
  g_RecordServerConfig = SRecordServerConfig();
  cocos2d::CCSprite* frame = screen->GetRightFrame();
  ASSERT_NE(frame, nullptr);
  const CCRect box = frame->boundingBox();
  EXPECT_NEAR(box.size.width, 245.33f, 0.01f);
  // The frame's top is 32 + 672 = 704, the same as the assistant button's, and both end at
  // 1013.33, which is 10.67 short of the right edge.
  EXPECT_NEAR(box.size.height, 672.0f, 0.01f);
  EXPECT_NEAR(box.getMaxX(), 1013.33f, 0.01f);
  EXPECT_NEAR(box.getMinY(), 32.0f, 0.01f);
  const CCRect assistant = screen->GetAssistantButton()->boundingBox();
  EXPECT_NEAR(assistant.getMaxX(), 1013.33f, 0.01f);
  EXPECT_NEAR(assistant.getMaxY(), 704.0f, 0.01f);
  EXPECT_EQ(screen->GetShopColumn(), nullptr);
  EXPECT_EQ(screen->GetToolsBar(), nullptr);
  EXPECT_EQ(m_neighbours.calls.back(), "ad bar 1 1");
}

TEST_F(MenuSceneTest, KindTwoHasTheRightFrameWithoutTopButtons) {
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFrameWithoutTopButtons, false, false);
  EXPECT_NE(screen->GetRightFrame(), nullptr);
  EXPECT_NE(screen->GetRightPanel(), nullptr);
  EXPECT_EQ(screen->GetAssistantButton(), nullptr);
  EXPECT_EQ(screen->GetMailButton(), nullptr);
  EXPECT_EQ(screen->GetNoticeControl(), nullptr);
  // This screen is never pushed, so what it has or lacks comes from create alone.
  CTestMenuScreen* bare = CTestMenuScreen::create(GameUI_normalScene::kNoRightFrame, false, false);
  EXPECT_EQ(bare->GetRightFrame(), nullptr);
  EXPECT_EQ(bare->GetRightPanel(), nullptr);
  EXPECT_EQ(bare->GetAssistantButton(), nullptr);
}

TEST_F(MenuSceneTest, WithoutNetworkNoTopButtonsFriendPanelOrPlayerBar) {
  // Replaces the source from SetUp before the screen is built; TearDown clears it.
  GameUI_normalScene::SetNetworkStatusSource([] { return 0; });
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, true, false);
  EXPECT_EQ(screen->GetAssistantButton(), nullptr);
  EXPECT_EQ(screen->GetFriendPanel(), nullptr);
  EXPECT_EQ(screen->GetChatButton(), nullptr);
  EXPECT_EQ(m_neighbours.calls, (std::vector<std::string>{"bar no friend panel"}));
  screen->SetTopBarEnabled(false);  // tolerates every missing node
  // The shop buttons are built even without a network, so the switch still has to reach them.
  EXPECT_FALSE(screen->GetShopButton(GameUI_normalScene::kUAVShopTag)->isEnabled());
}

TEST_F(MenuSceneTest, TheTopBarSwitchAndTheChatButtonsPlace) {
  // The campaign mode is needed only while the screen opens; the mode is put back before the
  // checks.
  ActiveGameSystem()->SetGameMode(CGameSystem::kModeCampaign);
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, false, false);
  ActiveGameSystem()->SetGameMode(CGameSystem::kModeInvalid);
  GameUI_imgBtn* chat = screen->GetChatButton();
  ASSERT_NE(chat, nullptr);
  const float s = GetUIScale();
  EXPECT_FLOAT_EQ(chat->getPosition().x, 0.3f * kWide);
  // A value of -1 asks for the default place, 85 scaled units left of the middle.
  screen->SetChatButtonX(-1);
  EXPECT_FLOAT_EQ(chat->getPosition().x, kWide / 2 - 85 * s);
  screen->SetChatButtonX(10);  // left of the button: stays
  EXPECT_FLOAT_EQ(chat->getPosition().x, kWide / 2 - 85 * s);
  // Zero is left of the button too, but unlike 10 it is obeyed and moves the button to the edge.
  screen->SetChatButtonX(0);
  EXPECT_FLOAT_EQ(chat->getPosition().x, 0.0f);
  screen->SetTopBarEnabled(false);
  EXPECT_FALSE(screen->GetAssistantButton()->isEnabled());
  EXPECT_FALSE(chat->isEnabled());
  EXPECT_FALSE(screen->GetNoticeControl()->isVisible());
  // The notice arrives while the bar is off and no event is posted, so switching the bar on must
  // itself look for pending notices.
  AddNotice(4, 100002);
  screen->SetTopBarEnabled(true);
  EXPECT_TRUE(screen->GetNoticeControl()->isVisible()) << "the pending notice shows again";
  EXPECT_TRUE(chat->isEnabled());
}

TEST_F(MenuSceneTest, OnlyPlayerMailOrRequestsCallForTheMailButton) {
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, false, false);
  ASSERT_NE(screen->GetMailButton(), nullptr);
  // The three counts are other mail, player mail and requests. Three of the first kind alone must
  // leave the button hidden; the screen picks the counts up in its next frame.
  m_pMine->SetUnreadMailCounts(3, 0, 0);
  Frame(1.0 / 60);
  EXPECT_FALSE(screen->GetMailButton()->isVisible());
  EXPECT_EQ(screen->GetMailKind(), 0);
  m_pMine->SetUnreadMailCounts(3, 0, 1);
  Frame(1.0 / 60);
  EXPECT_TRUE(screen->GetMailButton()->isVisible());
  // The kit has no text for this key, so the key itself is shown.
  EXPECT_STREQ(screen->GetMailCaption()->getString(), "GAME_UI_INFOLAYER_EMAIL_APPLY");
  EXPECT_NE(screen->GetMailButton()->getActionByTag(GameUI_normalScene::kMailPulseTag), nullptr);
  // With both player mail and a request waiting, the kind stays 2, the request's.
  m_pMine->SetUnreadMailCounts(3, 2, 1);
  Frame(1.0 / 60);
  EXPECT_EQ(screen->GetMailKind(), 2) << "a pending request keeps its caption";
}

TEST_F(MenuSceneTest, TheMailCaptionIsLookedUpWhenTheKindOfMailChangesNotEachFrame) {
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, false, false);
  ASSERT_NE(screen->GetMailCaption(), nullptr);
  m_kit->texts["GAME_UI_INFOLAYER_EMAIL_PLAYER"] = "Mail";
  m_kit->texts["GAME_UI_INFOLAYER_EMAIL_APPLY"] = "Request";
  const struct {
    int32_t player;
    int32_t requests;
    const char* playerText;  // the table's text from this step on
    // The table's text is changed under the running screen to reveal when it is looked up. From 2
    // to 3 player mails the kind is the same, so "Mail" stays although the table says "Letters"; a
    // request and then player mail again change the kind twice, and now "Letters" appears.
    const char* shown;
  } steps[] = {{2, 0, "Mail", "Mail"},
               {3, 0, "Letters", "Mail"},  // the same kind: the caption stays as looked up
               {3, 1, "Letters", "Request"},
               {3, 0, "Letters", "Letters"}};
  for (const auto& step : steps) {
    m_kit->texts["GAME_UI_INFOLAYER_EMAIL_PLAYER"] = step.playerText;
    m_pMine->SetUnreadMailCounts(0, step.player, step.requests);
    // Half a second is many frames, so a lookup made in each frame would show the new text.
    Run(0.5);
    EXPECT_STREQ(screen->GetMailCaption()->getString(), step.shown) << step.player << " / " << step.requests;
  }
}

TEST_F(MenuSceneTest, AKindFourNoticeShowsTheMerchandiseNameUnderNoTitle) {
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, false, false);
  ASSERT_NE(screen->GetNoticeControl(), nullptr);
  EXPECT_FALSE(screen->GetNoticeControl()->isVisible());
  AddNotice(4, 100002);
  AddNotice(6, 100003);
  // Adding to the record tells the screen nothing; this event makes it look at the notices.
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification("GAME_EVENT_UI_LOGIC_NEW_MSG");
  EXPECT_TRUE(screen->GetNoticeControl()->isVisible());
  EXPECT_EQ(screen->GetNoticeIcon()->numberOfRunningActions(), 1u) << "blinking";
  // While a notice waits, the assistant button is out of use.
  EXPECT_FALSE(screen->GetAssistantButton()->isEnabled());
  // Touching the notice control shows the first notice.
  const CCRect area = screen->GetNoticeControl()->boundingBox();
  Tap(area.getMinX() + area.size.width / 2, area.getMinY() + area.size.height / 2);
  Frame(1.0 / 60);
  CGameUI_messagebox* box = ShownBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), GameUI_normalScene::kNoticeBoxTag);
  // A box without a title label and one with an empty label both pass.
  EXPECT_STREQ(box->GetTitleLabel() != nullptr ? box->GetTitleLabel()->getString() : "", "");
  ASSERT_NE(box->GetTextLabel(), nullptr);
  EXPECT_STREQ(box->GetTextLabel()->getString(), "Rifle AR-7");
  // The jump button of a kind-4 notice opens nothing but consumes it; the
  // next notice keeps the control blinking.
  box->Close(1);
  Frame(1.0 / 60);
  // The first notice is gone and the kind 6 one remains, so notices are consumed from the front.
  ASSERT_EQ(m_pMine->m_Notices.size(), 1u);
  EXPECT_EQ(m_pMine->m_Notices[0].m_nKind, 6);
  EXPECT_TRUE(OpenedScreens().empty());
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), screen->getParent());
}

TEST_F(MenuSceneTest, ANoticeTextIsAnArgumentNotAFormat) {
  // Only one value goes with this text, so its extra %s and the %n must never be used as a format.
  m_kit->texts["GAME_UI_AE_MSG_REQUIRE_MAIL_CONTENT"] = "%s friend requests %s %n";
  m_pMine->m_UnreadMail.m_nRequest = 3;
  SNoticeEntry requests;
  requests.m_nKind = 11;
  requests.m_nValueB = 3;
  m_pMine->m_Notices.push_back(requests);
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, false, false);
  // Called directly, without a tap, since only the text matters here.
  screen->ShowNoticeBox(nullptr, 0);
  Frame(1.0 / 60);
  CGameUI_messagebox* box = ShownBox();
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->GetTextLabel()->getString(), "%s friend requests %s %n") << "refused, shown as written";
  box->Close(0);
  m_kit->texts["GAME_UI_AE_MSG_REQUIRE_MAIL_CONTENT"] = "%s friend requests";
  // A notice is added again so that the second box has one to show. The text now has a single %s,
  // which takes the 3.
  m_pMine->m_Notices.push_back(requests);
  screen->ShowNoticeBox(nullptr, 0);
  Frame(1.0 / 60);
  ASSERT_NE(ShownBox(), nullptr);
  EXPECT_STREQ(ShownBox()->GetTextLabel()->getString(), "3 friend requests");
  ShownBox()->Close(0);
}

TEST_F(MenuSceneTest, BoxResultsGoToTheirOwners) {
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, false, true);
  // Opening the screen has already made calls, so both lists start empty from here.
  m_neighbours.calls.clear();
  m_kit->events.clear();
  screen->OnMsgBoxResult(nullptr, 1, 3002, 0);
  screen->OnMsgBoxResult(nullptr, 0, 3102, 0);
  screen->OnMsgBoxResult(nullptr, 0, 4711, 0);
  EXPECT_EQ(m_kit->events, (std::vector<std::string>{"player bar 3002 1"}));
  // The tools bar hears all three results. Box 3002 also goes to the player bar, 3102 to the
  // binding and 4711 to the sharing.
  EXPECT_EQ(m_neighbours.calls, (std::vector<std::string>{"tools box 3002 1", "tools box 3102 0", "binding box 3102",
                                                          "tools box 4711 0", "sharing box 4711"}));
  // No frame has run since the last result, so the cooldown still has its full value.
  EXPECT_FLOAT_EQ(screen->GetKeyCooldown(), GameUI_normalScene::kBoxKeyCooldown);
}

TEST_F(MenuSceneTest, TheJoinPromptRunsEveryTwoSecondsAndNeverUnderABox) {
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, false, false);
  // Long enough for at least two prompts, without which the loop below would compare nothing.
  Run(6.5);
  ASSERT_GE(m_agent.prompts.size(), 2u);
  // The agent keeps the time of each prompt, and neighbouring times must be more than two seconds
  // apart.
  for (size_t i = 1; i < m_agent.prompts.size(); ++i) {
    EXPECT_GT(m_agent.prompts[i] - m_agent.prompts[i - 1], 2.0f) << i;
  }
  EXPECT_TRUE(m_agent.lastCorner.equals(CCPoint(kWide, kHigh - 66.0f)));
  const size_t before = m_agent.prompts.size();
  CGameUI_messagebox* box = CGameUI_messagebox::MessageBox(nullptr, 5, screen, "", "text", 0);
  ASSERT_NE(box, nullptr);
  // Five seconds would have room for two more prompts if the box did not hold them back.
  Run(5.0);
  EXPECT_EQ(m_agent.prompts.size(), before);
  box->Close(0);
}

TEST_F(MenuSceneGamepadTest, AControllerHidesTheAssistantAndLeavesNoNoticeControl) {
  // Unread player mail is there before the screen opens, so a missing mail mark is due to the
  // controller and not to an empty mailbox.
  m_pMine->SetUnreadMailCounts(0, 2, 0);
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, true, false);
  ASSERT_NE(screen->GetAssistantButton(), nullptr);
  EXPECT_FALSE(screen->GetAssistantButton()->isVisible());
  EXPECT_FALSE(screen->GetAssistantButton()->isEnabled());
  EXPECT_EQ(screen->GetNoticeControl(), nullptr);
  EXPECT_EQ(screen->GetUnreadMailMark(), nullptr);
}

TEST_F(MenuSceneGamepadTest, TheLeftTriggerTurnsTheFaceKeysIntoShopButtons) {
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, true, false);
  // The hints are built along with the shop column but stay hidden until the trigger is held.
  for (int k = 0; k < 4; ++k) {
    ASSERT_NE(screen->GetKeyHint(k), nullptr) << k;
    EXPECT_FALSE(screen->GetKeyHint(k)->isVisible()) << k;
  }
  // Setting the axis is not enough: Poll carries it into the input state, and the frame after it
  // lets the screen react.
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
  platform::CGameControllerInput::Shared().Poll();
  Frame(1.0 / 60);
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(screen->GetKeyHint(k)->isVisible()) << k;
    EXPECT_EQ(screen->GetKeyHint(k)->numberOfRunningActions(), 1u) << "pulsing " << k;
  }
  // A opens the armory bar with the click, before the player bar hears it.
  m_neighbours.calls.clear();
  // Pressed with the trigger held, the key opens one screen, and the empty list of calls shows
  // that the player bar did not get it.
  KeyDown(9010);
  KeyUp(9010);
  EXPECT_EQ(OpenedScreens().size(), 1u);
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"}));
  EXPECT_TRUE(m_neighbours.calls.empty());
  Run(1.0);  // the armory bar's scene takes over; back to the menu
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.2);
  // With the top bar off, Y under the trigger opens nothing.
  screen->SetTopBarEnabled(false);
  OpenedScreens().clear();
  KeyDown(9021);
  EXPECT_TRUE(OpenedScreens().empty());
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
  platform::CGameControllerInput::Shared().Poll();
  Frame(1.0 / 60);
  // Letting go must end the pulsing as well as hide the hints, so no action may be left running.
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(screen->GetKeyHint(k)->isVisible()) << k;
    EXPECT_EQ(screen->GetKeyHint(k)->numberOfRunningActions(), 0u) << k;
  }
  // Without the trigger the player bar hears the keys first.
  m_neighbours.calls.clear();
  // The same key as before now goes to the player bar, because the trigger is up.
  KeyDown(9010);
  EXPECT_EQ(m_neighbours.calls, (std::vector<std::string>{"bar key 9010"}));
}

TEST_F(MenuSceneGamepadTest, ControllerKeysWaitTwoSecondsAfterABoxResult) {
  CTestMenuScreen* screen = Open(GameUI_normalScene::kFullFrame, false, false);
  CGameUI_messagebox* box = CGameUI_messagebox::MessageBox(nullptr, 5, screen, "", "text", 0);
  ASSERT_NE(box, nullptr);
  Frame(1.0 / 60);
  box->Close(0);
  // The key comes 1.5 seconds after the result, inside the two-second wait; the next one, after
  // 0.7 more, comes at 2.2 seconds.
  Run(1.5);
  KeyDown(9010);
  EXPECT_TRUE(screen->downs.empty());
  Run(0.7);
  KeyDown(9010);
  // One entry only: the early press was dropped, not kept for later.
  EXPECT_EQ(screen->downs, (std::vector<int>{9010}));
}

}  // namespace
}  // namespace screens_test
