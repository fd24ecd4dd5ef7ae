// The campaign lobby's level entry with a guest logged in to zorvo-server in
// this process: levels of the test's own chosen by real taps, Next answered
// by the box of the first fault, a passport spent on the server 2 s after
// its toast, the stamina spent and the loading scene opened through the
// screen builders; Download back to the cover.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/functions/PlayerRecordPassports.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/tables/levels/CExcelLevelGroup.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "net/requests/player/CGameHttp_use_consumable.h"
#include "net/room/records/SRoomInfo.h"
#include "net_requests/CStoredRecord.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/campaign/CCampaignLevelEntry.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "tests/screens/lobby/CampaignPageFixture.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/ScreenLevelRows.h"

namespace level_entry_test {

namespace Record = ApiNames::Record;
using cocos2d::CCDirector;
using cocos2d::CCScene;

// Each id serves as the level's id and as its group's id in the tables LoadLevels writes.
constexpr int32_t kOpenLevel = 5011;
constexpr int32_t kRankFifteenLevel = 5012;
constexpr int32_t kSniperLevel = 5013;
constexpr int32_t kOncePerDayLevel = 5014;
// Just below and at the first level of the data's second stage.
constexpr int32_t kRankElevenLevel = 5015;
constexpr int32_t kRankTwelveLevel = 5016;
constexpr int32_t kPassportTen = 100080;
// The two passports lie on either side of the level 15 that kRankFifteenLevel needs, so the choice
// between them can be seen.
constexpr int32_t kPassportTwenty = 100081;
// Pictures of one solid colour each, written in SetUp. The passport test reads a single pixel to
// learn which one the toast shows, so the two colours must stay clearly different.
const unsigned char kPassportTenColour[3] = {41, 77, 201};
const unsigned char kPassportTwentyColour[3] = {201, 41, 157};

// Filled by BuildEntryLoading in place of a real loading scene. The tests wait on it becoming
// non-empty as the sign that the level has started.
std::vector<std::string> g_EntryOpened;
SScreenArgs g_EntryLoadingArgs;

CCScene* BuildEntryLoading(const SScreenArgs& args) {
  g_EntryOpened.push_back(kScreenLoading);
  g_EntryLoadingArgs = args;
  return CCScene::create();
}

// What differs between the test's levels. The sniper level has weapon rule 2 and the others 0, and
// only kOncePerDayLevel has a daily allowance other than 0.
struct SEntryLevel {
  int32_t id;
  int weaponRule;
  int requiredLevel;
  int dailyAllowance;
};

class LevelEntryTest : public shell_test::GuestServerTest {
 protected:
  // Set in the constructor so that the values stand before GuestServerTest::SetUp runs.
  LevelEntryTest() {
    m_wide = 1024;
    m_high = 768;
    m_strDevice = "device-entry-1";
  }

  void SetUp() override {
    GuestServerTest::SetUp();
    WriteSolid("passport_lv10.png", kPassportTenColour);
    WriteSolid("passport_lv20.png", kPassportTwentyColour);
    LoadLevels({{kOpenLevel, 0, 1, 0}, {kRankFifteenLevel, 0, 15, 0}, {kSniperLevel, 2, 1, 0},
                {kOncePerDayLevel, 0, 1, 1}, {kRankElevenLevel, 0, 11, 0}, {kRankTwelveLevel, 0, 12, 0}});
    SetMenuNeighbours(&m_Bar);
    g_EntryOpened.clear();
    g_EntryLoadingArgs = SScreenArgs();
    g_RoomInfo.Reset();
    // The lobby takes its level queries when it is built, so they have to be set before the first
    // ShowLobbyOn.
    CGameUI_Scene_Lobby_Campaign::SetLevelQueries(&m_Levels);
    PrepareCampaignLobby();
    RegisterScreenBuilder(kScreenLoading, &BuildEntryLoading);
  }
  // The lobby and menu code hold plain pointers to m_Bar and m_Levels, which die with this
  // fixture, so the pointers are taken back here while the members still exist. The globals are
  // reset as well, because they would carry over into the next test.
  void TearDown() override {
    GuestServerTest::TearDown();
    SetMenuNeighbours(nullptr);
    CGameUI_Scene_Lobby_Campaign::SetLevelEntry(nullptr);
    CGameUI_Scene_Lobby_Campaign::SetLevelQueries(nullptr);
    g_RoomInfo.Reset();
    g_AccountInfo.m_bPhaseDataRequested = 0;
  }

  // One group per level on the first page, each open from the start.
  void LoadLevels(const std::vector<SEntryLevel>& levels) {
    TableRows rows = {screens_test::LevelHeaderRow(), screens_test::LevelRow(1, 0, -1)};
    rows.back()[9] = "0";
    rows.back()[12] = "-1";
    TableRows groups = {WideRow(26, {{0, "GroupID"}}), WideRow(26, {{0, "1"}, {2, "0"}, {9, "0"}})};
    int placed = 0;
    for (const SEntryLevel& level : levels) {
      // Four to a row, the second row below the first.
      const float x = 0.2f * static_cast<float>(1 + placed % 4);
      // The fourth level (placed 3) lands at 0.8, 0.5 and the fifth (placed 4) at 0.2, 0.25. There
      // is room for eight: a ninth would get the place of the fifth, and taps could no longer tell
      // the two icons apart.
      const float y = placed < 4 ? 0.5f : 0.25f;
      ++placed;
      std::vector<std::string> row = screens_test::LevelRow(level.id, 101, -1);
      // Columns 4, 11 and 50 carry the three values that vary, and the other cells set here are
      // the same for each level. kRankFifteenLevel, for example, gets 0, 15 and 0.
      row[4] = std::to_string(level.weaponRule);
      row[6] = "-1";
      row[7] = "-1";
      row[8] = "7001";
      row[9] = "1";
      row[11] = std::to_string(level.requiredLevel);
      row[12] = "-1";
      row[50] = std::to_string(level.dailyAllowance);
      rows.push_back(row);
      // The level's id goes in both as the GroupID in column 0 and in column 10, which ties the
      // group to its one level. Columns 5 and 6 hold the place worked out above.
      groups.push_back(WideRow(26, {{0, std::to_string(level.id)}, {2, "1"}, {5, std::to_string(x)},
                                    {6, std::to_string(y)}, {7, "0"}, {9, "1"}, {10, std::to_string(level.id)}}));
    }
    CTableMng* tables = m_pSystem->System().GetTableMng();
    // The path is a temporary string that lasts until the end of the whole expression, so c_str()
    // stays valid while the table's constructor runs.
    ASSERT_EQ(tables->AddTable("LevelTable.txt", new CExcelLevel(0, m_Files.WriteRows("LevelTable.txt", rows).c_str(),
                                                                 nullptr)),
              1);
    ASSERT_EQ(tables->AddTable("LevelGroup.txt",
                               new CExcelLevelGroup(0, m_Files.WriteRows("LevelGroup.txt", groups).c_str(), nullptr)),
              1);
  }

  // The stored props as given, then entered: my record is the stored one.
  void EnterWithProps(const char* itemList) {
    EnterEdited([itemList](json_object* record) {
      // The new value replaces the list under the same key, and the record takes ownership of the
      // parsed object, so nothing is released here.
      json_object_object_add(record, Record::kItemList, json_tokener_parse(itemList));
      // The starter pack's bag key lies outside the six bags the checks walk: a plain bag.
      json_object_object_add(record, Record::kBagList,
                             json_tokener_parse("[{\"bag_id\": 1, \"res_id\": 0, \"master_gun_id\": 0, "
                                                "\"slave_gun_id\": 1, \"helmet_id\": 0, \"vest_id\": 2, "
                                                "\"shoes_id\": 0}]"));
    });
  }
  // Looks in the client's own record, while StoredCount looks in the server's. A prop used up is
  // still found with 0 available, and null means that the record has no such prop. The pointer
  // goes into m_Props, so fetch it again after anything that may change the list.
  static const SWebSaveItemInfo* Prop(int32_t merchandiseId) {
    for (const SWebSaveItemInfo& prop : Mine()->m_Props) {
      if (prop.m_nMerchandiseId == merchandiseId) return &prop;
    }
    return nullptr;
  }

  // The lobby running with the level chosen by a tap on its icon.
  CGameUI_Scene_Lobby_Campaign* ShowLobbyOn(int32_t levelId) {
    CGameUI_Scene_Lobby_Campaign* lobby = ShowCampaignLobby();
    if (lobby == nullptr) return nullptr;
    // The lobby may have chosen the level itself; a second tap would be Next.
    for (CLevelIcon* icon : lobby->GetPageIcons(0)) {
      // Looks through page 0 alone, which is where LoadLevels puts its groups.
      if (icon->m_nLevelId == levelId && lobby->GetSelectedLevelId() != levelId) TapNode(icon);
    }
    Run(0.1);
    // Null also when the tap did not choose the level, so a caller's ASSERT_NE covers both the
    // lobby and the selection.
    return lobby->GetSelectedLevelId() == levelId ? lobby : nullptr;
  }
  void TapNext(CGameUI_Scene_Lobby_Campaign* lobby) {
    TapNode(lobby->GetNextButton());
    Run(0.1);
  }
  // Looks at the direct children of the running scene, so a box that has closed and been removed
  // no longer counts. The tests use the size to prove that one fault gave one box.
  static std::vector<CGameUI_messagebox*> Boxes() {
    std::vector<CGameUI_messagebox*> boxes;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(CCDirector::sharedDirector()->getRunningScene()->getChildren(), child) {
      if (auto* box = dynamic_cast<CGameUI_messagebox*>(child)) boxes.push_back(box);
    }
    return boxes;
  }
  // The toast is looked for on the lobby itself, unlike the message boxes, which hang on the
  // scene.
  static CGameUI_popMessage* Toast(CGameUI_Scene_Lobby_Campaign* lobby) { return PanelOn<CGameUI_popMessage>(lobby); }
  // Returns -1 when the record cannot be parsed, has no item list or lacks the prop, which keeps 0
  // free to mean a prop that is there with no uses left. The json pointers are borrowed from the
  // record, so the count is copied out before it goes.
  int64_t StoredCount(int32_t merchandiseId) {
    CWireReader::JsonPtr record = m_pStored->Parsed();
    json_object* list = nullptr;
    if (!record || !json_object_object_get_ex(record.get(), Record::kItemList, &list)) return -1;
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
      json_object* prop = json_object_array_get_idx(list, i);
      json_object* rid = nullptr;
      json_object* count = nullptr;
      if (json_object_object_get_ex(prop, Record::kRid, &rid) && json_object_get_int64(rid) == merchandiseId &&
          json_object_object_get_ex(prop, Record::kCnt, &count)) {
        return json_object_get_int64(count);
      }
    }
    return -1;
  }

  TableTestFiles m_Files;
  screens_test::CTestMenuNeighbours m_Bar;
  // Every stage of the level data installed.
  campaign_test::CPagesLevelHost m_Levels;
};

// One use of each passport, so spending the right one must leave 0 and 1.
constexpr const char* kTwoPassports =
    "[{\"upid\": 31, \"rid\": 100080, \"cnt\": 1}, {\"upid\": 32, \"rid\": 100081, \"cnt\": 1}]";

TEST_F(LevelEntryTest, NextAnswersOnlyTheFirstFaultInTheOrderStaminaDailyPlaysWeaponPlayerLevel) {
  // The level-10 passport is here for the last case, where it must be passed over.
  EnterWithProps("[{\"upid\": 31, \"rid\": 100080, \"cnt\": 1}]");
  const int32_t fullPower = Mine()->m_Role.m_nPower;
  // An entry costs 10 stamina, so with less than that the later cases would stop at the stamina
  // box.
  ASSERT_GE(fullPower, 10);
  // The first case has no stamina and has used up the day's play, yet only the stamina box may
  // appear. The second restores the stamina on the same level, and the daily limit shows. An empty
  // text means that the wording is not compared and the tag alone identifies the box.
  const struct {
    int32_t level;
    int32_t power;
    int32_t timesToday;
    int tag;
    std::string text;
  } cases[] = {
      {kOncePerDayLevel, 0, 1, GameUI_playerBar::kReplenishBox, ""},
      {kOncePerDayLevel, fullPower, 1, 0, GetUITextByKey("GAME_UI_LOBBY_CAMPAIGN_LAB_LIMIT_MSG_CONTENT")},
      {kSniperLevel, fullPower, 0, 0, GetUITextByKey("GAME_UI_WEAPON_RESTRICT_SNIPERRIFLE")},
      // Only a level-10 passport for a level needing 15: no passport fits.
      {kRankFifteenLevel, fullPower, 0, 0, GetUITextByKey("GAME_UI_ITEM_LOW_LEVEL")},
  };
  for (const auto& c : cases) {
    Mine()->m_Role.m_nPower = c.power;
    // Energy counts as stamina along with power, so it has to be 0 for a power of 0 to mean none
    // at all.
    Mine()->m_Role.m_nEnergy = 0;
    // One play today meets kOncePerDayLevel's allowance of 1.
    Mine()->SetLevelRecord(0, c.level, 0, c.timesToday);
    CGameUI_Scene_Lobby_Campaign* lobby = ShowLobbyOn(c.level);
    ASSERT_NE(lobby, nullptr) << c.level;
    TapNext(lobby);
    const std::vector<CGameUI_messagebox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << c.level << " power " << c.power;
    EXPECT_EQ(boxes[0]->GetTag(), c.tag) << c.level;
    if (!c.text.empty()) {
      EXPECT_EQ(boxes[0]->GetTextLabel()->getString(), c.text) << c.level;
    }
    // No toast and nothing pending: a fault has to stop the entry before a passport is picked.
    EXPECT_EQ(Toast(lobby), nullptr);
    EXPECT_FALSE(lobby->IsEntryPending());
  }
  EXPECT_TRUE(g_EntryOpened.empty());
  // Checked after the loop, so it covers all the cases together.
  EXPECT_EQ(LogCount("player/use_consumable"), 0u);
}

TEST_F(LevelEntryTest, ThePassportJustAboveTheNeededLevelIsSpentTwoSecondsLaterAndTheLevelStarts) {
  DrawWholeFrames();
  EnterWithProps(kTwoPassports);
  // Power and energy are added up, since the cost is checked on the total and not on which of the
  // two it was taken from.
  const int32_t stamina = Mine()->m_Role.m_nPower + Mine()->m_Role.m_nEnergy;
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobbyOn(kRankFifteenLevel);
  ASSERT_NE(lobby, nullptr);
  TapNext(lobby);
  CGameUI_popMessage* toast = Toast(lobby);
  ASSERT_NE(toast, nullptr);
  ASSERT_NE(toast->GetPicture(), nullptr);
  EXPECT_EQ(toast->GetTextLabel()->getString(), GetUITextByKey("GAME_UI_USE_PASSPORT"));
  // The pixel is taken from the middle of the picture, worked out in the picture's own coordinates
  // and then turned into world ones, so the test does not depend on where the toast puts it.
  const cocos2d::CCSize size = toast->GetPicture()->getContentSize();
  const cocos2d::CCPoint middle =
      toast->GetPicture()->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
  Run(1.2);  // the toast has faded in
  const SPixel shown = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  // The level needs 15, so the level-10 passport falls short and the level-20 one has to be shown.
  EXPECT_EQ((std::vector<int>{shown.r, shown.g, shown.b}),
            (std::vector<int>{kPassportTwentyColour[0], kPassportTwentyColour[1], kPassportTwentyColour[2]}));
  EXPECT_TRUE(lobby->IsEntryPending());
  // A second Next while the first is pending must not queue another use. The request count of 1
  // and the available count of 0 below both depend on that.
  TapNext(lobby);
  Run(0.5);
  // The waits since the first tap add up to 1.9 s (0.1, 1.2, 0.1 and 0.5), just short of the 2 s.
  // Lengthening one of them would let the request go out and fail this check.
  EXPECT_EQ(LogCount("player/use_consumable"), 0u) << "not before 2 s";
  ASSERT_TRUE(PumpUntil([] { return !g_EntryOpened.empty(); })) << m_Server.Log();
  EXPECT_EQ(LogCount("player/use_consumable"), 1u);
  // The server's record is checked first and then the client's, since the two counts are kept
  // apart and could disagree.
  EXPECT_EQ(StoredCount(kPassportTwenty), 0);
  EXPECT_EQ(StoredCount(kPassportTen), 1);
  ASSERT_NE(Prop(kPassportTwenty), nullptr);
  EXPECT_EQ(Prop(kPassportTwenty)->GetAvailable(), 0) << "one use gone, not two";
  EXPECT_EQ(Prop(kPassportTen)->GetAvailable(), 1);
  EXPECT_EQ(g_EntryOpened, std::vector<std::string>{kScreenLoading});
  EXPECT_EQ(g_EntryLoadingArgs.values[0], kRankFifteenLevel);
  EXPECT_EQ(g_EntryLoadingArgs.values[1], 0);
  // The room info has to name the level and this player as owner by the time the loading scene is
  // asked for.
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kRankFifteenLevel);
  EXPECT_EQ(g_RoomInfo.m_nOwner, static_cast<int32_t>(GetLocalPSID()));
  EXPECT_EQ(Mine()->m_Role.m_nPower + Mine()->m_Role.m_nEnergy, stamina - 10) << "the campaign's stamina";
}

TEST_F(LevelEntryTest, ARefusedPassportShowsItsCodeKeepsTheLobbyAndNextWorksAgain) {
  EnterWithProps(kTwoPassports);
  // The server no longer holds the passports my record shows.
  m_pStored->Edit([](json_object* record) {
    json_object_object_add(record, Record::kItemList, json_tokener_parse("[]"));
  });
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobbyOn(kRankFifteenLevel);
  ASSERT_NE(lobby, nullptr);
  TapNext(lobby);
  // The log entry alone shows that the server got the request, not that the client has its answer,
  // so the wait also asks for the request to be no longer pending.
  ASSERT_TRUE(PumpUntil([this] {
    return LogCount("player/use_consumable") > 0 && !CGameHttp_use_consumable::GetSharedInstance()->IsPending();
  }));
  Run(0.1);
  // The code is read back from the request and turned into text the same way as for a player, so
  // the test is not tied to one particular refusal.
  const int32_t code = CGameHttp_use_consumable::GetSharedInstance()->GetCode();
  EXPECT_NE(code, ApiNames::kCodeOk);
  char text[CUITexts::kBufferSize];
  GetUITextById(text, sizeof text, code);
  const std::vector<CGameUI_messagebox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_STREQ(boxes[0]->GetTextLabel()->getString(), text);
  EXPECT_TRUE(g_EntryOpened.empty());
  EXPECT_TRUE(lobby->isRunning());
  EXPECT_FALSE(lobby->IsEntryPending());
  EXPECT_EQ(Prop(kPassportTwenty)->GetAvailable(), 1) << "not spent here";
  Run(4.5);  // the passport's toast has gone
  // The box may have its button under any of these three numbers, so the first one that exists is
  // pressed to close it.
  for (int button : {-1, 0, 1}) {
    if (boxes[0]->GetButton(button) == nullptr) continue;
    PressBox(boxes[0], button);
    break;
  }
  Run(0.5);
  ASSERT_TRUE(Boxes().empty());
  TapNext(lobby);
  EXPECT_TRUE(lobby->IsEntryPending()) << "Next works again";
  // More than 1 because the refused request is still in the log. Waiting for the answer also keeps
  // a request from being in flight when the fixture is torn down.
  ASSERT_TRUE(PumpUntil([this] {
    return LogCount("player/use_consumable") > 1 && !CGameHttp_use_consumable::GetSharedInstance()->IsPending();
  }));
}

TEST_F(LevelEntryTest, DownloadLeavesTheCoverAloneEnteringTheServerWithThePhaseDataWanted) {
  Enter();
  campaign_test::CPagesLevelHost firstStage;
  // With version 1 the host has the first stage alone, unlike m_Levels, so the later levels have
  // to offer Download in place of Next.
  firstStage.version = 1;
  CGameUI_Scene_Lobby_Campaign::SetLevelQueries(&firstStage);  // for lobbies built from now on
  // The lobby pushed over a menu, as the main menu's Next does.
  CCDirector::sharedDirector()->replaceScene(CCScene::create());
  Run(0.1);
  CCScene* scene = BuildScreen(kScreenLobbyCampaign, SScreenArgs());
  ASSERT_NE(scene, nullptr);
  // Two scenes are on the stack now, which gives meaning to the count of 1 after Download: both
  // the lobby and the menu below it have to go.
  CCDirector::sharedDirector()->pushScene(scene);
  Run(0.2);
  auto* lobby = dynamic_cast<CGameUI_Scene_Lobby_Campaign*>(
      scene->getChildByTag(CGameUI_Scene_Lobby_Campaign::kNodeTag));
  ASSERT_NE(lobby, nullptr);
  // The first stage's data holds the levels up to player level 11.
  const struct {
    int32_t level;
    bool download;
  } cases[] = {{kRankElevenLevel, false}, {kRankFifteenLevel, true}, {kRankTwelveLevel, true}};
  // The middle case goes well past the edge of the first stage, and the last comes back to level
  // 12, the first one outside it. Download and Next must be visible in turn, not both and not
  // neither.
  for (const auto& c : cases) {
    for (CLevelIcon* icon : lobby->GetPageIcons(0)) {
      if (icon->m_nLevelId == c.level && lobby->GetSelectedLevelId() != c.level) TapNode(icon);
    }
    Run(0.1);
    ASSERT_EQ(lobby->GetSelectedLevelId(), c.level);
    ASSERT_NE(lobby->GetDownloadButton(), nullptr);
    EXPECT_EQ(lobby->GetDownloadButton()->isVisible(), c.download) << c.level;
    EXPECT_EQ(lobby->GetNextButton()->isVisible(), !c.download) << c.level;
  }
  TapNode(lobby->GetDownloadButton());
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 1u);
  // No frame has run since the tap, so the cover is still the director's next scene. Looking at it
  // here catches its state before it has had a chance to move on.
  CCScene* next = CCDirector::sharedDirector()->getNextScene();
  ASSERT_NE(next, nullptr);
  auto* cover = dynamic_cast<CGameUI_Scene_Cover*>(next->getChildByTag(CGameUI_Scene_Cover::kNodeTag));
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->GetCoverState(), ENUM_COVER_STATE_SERVER_ENTER);
  EXPECT_EQ(g_AccountInfo.m_bPhaseDataRequested, 1);
  // Exactly one report: the count would show a request sent twice.
  EXPECT_EQ(std::count(m_Reporting.events.begin(), m_Reporting.events.end(), "action_phase_request_1to2|request"), 1);
  m_pCover = cover;
  // Retained before any frame runs, so the pointer stays good even if the scene lets the cover go.
  m_pCover->retain();
  Run(0.1);
  EXPECT_TRUE(RunningSceneIsCover());
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 1u) << "the cover alone";
  // firstStage is a local, and the lobby class would be left with a pointer to it once the test
  // returns.
  CGameUI_Scene_Lobby_Campaign::SetLevelQueries(&m_Levels);
}

// The current bag holds only a pistol; bag 3 the sniper rifle the level asks for.
constexpr const char* kPistolAndSniper =
    "[{\"upid\": 1, \"rid\": 100001, \"dur\": 100, \"mup_lvl\": 1, \"ef_t\": 0, \"ep_t\": 0},"
    " {\"upid\": 5, \"rid\": 100004, \"dur\": 100, \"mup_lvl\": 1, \"ef_t\": 0, \"ep_t\": 0}]";
// The gun ids in a bag are the upid values of the gun list, not the rids: master_gun_id 5 in bag 3
// is the gun with rid 100004, and slave_gun_id 1 is the pistol that both bags share. Change one
// list and the other has to follow.
constexpr const char* kPistolBagAndSniperBag =
    "[{\"bag_id\": 1, \"res_id\": 0, \"master_gun_id\": 0, \"slave_gun_id\": 1, \"helmet_id\": 0,"
    " \"vest_id\": 2, \"shoes_id\": 0},"
    " {\"bag_id\": 3, \"res_id\": 100904, \"master_gun_id\": 5, \"slave_gun_id\": 1, \"helmet_id\": 0,"
    " \"vest_id\": 0, \"shoes_id\": 0}]";
// The bag's id, not its place in the list, where it comes second. The gap in the ids would expose
// code that mixes up the two.
constexpr int32_t kSniperBag = 3;

TEST_F(LevelEntryTest, YesOnTheBagBoxMakesTheFittingBagCurrentOnTheServerThenTheLevelStarts) {
  // Captions of a size the buttons hold, as the language tables give them.
  m_kit->texts["GAME_UI_GLOBAL_LAB_YES"] = "Yes";
  m_kit->texts["GAME_UI_GLOBAL_LAB_NO"] = "No";
  // All three keys are changed on the stored record before entering, so the client and the server
  // start out agreeing on bag 1.
  EnterEdited([](json_object* record) {
    json_object_object_add(record, Record::kGunList, json_tokener_parse(kPistolAndSniper));
    json_object_object_add(record, Record::kBagList, json_tokener_parse(kPistolBagAndSniperBag));
    json_object_object_add(record, Record::kCurrBagId, json_object_new_int(1));
  });
  // If the current bag already fitted, Next would have nothing to ask and the box would not
  // appear.
  ASSERT_FALSE(GLI_IsCurrentBagValidForLevel(kSniperLevel));
  const int32_t stamina = Mine()->m_Role.m_nPower + Mine()->m_Role.m_nEnergy;
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobbyOn(kSniperLevel);
  ASSERT_NE(lobby, nullptr);
  TapNext(lobby);
  std::vector<CGameUI_messagebox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->GetTag(), CGameUI_Scene_Lobby_Campaign::kBagSwitchBoxTag);
  EXPECT_TRUE(g_EntryOpened.empty()) << "not before the answer";
  // Button 1 is the Yes of this box.
  PressBox(boxes[0], 1);
  ASSERT_TRUE(PumpUntil([] { return !g_EntryOpened.empty(); })) << m_Server.Log();
  // The switch has to be saved before the stamina is spent.
  ExpectInOrder({ApiNames::Path::kPlayerSaveState, ApiNames::Path::kPlayerUseFatigue});
  // Parsed afresh after the entry, so this is what the server kept and not the client's own idea
  // of the current bag. The smart pointer owns the record, and current stays valid only as long as
  // it does.
  CWireReader::JsonPtr stored = m_pStored->Parsed();
  json_object* current = nullptr;
  ASSERT_TRUE(stored && json_object_object_get_ex(stored.get(), Record::kCurrBagId, &current));
  EXPECT_EQ(json_object_get_int(current), kSniperBag) << "the server keeps the switch";
  EXPECT_EQ(g_EntryLoadingArgs.values[0], kSniperLevel);
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kSniperLevel);
  EXPECT_EQ(Mine()->m_Role.m_nPower + Mine()->m_Role.m_nEnergy, stamina - 10) << "the campaign's stamina";
}

}  // namespace level_entry_test
