// The quest screen against zorvo-server in this process, a guest logged in
// with seeded quests: the refresh on entering, the list's order and opening
// tab, the chosen quest's fields and reward slots, a claim with the
// server's balances and a level rise, a reply that brings a new quest, a
// refused and an unanswered claim, the go-to button's rules and jump, the
// controller keys and the guide's steps.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/task/CGameHttp_Task_GetGift.h"
#include "net/requests/task/CGameHttp_Task_RefreshList.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rewards/quest/CGameUI_Scene_Quest_Main.h"
#include "screens/rewards/quest/QuestScreens.h"
#include "screens/stores/CGameUI_Scene_Item_Munition.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/support/CHttpFixtureServer.h"

namespace {

namespace Record = ApiNames::Record;
using Quests = CGameUI_Scene_Quest_Main;
using shell_test::LabelText;
using shell_test::Shown;

// Content rows: main 3001 (rank 20, mark 400), 3002 (one outpost, mark
// 103), 3101 (five drills, mark 301; 120 experience, 200 coins, 15 pops, 3
// credits); daily 4001 (ten head shots, mark 203), 4002 (three arena fights,
// mark 104), 4101 (three drills, no mark; 50 coins).
constexpr int32_t kRankQuest = 3001;
constexpr int32_t kOutpostQuest = 3002;
constexpr int32_t kDrillQuest = 3101;
constexpr int32_t kHeadShotQuest = 4001;
constexpr int32_t kArenaQuest = 4002;
constexpr int32_t kDailyDrillQuest = 4101;

// Each tab has its own colour for the plain and the chosen picture, so one pixel tells both which
// tab is drawn and in which state. The four lie far enough apart for the tolerance in Near.
const unsigned char kMainTabBlue[3] = {30, 60, 150};
const unsigned char kMainChosenSky[3] = {70, 150, 240};
const unsigned char kDailyTabGreen[3] = {30, 110, 50};
const unsigned char kDailyChosenLime[3] = {120, 210, 60};

// The screen takes its room probe as a plain function, which can't capture the fixture, so the
// answer a test wants is held in this global.
bool g_QuestTestInRoom = false;
bool QuestTestRoomProbe() { return g_QuestTestInRoom; }
int QuestTestNetworkUp() { return 1; }

// A test seeds the stored quests, opens the screen and then drives it by taps and key codes.
// Seeding comes first because it also enters the game, which needs the real server. Replies from
// m_Fixture, or an unreachable address, are set up after that and before the request they are
// meant for.
class QuestSceneTest : public shell_test::GuestServerTest {
 protected:
  void SetUp() override {
    GuestServerTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so it has to be asked
    // about here before its objects are used.
    if (HasFatalFailure()) return;
    // The quests' names and goals are texts by id.
    ASSERT_TRUE(m_pSystem->LoadEnglishTexts());
    InstallStoreBuyer();
    // The go-to button of the drill quest pushes the munition shop, so the store screens have to
    // be registered beside the quest screen.
    RegisterStoreScreens();
    RegisterQuestScreens();
    GameUI_normalScene::SetNetworkStatusSource(&QuestTestNetworkUp);
    g_QuestTestInRoom = false;
    Quests::SetRoomProbe(&QuestTestRoomProbe);
    // At its last step the guide neither holds the controls nor delays the go-to button of mark
    // 400. Tests about the guide set an earlier step themselves.
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    // With these flags at 1 no first-visit hint opens, which would otherwise add a box to the ones
    // the tests count. The old values are kept because g_GameOption outlives the test.
    for (int flag : {SGameOption::kUI1stHint_Quest, SGameOption::kUI1stHint_ItemSupplies}) {
      m_Kept.emplace_back(flag, g_GameOption.m_abFirstVisit[flag]);
      g_GameOption.m_abFirstVisit[flag] = 1;
    }
    // The %s takes the name of the place the mark leads to, which gives "Go to Arena" or "Go to
    // Munitions".
    m_kit->texts["GAME_UI_QUEST_BTN_GOTO"] = "Go to %s";
    m_kit->texts["GAME_UI_LOBBY_ARENA"] = "Arena";
    m_kit->texts["GAME_UI_ITEM_MUNITION"] = "Munitions";
    // The picture ending in 0 is the tab at rest and the one ending in 1 is the chosen tab.
    WriteSolid("GameUI_components_MainQuest_0.png", kMainTabBlue);
    WriteSolid("GameUI_components_MainQuest_1.png", kMainChosenSky);
    WriteSolid("GameUI_components_DailyQuest_0.png", kDailyTabGreen);
    WriteSolid("GameUI_components_DailyQuest_1.png", kDailyChosenLime);
  }
  // Probe, network source, guide step, flags and screen builders are shared by the whole process,
  // so each is put back or cleared here to keep it from reaching the next test.
  void TearDown() override {
    Quests::SetRoomProbe(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    for (const auto& [flag, value] : m_Kept) g_GameOption.m_abFirstVisit[flag] = value;
    for (const char* name : {kScreenQuestMain, kScreenItemMunition, kScreenItemShop, kScreenItemBoost}) {
      RegisterScreenBuilder(name, nullptr);
    }
    GuestServerTest::TearDown();
    // The buyer goes last, so it is still installed while the base class tears down.
    CBuyer::SetSharedInstance(nullptr);
  }

  // My stored quests with their progress, my experience 0 at rank 1, entered.
  void Seed(const std::vector<std::pair<int32_t, int32_t>>& quests) {
    // Experience 0 at rank 1 is a fixed start, so whether a claim raises the rank depends on its
    // reward alone. The add calls of json-c replace a key that is already there and take over the
    // new value, so nothing is released here.
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kExp, json_object_new_int(0));
      json_object_object_add(role, Record::kLevel, json_object_new_int(1));
      json_object* list = json_object_new_array();
      for (const auto& [id, progress] : quests) {
        json_object* quest = json_object_new_object();
        json_object_object_add(quest, Record::kTid, json_object_new_int(id));
        json_object_object_add(quest, Record::kTrgA, json_object_new_int(progress));
        json_object_array_add(list, quest);
      }
      json_object_object_add(record, Record::kQuestList, list);
    });
  }
  // Every quest of the content, the drill quest finished when asked.
  void SeedAll(bool drillDone, bool dailyDrillDone) {
    // The flags move only the two drill quests: 5 of 5 or 2 of 5 on the main list, 3 of 3 or 0 of
    // 3 on the daily one. The other four stay open, so each tab can hold at most one finished
    // quest.
    Seed({{kRankQuest, 1}, {kOutpostQuest, 0}, {kDrillQuest, drillDone ? 5 : 2}, {kHeadShotQuest, 0},
          {kArenaQuest, 1}, {kDailyDrillQuest, dailyDrillDone ? 3 : 0}});
  }
  // The screen by its registered name, its refresh answered.
  Quests* Open() {
    // A function that returns a value can't use the fatal ASSERT macros, so failures are only
    // recorded here and the caller checks the pointer. Answered also holds when the request ended
    // without a reply, which the test with the unreachable server relies on.
    Quests* quests = ShowScreen<Quests>(kScreenQuestMain, SScreenArgs());
    EXPECT_TRUE(Answered(CGameHttp_Task_RefreshList::GetSharedInstance()));
    Run(0.1);
    return quests;
  }
  void Claim(Quests* quests) {
    // An unusable button is reported here at once and not as a request that never ends. A failed
    // assertion leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(IsControlUsable(quests->GetClaimButton()));
    TapNode(quests->GetClaimButton());
    ASSERT_TRUE(Answered(CGameHttp_Task_GetGift::GetSharedInstance()));
    Run(0.1);
  }
  // Selects the listed quest by its id through the down and up keys.
  void Choose(Quests* quests, int32_t id) {
    const std::vector<int32_t>& shown = quests->GetShownQuests();
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] != id) continue;
      // As many up presses as there are rows reach the top from any row, provided the selection
      // stops there and does not wrap round. Then i down presses lead to the quest: for 3101 in
      // the list 3001, 3002, 3101 that is three up and two down.
      for (int up = 0; up < static_cast<int>(shown.size()); ++up) Press(9002);
      for (size_t down = 0; down < i; ++down) Press(9006);
      Run(0.4);
      return;
    }
    // This does not stop the test, and the selection stays where it was.
    ADD_FAILURE() << "quest " << id << " not listed";
  }
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  // The claim's toast (a rank-up shows one of its own).
  static CGameUI_popMessage* Toast() {
    // The toasts are told apart by their text, because a claim that raises the rank has two on the
    // scene. The label is compared with the text's key, which shows as it is in these tests. Null
    // means the claim's toast is not up.
    std::vector<CGameUI_popMessage*> toasts;
    shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &toasts);
    for (CGameUI_popMessage* toast : toasts) {
      if (LabelText(toast->GetTextLabel()) == "GAME_UI_RECHARGE_LAB_GET_DONE") return toast;
    }
    return nullptr;
  }
  static CGameUI_messagebox* ReplyBox() {
    // The tag separates the box the quest screen opens for a claim or refresh reply from others,
    // such as the one a request opens by itself.
    for (CGameUI_messagebox* box : Boxes()) {
      if (box->GetTag() == Quests::kReplyBoxTag) return box;
    }
    return nullptr;
  }
  static bool Listed(Quests* quests, int32_t id) {
    for (int32_t shown : quests->GetShownQuests()) {
      if (shown == id) return true;
    }
    return false;
  }
  static bool HoldsLevelUpPopup() {
    // The rank-up is recognised by the tag of its running action, so every node of the scene is
    // collected and asked, whatever its class.
    std::vector<cocos2d::CCNode*> nodes;
    shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &nodes);
    for (cocos2d::CCNode* node : nodes) {
      if (node->getActionByTag(kLevelUpActionTag) != nullptr) return true;
    }
    return false;
  }
  void AnswerPath(const char* path, const std::string& reply) { AnswerSignedFrom(m_Fixture, path, reply); }
  // The colour just inside the tab's bottom-left corner, as drawn.
  SPixel TabCorner(Quests* quests, int tab) {
    // The highlight's position serves for both states. When the tab is not chosen the highlight is
    // hidden, and the pixel at the same place comes from the tab button's picture.
    cocos2d::CCNode* highlight = quests->GetTabHighlight(tab);
    const cocos2d::CCPoint at = highlight->convertToWorldSpace(cocos2d::CCPoint(1, 1));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static bool Near(const SPixel& p, const unsigned char* rgb) {
    // Each channel may be off by up to 11. Blue and green at rest, for example, differ by 50 in
    // green and 100 in blue, so they can't be confused.
    return std::abs(p.r - rgb[0]) < 12 && std::abs(p.g - rgb[1]) < 12 && std::abs(p.b - rgb[2]) < 12;
  }

  // It answers only the paths a test hands to it through AnswerPath, and it records their
  // requests.
  CHttpFixtureServer m_Fixture;
  // Pairs of a flag's index and the value it had before SetUp.
  std::vector<std::pair<int, int>> m_Kept;
};

TEST_F(QuestSceneTest, EnteringRefreshesListsFinishedFirstAndFillsTheChosenQuest) {
  SeedAll(true, false);
  // Counted beforehand, so that only requests sent by opening the screen are measured.
  const size_t refreshes = LogCount("task/refresh_list uid=");
  Quests* quests = Open();
  ASSERT_NE(quests, nullptr);
  EXPECT_EQ(LogCount("task/refresh_list uid="), refreshes + 1);
  EXPECT_EQ(quests->GetTab(), Quests::kMainTab);
  // 3101 is finished and leads, and the two open quests follow by id.
  EXPECT_EQ(quests->GetShownQuests(), (std::vector<int32_t>{kDrillQuest, kRankQuest, kOutpostQuest}));
  EXPECT_TRUE(Shown(quests->GetTabHighlight(Quests::kMainTab)));
  EXPECT_FALSE(Shown(quests->GetTabHighlight(Quests::kDailyTab)));
  // The chosen tab's button is hidden in favour of its highlight, so only the other tab can be
  // tapped.
  EXPECT_FALSE(Shown(quests->GetTabButton(Quests::kMainTab)));
  EXPECT_TRUE(IsControlUsable(quests->GetTabButton(Quests::kDailyTab)));

  EXPECT_EQ(quests->GetSelectedQuest(), kDrillQuest);
  EXPECT_EQ(LabelText(quests->GetNameLabel()), "Five drills");
  EXPECT_EQ(LabelText(quests->GetTargetLabel()), "Finish five drills.");
  EXPECT_EQ(LabelText(quests->GetStateLabel()), "GAME_UI_QUEST_LAB_STATE_DONE");
  EXPECT_EQ(LabelText(quests->GetProgressLabel()), "5 / 5");
  // Coins, credits, pops, experience in slots 0 to 3.
  const int32_t amounts[] = {200, 3, 15, 120};
  // The index can stand for both kind and slot only because this quest pays all four rewards. With
  // one missing, the later ones would move up a slot.
  for (int kind = 0; kind < Quests::kRewardSlots; ++kind) {
    EXPECT_TRUE(Shown(quests->GetRewardLabel(kind))) << kind;
    EXPECT_EQ(LabelText(quests->GetRewardLabel(kind)), std::to_string(amounts[kind])) << kind;
    EXPECT_EQ(quests->GetRewardLabel(kind)->getPosition().y, quests->GetRewardLabelSlots()[kind].y) << kind;
  }
  EXPECT_TRUE(IsControlUsable(quests->GetClaimButton()));
  // Mark 301 has a place to go to, but for a finished quest the claim button is shown and the
  // go-to button is not.
  EXPECT_FALSE(Shown(quests->GetGoToButton()));
  EXPECT_FALSE(Shown(quests->GetItemPicture())) << "the quest gives no goods";

  // A finished row says so, pulsing; an open one shows its name alone.
  const std::vector<std::string> finishedRow = shell_test::LabelTextsUnder(quests->GetList()->GetCellNode(0));
  EXPECT_EQ(finishedRow, (std::vector<std::string>{"Five drills", "GAME_UI_QUEST_BTN_RECEIVED_REWARDS"}));
  cocos2d::CCLabelTTF* received = shell_test::LabelUnder(quests->GetList()->GetCellNode(0),
                                                         "GAME_UI_QUEST_BTN_RECEIVED_REWARDS");
  ASSERT_NE(received, nullptr);
  // The one running action is the pulse.
  EXPECT_EQ(received->numberOfRunningActions(), 1u);
  EXPECT_EQ(shell_test::LabelTextsUnder(quests->GetList()->GetCellNode(1)),
            (std::vector<std::string>{"First steps"}));

  // The outpost quest, touched: no progress counted yet, one step to go.
  TapNode(quests->GetList()->GetCellNode(2));
  Run(0.8);
  EXPECT_EQ(quests->GetSelectedQuest(), kOutpostQuest);
  EXPECT_EQ(LabelText(quests->GetStateLabel()), "GAME_UI_QUEST_LAB_STATE_GOING");
  EXPECT_EQ(LabelText(quests->GetProgressLabel()), "0 / 1");
  EXPECT_FALSE(Shown(quests->GetClaimButton()));
  // This quest pays nothing, so the four amounts of the drill quest shown before must be hidden
  // and not left standing.
  for (int kind = 0; kind < Quests::kRewardSlots; ++kind) EXPECT_FALSE(Shown(quests->GetRewardLabel(kind))) << kind;
}

TEST_F(QuestSceneTest, AClaimPaysTheServersBalancesRaisesTheRankAndDropsTheQuest) {
  SeedAll(true, false);
  Quests* quests = Open();
  ASSERT_NE(quests, nullptr);
  const size_t claims = LogCount("task/get_gift uid=");
  Claim(quests);
  EXPECT_EQ(LogCount("task/get_gift uid="), claims + 1);
  EXPECT_EQ(CGameHttp_Task_GetGift::GetSharedInstance()->GetTaskId(), kDrillQuest);
  EXPECT_EQ(Mine()->m_Quests.FindQuest(kDrillQuest), nullptr);
  EXPECT_FALSE(Listed(quests, kDrillQuest));
  // Coins and experience are compared with the server's stored record and not with sums worked out
  // here, since the seed does not fix the coins.
  EXPECT_EQ(Mine()->m_Role.GetCoins(), m_pStored->RoleInt(Record::kGold));
  EXPECT_EQ(Mine()->m_Role.GetExp(), m_pStored->RoleInt(Record::kExp));
  EXPECT_EQ(Mine()->m_Role.GetLevel(), 2);
  // 120 experience passes rank 2: the toast stands high, the rank-up plays.
  CGameUI_popMessage* toast = Toast();
  ASSERT_NE(toast, nullptr);
  const float high = cocos2d::CCDirector::sharedDirector()->getWinSize().height;
  // Even the lower edge of the toast's frame lies in the upper half of the window, which leaves
  // the middle to the rank-up.
  EXPECT_GT(toast->GetFrame()->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y, high / 2);
  EXPECT_TRUE(HoldsLevelUpPopup());
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_TRUE(quests->IsTopBarEnabled());
}

TEST_F(QuestSceneTest, AClaimReplyWithANewQuestAddsItAtItsProgressAndSyncsIt) {
  SeedAll(true, false);
  Quests* quests = Open();
  ASSERT_NE(quests, nullptr);
  ASSERT_TRUE(Mine()->m_Quests.FindQuest(kArenaQuest) != nullptr);
  Mine()->m_Quests.RemoveQuest(kArenaQuest);
  // The reply sets the coins to 4321 and brings quest 4002 at progress 3. Level 1 with 40
  // experience keeps the rank where it is, which the checks on the toast at the end need.
  AnswerPath(ApiNames::Path::kTaskGetGift,
             R"({"code":0,"msg":"","user_gold":4321,"gift_list":[{"gift_id":3101,"gift_type":0,"cnt":200,"res_id":-1}],)"
             R"("task_list":[{"task_id":4002,"target_a":3}],"attr_info":{"exp":40,"level":1}})");
  // The progress request must go to the fixture as well, because the search below looks only
  // through the requests the fixture recorded.
  AnswerPath(ApiNames::Path::kTaskUpdateTarget, R"({"code":0,"msg":"","task_list":[]})");
  Claim(quests);
  EXPECT_EQ(Mine()->m_Quests.FindQuest(kDrillQuest), nullptr);
  SWebSaveQuestInfo* added = Mine()->m_Quests.FindQuest(kArenaQuest);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetProgress(), 3);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 4321);
  // The progress goes out as a request of its own after the claim's reply is handled, so the test
  // keeps pumping until it appears. The recorded requests also include the claim, hence the search
  // by path.
  EXPECT_TRUE(PumpUntil([this] {
    for (const std::string& request : m_Fixture.Requests()) {
      if (request.find(ApiNames::Path::kTaskUpdateTarget) != std::string::npos) return true;
    }
    return false;
  })) << "the new quest's progress goes back";
  // No rank rise: the toast in the middle, no rank-up.
  CGameUI_popMessage* toast = Toast();
  ASSERT_NE(toast, nullptr);
  const float high = cocos2d::CCDirector::sharedDirector()->getWinSize().height;
  // The middle of the toast may lie up to an eighth of the window's height from the centre, so the
  // check does not depend on the exact size of the frame.
  EXPECT_NEAR(MiddleOf(toast->GetFrame()).y, high / 2,
              high / 8);
  EXPECT_FALSE(HoldsLevelUpPopup());
}

TEST_F(QuestSceneTest, RefusedAndUnansweredClaimsKeepTheQuestAndGiveTheControlsBack) {
  SeedAll(true, false);
  Quests* quests = Open();
  ASSERT_NE(quests, nullptr);
  const int32_t coins = Mine()->m_Role.GetCoins();
  // A code of 1000 or more reaches the screen, which opens its own tagged box for it.
  AnswerPath(ApiNames::Path::kTaskGetGift, R"({"code":5007,"msg":"taken"})");
  Claim(quests);
  ASSERT_NE(ReplyBox(), nullptr) << "the refusal is told";
  EXPECT_TRUE(shell_test::ShowsText(ReplyBox(), "GAME_UI_RECHARGE_LAB_MSG_TIPS"));
  EXPECT_NE(Mine()->m_Quests.FindQuest(kDrillQuest), nullptr);
  EXPECT_TRUE(Listed(quests, kDrillQuest));
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins);
  // The box has to go before the next claim, or ReplyBox would find it again and the check for no
  // box would fail.
  ReplyBox()->removeFromParentAndCleanup(true);

  // A code below 1000 is the request's own box: the screen hears nothing
  // and stays usable.
  AnswerPath(ApiNames::Path::kTaskGetGift, R"({"code":7,"msg":"busy"})");
  Claim(quests);
  // Both checks are needed: a box is up, but it is not the one with the screen's tag.
  EXPECT_EQ(ReplyBox(), nullptr);
  EXPECT_FALSE(Boxes().empty());
  EXPECT_NE(Mine()->m_Quests.FindQuest(kDrillQuest), nullptr);
  EXPECT_TRUE(IsControlUsable(quests->GetClaimButton()));
  // Cleared so that the unanswered claim starts with no box on the scene.
  for (CGameUI_messagebox* box : Boxes()) box->removeFromParentAndCleanup(true);

  // Unanswered: the failure is told too, not kept silent.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  Claim(quests);
  // A request that gets no reply ends in the same tagged box as a refusal, and afterwards the
  // waiting display is gone and the controls are back.
  ASSERT_NE(ReplyBox(), nullptr);
  EXPECT_NE(Mine()->m_Quests.FindQuest(kDrillQuest), nullptr);
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_TRUE(quests->IsTopBarEnabled());
  EXPECT_TRUE(IsControlUsable(quests->GetClaimButton()));
}

TEST_F(QuestSceneTest, AnUnansweredRefreshIsToldAndTheScreenStaysUsable) {
  SeedAll(true, false);
  // The address changes only after seeding, since entering the game needs the server.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  Quests* quests = Open();
  ASSERT_NE(quests, nullptr);
  EXPECT_NE(ReplyBox(), nullptr);
  // The three main quests come from the record loaded on entering, so the list does not depend on
  // the refresh.
  EXPECT_EQ(quests->GetShownQuests().size(), 3u);
  EXPECT_TRUE(quests->IsTopBarEnabled());
}

TEST_F(QuestSceneTest, TheDailyTabOpensWhenOnlyItHoldsAFinishedQuestAndKeysSwitchTabs) {
  // TabCorner reads drawn pixels, so whole frames are needed in this test.
  DrawWholeFrames();
  SeedAll(false, true);
  Quests* quests = Open();
  ASSERT_NE(quests, nullptr);
  EXPECT_EQ(quests->GetTab(), Quests::kDailyTab);
  // The finished 4101 stands before 4001 and 4002 although its id is the highest.
  EXPECT_EQ(quests->GetShownQuests(), (std::vector<int32_t>{kDailyDrillQuest, kHeadShotQuest, kArenaQuest}));
  EXPECT_EQ(m_Reporting.events.back(), "ui_quest|daily");
  EXPECT_TRUE(Boxes().empty()) << "no first-visit hint once seen";
  // Taken after opening, so the difference of one below belongs to the key press alone.
  const size_t clicks = m_kit->sounds.size();
  Press(9004);
  EXPECT_EQ(quests->GetTab(), Quests::kMainTab);
  EXPECT_EQ(m_Reporting.events.back(), "ui_quest|main");
  EXPECT_EQ(m_kit->sounds.size(), clicks + 1) << "a handled key clicks";
  // The new tab pictures must be drawn once before their pixels are read.
  Run(0.1);
  EXPECT_TRUE(Near(TabCorner(quests, Quests::kMainTab), kMainChosenSky));
  EXPECT_TRUE(Near(TabCorner(quests, Quests::kDailyTab), kDailyTabGreen));

  // My record without daily quests: an empty tab shows no detail.
  Mine()->m_Quests.m_Daily.clear();
  Press(9052);
  EXPECT_EQ(quests->GetTab(), Quests::kDailyTab);
  EXPECT_TRUE(quests->GetShownQuests().empty());
  // -1 stands for no quest selected, and the labels of the quest shown before are hidden with it.
  EXPECT_EQ(quests->GetSelectedQuest(), -1);
  EXPECT_FALSE(Shown(quests->GetNameLabel()));
  EXPECT_FALSE(Shown(quests->GetStateLabel()));
  EXPECT_FALSE(Shown(quests->GetClaimButton()));
  EXPECT_FALSE(Shown(quests->GetGoToButton()));
  Run(0.1);
  EXPECT_TRUE(Near(TabCorner(quests, Quests::kMainTab), kMainTabBlue));
  EXPECT_TRUE(Near(TabCorner(quests, Quests::kDailyTab), kDailyChosenLime));
}

TEST_F(QuestSceneTest, TheFirstVisitShowsTheHintOnceAndSavesItsFlag) {
  SeedAll(true, false);
  // Set between seeding and opening, because the flag has to be 0 when the screen is entered.
  // TearDown restores the value from before the test.
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Quest] = 0;
  Quests* quests = Open();
  ASSERT_NE(quests, nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(shell_test::ShowsText(Boxes().front(), "UI1stHint_Quest"));
  EXPECT_EQ(g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Quest], 1);
  // The option file is read back as well, since a flag changed only in memory would bring the hint
  // up again after a restart.
  EXPECT_EQ(ReadOptionFile().m_abFirstVisit[SGameOption::kUI1stHint_Quest], 1);
}

TEST_F(QuestSceneTest, GoToShowsOnlyForTableMarksOutsideRoomsAndPushesTheMunitionShop) {
  // Both drill quests stay open, because a finished quest offers the claim in place of the go-to
  // button. With nothing finished the screen opens on the main tab.
  SeedAll(false, false);
  Quests* quests = Open();
  ASSERT_NE(quests, nullptr);
  ASSERT_EQ(quests->GetTab(), Quests::kMainTab);
  // Mark 400 waits for the guide's step 2003.
  Choose(quests, kRankQuest);
  EXPECT_TRUE(Shown(quests->GetGoToButton()));
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(2002);
  // The quest is selected afresh after the step changes, so that the go-to button is decided with
  // step 2002.
  quests->SelectQuest(0);
  Choose(quests, kRankQuest);
  EXPECT_FALSE(Shown(quests->GetGoToButton()));
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);

  Press(9000);
  ASSERT_EQ(quests->GetTab(), Quests::kDailyTab);
  const struct {
    int32_t quest;
    bool shown;
  } cases[] = {{kHeadShotQuest, false} /* 203 */, {kDailyDrillQuest, false} /* -1 */, {kArenaQuest, true}};
  // The arena quest comes last on purpose: it is still selected after the loop, and the title
  // checked next is its own.
  for (const auto& c : cases) {
    Choose(quests, c.quest);
    EXPECT_EQ(Shown(quests->GetGoToButton()), c.shown) << c.quest;
  }
  EXPECT_EQ(shell_test::Title(quests->GetGoToButton()), "Go to Arena");
  g_QuestTestInRoom = true;
  // Chosen again so that the probe's new answer is taken into account.
  Choose(quests, kArenaQuest);
  EXPECT_FALSE(Shown(quests->GetGoToButton())) << "inside a room";
  g_QuestTestInRoom = false;

  Press(9004);
  Choose(quests, kDrillQuest);
  ASSERT_TRUE(IsControlUsable(quests->GetGoToButton()));
  EXPECT_EQ(shell_test::Title(quests->GetGoToButton()), "Go to Munitions");
  // With an open quest selected, this key works the go-to button. The time that follows lets the
  // shop's scene take over before the running layer is looked up.
  Press(9010);
  Run(0.8);
  EXPECT_NE(RunningLayer<CGameUI_Scene_Item_Munition>(), nullptr);
  // Requests still under way end here, before TearDown removes what they may need.
  SettleRequests();
}

TEST_F(QuestSceneTest, TheGuideHoldsTheControlsOnTheDailyTabUntilItsTwoMessagesClose) {
  SeedAll(true, false);
  // Replaces the last step from SetUp and has to be set before opening, since the guide acts when
  // the screen is entered.
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(1002);
  Quests* quests = Open();
  ASSERT_NE(quests, nullptr);
  // The finished quest is on the main list, so by the usual rule that tab would open. The guide's
  // step overrules it.
  EXPECT_EQ(quests->GetTab(), Quests::kDailyTab);
  EXPECT_FALSE(quests->IsTopBarEnabled());
  ASSERT_EQ(Boxes().size(), 1u);
  Run(0.1);
  // While the guide holds the screen this key closes its message. Each closing moves the guide on
  // by two, from 1002 to 1004 and then to 1006, and only after the second does the top bar work
  // again.
  Press(9010);
  Run(0.5);
  EXPECT_EQ(GameUI_freshGuide::GetSharedInstance()->GetGuideStep(), 1004);
  ASSERT_EQ(Boxes().size(), 1u) << "the second message";
  Press(9010);
  Run(0.5);
  EXPECT_EQ(GameUI_freshGuide::GetSharedInstance()->GetGuideStep(), 1006);
  EXPECT_TRUE(quests->IsTopBarEnabled());
  ASSERT_NE(GameUI_playerBar::sharedPlayerBar()->GetBackButton(), nullptr);
  EXPECT_TRUE(Shown(GameUI_playerBar::sharedPlayerBar()->GetBackButton()));
  SettleRequests();
}

}  // namespace
