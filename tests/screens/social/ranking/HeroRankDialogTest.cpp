// The arena hero ranking on the real director against zorvo-server in this
// process: five seeded heroes (uids above 2^32, places, last places, arena
// records) instead of the settings' bots, my place set in my stored record
// and read back from a real arena/lobby reply, the player card recorded by
// its builder. Cards are tapped for real and the trend icons read back from
// the frame in the colours the content draws them.
#include <json-c/json.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/arena/CGameHttp_HeroRankTopN.h"
#include "net/requests/arena/CGameHttp_LobbyArena.h"
#include "net/wire/CWireWriter.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/social/ranking/CGameUI_Dialog_ArenaHeroRank.h"
#include "screens/social/ranking/HeroRankScreens.h"
#include "server/records/RecordFields.h"
#include "server/store/CAccountStore.h"
#include "server/store/CRecordStore.h"
#include "tests/screens/support/CPortraitServer.h"
#include "tests/screens/support/GuestServerTest.h"

namespace hero_rank_test {

namespace Record = ApiNames::Record;
using cocos2d::CCLabelTTF;
using Dialog = CGameUI_Dialog_ArenaHeroRank;

// The value is 4294971397. Cut to 32 bits it would read 4101, so a uid narrowed on the way to the
// dialog fails the comparisons.
constexpr int64_t kFirstHeroUid = (int64_t(1) << 32) + 4101;
// Place of the hero moved out of the five when I take his place.
constexpr int32_t kMovedAway = 30;

// kOther stands for a colour that fits no icon, so a missing or covered icon fails a comparison
// with a seeded trend.
enum class ETrend { kUp, kKeep, kDown, kOther };

// The places, records and name are written to the server by SeedHeroes. The trend is not stored;
// it is what the row's icon must show for them.
struct SHeroSeed {
  int32_t rank;
  int32_t lastRank;
  int32_t wins;
  int32_t losses;
  const char* name;
  ETrend trend;
};
// Entry i holds place i + 1 and gets uid kFirstHeroUid + i, and the tests use a row number for
// both, so the order matters. The trend compares place with last place: 4 after 2 is down, 5 after
// 7 is up, 1 after 1 keeps, and a last place of -1 counts as up.
const SHeroSeed kHeroSeeds[Dialog::kHeroCount] = {{1, 1, 40, 2, "Aurora", ETrend::kKeep},
                                                  {2, -1, 31, 5, "Basalt", ETrend::kUp},
                                                  {3, -1, 22, 9, "Cinder", ETrend::kUp},
                                                  {4, 2, 15, 11, "Drift", ETrend::kDown},
                                                  {5, 7, 9, 13, "Ember", ETrend::kUp}};

// Global because the screen builder is a plain function and cannot reach the fixture. It outlives
// a test, so set-up and tear-down both empty it.
std::vector<SScreenArgs> g_HeroCards;

// Takes the place of the player card's builder. The empty scene it returns is pushed like a real
// card, so Back has something to pop.
cocos2d::CCScene* RecordHeroCard(const SScreenArgs& args) {
  g_HeroCards.push_back(args);
  return cocos2d::CCScene::create();
}

// The fields the request would send now.
class CHeroRankBody : public CGameHttp_HeroRankTopN {
 public:
  // Naming FillFields through the derived class satisfies the access rule for protected members,
  // while the pointer still applies to the request passed in, which is no CHeroRankBody itself.
  static std::string Of(CGameHttp_HeroRankTopN* request) {
    CWireWriter fields;
    (request->*(&CHeroRankBody::FillFields))(fields);
    return fields.ToJson();
  }
};

// The three ranges cannot overlap: each wants a different channel strong and the other two weaker.
// White (255, 255, 255) passes none of them and gives kOther.
ETrend TrendOf(const SPixel& p) {
  if (p.g > 140 && p.r < 80 && p.b < 100) return ETrend::kUp;
  if (p.b > 180 && p.r < 80 && p.g < 130) return ETrend::kKeep;
  if (p.r > 180 && p.g < 80 && p.b < 80) return ETrend::kDown;
  return ETrend::kOther;
}

// A test first stores the heroes with SeedHeroes, then calls PlaceMe, which enters and asks the
// lobby for my rank, and then OpenDialog. Changes to the lobby's rank or to my local record belong
// between the last two, since PlaceMe's entry and lobby reply would overwrite them.
class HeroRankDialogTest : public shell_test::GuestServerTest {
 protected:
  HeroRankDialogTest() {
    m_wide = 960;
    m_high = 640;
    m_strDevice = "device-herorank-1";
  }

  void SetUp() override {
    // The heroes are ours: the settings' bots would share their places.
    ServerContentWith(R"("bots": [)", R"("retired_bots": [)");
    GuestServerTest::SetUp();
    // A fatal failure in the base set-up ends just that function, so it has to be looked for here
    // before the account is used.
    if (HasFatalFailure()) return;
    m_nMine = g_AccountInfo.m_nUid;
    // My own uid must be too large for 32 bits as well, or the comparisons with it would not
    // notice a cut.
    ASSERT_GT(m_nMine, int64_t(1) << 32);
    // The real icons are copied in because TrendOf judges the colours they are drawn in.
    for (const char* picture :
         {"GameUI_icon_rankUp_0.png", "GameUI_icon_rankKeep_0.png", "GameUI_icon_rankDown_0.png"}) {
      std::filesystem::copy_file(std::filesystem::path(ZORVO_CONTENT_DIR) / picture, m_folder / picture);
    }
    // Short known formats let the tests compare whole strings. The first pair spells out its type
    // because the list's element type is deduced from it; the plain braces after it convert to
    // that type.
    for (const auto& [key, text] : {std::pair<const char*, const char*>{"GAME_DLG_HERORANK_LAB_MYRANK",
                                                                        "Rank %d: %d won, %d lost"},
                                    {"GAME_DLG_HERORANK_LAB_MYRANK_NONE", "No rank"},
                                    {"GAME_DLG_HERORANK_FMT_WIN", "%d W"},
                                    {"GAME_DLG_HERORANK_FMT_LOST", "%d L"},
                                    {"GAME_UI_LOBBY_ARENA_BTN_HREORANK", "Heroes"}}) {
      m_kit->texts[key] = text;
    }
    RegisterHeroRankScreens();
    RegisterScreenBuilder(kScreenUserInfo, &RecordHeroCard);
    g_HeroCards.clear();
    // The shared request lives on between tests, and the dialog reuses a full list it finds there,
    // so one left over would keep it from asking.
    CGameHttp_HeroRankTopN::GetSharedInstance()->ClearCache();
  }
  void TearDown() override {
    GuestServerTest::TearDown();
    ClearScreenBuilders();
    g_HeroCards.clear();
    // The lobby request is shared too, and some tests write its rank by hand; -1 keeps that from
    // reaching the next test.
    CGameHttp_LobbyArena::GetSharedInstance()->m_nHeroRank = -1;
  }

  // An outcome other than COMMITTED is a fatal failure, but it leaves this helper alone: the
  // calling test runs on unless it checks.
  void Write(const std::function<bool(CDatabase&)>& work) {
    std::string error;
    ASSERT_EQ(m_Server.Server().Store().Write(work, error), CStore::COMMITTED) << error;
  }
  // The first `count` heroes of the table; the one at my place moved away.
  void SeedHeroes(int32_t myRank, int count = Dialog::kHeroCount) {
    // All heroes go into one write. The count must not exceed kHeroCount, the length of the seed
    // table.
    Write([&](CDatabase& db) {
      for (int i = 0; i < count; ++i) {
        const SHeroSeed& seed = kHeroSeeds[i];
        const int64_t uid = kFirstHeroUid + i;
        CAccountStore::SAccount account;
        account.uid = uid;
        // User name and device id are built from the hero's name, so the accounts differ in both.
        account.userName = std::string("hero-") + seed.name;
        account.tokenDigest = "x";
        account.deviceId = account.userName + "-device";
        CAccountStore(db).Insert(account, 0);
        CAccountStore(db).SetProfile(uid, seed.name, "Clan");
        CWireReader::JsonPtr record = CWireReader::Parse(
            R"({"role_info":{"level":6},"stat_info":{}})");
        json_object* role = RecordFields::Object(record.get(), Record::kRoleInfo);
        json_object* stats = RecordFields::Object(record.get(), Record::kStatInfo);
        RecordFields::SetInt(role, ApiNames::kUid, uid);
        RecordFields::SetInt(role, Record::kArenaLastRank, seed.lastRank);
        // With my rank 3, Cinder goes to place 30 and leaves third place to me. With 7, 0 or -1 no
        // seed matches and all five stay where they are.
        RecordFields::SetInt(stats, Record::kHeroRank, seed.rank == myRank ? kMovedAway : seed.rank);
        // The heroes get attack results alone, so a row's wins and losses are the seed's numbers
        // unchanged.
        RecordFields::SetInt(stats, "arena_attackwin", seed.wins);
        RecordFields::SetInt(stats, "arena_attacklose", seed.losses);
        if (!CRecordStore(db).SaveRecord(uid, kZone, record.get(), 0)) return false;
      }
      return true;
    });
  }
  // My stored record at the place with arena records and `fought` of the
  // free challenges used; entered, then the lobby asked as the arena does.
  void PlaceMe(int32_t rank, int32_t fought) {
    // The first entry provides the stored record that is parsed and changed below.
    Enter();
    SettleRequests();
    CWireReader::JsonPtr record = m_pStored->Parsed();
    ASSERT_TRUE(record);
    json_object* stats = RecordFields::Object(record.get(), Record::kStatInfo);
    ASSERT_NE(stats, nullptr);
    RecordFields::SetInt(stats, Record::kHeroRank, rank);
    // My line adds attack and defence: 2 + 3 = 5 won and 4 + 5 = 9 lost. Four different counts
    // make a left-out or swapped one visible; without defence the line would say 2 and 4.
    for (const auto& [key, count] : {std::pair<const char*, int>{"arena_attackwin", 2}, {"arena_defencewin", 3},
                                     {"arena_attacklose", 4}, {"arena_defencelose", 5}}) {
      RecordFields::SetInt(stats, key, count);
    }
    RecordFields::SetInt(RecordFields::Object(record.get(), Record::kRoleInfo), Record::kArenaFightDayCnt, fought);
    Write([&](CDatabase& db) {
      return CRecordStore(db).SaveRecord(m_nMine, kZone, record.get(), m_Server.Server().Clock().NowSeconds());
    });
    // Entered again so that the client takes up the record just written; the first entry came
    // before the change.
    Enter();
    SettleRequests();
    CGameHttp_LobbyArena* lobby = CGameHttp_LobbyArena::GetSharedInstance();
    ASSERT_EQ(SendNow(lobby), ApiNames::kCodeOk) << lobby->GetMsg();
    // Makes sure the server kept the place and did not assign another, since the expected rows and
    // challenges depend on it.
    ASSERT_EQ(lobby->m_nHeroRank, rank);
  }

  // Pushed over the running scene as the arena pushes it, entered and its
  // list answered.
  Dialog* OpenDialog() {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. Callers check
    // the returned pointer themselves.
    EXPECT_TRUE(PushScreen(kScreenArenaHeroRank, SScreenArgs(), 0.5f));
    // Outlasts the 0.5 given to the push, so the dialog has been entered and its request sent
    // before the requests are settled.
    Run(0.7);
    SettleRequests();
    Run(0.1);
    Dialog* dialog = RunningLayer<Dialog>();
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  // Counts the server's log lines for my uid with code 0, so a request that failed is not counted.
  // Tests compare counts before and after a step to tell whether it asked.
  size_t TopAsked() { return LogCount("arena/hero_rank uid=" + std::to_string(m_nMine) + " code=0"); }

  // Callers use the result unchecked, so the row has to be one the table has loaded.
  static cocos2d::extension::CCTableViewCell* Cell(Dialog* dialog, unsigned int row) {
    return dialog->GetTable()->cellAtIndex(row);
  }
  // Null unless the row holds exactly one card, so an empty row and a doubled card both fail the
  // callers' check.
  static CGameUI_PlayerInfo* CardOf(Dialog* dialog, unsigned int row) {
    std::vector<CGameUI_PlayerInfo*> cards;
    shell_test::CollectOfKind(Cell(dialog, row), &cards);
    return cards.size() == 1 ? cards[0] : nullptr;
  }
  // Looks at the cell's direct children alone, in their order: place, wins, losses. The hero's
  // name sits inside the player card and is not among them.
  static std::vector<std::string> CellTexts(Dialog* dialog, unsigned int row) {
    std::vector<std::string> texts;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(Cell(dialog, row)->getChildren(), child) {
      if (auto* label = dynamic_cast<CCLabelTTF*>(child)) texts.emplace_back(label->getString());
    }
    return texts;
  }
  // The trend icon as drawn, read a few points in from its lower left
  // corner (the arrow keeps to the middle).
  ETrend DrawnTrend(Dialog* dialog, unsigned int row) {
    // At scale 1 the point is (w - 43, 25) in the cell, 8 left of and 8 below (w - 35, 33). Tests
    // that read it call DrawWholeFrames first.
    const float s = GetUIScale();
    const float w = dialog->GetTable()->getViewSize().width;
    const cocos2d::CCPoint at =
        Cell(dialog, row)->convertToWorldSpace(cocos2d::CCPoint(w - 35 * s - 8 * s, 33 * s - 8 * s));
    return TrendOf(Pixel(static_cast<int>(at.x), static_cast<int>(at.y)));
  }
  // A real tap on the hero's card; the card it opens recorded.
  void TapCard(Dialog* dialog, unsigned int row) {
    CGameUI_PlayerInfo* card = CardOf(dialog, row);
    // A missing card ends this helper without a tap, and the test goes on; its check on the number
    // of recorded cards then fails too.
    ASSERT_NE(card, nullptr);
    TapNode(card->GetButton());
    Run(0.7);
  }
  // Back from the card to the dialog.
  void Back() {
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.2);
  }

  int64_t m_nMine = 0;
};

TEST_F(HeroRankDialogTest, EnteringAsksForFiveAndShowsTheirRowsTrendsAndMyLine) {
  DrawWholeFrames();
  SeedHeroes(7);
  PlaceMe(7, 0);
  // Whatever count was asked last, the dialog asks for five.
  CGameHttp_HeroRankTopN::GetSharedInstance()->SetHeroCount(2);
  Dialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TopAsked(), 1u);
  // Read from the shared request after the dialog has opened; a count of 2 left standing would
  // give "2" here.
  EXPECT_EQ(CHeroRankBody::Of(CGameHttp_HeroRankTopN::GetSharedInstance()), R"({"num":"5"})");
  EXPECT_FALSE(m_kit->waiting);
  EXPECT_EQ(dialog->getTag(), 108);
  EXPECT_EQ(std::string(dialog->GetTitleLabel()->getString()), "Heroes");
  ASSERT_EQ(dialog->GetShownHeroes().size(), 5u);
  for (unsigned int row = 0; row < 5; ++row) {
    const SHeroSeed& seed = kHeroSeeds[row];
    SCOPED_TRACE(seed.name);
    EXPECT_EQ(dialog->GetShownHeroes()[row].uid, kFirstHeroUid + row) << "the whole uid";
    // Aurora's row, for example, reads "1", "40 W", "2 L".
    EXPECT_EQ(CellTexts(dialog, row), (std::vector<std::string>{std::to_string(seed.rank),
                                                                std::to_string(seed.wins) + " W",
                                                                std::to_string(seed.losses) + " L"}));
    CGameUI_PlayerInfo* card = CardOf(dialog, row);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(std::string(card->GetNameLabel()->getString()), seed.name);
    EXPECT_EQ(DrawnTrend(dialog, row), seed.trend);
  }
  EXPECT_EQ(std::string(dialog->GetOwnLine()->getString()), "Rank 7: 5 won, 9 lost");
}

TEST_F(HeroRankDialogTest, BackFromACardReusesTheListAndAsksNothing) {
  DrawWholeFrames();
  SeedHeroes(7);
  PlaceMe(7, 0);
  Dialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  TapCard(dialog, 1);
  ASSERT_EQ(g_HeroCards.size(), 1u);
  // A reply while the card covers the dialog is not the dialog's to see.
  CGameHttp_HeroRankTopN* top = CGameHttp_HeroRankTopN::GetSharedInstance();
  top->SetHeroCount(2);
  // The dialog's own event name is used on purpose: if the covered dialog were still listening,
  // this reply would reach it and its list would shrink to two.
  top->SetSuccessNotification(Dialog::kTopEvent);
  ASSERT_TRUE(top->Send());
  SettleRequests();
  EXPECT_EQ(dialog->GetShownHeroes().size(), 5u);
  top->SetHeroCount(5);
  // The shared request must hold a full five again before the way back, because the dialog asks
  // anew when it finds fewer.
  ASSERT_EQ(SendNow(top), ApiNames::kCodeOk);
  // Counted after the two requests sent by the test itself, so that they do not pass for the
  // dialog's.
  const size_t asked = TopAsked();
  Back();
  SettleRequests();
  ASSERT_EQ(RunningLayer<Dialog>(), dialog);
  EXPECT_EQ(TopAsked(), asked) << "nothing sent on the way back";
  ASSERT_EQ(dialog->GetShownHeroes().size(), 5u);
  EXPECT_EQ(CellTexts(dialog, 4).front(), "5");
  EXPECT_EQ(DrawnTrend(dialog, 3), ETrend::kDown);
}

TEST_F(HeroRankDialogTest, FewerThanFiveHeroesLeaveEmptyRowsAndTheWayBackAsksAgain) {
  SeedHeroes(7, 3);
  PlaceMe(7, 0);
  Dialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // Three heroes and me at 7.
  ASSERT_EQ(dialog->GetShownHeroes().size(), 4u);
  // The list is ordered by place, so my 7 comes after 1, 2 and 3 although places 4 to 6 are
  // vacant.
  EXPECT_EQ(dialog->GetShownHeroes()[3].uid, m_nMine);
  // The table keeps five cells however many heroes there are; the fifth exists but has no
  // children.
  EXPECT_EQ(dialog->numberOfCellsInTableView(dialog->GetTable()), 5u);
  EXPECT_NE(CardOf(dialog, 3), nullptr);
  EXPECT_EQ(Cell(dialog, 4)->getChildrenCount(), 0u);
  TapCard(dialog, 0);
  Back();
  SettleRequests();
  // Once on opening and once on the way back, because four heroes are not a full list.
  EXPECT_EQ(TopAsked(), 2u);
}

// One place of mine with the arguments the cards must then be opened with.
struct SChallengeCase {
  const char* name;
  int32_t myRank;
  // From the lobby's reply, else set without one: the server places every
  // visitor, so no reply of it holds 0 or -1.
  bool fromServer;
  int32_t fought;
  // The mode expected for the card of each row from the top: 1 offers the challenge, 0 does not.
  int32_t modes[Dialog::kHeroCount];
  // One price for all five cards, those without a challenge included. It follows from the free
  // challenges used: 10 after five, 0 after none or one.
  int32_t price;
};

class HeroRankChallengeTest : public HeroRankDialogTest, public ::testing::WithParamInterface<SChallengeCase> {};

TEST_P(HeroRankChallengeTest, CardsOfferTheChallengeMyPlaceAllows) {
  const SChallengeCase& c = GetParam();
  SeedHeroes(c.myRank);
  // Ranks the server would not return are replaced by 12 here, so that PlaceMe's check on the
  // lobby's reply still holds.
  PlaceMe(c.fromServer ? c.myRank : 12, c.fought);
  // Has to come after PlaceMe, whose lobby reply sets the same field, and before the dialog opens
  // and reads it.
  if (!c.fromServer) CGameHttp_LobbyArena::GetSharedInstance()->m_nHeroRank = c.myRank;
  Dialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->GetShownHeroes().size(), 5u);
  for (unsigned int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    // Emptied for each row, so that a size of 1 proves this tap opened one card.
    g_HeroCards.clear();
    TapCard(dialog, row);
    ASSERT_EQ(g_HeroCards.size(), 1u);
    // With my rank 3, row 2 is me and the others keep their seeded uids; with 7 no row is mine.
    const int64_t expected = kHeroSeeds[row].rank == c.myRank ? m_nMine : kFirstHeroUid + row;
    EXPECT_EQ(g_HeroCards[0].id, expected);
    EXPECT_EQ(g_HeroCards[0].values[0], c.modes[row]);
    EXPECT_EQ(g_HeroCards[0].values[1], c.price);
    Back();
    ASSERT_EQ(RunningLayer<Dialog>(), dialog);
  }
  // Beside the card, on the row's top strip: his plain card, free.
  g_HeroCards.clear();
  // The point is given in the cell's own coordinates at the interface scale and converted to the
  // screen, so it follows the row wherever the table puts it.
  const cocos2d::CCPoint strip = Cell(dialog, 1)->convertToWorldSpace(cocos2d::CCPoint(200 * GetUIScale(), 61 * GetUIScale()));
  Tap(strip.x, strip.y);
  Run(0.7);
  ASSERT_EQ(g_HeroCards.size(), 1u);
  // In the case of place 7 the card button of this same row gives mode 1 and price 10, so the two
  // ways of opening it are told apart.
  EXPECT_EQ(g_HeroCards[0].values[0], Dialog::kCardPlain);
  EXPECT_EQ(g_HeroCards[0].values[1], 0);
}

// From place 7 the reach is 7 - 5 = 2, so place 1 is out and 2 to 5 are open. From 11 it ends at
// 6, short of the five shown. From 3 the places below me are open as well, and just my own row is
// not. The case names become test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    MyPlaces, HeroRankChallengeTest,
    ::testing::Values(SChallengeCase{"SevenChallengesUpToFivePlacesAbove", 7, true, 5, {0, 1, 1, 1, 1}, 10},
                      SChallengeCase{"ElevenChallengesNobody", 11, true, 0, {0, 0, 0, 0, 0}, 0},
                      SChallengeCase{"ThirdChallengesAllButMe", 3, true, 1, {1, 1, 0, 1, 1}, 0},
                      SChallengeCase{"ZeroChallengesNobody", 0, false, 0, {0, 0, 0, 0, 0}, 0},
                      SChallengeCase{"UnrankedChallengesNobody", -1, false, 5, {0, 0, 0, 0, 0}, 10}),
    [](const ::testing::TestParamInfo<SChallengeCase>& info) { return std::string(info.param.name); });

TEST_F(HeroRankDialogTest, WithoutStatisticsMyLineShowsMyRankAndNoCardOpens) {
  SeedHeroes(7);
  PlaceMe(7, 0);
  // Removed after PlaceMe, because entering brings my record in. The rank comes from the lobby's
  // reply and survives; the wins and losses come from the record and drop to 0.
  GetWebSaveSystem()->RemovePlayerData(m_nMine);
  Dialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::string(dialog->GetOwnLine()->getString()), "Rank 7: 0 won, 0 lost");
  TapCard(dialog, 1);
  EXPECT_TRUE(g_HeroCards.empty()) << "no card without my record";
  EXPECT_EQ(RunningLayer<Dialog>(), dialog);
}

TEST_F(HeroRankDialogTest, UnrankedLineAndAFailedRequestLeaveFiveEmptyRows) {
  Enter();
  SettleRequests();
  CGameHttp_LobbyArena::GetSharedInstance()->m_nHeroRank = -1;
  // Stopped after the entry is settled, so that it is the dialog's own request that fails.
  m_Server.Stop();
  Dialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::string(dialog->GetOwnLine()->getString()), "No rank");
  // The failure must end the waiting state just as a good reply does, and it does so without a
  // message box.
  EXPECT_FALSE(m_kit->waiting);
  EXPECT_TRUE(dialog->GetShownHeroes().empty());
  EXPECT_TRUE(Boxes().empty());
  // The five cells are there even with no list; they are just left without children.
  for (unsigned int row = 0; row < 5; ++row) EXPECT_EQ(Cell(dialog, row)->getChildrenCount(), 0u);
}

TEST_F(HeroRankDialogTest, PortraitsLoadOnlyFromHttpAddressesThroughTheUrlSprite) {
  CPortraitServer portraits;
  const std::string portrait =
      portraits.Serve(m_folder.path(), "hero_portrait.png", "size 16 16\nrect 0 0 16 16 200 120 0 255\n");
  SeedHeroes(7);
  // The addresses are set on accounts that SeedHeroes has already inserted, and before the dialog
  // asks for the list.
  Write([&](CDatabase& db) {
    CAccountStore(db).SetAvatarUrl(kFirstHeroUid, portrait);
    CAccountStore(db).SetAvatarUrl(kFirstHeroUid + 1, "file:///etc/passwd");
    return true;
  });
  PlaceMe(7, 0);
  Dialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  CGameUI_PlayerInfo* fetched = CardOf(dialog, 0);
  CGameUI_PlayerInfo* refused = CardOf(dialog, 1);
  ASSERT_NE(fetched, nullptr);
  ASSERT_NE(refused, nullptr);
  // Row 0 keeps its http address as stored, while the file address of row 1 never reaches the
  // sprite, which is left with an empty one.
  EXPECT_EQ(fetched->GetPortrait()->GetUrl(), portrait);
  EXPECT_EQ(refused->GetPortrait()->GetUrl(), "");
  // Loading goes on while frames run, so the wait is handed a way to draw them.
  EXPECT_TRUE(CPortraitServer::Settle(fetched->GetPortrait(), [this] { Frame(1.0 / 60); }));
  // Without this the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(portraits.Requests().empty());
  for (const std::string& request : portraits.Requests()) {
    EXPECT_NE(request.find("/hero_portrait.png"), std::string::npos) << request;
  }
}

}  // namespace hero_rank_test
