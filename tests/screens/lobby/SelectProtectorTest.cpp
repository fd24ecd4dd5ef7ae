// The protector choice against zorvo-server in this process: a guest with
// seeded bodyguards (accounts past 31 bits), an opponent whose own
// bodyguards include the guest, real keys and the frame's replies; the
// random picks come from the test.
#include <json-c/json.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/COnlineClock.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameServerRequests.h"
#include "net/requests/arena/CGameHttp_AIPlayerData.h"
#include "net/requests/arena/CGameHttp_AIProtectorData.h"
#include "net/requests/arena/CGameHttp_ArenaAutoMatch.h"
#include "net/requests/arena/CGameHttp_UserRoleInfo.h"
#include "net/requests/arena/IAIRoomPlayers.h"
#include "net_requests/CStoredRecord.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/arena/GameUI_Dialog_SelectProtector.h"
#include "server/store/CAccountStore.h"
#include "tests/screens/support/CContentGameSystem.h"
#include "tests/screens/support/ShellServerTest.h"

namespace select_protector_test {

namespace Record = ApiNames::Record;
using cocos2d::CCDirector;
using cocos2d::CCScene;

// Drives the protector dialog from opening to launch against a server running in the same process,
// with real frames, taps and key presses. The fixture logs a guest in, writes accounts and
// bodyguards straight into the server's store, then opens the dialog and pumps frames until the
// replies arrive. What the dialog hands on is caught at its edges: a recording room keeps the
// players and a recording builder keeps the loading arguments. A test must seed accounts and enter
// its own record before opening, because the dialog works from what those steps left behind.
// Random draws are fixed per test, so the expected picks are exact.
constexpr int kZone = 1;
constexpr int32_t kFightLevel = 1030;
// Just above the largest signed 32-bit value, 2147483647, so an account id squeezed through an int
// anywhere on the way would come back as a different number.
constexpr int64_t kFirstSeed = 2147483700LL;
// Key codes in the form Press takes; the focus test also uses 9002, which moves the focus up.
constexpr int kKeyToggle = 9020;
constexpr int kKeyDown = 9006;

// One entry per request for the loading screen, so an empty list means no fight was launched.
// SetUp clears it because it outlives the single test.
std::vector<SScreenArgs> g_ProtectorLoadings;

// Takes the loading screen's place in the screen table: it keeps the arguments and returns an
// empty scene, so the launch can be checked without loading a level.
CCScene* RecordProtectorLoading(const SScreenArgs& args) {
  g_ProtectorLoadings.push_back(args);
  return CCScene::create();
}

// Keeps the room players in the order the dialog adds them. It never clears itself, so a test that
// wants the players added after OK empties the list first.
class CProtectorRoom : public IAIRoomPlayers {
 public:
  void AddAIRoomPlayer(const SAIRoomPlayer& player) override { players.push_back(player); }
  std::vector<SAIRoomPlayer> players;
};

// Shared ground for the dialog tests. SetUp swaps process-wide pointers and settings for this
// object's own members, and TearDown must put them back before those members are destroyed.
class SelectProtectorTest : public shell_test::ShellServerTest {
 protected:
  SelectProtectorTest() {
    m_wide = 1024;
    m_high = 768;
  }

  void SetUp() override {
    ShellServerTest::SetUp();
    // The formats are set here so the tests can compare finished strings: the %s takes the
    // bodyguard's name, and the fight line gets its count appended, as in "With you: 3/3".
    m_kit->texts["GAME_UI_SELECT_PROTECTOR_FAILED_SAME"] = "%s guards the other side";
    m_kit->texts["GAME_UI_SELECT_PROTECTOR_FIGHT_NUM"] = "With you:";
    m_kit->texts["GAME_UI_SELECT_PROTECTOR_RETRY"] = "Retry";
    m_kit->texts["GAME_UI_SELECT_PROTECTOR_CLOSE"] = "Close";
    m_pSystem = std::make_unique<shell_test::CContentGameSystem>(m_save.path(), m_wide, m_high);
    ASSERT_TRUE(m_pSystem->IsLoaded());
    // Remembered before the swap on the next line, since the replacement is a member of this
    // fixture and dies with it.
    m_pKeptRequests = g_GameNeighbours.serverRequests;
    g_GameNeighbours.serverRequests = &m_Requests;
    UseServerApi();
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(kZone);
    LogInGuest("device-protector-1", &GameServerBed::SendAndDeliver);
    // An ASSERT that fails inside a helper leaves just that helper, so SetUp has to look for the
    // failure itself before it uses the account id.
    ASSERT_FALSE(HasFailure());
    m_pStored = std::make_unique<CStoredRecord>(m_Server.Server(), g_AccountInfo.m_nUid, kZone);
    IAIRoomPlayers::Install(&m_Room);
    g_ProtectorLoadings.clear();
    RegisterScreenBuilder(kScreenLoading, &RecordProtectorLoading);
    // Opening the dialog in versus mode overwrites this global setting, so the earlier value is
    // saved for TearDown.
    m_nKeptIQ = g_GameSettings.m_nCurrentAIIQ;
  }
  void TearDown() override {
    ShellServerTest::TearDown();
    COnlineClock::Stop();
    // The random source belongs to the class, not to one dialog, so a draw function left in place
    // would carry over into the next test.
    GameUI_Dialog_SelectProtector::SetRandomSource(nullptr);
    IAIRoomPlayers::Install(nullptr);
    // These request objects are shared instances that live as long as the process; uids or replies
    // left in them would be seen by the next test.
    CGameHttp_AIPlayerData::GetSharedInstance()->Reset();
    CGameHttp_AIProtectorData::GetSharedInstance()->Reset();
    CGameHttp_UserRoleInfo::GetSharedInstance()->GetUids().clear();
    g_GameNeighbours.serverRequests = m_pKeptRequests;
    g_GameSettings.m_nCurrentAIIQ = m_nKeptIQ;
    // Undoes the mode that Open sets.
    GLI_SetGameMode(0);
    m_pSystem.reset();
  }

  // An account of the zone with a record of the level and its own
  // bodyguards.
  void SeedPlayer(int64_t uid, int level, const std::vector<int64_t>& bodyguards = {}) {
    // Builds the list's inner JSON, with a comma before every entry but the first: guards 5 and 7
    // give {"uid":5},{"uid":7}, and no guards leave an empty array.
    std::string employ;
    for (int64_t guard : bodyguards) employ += (employ.empty() ? "" : ",") + std::string("{\"uid\":") +
                                               std::to_string(guard) + "}";
    // The level goes in twice, inside the body and as the row's own field, and the two must agree.
    CRecordStore::SRow row;
    row.body = "{\"role_info\":{\"uid\":" + std::to_string(uid) + ",\"level\":" + std::to_string(level) +
               "},\"employ_list\":[" + employ + "]}";
    row.level = level;
    std::string error;
    // The account, its profile and its record are written in one store transaction, and anything
    // but COMMITTED stops the helper with the store's error text.
    ASSERT_EQ(m_Server.Server().Store().Write(
                  [&](CDatabase& db) {
                    CAccountStore::SAccount account;
                    account.uid = uid;
                    account.userName = "seed-" + std::to_string(uid);
                    account.tokenDigest = "x";
                    account.deviceId = "device-" + std::to_string(uid);
                    CAccountStore(db).Insert(account, 0);
                    // The display name carries the seed number, so Seed(1) is shown as "Guard1";
                    // the toast test relies on that.
                    CAccountStore(db).SetProfile(uid, "Guard" + std::to_string(uid - kFirstSeed), "Clan");
                    return CRecordStore(db).Save(uid, kZone, row, 0);
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }
  // Seed(1) is 2147483701. The number also ends up in the display name, which keeps expected
  // values readable.
  static int64_t Seed(int n) { return kFirstSeed + n; }
  // My stored record at the level with these bodyguards, fight counts and
  // stamina, then entered.
  void EnterAs(int level, const std::vector<int64_t>& bodyguards, int power = 100, int kills = 0, int deaths = 0) {
    // Enters, edits the stored record, then enters again so that the client receives the edited
    // version. Accounts named in the bodyguard list should be seeded before this call.
    Enter();
    m_pStored->Edit([&](json_object* record) {
      json_object* role = nullptr;
      // The role is borrowed from the record, so it is not released here. The values added below
      // pass into the record's ownership, and adding a key that exists replaces its old value.
      json_object_object_get_ex(record, Record::kRoleInfo, &role);
      json_object_object_add(role, Record::kLevel, json_object_new_int(level));
      json_object_object_add(role, "power", json_object_new_int(power));
      // Energy is held at 0 in every case, so passing power 0 leaves both at zero, as the
      // short-of-energy test needs.
      json_object_object_add(role, "energy", json_object_new_int(0));
      json_object* relations = json_object_new_array();
      for (int64_t uid : bodyguards) {
        json_object* relation = json_object_new_object();
        json_object_object_add(relation, Record::kRelationType, json_object_new_int(3));
        // Must be the 64-bit constructor: 2147483701 stored through the 32-bit one would typically
        // turn into -2147483595.
        json_object_object_add(relation, ApiNames::kUid, json_object_new_int64(uid));
        json_object_array_add(relations, relation);
      }
      json_object_object_add(record, Record::kRelationList, relations);
      json_object* stats = json_object_new_object();
      // The kill and death counts feed the versus test, where the dialog picks an AI IQ; the other
      // tests leave both at zero.
      json_object_object_add(stats, "multifight_kills", json_object_new_int(kills));
      json_object_object_add(stats, "multifight_deaths", json_object_new_int(deaths));
      json_object_object_add(record, Record::kStatInfo, stats);
    });
    Enter();
    // Sets the level on the client's own copy as well, so the protector limit is worked out from
    // the level the test asked for.
    Mine()->m_Role.SetLevel(level);
  }
  void Enter() {
    // The request is sent and its reply delivered before this returns, so the caller can read the
    // client's record straight away.
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(GameServerBed::SendAndDeliver(enter));
    ASSERT_EQ(enter->GetCode(), ApiNames::kCodeOk) << enter->GetMsg();
  }
  static SWebSavePlayerData* Mine() { return GetWebSaveSystem()->GetMyOnlinePlayerDataPtr(); }
  static int64_t MyUid() { return g_AccountInfo.m_nUid; }

  // The dialog pushed over a plain scene, in the mode, with its first
  // replies delivered (the list or the no-bodyguards line shown).
  GameUI_Dialog_SelectProtector* Open(int mode, const SUserRoleInfo* opponent, bool settle = true) {
    // The mode is set before the scene is built. With settle false the first request is left
    // unanswered, which the retry and closed-dialog tests need because they act while the dialog
    // is still waiting.
    GLI_SetGameMode(mode);
    // Replaces whatever is running with a plain scene, so a test that opens the dialog twice
    // starts from the same place. The director switches scenes on a later frame, hence the short
    // runs here and after the push.
    CCDirector::sharedDirector()->replaceScene(CCScene::create());
    Run(0.05);
    CCScene* scene = GameUI_Dialog_SelectProtector::scene(kFightLevel, mode, opponent);
    if (scene == nullptr) return nullptr;
    CCDirector::sharedDirector()->pushScene(scene);
    Run(0.05);
    auto* dialog = PanelOn<GameUI_Dialog_SelectProtector>(scene);
    if (dialog != nullptr && settle) {
      // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns
      // a value.
      EXPECT_TRUE(PumpUntil([dialog] { return dialog->GetState() != GameUI_Dialog_SelectProtector::kStateWaiting; }))
          << m_Server.Log();
    }
    return dialog;
  }
  static SUserRoleInfo Opponent(int64_t uid, int rankLevel) {
    SUserRoleInfo opponent;
    opponent.uid = uid;
    opponent.rank_level = rankLevel;
    return opponent;
  }
  // Every draw answers `bound - 1 - back`: the last start, or one before it.
  static void DrawFromEnd(int back) {
    // Back has to be smaller than the bound, or the draw is negative. With a bound of 6, back 0
    // draws 5 and back 1 draws 4.
    GameUI_Dialog_SelectProtector::SetRandomSource([back](int bound) { return bound - 1 - back; });
  }
  // Zero is a valid draw for any positive bound, so the picks start at the head of the list.
  static void DrawFirst() { GameUI_Dialog_SelectProtector::SetRandomSource([](int) { return 0; }); }
  static std::vector<int64_t> UidsOf(const std::vector<SUserRoleInfo>& profiles) {
    std::vector<int64_t> uids;
    for (const SUserRoleInfo& profile : profiles) uids.push_back(profile.uid);
    return uids;
  }
  std::string FightLine(GameUI_Dialog_SelectProtector* dialog) {
    return dialog->GetFightNumLabel()->getString();
  }

  std::unique_ptr<shell_test::CContentGameSystem> m_pSystem;
  // Built in SetUp rather than with the fixture, because it needs the account id that the login
  // hands out.
  std::unique_ptr<CStoredRecord> m_pStored;
  CGameServerRequests m_Requests;
  IGameServerRequests* m_pKeptRequests = nullptr;
  CProtectorRoom m_Room;
  // TearDown runs even when an ASSERT cuts SetUp short, and would then write this default back
  // into the settings.
  int32_t m_nKeptIQ = 8;
};

// Needs no fixture, as both functions depend on the level alone. The rows sit on either side of
// each step: 9 gives 1 and 10 gives 2, 39 gives 4 and 40 gives 5. From 40 on both answers stay
// put, so level 99 still gives 5 and 50.
TEST(ProtectorLimitTest, GrowsEveryTenLevelsUpToFive) {
  const struct {
    int level, limit, next;
  } cases[] = {{1, 1, 10}, {9, 1, 10}, {10, 2, 20}, {19, 2, 20}, {25, 3, 30}, {39, 4, 40}, {40, 5, 50}, {99, 5, 50}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetMaxProtectorCount(c.level), c.limit) << c.level;
    EXPECT_EQ(GetNextProtectorUnlockLevel(c.level), c.next) << c.level;
  }
}

TEST_F(SelectProtectorTest, TheOpponentTakesTwoConsecutiveOfHisBodyguardsWrappingAndNeverMe) {
  // Seven bodyguards, the third one me; at rank level 12 he takes two.
  const std::vector<int64_t> his = {Seed(1), Seed(2), MyUid(), Seed(3), Seed(4), Seed(5), Seed(6)};
  for (int i = 1; i <= 6; ++i) SeedPlayer(Seed(i), 10);
  SeedPlayer(Seed(20), 12, his);
  EnterAs(12, {});
  // Back 0 starts at his last bodyguard, Seed(6), and the second pick wraps round to Seed(1). Back
  // 1 starts at Seed(5) and takes Seed(6) without wrapping.
  const struct {
    int back;
    std::vector<int64_t> taken;
  } cases[] = {{0, {Seed(6), Seed(1)}}, {1, {Seed(5), Seed(6)}}};
  for (const auto& c : cases) {
    DrawFromEnd(c.back);
    const SUserRoleInfo opponent = Opponent(Seed(20), 12);
    GameUI_Dialog_SelectProtector* dialog = Open(201, &opponent);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetOpponentProtectors(), c.taken) << c.back;
    EXPECT_EQ(dialog->GetState(), GameUI_Dialog_SelectProtector::kStateNoBodyguards);
    EXPECT_TRUE(dialog->GetNoneLabel()->isVisible());
    EXPECT_TRUE(dialog->GetOkButton()->isVisible() && dialog->GetOkButton()->isEnabled());
  }
  ASSERT_EQ(m_Room.players.size(), 2u) << "the opponent, once per opening";
  EXPECT_EQ(m_Room.players[0].uid, Seed(20));
}

// Level 25 allows three. The choice behaves as a queue: a new one joins at the end, and when the
// queue is full the front one leaves.
TEST_F(SelectProtectorTest, AtLevelTwentyFiveThreeAreChosenAndAFourthDropsTheOldest) {
  for (int i = 1; i <= 5; ++i) SeedPlayer(Seed(i), 10);
  SeedPlayer(Seed(20), 5, {});
  // Deliberately out of numeric order, so that sorting by uid anywhere between the record and the
  // list would show.
  const std::vector<int64_t> mine = {Seed(4), Seed(2), Seed(5), Seed(1), Seed(3)};
  EnterAs(25, mine);
  DrawFirst();
  const SUserRoleInfo opponent = Opponent(Seed(20), 5);
  GameUI_Dialog_SelectProtector* dialog = Open(201, &opponent);
  ASSERT_NE(dialog, nullptr);
  // Asked for in my record's order, offered in the reply's.
  EXPECT_EQ(CGameHttp_UserRoleInfo::GetSharedInstance()->GetUids(), mine);
  EXPECT_EQ(UidsOf(dialog->GetCandidates()), mine);
  EXPECT_EQ(dialog->GetMyProtectors(), (std::vector<int64_t>{Seed(4), Seed(2), Seed(5)}));
  EXPECT_EQ(FightLine(dialog), "With you: 3/3");
  EXPECT_EQ(dialog->GetFocusRow(), 2) << "five rows: the middle one";
  // Down to row 3, X chooses it: the oldest choice goes.
  Press(kKeyDown);
  Press(kKeyToggle);
  Run(0.1);
  EXPECT_EQ(dialog->GetFocusRow(), 3);
  EXPECT_EQ(dialog->GetMyProtectors(), (std::vector<int64_t>{Seed(2), Seed(5), Seed(1)}));
  // X again withdraws it; the line follows.
  Press(kKeyToggle);
  Run(0.1);
  EXPECT_EQ(dialog->GetMyProtectors(), (std::vector<int64_t>{Seed(2), Seed(5)}));
  EXPECT_EQ(FightLine(dialog), "With you: 2/3");
  EXPECT_TRUE(dialog->GetNextSlotLabel()->isVisible());
  EXPECT_EQ(std::string(dialog->GetNextSlotLevelLabel()->getString()), "30");
}

// The opponent's level 5 allows him one protector, and Seed(1) is the one he has. My limit is
// three, yet two are chosen, because the shared one is passed over rather than counted.
TEST_F(SelectProtectorTest, ABodyguardSharedWithTheOpponentIsNeverChosenAndGetsTheToast) {
  for (int i = 1; i <= 3; ++i) SeedPlayer(Seed(i), 10);
  SeedPlayer(Seed(20), 5, {Seed(1)});
  EnterAs(25, {Seed(1), Seed(2), Seed(3)});
  DrawFirst();
  const SUserRoleInfo opponent = Opponent(Seed(20), 5);
  GameUI_Dialog_SelectProtector* dialog = Open(201, &opponent);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetOpponentProtectors(), std::vector<int64_t>{Seed(1)});
  EXPECT_EQ(dialog->GetMyProtectors(), (std::vector<int64_t>{Seed(2), Seed(3)}));
  // Row 0 is Seed(1), the shared bodyguard, so the toggle must answer with the toast and leave the
  // choice as it was.
  dialog->ToggleProtector(0);
  CGameUI_popMessage* toast = PanelOn<CGameUI_popMessage>(dialog);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(std::string(toast->GetTextLabel()->getString()), "Guard1 guards the other side");
  EXPECT_EQ(dialog->GetMyProtectors(), (std::vector<int64_t>{Seed(2), Seed(3)}));
}

TEST_F(SelectProtectorTest, TheFocusStartsInTheMiddleWrapsBothWaysAndOnlyChosenRowsShowTheMark) {
  DrawWholeFrames();
  // One flat colour written as the mark's image, so a single pixel tells whether the mark is
  // drawn. The file is written before the dialog opens and draws it.
  const unsigned char mark[3] = {23, 201, 97};
  WriteSolid("GameUI_icon_QuestFinish.png", mark);
  for (int i = 1; i <= 3; ++i) SeedPlayer(Seed(i), 10);
  SeedPlayer(Seed(20), 5, {});
  EnterAs(5, {Seed(1), Seed(2), Seed(3)});
  DrawFirst();
  const SUserRoleInfo opponent = Opponent(Seed(20), 5);
  GameUI_Dialog_SelectProtector* dialog = Open(201, &opponent);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetMyProtectors(), std::vector<int64_t>{Seed(1)}) << "limit 1 below level 10";
  EXPECT_EQ(dialog->GetFocusRow(), 1) << "three rows: the middle one";
  // From the middle row 1: up to 0, up again wraps to 2, down wraps to 0, down to 1. The last two
  // rows of the table cover the wrap the other way.
  const struct {
    int key, row;
  } steps[] = {{9002, 0}, {9002, 2}, {kKeyDown, 0}, {kKeyDown, 1}};
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_EQ(dialog->GetFocusRow(), step.row) << step.key;
  }
  Run(0.6);  // the list has scrolled
  // The mark sits over the portrait's middle of a chosen row only.
  const float s = GetUIScale();
  for (int row = 0; row < 2; ++row) {
    cocos2d::CCNode* cell = dialog->GetPicker()->GetCellNode(row);
    ASSERT_NE(cell, nullptr) << row;
    const cocos2d::CCSize size = dialog->GetPicker()->GetFittedCellSize();
    // The portrait is a square 10 units shorter than the cell, starting 20 units from its left
    // edge. At scale 1 with a cell 110 high the side is 100, so the sampled point is x 70, y 55
    // inside the cell.
    const float side = size.height - 10 * s;
    const cocos2d::CCPoint at = cell->convertToWorldSpace(cocos2d::CCPoint(20 * s + side / 2, size.height / 2));
    const SPixel shown = Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    const bool marked = shown.r == mark[0] && shown.g == mark[1] && shown.b == mark[2];
    // Focus is on row 1 by now while the choice is row 0, so this also tells the mark apart from
    // the focus.
    EXPECT_EQ(marked, row == 0) << row;
  }
  // A tap on row 1's Select takes it in place of the one allowed so far;
  // the chosen row has no Select.
  GameUI_customBtn* select = PanelOn<GameUI_customBtn>(dialog->GetPicker()->GetCellNode(1));
  ASSERT_NE(select, nullptr);
  EXPECT_FALSE(PanelOn<GameUI_customBtn>(dialog->GetPicker()->GetCellNode(0))->isVisible());
  // At level 5 the limit is one, so taking Seed(2) pushes Seed(1) out.
  TapNode(select);
  Run(0.1);
  EXPECT_EQ(dialog->GetMyProtectors(), std::vector<int64_t>{Seed(2)});
}

TEST_F(SelectProtectorTest, OkWithTheEnergyShortShowsTheNoticeAndSendsNothing) {
  SeedPlayer(Seed(1), 10);
  SeedPlayer(Seed(20), 5, {});
  EnterAs(25, {Seed(1)}, 0);
  const SUserRoleInfo opponent = Opponent(Seed(20), 5);
  GameUI_Dialog_SelectProtector* dialog = Open(201, &opponent);
  ASSERT_NE(dialog, nullptr);
  // Counted just before the tap, because opening the dialog has already sent requests; what
  // matters is that OK adds none.
  const size_t files = LogCount("server/get_file");
  TapNode(dialog->GetOkButton());
  Run(0.2);
  CGameUI_messagebox* box = BoxIn(CCDirector::sharedDirector()->getRunningScene());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), GameUI_Dialog_SelectProtector::kNoticeBoxTag);
  EXPECT_EQ(std::string(box->GetTextLabel()->getString()), GetUITextByKey("GAME_UI_SELECT_PROTECTOR_NO_ENERGY"));
  EXPECT_EQ(LogCount("server/get_file"), files);
  EXPECT_TRUE(g_ProtectorLoadings.empty());
  EXPECT_TRUE(dialog->GetOkButton()->isEnabled()) << "the choice stays; OK can be pressed again";
}

// Follows OK through its whole chain: the energy spend, the fetch of both sides' protectors, the
// room players, then the loading screen.
TEST_F(SelectProtectorTest, OkFetchesMyProtectorsThenHisAndTheReplyStartsTheLoadingScene) {
  for (int i = 1; i <= 3; ++i) SeedPlayer(Seed(i), 10);
  SeedPlayer(Seed(20), 5, {Seed(3)});
  EnterAs(12, {Seed(1), Seed(2)});
  DrawFirst();
  const SUserRoleInfo opponent = Opponent(Seed(20), 5);
  GameUI_Dialog_SelectProtector* dialog = Open(201, &opponent);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->GetMyProtectors(), (std::vector<int64_t>{Seed(1), Seed(2)}));
  // Opening the dialog already put the opponent in the room, so the list is emptied to leave just
  // the protectors that OK brings.
  m_Room.players.clear();
  m_Reporting.events.clear();
  TapNode(dialog->GetOkButton());
  EXPECT_TRUE(dialog->IsBusy()) << "the energy spend answers on a later frame";
  ASSERT_TRUE(PumpUntil([] { return !g_ProtectorLoadings.empty(); })) << m_Server.Log();
  // One request carries both sides, mine first in the order chosen and his after them.
  EXPECT_EQ(CGameHttp_AIProtectorData::GetSharedInstance()->GetUids(),
            (std::vector<int64_t>{Seed(1), Seed(2), Seed(3)}));
  ASSERT_EQ(m_Room.players.size(), 3u);
  for (const SAIRoomPlayer& player : m_Room.players) {
    // Exactly one side is set for each player: Seed(1) and Seed(2) are mine, Seed(3) is his.
    EXPECT_EQ(player.ownSide, player.uid != Seed(3)) << player.uid;
    EXPECT_EQ(player.opponentSide, player.uid == Seed(3)) << player.uid;
  }
  EXPECT_EQ(g_ProtectorLoadings[0].values[0], kFightLevel);
  EXPECT_EQ(g_ProtectorLoadings[0].values[1], 1);
  EXPECT_EQ(m_Reporting.events, std::vector<std::string>{"action_challenge_Do|"});
  // The stamina is spent once for the launch, not once per protector fetched.
  EXPECT_EQ(LogCount("player/use_fatigue"), 1u);
}

// With nobody to fetch, the launch must not wait for a protector reply that will never come. The
// loading scene is still awaited over several frames, since the energy spend answers later.
TEST_F(SelectProtectorTest, WithNoProtectorsOnEitherSideOkLaunchesWithoutARequest) {
  SeedPlayer(Seed(20), 5, {});
  EnterAs(12, {});
  const SUserRoleInfo opponent = Opponent(Seed(20), 5);
  GameUI_Dialog_SelectProtector* dialog = Open(201, &opponent);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->GetState(), GameUI_Dialog_SelectProtector::kStateNoBodyguards);
  const size_t files = LogCount("server/get_file");
  TapNode(dialog->GetOkButton());
  ASSERT_TRUE(PumpUntil([] { return !g_ProtectorLoadings.empty(); })) << m_Server.Log();
  EXPECT_EQ(LogCount("server/get_file"), files);
  EXPECT_EQ(g_ProtectorLoadings[0].values[1], 1);
}

// Versus mode takes no opponent from the caller: the dialog matches its own, so Open gets a null
// pointer. The IQ follows from my level and the stored kills and deaths.
TEST_F(SelectProtectorTest, VersusAtLevelTwelveWithThirtyKillsAndTwentyDeathsAsksForFiveAtIqSeven) {
  SeedPlayer(Seed(1), 12);
  EnterAs(12, {Seed(1)}, 100, 30, 20);
  GameUI_Dialog_SelectProtector* dialog = Open(202, nullptr);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(g_GameSettings.m_nCurrentAIIQ, 7);
  // Five bots and the seeded account to draw from: five come back.
  EXPECT_EQ(CGameHttp_ArenaAutoMatch::GetSharedInstance()->GetOpponents().size(), 5u);
  EXPECT_EQ(dialog->GetOpponents().size(), 5u);
  // Every matched opponent goes into the room on opening, where the single-opponent mode adds just
  // one.
  EXPECT_EQ(m_Room.players.size(), 5u);
}

TEST_F(SelectProtectorTest, AnOpponentTheServerDoesNotKnowOffersARetryThatGoesOnOnceHeIsThere) {
  EnterAs(12, {});
  const SUserRoleInfo opponent = Opponent(Seed(20), 5);
  // Not settled, because the dialog stays in its waiting state until the box is answered.
  GameUI_Dialog_SelectProtector* dialog = Open(201, &opponent, false);
  ASSERT_NE(dialog, nullptr);
  CGameUI_messagebox* box = nullptr;
  ASSERT_TRUE(PumpUntil([&box] {
    box = BoxIn(CCDirector::sharedDirector()->getRunningScene());
    return box != nullptr;
  }));
  EXPECT_EQ(box->GetTag(), GameUI_Dialog_SelectProtector::kRetryBoxTag);
  EXPECT_EQ(std::string(box->GetTextLabel()->getString()), GetUITextByKey("GAME_UI_SELECT_PROTECTOR_FAILED_LOAD"));
  EXPECT_EQ(dialog->GetState(), GameUI_Dialog_SelectProtector::kStateWaiting);
  // Waiting but not busy: the request is over, and the dialog stands still until the player
  // decides.
  EXPECT_FALSE(dialog->IsBusy());
  // The account appears between the failure and the retry, so the same request now succeeds.
  SeedPlayer(Seed(20), 5, {});
  PressBox(box, 1);
  Run(0.1);
  ASSERT_EQ(BoxIn(CCDirector::sharedDirector()->getRunningScene()), nullptr) << "the box closed";
  ASSERT_TRUE(PumpUntil([dialog] { return dialog->GetState() == GameUI_Dialog_SelectProtector::kStateNoBodyguards; }))
      << m_Server.Log();
  // The failed request and its retry, nothing more. The single room player below shows that the
  // failed attempt added none.
  EXPECT_EQ(LogCount("server/get_file"), 2u);
  ASSERT_EQ(m_Room.players.size(), 1u);
  EXPECT_EQ(m_Room.players[0].uid, Seed(20));
}

TEST_F(SelectProtectorTest, AReplyForADialogThatWasClosedAddsNoRoomPlayers) {
  SeedPlayer(Seed(20), 5, {});
  EnterAs(12, {});
  const SUserRoleInfo opponent = Opponent(Seed(20), 5);
  GameUI_Dialog_SelectProtector* dialog = Open(201, &opponent, false);
  ASSERT_NE(dialog, nullptr);
  // Makes sure the reply is still outstanding; had it arrived already, closing the dialog would
  // prove nothing.
  ASSERT_TRUE(CGameHttp_AIPlayerData::GetSharedInstance()->IsPending());
  // Kept for comparing addresses and never dereferenced later, because the popped scene may be
  // gone by then.
  const CCScene* shown = CCDirector::sharedDirector()->getRunningScene();
  Press(kUIKeyBack);
  Run(0.05);
  ASSERT_NE(CCDirector::sharedDirector()->getRunningScene(), shown) << "closed by the back key";
  EXPECT_FALSE(IsHttpWaitingShown());
  // The request outlives the dialog and still completes, so its reply arrives with nobody left to
  // receive it. The extra frames afterwards give a late effect time to show.
  ASSERT_TRUE(PumpUntil([] { return !CGameHttp_AIPlayerData::GetSharedInstance()->IsPending(); }));
  Run(0.1);
  EXPECT_TRUE(m_Room.players.empty());
  EXPECT_EQ(LogCount("server/get_base_file"), 0u);
}

}  // namespace select_protector_test
