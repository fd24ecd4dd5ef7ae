// The arena challenge lobby headless on the real director against
// zorvo-server in this process: a guest with seeded opponents (uids past 31
// bits), defence records, a cooldown and last period's rewards; the cards,
// records, timers and the rewards taken by real taps and keys, the screens
// it opens noted by their builders.
#include <json-c/json.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/arena/CGameHttp_LobbyArena.h"
#include "net/requests/arena/CGameHttp_herorank_rewards.h"
#include "net_requests/CStoredRecord.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/arena/CGameUI_Scene_Lobby_ArenaChallenge.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/lobby/LobbyScreens.h"
#include "server/store/CAccountStore.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/support/PinnedTimeZone.h"

namespace arena_challenge_test {

namespace Record = ApiNames::Record;
using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using Lobby = CGameUI_Scene_Lobby_ArenaChallenge;

// Past 31 bits: a 32-bit uid turns them negative.
constexpr int64_t kFirstSeededUid = 2147483659LL;
// They take the ranks 6, 7 and 8, right behind the five bots.
constexpr int kSeededCount = 3;
// 2025-12-15 09:13:20 UTC.
constexpr int64_t kFightTime = 1765790000;
constexpr int kBotCount = 5;
// The rewards button's own colour.
constexpr unsigned char kRewardsFace[3] = {46, 173, 121};

// Screen builders are plain functions without a context argument, so what they note goes into
// globals, which SetUp clears for each test.
std::vector<SScreenArgs> g_CardsOpened;
std::vector<std::string> g_ScreensOpened;

cocos2d::CCScene* BuildCardNoted(const SScreenArgs& args) {
  g_CardsOpened.push_back(args);
  g_ScreensOpened.push_back(kScreenUserInfo);
  // An empty scene is enough for the director to switch to, so the real screen is never built.
  return cocos2d::CCScene::create();
}
// The name is a template argument, so each screen gets its own function with the plain builder
// signature and still notes which screen was asked for.
template <const char* const* Name>
cocos2d::CCScene* BuildScreenNoted(const SScreenArgs&) {
  g_ScreensOpened.push_back(*Name);
  return cocos2d::CCScene::create();
}
// Bed for the lobby tests with and without a controller. A test calls PrepareAndEnter to write the
// guest's stored record and enter, then ShowLobby to open the lobby and wait for its first reply.
// Opening another screen only leaves a note in the two global lists.
class ArenaChallengeBed : public shell_test::GuestServerTest {
 protected:
  explicit ArenaChallengeBed(bool controller) : m_Gamepad(controller) {
    m_wide = 960;
    m_high = 640;
    m_strDevice = "device-challenge-1";
  }

  void SetUp() override {
    // The controller is attached before the base SetUp, so the screens find it from the start.
    m_Gamepad.Attach();
    if (HasFatalFailure()) return;
    // The records show their times as local text, so a fixed zone is needed for an expected
    // "2025-12-15 09:13".
    m_Zone.emplace("UTC");
    // The gift band of the ranks up to 100 is 100 coins and 5 pop here.
    ServerContentWith(R"("max_rank": 100, "coins": 500)", R"("max_rank": 100, "coins": 100)");
    // The zone and the changed server content have to be in place before the base SetUp runs.
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    for (const auto& [key, text] : kTexts) m_kit->texts[key] = text;
    // One flat colour lets IsButtonFace recognise the button from a single pixel.
    WriteSolid("GameUI_components_primaryBtn_0.png", kRewardsFace);
    SeedOpponents();
    CLobbyMenuNeighbours::Install();
    PrepareCampaignLobby();
    // Registered after the neighbours are installed, so that the noting builders are the ones in
    // force during the tests.
    RegisterScreenBuilder(kScreenUserInfo, &BuildCardNoted);
    RegisterScreenBuilder(kScreenLobbyArena, &BuildScreenNoted<&kScreenLobbyArena>);
    RegisterScreenBuilder(kScreenArenaHeroRank, &BuildScreenNoted<&kScreenArenaHeroRank>);
    g_CardsOpened.clear();
    g_ScreensOpened.clear();
    m_nFirstVisit = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ArenaChallenge];
    // Marks the lobby as already visited, since the first-visit box would otherwise lie over it.
    // The old value is kept, because the options are global, and TearDown puts it back.
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ArenaChallenge] = 1;
  }
  void TearDown() override {
    GuestServerTest::TearDown();
    SetMenuNeighbours(nullptr);
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ArenaChallenge] = m_nFirstVisit;
    m_Zone.reset();
    m_Gamepad.Detach();
  }

  // Three accounts ranked just behind the bots, the attackers of the records.
  void SeedOpponents() {
    std::string error;
    // All accounts and records go into one write. A failed save returns false from the function,
    // the result is then not COMMITTED, and the assertion prints the store's error.
    ASSERT_EQ(m_Server.Server().Store().Write(
                  [](CDatabase& db) {
                    for (int i = 0; i < kSeededCount; ++i) {
                      const int64_t uid = kFirstSeededUid + i;
                      CAccountStore::SAccount account;
                      account.uid = uid;
                      account.userName = "rival" + std::to_string(i);
                      account.tokenDigest = "x";
                      account.deviceId = "rival-device-" + std::to_string(i);
                      CAccountStore(db).Insert(account, 0);
                      CAccountStore(db).SetProfile(uid, ("Rival " + std::to_string(i)).c_str(), "Clan");
                      CRecordStore::SRow row;
                      // For i = 0 the body reads
                      // {"role_info":{"uid":2147483659,"level":4},"stat_info":{"hero_rank":6}}.
                      row.body = R"({"role_info":{"uid":)" + std::to_string(uid) +
                                 R"(,"level":4},"stat_info":{"hero_rank":)" + std::to_string(kBotCount + 1 + i) +
                                 "}}";
                      // Level and rank stand in the body and again in the row's own fields, so the
                      // two places must be given the same values.
                      row.level = 4;
                      row.heroRank = kBotCount + 1 + i;
                      if (!CRecordStore(db).Save(uid, kZone, row, 0)) return false;
                    }
                    return true;
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }

  // My stored record: defence records won, lost and draw; the rewards of
  // rank 50 to take when `rewards`; a cooldown ending in `cooldown`
  // seconds; `fought` of the five free challenges used. Then entered.
  void PrepareAndEnter(bool rewards, int64_t cooldown, int fought) {
    // Taken from the server's clock, because the server judges the cooldown and the reward period
    // by it.
    const int64_t now = m_Server.Server().Clock().NowSeconds();
    // The number of the day in the server's own zone. With an offset of 0, the second 1765790000
    // falls in day 20437.
    const int64_t period = (now + m_Server.Server().Config().entry.utcOffsetSeconds) / 86400;
    EnterEdited([&](json_object* record) {
      json_object* list = json_object_new_array();
      // The stored result as the fights write it: 0 held, 1 lost, 2 draw.
      for (int sent : {0, 1, 2}) {
        json_object* fight = json_object_new_object();
        // The result also picks the attacker and the hour: result 1 belongs to the second seeded
        // account, at 10:13.
        json_object_object_add(fight, ApiNames::kUid, json_object_new_int64(kFirstSeededUid + sent));
        json_object_object_add(fight, "result", json_object_new_int(sent));
        json_object_object_add(fight, "time", json_object_new_int64(kFightTime + sent * 3600));
        // The rank and the coins are the same in all three records, so a difference between the
        // shown rows can come only from the result.
        json_object_object_add(fight, "my_herorank_to", json_object_new_int(12));
        json_object_object_add(fight, "coins_spoiled", json_object_new_int(30));
        json_object_array_add(list, fight);
      }
      // Adding an object to its parent hands over ownership in json-c, so neither the list nor the
      // fights are released here.
      json_object_object_add(record, Record::kArenaBattleRecords, list);
      // A negative cooldown puts the end into the past: -10 means that it ran out ten seconds ago.
      json_object_object_add(record, Record::kArenaCdTime, json_object_new_int64(now + cooldown));
      CStoredRecord::SetRole(record, Record::kArenaFightDayCnt, fought);
      if (rewards) {
        // Rank 50 stored together with the current day is what makes the rewards due. Without
        // rewards both fields are left alone.
        CStoredRecord::SetRole(record, Record::kArenaLastRank, 50);
        CStoredRecord::SetRole(record, Record::kArenaRankPeriod, period);
      }
    });
  }

  // The lobby as the running scene with its first reply shown.
  Lobby* ShowLobby() {
    cocos2d::CCScene* scene = BuildScreen(kScreenLobbyArenaChallenge, SScreenArgs());
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Lobby* lobby = dynamic_cast<Lobby*>(scene->getChildByTag(Lobby::kNodeTag));
    if (lobby == nullptr) return nullptr;
    // PrepareAndEnter stores three defence records, so a filled list means that the reply has
    // reached the lobby and not just the request object. A record without fights would wait here
    // in vain.
    const bool shown = PumpUntil([lobby] {
      return lobby->AreListKeysActive() && !CGameHttp_LobbyArena::GetSharedInstance()->IsPending() &&
             !lobby->GetBattleRecords().empty();
    });
    EXPECT_TRUE(shown) << m_Server.Log();
    // Null also stands for a lobby whose reply did not come, so tests assert the pointer before
    // they use it.
    return shown ? lobby : nullptr;
  }
  // A further reply of the lobby's request asking for `count` opponents.
  void DeliverLobbyWith(int count) {
    CGameHttp_LobbyArena* request = CGameHttp_LobbyArena::GetSharedInstance();
    request->SetOpponentCount(count);
    // The request object is shared with the lobby and the reply is announced under the lobby's own
    // event, so the lobby takes it like one it asked for itself.
    request->SetSuccessNotification(Lobby::kLobbyEvent);
    ASSERT_TRUE(request->Send());
    ASSERT_TRUE(PumpUntil([request] { return !request->IsPending(); }));
  }
  // Frames for `seconds` of the wall clock the timers run on.
  void RunRealTime(double seconds) {
    // A frame only claims to last 1/60 s, so the length is measured on a real clock and each round
    // sleeps a little.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
  }
  static std::vector<std::string> LabelTexts(CCNode* node) {
    std::vector<std::string> texts;
    cocos2d::CCObject* child = nullptr;
    // Looks at direct children only. The texts serve the failure message when an expected label is
    // not found.
    CCARRAY_FOREACH(node->getChildren(), child) {
      if (auto* label = dynamic_cast<CCLabelTTF*>(child)) texts.emplace_back(label->getString());
    }
    return texts;
  }
  static CCLabelTTF* LabelWithText(CCNode* node, const std::string& text) {
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(node->getChildren(), child) {
      auto* label = dynamic_cast<CCLabelTTF*>(child);
      if (label != nullptr && text == label->getString()) return label;
    }
    return nullptr;
  }
  static std::string ToastText() {
    auto* toast = PanelOn<CGameUI_popMessage>(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildByTag(
        Lobby::kNodeTag));
    // An empty string means that no toast is up, which the refused claim relies on.
    return toast != nullptr ? toast->GetTextLabel()->getString() : "";
  }
  // The rewards button's picture, scaled.
  static bool IsButtonFace(const SPixel& pixel) {
    // Scaling can shift a colour slightly, so each channel may be off by 6: red 46 accepts 40 to
    // 52.
    return std::abs(pixel.r - kRewardsFace[0]) <= 6 && std::abs(pixel.g - kRewardsFace[1]) <= 6 &&
           std::abs(pixel.b - kRewardsFace[2]) <= 6;
  }
  void PressKey(int code) {
    Press(code);
    Run(0.05);
  }

  static const std::vector<std::pair<std::string, std::string>> kTexts;
  screens_test::OptionalGamepad m_Gamepad;
  int32_t m_nFirstVisit = 0;
  std::optional<CPinnedTimeZone> m_Zone;
};

// Short formats with recognisable words, so that a label shows which text it used and in which
// order the numbers went in. A key that is not listed here appears as the key itself, and some
// tests expect just that.
const std::vector<std::pair<std::string, std::string>> ArenaChallengeBed::kTexts = {
    {"GAME_UI_LOBBY_ARENA_LAB_RANK", "Rank %d: %d pop, %d coins"},
    {"GAME_UI_LOBBY_ARENA_LAB_TIME", "Payout %dd %d:%d:%d"},
    {"GAME_UI_LOBBY_ARENA_REV_AWARD_TIME", "Take rank %d: %d pop, %d coins (%dd %d:%d:%d)"},
    {"GAME_UI_LOBBY_ARENA_LAB_POP", "Pop %d"},
    {"GAME_UI_LOBBY_ARENA_REMAINS", "Left %d"},
    {"GAME_UI_LOBBY_ARENA_COOLDOWN", "Cooldown %d:%02d"},
    {"GAME_UI_LOBBY_ARENA_MSG_RANK_REWARDS", "Rank %d paid %d pop, %d coins"},
    {"GAME_UI_LOBBY_ARENA_RESULT_RANK_DOWN", "Down to %d"},
    {"GAME_UI_LOBBY_ARENA_RESULT_SPOILED", "%d coins taken"},
};

// Without a controller: cards are tapped, none carries a focus mark and the focused opponent stays
// 0.
class ArenaChallengeLobbyTest : public ArenaChallengeBed {
 protected:
  ArenaChallengeLobbyTest() : ArenaChallengeBed(false) {}
};

// With a controller attached, where the focus mark and the list keys come into play.
class ArenaChallengeGamepadTest : public ArenaChallengeBed {
 protected:
  ArenaChallengeGamepadTest() : ArenaChallengeBed(true) {}
};

TEST_F(ArenaChallengeLobbyTest, SevenOpponentsGiveFiveCardsAndTheRecordsShowInTheirColours) {
  PrepareAndEnter(false, -10, 0);
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  // More opponents than the panel has room for: the request keeps all seven while the lobby takes
  // five.
  DeliverLobbyWith(7);
  ASSERT_EQ(CGameHttp_LobbyArena::GetSharedInstance()->m_vecOpponents.size(), 7u) << "the server sent seven";
  ASSERT_EQ(lobby->GetOpponents().size(), 5u);
  CCNode* side = lobby->GetRightPanel();
  for (int tag = 0; tag < 5; ++tag) {
    auto* card = dynamic_cast<CGameUI_PlayerInfo*>(side->getChildByTag(tag));
    ASSERT_NE(card, nullptr) << tag;
    EXPECT_EQ(card->GetNameLabel()->getString(), lobby->GetOpponents()[static_cast<size_t>(tag)].nick_name);
    EXPECT_FALSE(card->IsSelected()) << "no controller, no focus mark";
  }
  // The cards carry the tags 0 to 4, so a sixth card would be found under 5.
  EXPECT_EQ(side->getChildByTag(5), nullptr);
  EXPECT_EQ(lobby->GetFocusedOpponent(), 0);
  EXPECT_EQ(lobby->GetRemainsLabel()->getString(), std::string("Left 5"));

  // Held, lost, draw as stored, an hour apart.
  const struct {
    const char* result;
    const char* rank;
    const char* time;
    cocos2d::ccColor3B colour;
    cocos2d::ccColor3B rankColour;
  } rows[] = {{"GAME_UI_LOBBY_ARENA_RESULT_WIN", "GAME_UI_LOBBY_ARENA_RESULT_RANK_KEEP", "2025-12-15 09:13",
               {0, 255, 0}, {255, 255, 255}},
              {"GAME_UI_LOBBY_ARENA_RESULT_LOST", "Down to 12", "2025-12-15 10:13", {255, 0, 0}, {255, 0, 0}},
              {"GAME_UI_LOBBY_ARENA_RESULT_DRAW", "GAME_UI_LOBBY_ARENA_RESULT_RANK_KEEP", "2025-12-15 11:13",
               {255, 255, 255}, {255, 255, 255}}};
  ASSERT_EQ(lobby->GetBattleRecords().size(), 3u);
  // Three records fill the rows 0 to 2, and there is no cell beyond them.
  EXPECT_EQ(lobby->GetRecordList()->GetCellNode(3), nullptr);
  for (int row = 0; row < 3; ++row) {
    const auto& want = rows[row];
    CCNode* cell = lobby->GetRecordList()->GetCellNode(row);
    ASSERT_NE(cell, nullptr) << row;
    CGameUI_PlayerInfo* card = PanelOn<CGameUI_PlayerInfo>(cell);
    ASSERT_NE(card, nullptr) << row;
    EXPECT_EQ(card->GetNameLabel()->getString(), "Rival " + std::to_string(row));
    // The time is drawn in the colour of the result, while the rank line has a colour of its own.
    // In a draw all three are white.
    for (const auto& [text, colour] : {std::make_pair(want.result, want.colour), std::make_pair(want.time, want.colour),
                                        std::make_pair(want.rank, want.rankColour)}) {
      CCLabelTTF* label = LabelWithText(card, text);
      ASSERT_NE(label, nullptr) << row << " " << text << " among " << ::testing::PrintToString(LabelTexts(card));
      EXPECT_EQ(label->getColor().r, colour.r) << text;
      EXPECT_EQ(label->getColor().g, colour.g) << text;
      EXPECT_EQ(label->getColor().b, colour.b) << text;
    }
    CCLabelTTF* spoiled = LabelWithText(card, "30 coins taken");
    // All records store 30 coins, but only the lost fight in row 1 may show them as taken.
    EXPECT_EQ(spoiled != nullptr, row == 1) << row;
  }

  // The attacker's card in a record opens his plain card, its uid whole.
  TapNode(PanelOn<CGameUI_PlayerInfo>(lobby->GetRecordList()->GetCellNode(1)));
  Run(0.1);
  ASSERT_EQ(g_CardsOpened.size(), 1u);
  // The uid here is 2147483660. Cut to 32 bits it would arrive as -2147483636.
  EXPECT_EQ(g_CardsOpened[0].id, kFirstSeededUid + 1);
  EXPECT_EQ(g_CardsOpened[0].values[0], Lobby::kCardPlain);
}

TEST_F(ArenaChallengeLobbyTest, ACardOpensTheChallengeAtThePriceOfOneMoreWhenNoneAreLeft) {
  // All five free challenges are used, so the next one has a price.
  PrepareAndEnter(false, -10, 5);
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetRemainsLabel()->getString(), std::string("Left 0"));
  auto* card = dynamic_cast<CGameUI_PlayerInfo*>(lobby->GetRightPanel()->getChildByTag(4));
  ASSERT_NE(card, nullptr);
  TapNode(card);
  Run(0.1);
  ASSERT_EQ(g_CardsOpened.size(), 1u);
  EXPECT_EQ(g_CardsOpened[0].id, lobby->GetOpponents()[4].uid);
  EXPECT_GT(g_CardsOpened[0].id, int64_t{INT32_MAX}) << "a seeded account, uid whole";
  EXPECT_EQ(g_CardsOpened[0].values[0], Lobby::kCardChallenge);
  // Compared with the price in the reply and then with the number itself, so that a reply without
  // a price cannot pass by matching a card that has none.
  EXPECT_EQ(g_CardsOpened[0].values[1], CGameHttp_LobbyArena::GetSharedInstance()->m_nCurPrice);
  EXPECT_EQ(g_CardsOpened[0].values[1], 10);
}

TEST_F(ArenaChallengeLobbyTest, TheCooldownCountsWholeMinutesAndTheTimersRenderOncePerSecond) {
  PrepareAndEnter(false, 3905, 0);
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  const std::string cooldown = lobby->GetCoolDownLabel()->getString();
  // 3905 seconds are 65 minutes and 5 seconds, and minutes are not turned into hours. Stopping the
  // comparison after "65:0" accepts the seconds 05 down to 00, which leaves room for the time
  // spent on entering.
  EXPECT_EQ(cooldown.rfind("Cooldown 65:0", 0), 0u) << cooldown;
  EXPECT_TRUE(lobby->GetCoolDownLabel()->isVisible());
  EXPECT_TRUE(lobby->GetCoolDownButton()->isVisible());
  EXPECT_TRUE(lobby->GetTimeLabel()->isVisible());
  EXPECT_EQ(std::string(lobby->GetTimeLabel()->getString()).rfind("Payout 0d ", 0), 0u);
  EXPECT_FALSE(lobby->GetRevButton()->isVisible());
  // Over two seconds of frames each timer renders at most three times.
  const unsigned long before = CCLabelTTF::getRenderCount();
  // Kept as a copy, since the label's text changes while the frames run.
  const std::string time = lobby->GetTimeLabel()->getString();
  RunRealTime(2.0);
  const unsigned long renders = CCLabelTTF::getRenderCount() - before;
  EXPECT_NE(lobby->GetTimeLabel()->getString(), time) << "the countdown moves";
  // Two timers with at most three renders each give the upper limit of 6. Rendering in each frame
  // would go far beyond it.
  EXPECT_GE(renders, 2u);
  EXPECT_LE(renders, 6u);
}

TEST_F(ArenaChallengeLobbyTest, TheRewardsButtonTakesThemAndTheLobbyComesFresh) {
  // This test reads pixels, so the frames have to be drawn in full.
  DrawWholeFrames();
  PrepareAndEnter(true, -10, 0);
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  Run(0.1);
  GameUI_imgBtn* button = lobby->GetRevButton();
  ASSERT_TRUE(button->isVisible());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_NE(button->numberOfRunningActions(), 0u) << "it pulses";
  EXPECT_FALSE(lobby->GetRankLabel()->isVisible());
  EXPECT_FALSE(lobby->GetTimeLabel()->isVisible());
  const std::string title = lobby->GetRevButtonLabel()->getString();
  // Rank 50 falls into the band up to 100, which SetUp changed to 100 coins beside its 5 pop.
  EXPECT_EQ(title.rfind("Take rank 50: 5 pop, 100 coins (0d ", 0), 0u) << title;
  SWebSavePlayerData* mine = Mine();
  ASSERT_NE(mine, nullptr);
  // Taken before the tap. The totals afterwards are checked as differences, whatever the guest
  // started with.
  const int32_t coins = mine->m_Role.GetCoins();
  const int32_t pop = mine->m_Role.GetPop();
  EXPECT_EQ(lobby->GetPopLabel()->getString(), "Pop " + std::to_string(pop));
  // Counted before the tap, so that the wait below ends only with a further lobby request.
  const size_t lobbies = LogCount("arena/lobby");
  // A tenth of the way in from the left edge at half height, to stay clear of the title in the
  // middle of the button.
  const cocos2d::CCPoint face = button->convertToWorldSpace(
      cocos2d::CCPoint(button->getContentSize().width * 0.1f, button->getContentSize().height * 0.5f));
  const SPixel before = Pixel(static_cast<int>(face.x), static_cast<int>(face.y));
  EXPECT_TRUE(IsButtonFace(before)) << int{before.r} << " " << int{before.g} << " " << int{before.b} << " at "
                                    << face.x << "," << face.y;

  TapNode(button);
  ASSERT_TRUE(PumpUntil([this, lobbies] {
    // The log grows when the request reaches the server, but the reply may still be on its way, so
    // both conditions are needed.
    return LogCount("arena/lobby") > lobbies && !CGameHttp_LobbyArena::GetSharedInstance()->IsPending();
  })) << m_Server.Log();
  EXPECT_EQ(LogCount("arena/get_rank_gift"), 1u);
  // The claim must come first: a lobby fetched before it would still report the rewards as due.
  ExpectInOrder({"arena/get_rank_gift", "arena/lobby"});
  EXPECT_EQ(ToastText(), "Rank 50 paid 5 pop, 100 coins");
  EXPECT_EQ(mine->m_Role.GetCoins(), coins + 100);
  EXPECT_EQ(lobby->GetPopLabel()->getString(), "Pop " + std::to_string(pop + 5));
  // The coins in the player bar have to follow the claim as well, not only the lobby's own labels.
  EXPECT_EQ(GameUI_playerBar::sharedPlayerBar()->GetCoinsLabel()->getString(), std::to_string(coins + 100));
  Run(0.1);
  EXPECT_FALSE(lobby->GetRevButton()->isVisible()) << "taken: the rank and countdown again";
  EXPECT_TRUE(lobby->GetRankLabel()->isVisible());
  // The same point as before the tap, so this checks that the button is gone from the drawn
  // picture and not only flagged invisible.
  EXPECT_FALSE(IsButtonFace(Pixel(static_cast<int>(face.x), static_cast<int>(face.y))));
}

TEST_F(ArenaChallengeLobbyTest, ARefusedRewardsClaimShowsNoToastAndTheLobbyComesFresh) {
  PrepareAndEnter(true, -10, 0);
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  Run(0.1);
  ASSERT_TRUE(lobby->GetRevButton()->isVisible());
  // Taken meanwhile on another device.
  const int64_t now = m_Server.Server().Clock().NowSeconds();
  m_pStored->Edit([&](json_object* record) {
    // Storing today's period as the one already paid makes the server refuse the claim, while the
    // lobby on screen still offers the button.
    CStoredRecord::SetRole(record, Record::kArenaGiftPeriod,
                           (now + m_Server.Server().Config().entry.utcOffsetSeconds) / 86400);
  });
  const int32_t coins = Mine()->m_Role.GetCoins();
  TapNode(lobby->GetRevButton());
  ASSERT_TRUE(PumpUntil([this] {
    // The first request came from ShowLobby and the second follows the refusal, so exactly two are
    // expected.
    return LogCount("arena/lobby") == 2 && !CGameHttp_LobbyArena::GetSharedInstance()->IsPending();
  })) << "a fresh lobby\n" << m_Server.Log();
  EXPECT_EQ(CGameHttp_herorank_rewards::GetSharedInstance()->GetCode(), ApiNames::kCodeWrongState);
  EXPECT_EQ(ToastText(), "") << "nothing was received";
  // The refusal must leave the local coins as they were, with nothing added in advance.
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins);
  Run(0.1);
  EXPECT_FALSE(lobby->GetRevButton()->isVisible()) << "none due any more";
  EXPECT_TRUE(lobby->GetRankLabel()->isVisible());
}

TEST_F(ArenaChallengeGamepadTest, TheFocusStartsOnTheLastCardAndStaysWithinTheList) {
  PrepareAndEnter(false, -10, 0);
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_EQ(lobby->GetOpponents().size(), 5u);
  CCNode* side = lobby->GetRightPanel();
  // Collects the tag of each marked card, so comparing with a single entry also proves that no
  // second card is marked.
  auto selected = [side] {
    std::vector<int> tags;
    for (int tag = 0; tag < 5; ++tag) {
      auto* card = dynamic_cast<CGameUI_PlayerInfo*>(side->getChildByTag(tag));
      if (card != nullptr && card->IsSelected()) tags.push_back(tag);
    }
    return tags;
  };
  EXPECT_EQ(lobby->GetFocusedOpponent(), 4);
  EXPECT_EQ(selected(), std::vector<int>{4});
  PressKey(9006);
  EXPECT_EQ(lobby->GetFocusedOpponent(), 4) << "down from the last stays";
  // Five steps up from card 4: four of them reach card 0 and the fifth stays there without
  // wrapping.
  for (int expected : {3, 2, 1, 0, 0}) {
    PressKey(9002);
    EXPECT_EQ(lobby->GetFocusedOpponent(), expected);
    EXPECT_EQ(selected(), std::vector<int>{expected});
  }
  // The key acts on the focused card as a tap would and opens the challenge card of opponent 0.
  PressKey(9010);
  ASSERT_EQ(g_CardsOpened.size(), 1u);
  EXPECT_EQ(g_CardsOpened[0].id, lobby->GetOpponents()[0].uid);
  EXPECT_EQ(g_CardsOpened[0].values[0], Lobby::kCardChallenge);
  EXPECT_FALSE(lobby->AreListKeysActive()) << "until the card is closed";
}

}  // namespace arena_challenge_test

namespace arena_challenge_test {

TEST_F(ArenaChallengeLobbyTest, TheFirstVisitExplainsTheLobbyOnce) {
  PrepareAndEnter(false, -10, 0);
  // Undoes the mark from SetUp, and has to happen before ShowLobby, since the lobby looks at it
  // when it opens.
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ArenaChallenge] = 0;
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  CGameUI_messagebox* box = BoxIn(lobby);
  ASSERT_NE(box, nullptr);
  // This key has no entry among the bed's texts, so the box shows the key itself.
  EXPECT_STREQ(box->GetTextLabel()->getString(), "UI1stHint_ArenaChallenge");
  // Showing the box sets the mark, which keeps it from coming up on the next visit.
  EXPECT_EQ(g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ArenaChallenge], 1);
}

TEST_F(ArenaChallengeLobbyTest, TheRankingComesBackWithTheLobbyAndBackLeadsToTheArena) {
  PrepareAndEnter(false, -10, 0);
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  GameUI_imgBtn* ranking = lobby->GetRankingButton();
  ASSERT_TRUE(ranking->isVisible());
  TapNode(ranking);
  Run(0.1);
  EXPECT_EQ(g_ScreensOpened, std::vector<std::string>{kScreenArenaHeroRank});
  // The button is out of use as soon as it has been tapped, so a second tap cannot open the
  // ranking twice.
  EXPECT_FALSE(ranking->isVisible());
  EXPECT_FALSE(ranking->isEnabled());
  // Gives the change of screens time to finish before the ranking is popped and the lobby becomes
  // the running scene again.
  Run(0.7);
  cocos2d::CCDirector::sharedDirector()->popScene();
  // Shown again: a fresh reply, the button usable.
  ASSERT_TRUE(PumpUntil([this, ranking] { return ranking->isVisible() && LogCount("arena/lobby") == 2; }))
      << m_Server.Log();
  EXPECT_TRUE(ranking->isEnabled());
  // The request is logged before its reply arrives, so this waits for the reply and keeps the back
  // key from falling into a pending request.
  PumpUntil([] { return !CGameHttp_LobbyArena::GetSharedInstance()->IsPending(); });
  Run(0.1);
  PressKey(kUIKeyBack);
  // Only the last entry is compared, because the list still holds the ranking opened earlier.
  EXPECT_EQ(g_ScreensOpened.back(), kScreenLobbyArena);
}

}  // namespace arena_challenge_test
