// The offline lobby headless on the real director with a guest record and no
// server: which groups of chapter 0 show an icon and which level, the
// selection on a first visit and on return, taps, the d-pad and the confirm
// key of a virtual controller starting the level through the loading screen.
#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Offline.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/campaign/CLevelInfoPanel.h"
#include "tests/screens/lobby/CampaignPageFixture.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/support/DemoTables.h"

namespace offline_lobby_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;

// Names of the screens the two builders below were asked for, in order. The builders are
// registered as plain functions and cannot reach a fixture, so they share this state at namespace
// level; SetUp clears it before each test.
std::vector<std::string> g_OfflineOpened;
SScreenArgs g_OfflineLoadingArgs;

// Takes the place of the loading screen. It notes the call and its arguments and returns an empty
// scene, so the director has something to change to and no level is loaded.
CCScene* BuildOfflineLoadingNoted(const SScreenArgs& args) {
  g_OfflineOpened.push_back(kScreenLoading);
  g_OfflineLoadingArgs = args;
  return CCScene::create();
}

CCScene* BuildOfflineCoverNoted(const SScreenArgs&) {
  g_OfflineOpened.push_back(kScreenCover);
  return CCScene::create();
}

// Status 0 stands for no network. The first-visit test still expects the player bar to be attached
// under it.
int OfflineNetworkStatus() { return 0; }

constexpr unsigned char kOfflineLevelColour[3] = {200, 120, 0};

// The level columns in which these tests differ. A prerequisite of -1 leaves the level open from
// the start; a weapon limit left at 0 sets none, while 1 shows the pistol text.
struct SOfflineLevel {
  int32_t id;
  int32_t prerequisite;
  int weaponLimit = 0;
};

// Chapter 0: group 0 level 41 (open), group 1 levels 42-44 (42 open), group
// 2 level 45 of type 1, group 3 level 46 whose prerequisite nobody passed.
class OfflineLobbyBed : public campaign_test::CampaignPageTest {
 protected:
  // The flag decides whether the test runs with a virtual controller. The window size is set here
  // because it must be in place before SetUp runs.
  explicit OfflineLobbyBed(bool controller) : m_Gamepad(controller) {
    m_wide = 1024;
    m_high = 768;
  }
  void SetUp() override {
    m_Gamepad.Attach();
    // A fatal assertion inside Attach only returns from Attach, so the failure has to be asked for
    // here to stop the rest of the setup.
    if (HasFatalFailure()) return;
    CampaignPageTest::SetUp();
    ActiveGameSystem()->SetGameMode(CGameSystem::kModeSinglePlayerOffline);
    g_OfflineOpened.clear();
    g_OfflineLoadingArgs = SScreenArgs();
    SetMenuNeighbours(&m_Bar);
    GameUI_normalScene::SetNetworkStatusSource(&OfflineNetworkStatus);
    SetRecordTables(&m_Tables);
    // The last group and icon are static members of the lobby and outlive its scenes. Without the
    // reset, a test would start as a return visit with the choice of the test before it.
    CGameUI_Scene_Lobby_Offline::ResetProcessState();
    CGameUI_Scene_Lobby_Offline::SetLevelQueries(&m_Levels);
    RegisterLobbyScreens();
    RegisterScreenBuilder(kScreenLoading, &BuildOfflineLoadingNoted);
    RegisterScreenBuilder(kScreenCover, &BuildOfflineCoverNoted);
    // Levels 43 and 44 form a chain behind 42, so passing them one by one moves the icon of their
    // group along. Level 46 asks for 99, which has no row and is passed in no test, so its group
    // stays without an icon.
    LoadOfflineLevels({{41, -1}, {42, -1}, {43, 42}, {44, 43}, {45, -1, 1}, {46, 99}});
    // The three groups that show an icon stand side by side at 0.25, 0.5 and 0.75, which gives the
    // d-pad one row to walk. Group 33 is the only one with a 1 in the fifth place; that keeps it
    // from being the default choice although it comes last.
    LoadGroups({{31, 0, 0.25f, 0.5f, 0, {41}},
                {32, 0, 0.5f, 0.5f, 0, {42, 43, 44}},
                {33, 0, 0.75f, 0.5f, 1, {45}},
                {34, 0, 0.5f, 0.8f, 0, {46}}});
  }
  // The pointers installed in SetUp lead to members of this fixture, which gtest destroys after
  // each test, so every one must be cleared here. The base class goes first, while they are still
  // installed.
  void TearDown() override {
    CampaignPageTest::TearDown();
    ClearScreenBuilders();
    SetMenuNeighbours(nullptr);
    SetRecordTables(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    CGameUI_Scene_Lobby_Offline::SetLevelQueries(nullptr);
    CGameUI_Scene_Lobby_Offline::ResetProcessState();
    m_Gamepad.Detach();
  }

  void LoadOfflineLevels(const std::vector<SOfflineLevel>& levels) {
    // Row 1 holds the defaults, as in the game's table.
    TableRows rows = {screens_test::LevelHeaderRow(), screens_test::LevelRow(1, 0, -1)};
    rows.back()[9] = "0";
    rows.back()[12] = "-1";
    for (const SOfflineLevel& level : levels) {
      // Each row starts from the shared helper's row, and only the cells these tests depend on are
      // overwritten. Cells are text, as in a table file, hence the conversions.
      std::vector<std::string> row = screens_test::LevelRow(level.id, 0, 1);
      row[4] = std::to_string(level.weaponLimit);
      row[6] = "-1";
      row[7] = "-1";
      row[8] = std::to_string(kLevelIcon);
      row[11] = "3";
      row[12] = std::to_string(level.prerequisite);
      rows.push_back(row);
    }
    Load<CExcelLevel>("LevelTable.txt", rows);
  }
  // The guest's record (the store makes it), with the levels passed.
  void AddGuest(std::initializer_list<int32_t> passed) {
    SWebSavePlayerData* guest = m_Store.GetPlayerDataPtr(CWebSaveSystem::kNoUserUid);
    for (int32_t id : passed) guest->SetLevelRecord(0, id, 3, 0);
  }

  CGameUI_Scene_Lobby_Offline* ShowOfflineLobby() {
    return ShowScreen<CGameUI_Scene_Lobby_Offline>(kScreenLobbyOffline);
  }
  static CGameUI_Scene_Lobby_Offline* RunningOfflineLobby() { return RunningLayer<CGameUI_Scene_Lobby_Offline>(); }
  // Searches by the level an icon shows now, not by its group. Once 42 is passed, the group's icon
  // is found under 43 and a search for 42 gives null.
  static CLevelIcon* IconOf(CGameUI_Scene_Lobby_Offline* lobby, int32_t levelId) {
    for (CLevelIcon* icon : lobby->GetPageIcons(0)) {
      if (icon->m_nLevelId == levelId) return icon;
    }
    return nullptr;
  }
  // Keeps the page's own order, so a comparison with a list checks the order of the icons as well
  // as which are there.
  static std::vector<int32_t> OfflineShownLevels(CGameUI_Scene_Lobby_Offline* lobby) {
    std::vector<int32_t> ids;
    for (CLevelIcon* icon : lobby->GetPageIcons(0)) ids.push_back(icon->m_nLevelId);
    return ids;
  }
  void TapOfflineNode(cocos2d::CCNode* node) {
    TapNode(node);
    Run(0.1);
  }
  // Sends both edges before the director runs again. A test that needs to tell the press from the
  // release has to send them itself with a Run between.
  void PressOffline(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  // The bar double keeps adding to its calls, so a hit may come from an earlier key event. Clear
  // the calls first when checking that something was not heard.
  bool OfflineFrameHeardKey(int code) const {
    const std::string key = "bar key " + std::to_string(code);
    return std::find(m_Bar.calls.begin(), m_Bar.calls.end(), key) != m_Bar.calls.end();
  }

  screens_test::OptionalGamepad m_Gamepad;
  screens_test::CTestMenuNeighbours m_Bar;
};

// TEST_F constructs its fixture without arguments, so this class and the two like it below only
// fix the controller flag of the bed.
class OfflineLobbyTest : public OfflineLobbyBed {
 protected:
  OfflineLobbyTest() : OfflineLobbyBed(false) {}
};

TEST_F(OfflineLobbyTest, AFirstVisitShowsOpenGroupsAndQuietlyChoosesTheLastFirstKindIconAndRemembersIt) {
  // Asked for before the lobby is shown, because the end of this test reads a pixel back from the
  // drawn frame.
  DrawWholeFrames();
  AddGuest({});
  CGameUI_Scene_Lobby_Offline* lobby = ShowOfflineLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(GLI_GetGameMode(), CGameUI_Scene_Lobby_Offline::kGameMode);
  EXPECT_NE(std::find(m_Bar.calls.begin(), m_Bar.calls.end(), "bar attached"), m_Bar.calls.end())
      << "the player bar comes without a network";
  EXPECT_EQ(OfflineShownLevels(lobby), (std::vector<int32_t>{41, 42, 45})) << "46's prerequisite is not passed";
  // Groups 31 and 32 are of the first kind and the later one wins, which gives 42. Level 45 is
  // further on in the page, but its group is of the other kind.
  EXPECT_EQ(lobby->GetSelectedLevelId(), 42);
  EXPECT_TRUE(m_kit->sounds.empty()) << "no click on entry";
  EXPECT_EQ(CGameUI_Scene_Lobby_Offline::s_nLastOfflineGroup, 1);
  EXPECT_EQ(CGameUI_Scene_Lobby_Offline::s_pLastOfflineIcon, IconOf(lobby, 42));
  ASSERT_NE(lobby->GetNextButton(), nullptr);
  EXPECT_TRUE(lobby->GetNextButton()->isVisible());
  // The detail panel shows the level's picture at the side panel's top-left corner.
  auto* panel = dynamic_cast<CLevelInfoPanel*>(lobby->GetRightPanel()->getChildren()->objectAtIndex(0));
  ASSERT_NE(panel, nullptr);
  cocos2d::CCNode* picture = panel->getChildByTag(CLevelInfoPanel::kPictureTag);
  ASSERT_NE(picture, nullptr);
  Run(0.05);
  const cocos2d::CCPoint at = MiddleOf(picture);
  const SPixel pixel = Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_EQ((std::vector<int>{pixel.r, pixel.g, pixel.b}),
            (std::vector<int>{kOfflineLevelColour[0], kOfflineLevelColour[1], kOfflineLevelColour[2]}));
}

struct SProgressCase {
  std::vector<int32_t> passed;
  int32_t shown;
  const char* progress;
};

class OfflineLobbyProgressTest : public OfflineLobbyBed, public ::testing::WithParamInterface<SProgressCase> {
 protected:
  OfflineLobbyProgressTest() : OfflineLobbyBed(false) {}
};

TEST_P(OfflineLobbyProgressTest, AGroupShowsItsFirstLevelNotPassedOrItsLast) {
  AddGuest({});
  // AddGuest takes an initializer list and the parameter holds a vector, so the passed levels are
  // written here one by one.
  for (int32_t id : GetParam().passed) {
    m_Store.GetPlayerDataPtr(CWebSaveSystem::kNoUserUid)->SetLevelRecord(0, id, 3, 0);
  }
  CGameUI_Scene_Lobby_Offline* lobby = ShowOfflineLobby();
  ASSERT_NE(lobby, nullptr);
  // Has to be fatal, since the next line indexes the list. Index 1 is group 32, the only group
  // with more than one level.
  ASSERT_EQ(lobby->GetPageIcons(0).size(), 3u);
  CLevelIcon* middle = lobby->GetPageIcons(0)[1];
  EXPECT_EQ(middle->m_nLevelId, GetParam().shown);
  EXPECT_EQ(middle->m_strProgress, GetParam().progress);
}

// The progress text gives the place of the shown level in its group, not the number passed: with
// nothing passed it reads 1/3, and with 42 passed the second level shows as 2/3. When all three
// are passed the icon stays on 44 at 3/3.
INSTANTIATE_TEST_SUITE_P(Passed, OfflineLobbyProgressTest,
                         ::testing::Values(SProgressCase{{}, 42, "1/3"}, SProgressCase{{42}, 43, "2/3"},
                                           SProgressCase{{42, 43, 44}, 44, "3/3"}));

TEST_F(OfflineLobbyTest, ATapChoosesWithAClickAndASecondTapStartsTheLevelWithoutSpendingPower) {
  AddGuest({});
  CGameUI_Scene_Lobby_Offline* lobby = ShowOfflineLobby();
  ASSERT_NE(lobby, nullptr);
  SWebSavePlayerData* guest = m_Store.GetPlayerDataPtr(CWebSaveSystem::kNoUserUid);
  const auto power = guest->m_Role.m_nEnergy;
  // Level 42 is selected on entry, so the first tap on 41 only moves the selection. The same tap
  // again, now on the selected icon, starts the level.
  TapOfflineNode(IconOf(lobby, 41));
  EXPECT_EQ(lobby->GetSelectedLevelId(), 41);
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"}));
  EXPECT_TRUE(g_OfflineOpened.empty());
  TapOfflineNode(IconOf(lobby, 41));
  Run(1.0);
  EXPECT_EQ(g_OfflineOpened, (std::vector<std::string>{kScreenLoading}));
  // The loading screen receives the level id as its first value; the energy read before the taps
  // must still be the same afterwards.
  EXPECT_EQ(g_OfflineLoadingArgs.values[0], 41);
  EXPECT_EQ(g_OfflineLoadingArgs.values[1], 0);
  EXPECT_EQ(guest->m_Role.m_nEnergy, power);
}

TEST_F(OfflineLobbyTest, ABattleLaterTheLobbyChoosesTheSameGroupNowOnItsNextLevel) {
  AddGuest({});
  CGameUI_Scene_Lobby_Offline* lobby = ShowOfflineLobby();
  ASSERT_NE(lobby, nullptr);
  // Going by way of 41 makes the tap on 42 a choice. As 42 is already selected on entry, tapping
  // it straight away would start the level.
  TapOfflineNode(IconOf(lobby, 41));
  TapOfflineNode(IconOf(lobby, 42));
  // Passing 42 moves the group's icon on to 43. The lobby remembers the group by its index, so the
  // new lobby can still find it although no icon shows 42 any more.
  m_Store.GetPlayerDataPtr(CWebSaveSystem::kNoUserUid)->SetLevelRecord(0, 42, 3, 0);
  lobby = ShowOfflineLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 43);
  EXPECT_EQ(CGameUI_Scene_Lobby_Offline::s_pLastOfflineIcon, IconOf(lobby, 43));
}

TEST_F(OfflineLobbyTest, WithoutARecordThePageSaysSoAndThereIsNoNextButton) {
  m_Store.RemovePlayerData(CWebSaveSystem::kNoUserUid);
  CGameUI_Scene_Lobby_Offline* lobby = ShowOfflineLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(lobby->GetPageIcons(0).empty());
  EXPECT_EQ(lobby->GetNextButton(), nullptr);
  // The text is set after the first lobby was built, so the lobby is shown again to build its page
  // with it.
  m_kit->texts["GAME_UI_LOBBY_CAMPAIGN_UNLOCK3"] = "Nothing to play yet";
  lobby = ShowOfflineLobby();
  ASSERT_NE(lobby, nullptr);
  bool said = false;
  std::vector<cocos2d::CCNode*> nodes = {lobby};
  // Walks the whole node tree with the vector as a stack, because the test does not depend on
  // where in the lobby the label hangs.
  while (!nodes.empty()) {
    cocos2d::CCNode* node = nodes.back();
    nodes.pop_back();
    auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node);
    if (label != nullptr && std::string(label->getString()) == "Nothing to play yet") said = true;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(node->getChildren(), child) nodes.push_back(static_cast<cocos2d::CCNode*>(child));
  }
  EXPECT_TRUE(said);
}

TEST_F(OfflineLobbyTest, KeysGoToTheFrameOnTheirOwnEdgeAndBackLeadsToTheCover) {
  AddGuest({});
  CGameUI_Scene_Lobby_Offline* lobby = ShowOfflineLobby();
  ASSERT_NE(lobby, nullptr);
  KeyDown(9021);
  Run(0.05);
  EXPECT_TRUE(OfflineFrameHeardKey(9021)) << "a press reaches the frame as a press";
  m_Bar.calls.clear();
  KeyUp(9021);
  Run(0.05);
  EXPECT_FALSE(OfflineFrameHeardKey(9021)) << "a release is not a press";
  // Calls the handler directly, without a key. The second afterwards leaves time for the change of
  // scene, and the cover must be the only screen opened.
  lobby->OnBack();
  Run(1.0);
  EXPECT_EQ(g_OfflineOpened, (std::vector<std::string>{kScreenCover}));
}

class OfflineLobbyPadTest : public OfflineLobbyBed {
 protected:
  OfflineLobbyPadTest() : OfflineLobbyBed(true) {}
};

TEST_F(OfflineLobbyPadTest, TheDpadWalksTheIconsAndTheConfirmKeyStartsOnItsRelease) {
  AddGuest({});
  CGameUI_Scene_Lobby_Offline* lobby = ShowOfflineLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_EQ(lobby->GetSelectedLevelId(), 42);
  // Key 9000 steps right, from 42 at 0.5 to 45 at 0.75; 9004 further down steps left again.
  PressOffline(9000);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 45);
  // Level 45 takes pistols only; offline nothing fails the limit, so it reads green.
  auto* panel = dynamic_cast<CLevelInfoPanel*>(lobby->GetRightPanel()->getChildren()->objectAtIndex(0));
  ASSERT_NE(panel, nullptr);
  auto* limit = dynamic_cast<cocos2d::CCLabelTTF*>(panel->getChildByTag(CLevelInfoPanel::kWeaponLimitTag));
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(std::string(limit->getString()), GetUITextByKey("GAME_UI_WEAPON_LIMIT_PISTOL"));
  EXPECT_EQ((std::vector<int>{limit->getColor().r, limit->getColor().g, limit->getColor().b}),
            (std::vector<int>{0, 255, 0}));
  m_kit->sounds.clear();
  PressOffline(9000);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 45) << "no icon further right";
  EXPECT_TRUE(m_kit->sounds.empty());
  PressOffline(9002);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 45) << "no icon above";
  // The sounds were cleared before the second step right, which stayed silent. The one click
  // therefore belongs to key 9002, which sounds even though the selection does not move.
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"}));
  PressOffline(9004);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 42);

  KeyDown(CGameUI_Scene_Lobby_Offline::kConfirmKey);
  // The key is held well beyond a few frames, so a start on the press or during the hold would
  // already have been noted.
  Run(0.6);
  EXPECT_TRUE(g_OfflineOpened.empty()) << "not on the press";
  KeyUp(CGameUI_Scene_Lobby_Offline::kConfirmKey);
  Run(1.0);
  EXPECT_EQ(g_OfflineOpened, (std::vector<std::string>{kScreenLoading}));
  EXPECT_EQ(g_OfflineLoadingArgs.values[0], 42);
}

// The game's own tables: a new guest finds the first offline level.
class OfflineLobbyContentTest : public OfflineLobbyTest {
 protected:
  // Runs once for the whole suite, not for each test, so the tables are loaded a single time and
  // shared.
  static void SetUpTestSuite() { CDemoTables::Load(); }
  static void TearDownTestSuite() { CDemoTables::Unload(); }
};

TEST_F(OfflineLobbyContentTest, ANewGuestIsOfferedTheLevelWithoutPrerequisite) {
  // Replaces the small tables that SetUp installed and must come before the lobby is shown.
  // TearDown clears the pointer before the suite unloads these tables.
  SetRecordTables(CDemoTables::Get());
  AddGuest({});
  CGameUI_Scene_Lobby_Offline* lobby = ShowOfflineLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(OfflineShownLevels(lobby), (std::vector<int32_t>{1001}));
  EXPECT_EQ(lobby->GetSelectedLevelId(), 1001);
}

}  // namespace offline_lobby_test
