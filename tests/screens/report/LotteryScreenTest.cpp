// The card lottery after a won campaign fight, through the director against
// zorvo-server in this process: a guest who really started and won level
// 1007, the battle state on, the game in mode 101. A card drawn sends the
// fight's own id and its row; the gift lands in both records; the reveal
// turns every card; close leads to the campaign lobby and only then out of
// the battle. One draw at a time, the price taken only with the gift, a
// failed transfer or a refusal gives the cards back, a damaged list shows at
// most nine cards, and the controller drives it all.
#include <json-c/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "cocos2d/scene/CCLayer.h"
#include "net/requests/fight/CGameHttp_SingleFightEnd.h"
#include "net/requests/fight/CGameHttp_SingleFightStart.h"
#include "net/requests/fight/CGameHttp_fight_gift.h"
#include "net/wire/CWireReader.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/report/CGameUI_Scene_BattleReport_Lottery.h"
#include "screens/report/ReportScreens.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/support/Quietly.h"

namespace lottery_test {

using Lottery = CGameUI_Scene_BattleReport_Lottery;
namespace Record = ApiNames::Record;
using shell_test::Shown;

// Plays the lottery screen through taps and gamepad keys and checks draws against the screen's
// state, the player's local record and the one the server stored. The fixture enters as a guest,
// puts a noting lobby builder and a recording console in place and turns the battle on. A draw the
// server accepts needs WinFight first, since the request carries the id that fight left behind;
// GiveCredits then enters again with an edited record, and ShowLottery comes last. A tap only
// sends the request; the screen gets the reply in Answered, so checks made between the two see it
// waiting.
constexpr int32_t kLotteryLevel = 1007;
// The free row's pool on the server.
constexpr int32_t kLotteryFlash = 21001;
constexpr int32_t kLotterySmoke = 21002;

// Notes whether the battle still ran when the campaign lobby was built.
std::vector<std::string> g_LotteryLobbyNotes;
// Hands on to the real lobby, so RunningLayer still finds the real screen after leaving. The note
// is taken just before that scene is built, which tells whether the battle ended before or after
// this point.
cocos2d::CCScene* BuildNotedCampaignLobby(const SScreenArgs&) {
  g_LotteryLobbyNotes.push_back(IsInBattle() ? "lobby, battle on" : "lobby, battle over");
  return CGameUI_Scene_Lobby_Campaign::scene();
}

class LotteryTest : public shell_test::GuestServerTest {
 protected:
  explicit LotteryTest(bool gamepad = false) : m_Gamepad(gamepad) {}

  void SetUp() override {
    // Attached before the base class sets anything up and detached last in TearDown. An ASSERT
    // that fails inside a called function leaves only that function, so HasFatalFailure has to be
    // asked after such a call.
    m_Gamepad.Attach();
    if (HasFatalFailure()) return;
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    Enter();
    SettleRequests();
    PrepareCampaignLobby();
    CLobbyMenuNeighbours::Install();
    RegisterReportScreens();
    RegisterScreenBuilder(kScreenLobbyCampaign, &BuildNotedCampaignLobby);
    g_LotteryLobbyNotes.clear();
    m_pKeptConsole = IDebugConsole::Get();
    // The console is installed by pointer and m_Log dies with the fixture, so TearDown puts the
    // kept one back.
    IDebugConsole::Install(&m_Log);
    m_pSystem->System().SetGameMode(CGameSystem::kModeCampaign);
    Quietly([&] { m_pSystem->System().CreateGameState(); });
    ASSERT_TRUE(IsInBattle());
  }
  void TearDown() override {
    IDebugConsole::Install(m_pKeptConsole);
    GuestServerTest::TearDown();
    SetMenuNeighbours(nullptr);
    m_Gamepad.Detach();
  }

  // Level 1007 started through the game's seam, fought past the server's
  // shortest fight and won at rating 5: its fight id.
  int64_t WinFight() {
    Mine()->ClearBattleData();
    int answers = 0;
    // Each callback adds 1 only when its request succeeded, so the 2 checked below means that both
    // start and end were accepted.
    m_Requests.FightStart(IGameServerRequests::kFightSingle, kLotteryLevel, [&](bool ok) { answers += ok; });
    EXPECT_TRUE(Answered(CGameHttp_SingleFightStart::GetSharedInstance()));
    // The server's clock moves on 120 s, more than the 100 s the fight reports below as its
    // length.
    m_Server.Server().Clock().Advance(120 * 1000);
    SWebSavePlayerData* mine = Mine();
    mine->m_anBattleScratch[0] = kLotteryLevel;
    mine->m_anBattleScratch[1] = 5;
    mine->m_FightEndStat.Clear();
    mine->m_FightEndStat.m_nCount = 1;
    mine->m_FightEndStat.m_nKills = 20;
    mine->m_FightEndStat.m_nWins = 1;
    mine->m_nFightEndSeconds = 100;
    m_Requests.FightEnd(IGameServerRequests::kFightSingle, [&](bool ok) { answers += ok; });
    mine->CommitBattleResults();
    EXPECT_TRUE(Answered(CGameHttp_SingleFightEnd::GetSharedInstance()));
    EXPECT_EQ(answers, 2) << m_Server.Log();
    const int64_t id = CGameHttp_SingleFightStart::GetSharedInstance()->GetUserFightId();
    EXPECT_GT(id, 0);
    return id;
  }
  // My stored and local credits.
  void GiveCredits(int32_t credits) {
    // Edits the stored record and enters again, so that the server's credits and the local ones
    // agree. The local record is loaded anew by this, so item counts to compare with later are
    // read after it.
    EnterEdited([credits](json_object* record) {
      json_object_object_add(json_object_object_get(record, Record::kRoleInfo), Record::kPoint,
                             json_object_new_int(credits));
    });
    ASSERT_EQ(Mine()->m_Role.GetCredits(), credits);
  }
  Lottery* ShowLottery() {
    SScreenArgs args;
    args.values[0] = CGameSystem::kModeCampaign;
    args.values[1] = 1;
    return ShowScreen<Lottery>(kScreenBattleReportLottery, args);
  }
  void TapCard(Lottery* lottery, int card) {
    // Cards count from 1, as in the Pos= events, and buttons from 0: card 2 is button 1. The tap
    // is made whatever state the button is in, which lets the tests show that a locked or hidden
    // card sends nothing.
    GameUI_customBtn* button = lottery->GetCardButton(card - 1);
    ASSERT_NE(button, nullptr);
    TapNode(button);
  }
  static CGameHttp_fight_gift* Gift() { return CGameHttp_fight_gift::GetSharedInstance(); }
  // The draw in flight answered by `reply` in place of the server's.
  bool AnsweredInstead(int32_t code, const std::string& msg, const std::string& reply) {
    // The real transfer has to end first, or its reply could still replace the one stored here.
    // Answered then hands the stored reply to the screen.
    WaitFor([] { return !Gift()->IsInFlight(); });
    Gift()->StoreReply(code, msg, CWireReader::Parse(reply), "");
    return Answered(Gift());
  }
  static std::string BoxTitle(CGameUI_messagebox* box) { return shell_test::LabelText(box->GetTitleLabel()); }
  int64_t StoredCredits() {
    // The inner json-c objects are borrowed from the root, so the root is held until the number
    // has been read.
    CWireReader::JsonPtr record = m_pStored->Parsed();
    return json_object_get_int64(
        json_object_object_get(json_object_object_get(record.get(), Record::kRoleInfo), Record::kPoint));
  }
  size_t Events(const std::string& line) const {
    return static_cast<size_t>(std::count(m_Reporting.events.begin(), m_Reporting.events.end(), line));
  }
  bool Logged(const std::string& part) const {
    return std::any_of(m_Log.lines.begin(), m_Log.lines.end(),
                       [&part](const std::string& line) { return line.find(part) != std::string::npos; });
  }
  static bool CardsUsable(Lottery* lottery) {
    for (int i = 0; i < Lottery::kCardCount; ++i) {
      if (!IsControlUsable(lottery->GetCardButton(i))) return false;
    }
    return true;
  }
  // Not the opposite of CardsUsable: that one already fails with a single locked card, while this
  // one is false only when all the cards are locked, which is what a running draw requires.
  static bool AnyCardUsable(Lottery* lottery) {
    for (int i = 0; i < Lottery::kCardCount; ++i) {
      if (IsControlUsable(lottery->GetCardButton(i))) return true;
    }
    return false;
  }
  // The reveal's pictures on the cards.
  static int RevealPictures(Lottery* lottery) {
    int shown = 0;
    // Looks at 12 tags though there are nine cards, so a picture beyond the ninth would raise the
    // count.
    for (int i = 0; i < 12; ++i) {
      cocos2d::CCNode* picture = lottery->GetContentLayer()->getChildByTag(Lottery::kFirstRevealTag + i);
      shown += picture != nullptr && Shown(picture);
    }
    return shown;
  }
  // The result box once the card's animation has played; OK pressed.
  void AcceptResultBox() {
    Run(0.6);
    std::vector<CGameUI_messagebox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(boxes.back()->GetTag(), Lottery::kResultBoxTag);
    PressBox(boxes.back(), 1);
    Run(0.3);
  }

  screens_test::OptionalGamepad m_Gamepad;
  screens_test::LineConsole m_Log;
  IDebugConsole* m_pKeptConsole = nullptr;
};

TEST_F(LotteryTest, AFreeCardDrawsTheFightsGiftIntoBothRecordsAndCloseLeadsToTheLobbyBeforeTheBattleEnds) {
  const int64_t fight = WinFight();
  GiveCredits(0);
  const int32_t flashes = Mine()->GetItemCount(kLotteryFlash);
  const int32_t smokes = Mine()->GetItemCount(kLotterySmoke);
  Lottery* lottery = ShowLottery();
  ASSERT_NE(lottery, nullptr);
  EXPECT_TRUE(CardsUsable(lottery));
  EXPECT_FALSE(Shown(lottery->GetCloseButton()));
  EXPECT_TRUE(Shown(lottery->GetTitleLabel()));
  EXPECT_FALSE(Shown(GameUI_playerBar::sharedPlayerBar()->GetBackButton()));
  EXPECT_FALSE(GameUI_playerBar::sharedPlayerBar()->AreKeysActive());
  EXPECT_TRUE(lottery->GetSelectionFrames().empty() && lottery->GetKeyIcons().empty()) << "no controller";

  // The seed makes the server's pick repeatable; the checks below still accept either gift of the
  // pool, so they do not depend on which one it gives.
  m_Server.Server().Random().Seed(7);
  TapCard(lottery, 2);
  EXPECT_EQ(lottery->GetState(), Lottery::kWaiting);
  EXPECT_EQ(Gift()->GetFightType(), 101);
  EXPECT_EQ(Gift()->GetUserFightId(), fight);
  EXPECT_EQ(Gift()->GetDrawType(), 1);
  ASSERT_TRUE(Answered(Gift()));
  ASSERT_EQ(Gift()->GetCode(), 0) << Gift()->GetMsg();
  EXPECT_EQ(Events("action_pve_lottery|Pos=2"), 1u);

  // Opening: the chosen card gone, no other card to draw.
  EXPECT_EQ(lottery->GetState(), Lottery::kAnimating);
  EXPECT_FALSE(Shown(lottery->GetCardButton(1)));
  EXPECT_FALSE(AnyCardUsable(lottery));
  ASSERT_NE(lottery->GetCardAnimation(), nullptr);
  const int32_t won = lottery->GetWonMerchandise();
  ASSERT_TRUE(won == kLotteryFlash || won == kLotterySmoke) << won;
  EXPECT_EQ(lottery->GetGiftList().size(), 9u);
  EXPECT_GT(Mine()->GetItemCount(won), won == kLotteryFlash ? flashes : smokes);
  // The sum of both ids less the won one is the other id: 21001 + 21002 - 21001 = 21002. That
  // gift's count must stay as it was.
  EXPECT_EQ(Mine()->GetItemCount(kLotteryFlash + kLotterySmoke - won), won == kLotteryFlash ? smokes : flashes);
  EXPECT_EQ(Mine()->GetItemCount(won), StoredItemCount(won));
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 0);

  AcceptResultBox();
  EXPECT_EQ(lottery->GetState(), Lottery::kRevealed);
  EXPECT_EQ(RevealPictures(lottery), 9);
  EXPECT_EQ(lottery->GetGiftList()[1].m_nMerchandiseId, won) << "the won gift on the chosen card";
  EXPECT_TRUE(Shown(lottery->GetCardBackground(1)));
  EXPECT_FALSE(Shown(lottery->GetTitleLabel()));
  EXPECT_FALSE(AnyCardUsable(lottery));
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(shell_test::LabelText(lottery->GetCardLabel(i)).empty()) << i;
  ASSERT_TRUE(IsControlUsable(lottery->GetCloseButton()));
  EXPECT_TRUE(IsInBattle());

  // The second tap must change nothing, so the notes hold a single entry. That entry says the
  // battle was still on when the lobby was built, and the last check says it was over afterwards.
  TapNode(lottery->GetCloseButton());
  TapNode(lottery->GetCloseButton());
  Run(1.0);
  EXPECT_EQ(g_LotteryLobbyNotes, (std::vector<std::string>{"lobby, battle on"}));
  EXPECT_NE(RunningLayer<CGameUI_Scene_Lobby_Campaign>(), nullptr);
  EXPECT_FALSE(IsInBattle());
}

TEST_F(LotteryTest, AGreenCardAtExactlyItsPriceIsPaidOnlyWithTheGiftAndNoSecondDrawStarts) {
  WinFight();
  const int32_t price = g_FormulaConstants.n_PveGreenBoxPrice;
  // Credits equal to the price are the edge case: the card must still be sold, and 0 must remain.
  GiveCredits(price);
  Lottery* lottery = ShowLottery();
  ASSERT_NE(lottery, nullptr);
  TapCard(lottery, 5);
  ASSERT_EQ(lottery->GetState(), Lottery::kWaiting);
  EXPECT_EQ(Gift()->GetDrawType(), 2);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), price) << "nothing taken before the reply";
  // The credits are still whole here and card 1 is free, so only the waiting draw can be what
  // refuses these two taps.
  TapCard(lottery, 4);
  TapCard(lottery, 1);
  ASSERT_TRUE(Answered(Gift()));
  ASSERT_EQ(Gift()->GetCode(), 0) << Gift()->GetMsg();
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 0);
  EXPECT_EQ(StoredCredits(), 0);
  EXPECT_EQ(Events("action_expend_credits|PVE_lottery=" + std::to_string(price)), 1u);

  // Nor while the card opens.
  TapCard(lottery, 1);
  EXPECT_FALSE(Gift()->IsPending());
  EXPECT_EQ(Events("action_pve_lottery|Pos=5"), 1u);
  EXPECT_EQ(Events("action_pve_lottery|Pos=4") + Events("action_pve_lottery|Pos=1"), 0u);
  AcceptResultBox();
  EXPECT_EQ(lottery->GetState(), Lottery::kRevealed);
}

TEST_F(LotteryTest, AFailedTransferGivesTheCardBackWithTheCreditsAndTheNextDrawGoesThrough) {
  WinFight();
  const int32_t price = g_FormulaConstants.n_PveBlueBoxPrice;
  GiveCredits(price);
  Lottery* lottery = ShowLottery();
  ASSERT_NE(lottery, nullptr);
  const std::string zone = g_AccountInfo.m_strGameServerUrl;
  // Only this draw meets the unreachable address; the zone's own is put back once the transfer has
  // failed, so the second draw below reaches the server.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  TapCard(lottery, 8);
  ASSERT_TRUE(Answered(Gift()));
  g_AccountInfo.m_strGameServerUrl = zone;
  Run(0.1);
  EXPECT_EQ(lottery->GetState(), Lottery::kChoosing);
  EXPECT_TRUE(CardsUsable(lottery));
  EXPECT_FALSE(Shown(lottery->GetCloseButton()));
  EXPECT_EQ(Mine()->m_Role.GetCredits(), price);
  EXPECT_EQ(Events("action_expend_credits|PVE_lottery=" + std::to_string(price)), 0u);
  std::vector<CGameUI_messagebox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(BoxTitle(boxes.back()), "GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE");
  PressBox(boxes.back(), 1);
  Run(0.3);

  // Success here shows that the failed transfer used up neither the fight's one draw nor the
  // credits, which cover the price just once.
  TapCard(lottery, 8);
  ASSERT_TRUE(Answered(Gift()));
  EXPECT_EQ(Gift()->GetCode(), 0) << Gift()->GetMsg();
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 0);
  EXPECT_EQ(StoredCredits(), 0);
}

TEST_F(LotteryTest, TheServerRefusesASecondDrawForTheFightAndTheScreenOffersClose) {
  const int64_t fight = WinFight();
  GiveCredits(50);
  // Sent on the request object itself, past the screen, so the fight's draw is already spent on
  // the server when the screen opens.
  CGameHttp_fight_gift* first = Gift();
  first->SetFightType(101);
  first->SetUserFightId(fight);
  first->SetDrawType(1);
  ASSERT_TRUE(first->Send());
  ASSERT_TRUE(Answered(first));
  ASSERT_EQ(first->GetCode(), 0);
  const int32_t credits = Mine()->m_Role.GetCredits();

  Lottery* lottery = ShowLottery();
  ASSERT_NE(lottery, nullptr);
  TapCard(lottery, 4);
  ASSERT_TRUE(Answered(Gift()));
  EXPECT_EQ(Gift()->GetCode(), ApiNames::kCodeWrongState);
  Run(0.1);
  std::vector<CGameUI_messagebox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(BoxTitle(boxes.back()), "GAMEHTTP_COMMON_SYS_ERR");
  // Unlike a failed transfer, which keeps close hidden, a refusal shows it: the server gives this
  // fight no further draw, so the player needs another way on. The state still goes back to
  // choosing.
  EXPECT_TRUE(IsControlUsable(lottery->GetCloseButton()));
  EXPECT_EQ(lottery->GetState(), Lottery::kChoosing);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits);
  EXPECT_TRUE(Logged("GetGiftInfoCallback() code=5007"));
}

// A damaged reply in place of the server's: twelve cards listed, the won
// gift on the sixth; the reveal shows nine with the won one moved to the
// chosen card. A refusal's message full of conversions is logged as text.
TEST_F(LotteryTest, ADamagedReplyShowsAtMostNineCardsAndItsMessageIsNeverAFormat) {
  // No fight is won here: the server's own answer does not matter, since each reply is replaced
  // before the screen gets it.
  GiveCredits(0);
  Lottery* lottery = ShowLottery();
  ASSERT_NE(lottery, nullptr);
  TapCard(lottery, 1);
  ASSERT_EQ(lottery->GetState(), Lottery::kWaiting);
  ASSERT_TRUE(AnsweredInstead(ApiNames::kCodeWrongState, "%s%n%s", R"({"code":5007})"));
  EXPECT_TRUE(Logged("msg='%s%n%s'"));
  std::vector<CGameUI_messagebox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  PressBox(boxes.back(), 1);
  Run(0.3);

  std::string list;
  for (int i = 0; i < 12; ++i) {
    const int32_t rid = i == 5 ? kLotteryFlash : kLotterySmoke;
    list += (i ? "," : "") + std::string(R"({"draw_type":")") + std::to_string(1 + i / 3) + R"(","res_id":")" +
            std::to_string(rid) + "\"}";
  }
  TapCard(lottery, 1);
  ASSERT_EQ(lottery->GetState(), Lottery::kWaiting);
  ASSERT_TRUE(AnsweredInstead(0, "", R"({"code":0,"res_id":"21001","user_prop_id":"9001","gift_list":[)" + list + "]}"));
  EXPECT_TRUE(Logged("lists 12 gifts"));
  ASSERT_EQ(lottery->GetGiftList().size(), 9u);
  AcceptResultBox();
  EXPECT_EQ(RevealPictures(lottery), 9);
  // The won 21001 was listed at index 5 and card 1 was chosen, so the two trade places: index 0
  // now holds 21001 and index 5 the 21002 that was at index 0.
  EXPECT_EQ(lottery->GetGiftList()[0].m_nMerchandiseId, kLotteryFlash);
  EXPECT_EQ(lottery->GetGiftList()[5].m_nMerchandiseId, kLotterySmoke);
}

TEST_F(LotteryTest, LeavingForAnotherModeThanTheCampaignsChangesNothing) {
  Lottery* lottery = ShowLottery();
  ASSERT_NE(lottery, nullptr);
  Lottery::ReturnToLobby(CGameSystem::kModeArenaChallenge);
  // Runs as long as the close test does after its taps, so a change of screen that comes with a
  // delay would show here too.
  Run(1.0);
  EXPECT_EQ(RunningLayer<Lottery>(), lottery);
  EXPECT_TRUE(IsInBattle());
  EXPECT_TRUE(g_LotteryLobbyNotes.empty());
}

class LotteryGamepadTest : public LotteryTest {
 protected:
  LotteryGamepadTest() : LotteryTest(true) {}
  static void Press(int key) {
    KeyDown(key);
    KeyUp(key);
  }
  static int ShownFrame(Lottery* lottery) {
    const std::vector<cocos2d::CCSprite*>& frames = lottery->GetSelectionFrames();
    for (size_t i = 0; i < frames.size(); ++i) {
      if (frames[i]->isVisible()) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(LotteryGamepadTest, TheCursorMovesWithinTheCardsDrawsWithBAndCloseTakesAOnlyOnceShown) {
  WinFight();
  GiveCredits(0);
  Lottery* lottery = ShowLottery();
  ASSERT_NE(lottery, nullptr);
  ASSERT_EQ(lottery->GetSelectionFrames().size(), 9u);
  ASSERT_EQ(lottery->GetKeyIcons().size(), 9u);
  EXPECT_EQ(ShownFrame(lottery), 4);
  // The keys step through three rows of three and stop at the edges: 9000 adds 1, 9004 takes 1,
  // 9002 takes 3 and 9006 adds 3. From 4 the first 9000 gives 5 and the second stays there; 9002
  // then gives 2 and stays.
  const struct {
    int key;
    int cursor;
  } moves[] = {{9000, 5}, {9000, 5}, {9002, 2}, {9002, 2}, {9004, 1}, {9004, 0}, {9004, 0}, {9006, 3}, {9006, 6}};
  for (const auto& move : moves) {
    Press(move.key);
    EXPECT_EQ(lottery->GetCursor(), move.cursor) << move.key;
    EXPECT_EQ(ShownFrame(lottery), move.cursor) << move.key;
    EXPECT_TRUE(lottery->GetKeyIcons()[static_cast<size_t>(move.cursor)]->isVisible());
  }
  // Close is not there yet: A and the right trigger do nothing, nor back.
  Press(9010);
  Press(9060);
  Press(9063);
  Run(0.6);
  EXPECT_EQ(RunningLayer<Lottery>(), lottery);
  // Card 7 is blue, beyond no credits: nothing sent.
  Press(Lottery::kDrawKey);
  EXPECT_FALSE(Gift()->IsPending());
  // Two steps up lead from index 6 over 3 to 0, card 1 of the free row, so the draw key now sends
  // without credits. The chosen card counts from 1, hence 1 for cursor 0.
  Press(9002);
  Press(9002);
  Press(Lottery::kDrawKey);
  ASSERT_TRUE(Answered(Gift()));
  EXPECT_EQ(Gift()->GetCode(), 0) << Gift()->GetMsg();
  EXPECT_EQ(lottery->GetChosenCard(), 1);
  Press(Lottery::kDrawKey);
  EXPECT_FALSE(Gift()->IsPending()) << "no draw while the card opens";
  AcceptResultBox();
  Run(2.1);  // the box's key cool-down
  ASSERT_TRUE(IsControlUsable(lottery->GetCloseButton()));
  Press(9010);
  Run(1.0);
  EXPECT_EQ(g_LotteryLobbyNotes, (std::vector<std::string>{"lobby, battle on"}));
  EXPECT_FALSE(IsInBattle());
}

}  // namespace lottery_test
