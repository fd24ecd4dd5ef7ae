// A challenge from another player's card when no free one is left: what my
// VIP row allows decides the box, the purchase goes to zorvo-server, whose
// balance and count my record and the player bar then show, and the
// protector choice opens on an arena-challenge level. Without an open
// arena-challenge level nothing is bought.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/queries/CGameLevelQueryHost.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/arena/CGameHttp_arena_BuyChallenge.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/lobby/arena/GameUI_Dialog_SelectProtector.h"
#include "tests/screens/lobby/PlayerCardBed.h"

namespace player_card_test {

namespace Record = ApiNames::Record;

// The card is opened with this price while the server subtracts its own, so the expected balance
// of 100 - kPrice holds as long as the two agree. The expected report text spells out the 10 and
// has to change with it.
constexpr int32_t kPrice = 10;

// The running game's level queries with no level data installed: no level
// is open.
class CNoLevelDataQueries : public CGameLevelQueryHost {
 public:
  int GetInstalledLevelDataVersion() const override { return 0; }
};

// Whether a label under the node shows the text.
bool ShowsLabelText(cocos2d::CCNode* node, const std::string& text) {
  // The search goes through the whole subtree and compares complete texts, so a label that merely
  // contains the text does not count. A null node simply gives false.
  if (node == nullptr) return false;
  if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node)) {
    if (text == label->getString()) return true;
  }
  cocos2d::CCObject* child = nullptr;
  CCARRAY_FOREACH(node->getChildren(), child) {
    if (ShowsLabelText(static_cast<cocos2d::CCNode*>(child), text)) return true;
  }
  return false;
}

class ChallengePurchaseTest : public PlayerCardBed {
 protected:
  void SetUp() override {
    PlayerCardBed::SetUp();
    // The kit's text holds a %d so that the VIP number the dialog fills in can be read back from
    // the label.
    m_kit->texts["GAME_UI_LOBBY_ARENA_DLG_MSG_NORMAL2"] = "VIP %d buys more";
    std::srand(7);
  }
  void TearDown() override {
    // The queries are set on the class, not on one card, so a pointer left by a test would carry
    // over into the next one.
    CGameUI_Dialog_UserInfo::SetLevelQueries(nullptr);
    PlayerCardBed::TearDown();
  }
  // The card in challenge mode at the price, its challenge button tapped.
  CGameUI_Dialog_UserInfo* TapChallenge(int32_t price = kPrice) {
    // Null means the card or its challenge button was missing. Which box the tap brings up, if
    // any, is left for the caller to check.
    CGameUI_Dialog_UserInfo* card = OpenBuiltCard(kSeedUid, CGameUI_Dialog_UserInfo::kModeChallenge, price);
    if (card == nullptr || card->GetChallengeButton() == nullptr) return nullptr;
    TapNode(card->GetChallengeButton());
    Run(0.1);
    return card;
  }
  static GameUI_Dialog_SelectProtector* RunningProtectorDialog() {
    // Looks through the direct children of the running scene. Null is a normal answer here: a test
    // uses it to show that no protector choice was opened.
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (running == nullptr) return nullptr;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(running->getChildren(), child) {
      if (auto* dialog = dynamic_cast<GameUI_Dialog_SelectProtector*>(child)) return dialog;
    }
    return nullptr;
  }
};

TEST_F(ChallengePurchaseTest, MyVipRowDecidesTheBoxAndNothingIsSentBeforeTheOffer) {
  const struct {
    int32_t vip;
    int32_t bought;
    int tag;
    const char* text;
    // The upsell names the next VIP level, but at least 1: both -1 and 0 give 1, and 1 gives 2.
    // VIP 2 allows three a day, so 3 bought is refused and 2 bought is still offered. VIP 3 is
    // offered more even after 40.
    const char* second;
  } cases[] = {
      {-1, 0, 0, "GAME_UI_LOBBY_ARENA_DLG_MSG_NORMAL1", "VIP 1 buys more"},
      {0, 0, 0, "GAME_UI_LOBBY_ARENA_DLG_MSG_NORMAL1", "VIP 1 buys more"},
      {1, 0, 0, "GAME_UI_LOBBY_ARENA_DLG_MSG_NORMAL1", "VIP 2 buys more"},  // a row that buys none
      {2, 3, 0, "GAME_UI_LOBBY_ARENA_DLG_MSG_BUY_LIMIT", nullptr},        // three a day, all bought
      {2, 2, CGameUI_Dialog_UserInfo::kBoxBuyChallenge, nullptr, nullptr},
      {3, 40, CGameUI_Dialog_UserInfo::kBoxBuyChallenge, nullptr, nullptr},  // no limit
  };
  for (const auto& c : cases) {
    Mine()->m_Role.m_nVIPLevel = c.vip;
    Mine()->m_Role.m_nArenaFightsBought = c.bought;
    CGameUI_Dialog_UserInfo* card = TapChallenge();
    ASSERT_NE(card, nullptr) << c.vip;
    CGameUI_messagebox* box = BoxIn(card);
    ASSERT_NE(box, nullptr) << c.vip << " " << c.bought;
    EXPECT_EQ(box->GetTag(), c.tag) << c.vip << " " << c.bought;
    if (c.text != nullptr) {
      const std::string shown = box->GetTextLabel()->getString();
      EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
    }
    if (c.second != nullptr) {
      EXPECT_TRUE(ShowsLabelText(box, c.second)) << c.vip;
    }
    // Checked while the box is still open: showing the offer must not send the purchase by itself.
    EXPECT_EQ(LogCount("arena/buy_fight_cnt"), 0u);
    // An offer is declined with -1 and a plain message closed with 1. No case buys anything, so
    // the request count stays 0 for the cases after it.
    PressBox(box, c.tag == CGameUI_Dialog_UserInfo::kBoxBuyChallenge ? -1 : 1);
    Run(0.1);
    // Leaves the card's scene, so that the next case opens a new card instead of stacking on this
    // one.
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
}

TEST_F(ChallengePurchaseTest, ABoughtChallengeShowsTheServersBalanceAndOpensTheProtectorChoice) {
  // VIP 2 allows three purchases a day and 100 credits cover the price of 10, so neither limit
  // stands in the way of the offer.
  m_pStored->Edit([](json_object* record) {
    CStoredRecord::SetRole(record, Record::kVip, 2);
    CStoredRecord::SetRole(record, Record::kPoint, 100);
    CStoredRecord::SetRole(record, Record::kArenaFightDayCnt, 5);
  });
  Enter();
  GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
  ASSERT_NE(bar, nullptr);
  bar->RefreshPlayerInfo();
  // All flags start set, so the ones found clear at the end must have been cleared while the room
  // was prepared.
  g_RoomInfo.m_uFlags = 0xFFFF;
  g_GameSettings.m_nCurrentAIIQ = 1;
  CGameUI_Dialog_UserInfo* card = TapChallenge();
  ASSERT_NE(card, nullptr);
  CGameUI_messagebox* offer = CardBox(card, CGameUI_Dialog_UserInfo::kBoxBuyChallenge);
  ASSERT_NE(offer, nullptr);
  PressBox(offer, 1);
  CGameHttp_arena_BuyChallenge* buy = CGameHttp_arena_BuyChallenge::GetSharedInstance();
  ASSERT_TRUE(Answered(buy));
  ASSERT_EQ(buy->GetCode(), ApiNames::kCodeOk) << m_Server.Log();
  Run(0.2);
  // The same balance of 90 is checked in three places: the record stored on the server, my own
  // record and the label on the player bar.
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 100 - kPrice) << "the server's price";
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 100 - kPrice);
  EXPECT_EQ(std::string(bar->GetCreditsLabel()->getString()), std::to_string(100 - kPrice));
  EXPECT_EQ(Mine()->m_Role.m_nArenaFightsBought, 1);
  const std::vector<std::string>& events = m_Reporting.events;
  const auto expend = std::find(events.begin(), events.end(), "action_expend_credits|BuyChalleng=10");
  ASSERT_NE(expend, events.end());
  // The search starts at the expense event, so it also proves the order: the purchase report must
  // come after it. The ASSERT above makes sure there is a place to start from.
  EXPECT_NE(std::find(expend, events.end(), "action_challenge_buy|"), events.end());

  GameUI_Dialog_SelectProtector* protector = RunningProtectorDialog();
  ASSERT_NE(protector, nullptr);
  EXPECT_EQ(protector->GetGameMode(), 201);
  EXPECT_EQ(protector->GetOpponent().uid, kSeedUid);
  SLevelInfoDesc level;
  // The test names no particular level id, so the level's row is looked up and its game mode
  // compared with the 201 expected of the dialog and the room.
  ASSERT_EQ(FillLevelInfoDesc(RecordTables(), protector->GetLevelId(), &level), kTableOk);
  EXPECT_EQ(level.m_eGameMode, 201);
  EXPECT_EQ(g_RoomInfo.m_nLevelId, protector->GetLevelId());
  EXPECT_TRUE(g_RoomInfo.m_uFlags & kRoomFlagAimAssist);
  for (uint16_t clear : {kRoomFlagTeamBalance, kRoomFlagFriendlyFire, kRoomFlagLevelChoiceA, kRoomFlagLevelChoiceB}) {
    EXPECT_FALSE(g_RoomInfo.m_uFlags & clear) << clear;
  }
  EXPECT_EQ(g_RoomInfo.m_eGameMode, 201);
  EXPECT_EQ(g_RoomInfo.m_eCompetitionMode, 11);
  EXPECT_STREQ(g_RoomInfo.m_szName, "ArenaChallenge");
  EXPECT_EQ(g_GameSettings.m_nCurrentAIIQ, g_GameSettings.n_AIPlayer_MaxIQ);
}

TEST_F(ChallengePurchaseTest, WithoutAnOpenChallengeLevelThePlayerIsToldAndNothingIsBought) {
  // Static because the class keeps a pointer to it until TearDown, which runs after this
  // function's locals are gone.
  static const CNoLevelDataQueries none;
  CGameUI_Dialog_UserInfo::SetLevelQueries(&none);
  // VIP 2 with nothing bought would get the offer, so the refusal here comes from the missing
  // level.
  Mine()->m_Role.m_nVIPLevel = 2;
  Mine()->m_Role.m_nArenaFightsBought = 0;
  CGameUI_Dialog_UserInfo* card = TapChallenge();
  ASSERT_NE(card, nullptr);
  CGameUI_messagebox* told = CardBox(card, CGameUI_Dialog_UserInfo::kBoxNoChallengeLevel);
  ASSERT_NE(told, nullptr);
  EXPECT_STREQ(told->GetTextLabel()->getString(), "GAME_UI_USERINFO_NO_CHALLENGE_LEVEL");
  EXPECT_EQ(m_kit->sounds.back(), "ui_error.ogg");
  PressBox(told, 1);
  // Gives a request or a pushed scene time to appear before the test claims that there is none.
  Run(0.5);
  EXPECT_EQ(LogCount("arena/buy_fight_cnt"), 0u);
  EXPECT_EQ(RunningProtectorDialog(), nullptr);
}

TEST_F(ChallengePurchaseTest, AnOpponentOnTheSecondLevelPackageAsksForItsDownloadFirst) {
  CStoredRecord seed(m_Server.Server(), kSeedUid, kCardZone);
  // This edits the opponent's stored record, not mine. The card must show the value 2 before the
  // download box means anything, which the ASSERT in the loop checks.
  seed.Edit([](json_object* record) { CStoredRecord::SetRole(record, Record::kGameLvl, 2); });
  // A free and a paid challenge must both stop at the download box, so that question comes before
  // any offer to buy.
  for (int32_t price : {0, kPrice}) {
    CGameUI_Dialog_UserInfo* card = TapChallenge(price);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->GetRoleInfo().game_lvl, 2);
    CGameUI_messagebox* download = CardBox(card, CGameUI_Dialog_UserInfo::kBoxDownload);
    ASSERT_NE(download, nullptr) << price;
    PressBox(download, -1);
    Run(0.1);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  EXPECT_EQ(LogCount("arena/buy_fight_cnt"), 0u);
  // With the second package here, a free challenge goes straight to the protector choice.
  m_Info.level = 2;
  CGameUI_Dialog_UserInfo* card = TapChallenge(0);
  ASSERT_NE(card, nullptr);
  // At price 0 there is nothing to confirm, so no box may appear between the tap and the protector
  // choice.
  EXPECT_EQ(BoxIn(card), nullptr);
  Run(0.1);
  ASSERT_NE(RunningProtectorDialog(), nullptr);
  EXPECT_EQ(LogCount("arena/buy_fight_cnt"), 0u);
}

}  // namespace player_card_test
