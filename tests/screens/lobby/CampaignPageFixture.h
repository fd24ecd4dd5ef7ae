/*
 * Prepares what CCampaignPageBuilder needs, then lets a derived test build chapter pages and ask
 * which icons they hold. SetUp makes the store, pictures, cell, lobby double and builder and loads
 * the icon table; the test then adds levels and groups, marks levels as passed and calls Build.
 * Rows are written to files, which the real table classes read into m_Tables, the one set the
 * builder works from. The page reports selections and taps back to the lobby double. TearDown
 * takes things apart in an order that keeps the icons' target alive.
 */
#pragma once
// A campaign page on the screens test bed: level, group and icon tables of
// the test's own, my record in a real store, the real director drawing the
// page's cell over the whole window, and a lobby double that hears the
// icons' selections and taps.
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/CExcelIcon.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/tables/levels/CExcelLevelGroup.h"
#include "GameSystem/src/tables/levels/ILevelQueryHost.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "cocos2d/core/CCObject.h"
#include "cocos2d/extensions/CCControl.h"
#include "screens/lobby/campaign/CCampaignPageBuilder.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/campaign/ICampaignPageHost.h"
#include "tests/screens/support/ScreenLevelRows.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace campaign_test {

// The client type and the installed level-data version.
class CPagesLevelHost : public ILevelQueryHost {
 public:
  int GetClientType() const override { return 1; }
  int GetInstalledLevelDataVersion() const override { return version; }
  bool HasSaveFileSystem() const override { return true; }
  bool GetPlayerExperience(int64_t*) const override { return false; }
  bool IsMPCompetitionModeOpen(int) const override { return true; }
  int32_t Random() const override { return 0; }
  // Public, so that a test can change it after SetUp; level rows carry version 1 unless they say
  // otherwise.
  int version = 3;
};

// The lobby's side: quiet selections mark the icon as the lobby would, taps
// are counted.
class CPagesLobbyDouble : public cocos2d::CCObject, public ICampaignPageHost {
 public:
  void SelectIconQuietly(CLevelIcon* icon) override {
    // The old icon is unmarked before the new one is marked, so choosing the same icon twice ends
    // with it marked. The icon must not be null.
    if (selected != nullptr) selected->SetSelected(false);
    selected = icon;
    icon->SetSelected(true);
    quiet.push_back(icon->m_nLevelId);
  }
  void OnIconTapped(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent) {
    tapped.push_back(static_cast<CLevelIcon*>(sender)->m_nLevelId);
  }
  // Not owned; it goes stale once the page that holds the icon is taken down.
  CLevelIcon* selected = nullptr;
  std::vector<int32_t> quiet;
  std::vector<int32_t> tapped;
};

// Solid colours of the page's pictures, each its own.
constexpr unsigned char kBackColour[3] = {10, 60, 10};
constexpr unsigned char kLevelColour[3] = {200, 120, 0};
constexpr unsigned char kNewColour[3] = {250, 0, 200};
constexpr unsigned char kStripColour[3] = {0, 220, 220};

struct SGroupRow {
  int32_t id;
  int chapter;
  float x;
  float y;
  int type;
  std::vector<int32_t> levels;
};

// Filled in field order, so a later field needs the ones before it: {12, -1, 1, 0, 0, 2} is level
// 12 with weapon limit 2, and the daily plays keep their default of 0.
struct SLevelSpec {
  int32_t id;
  int32_t prerequisite;  // -1 none
  int version = 1;
  int coins = 0;
  int pop = 0;
  int weaponLimit = 0;
  int dailyPlays = 0;  // 0 without a daily limit
};

class CampaignPageTest : public screens_test::ScreensTest {
 protected:
  static constexpr int64_t kMyUid = 5151;
  static constexpr int kLevelIcon = 7001;

  void SetUp() override {
    ScreensTest::SetUp();
    // The campaign lobby plays online: my record is the online one.
    m_nOldMode = ActiveGameSystem()->GetGameMode();
    ActiveGameSystem()->SetGameMode(CGameSystem::kModeCampaign);
    m_Store.Init();
    m_Store.AddPlayerData(kMyUid, true);
    WriteSolid("GameUI_bg_lobby_campaign_0.png", kBackColour);
    WriteSolid("GameUI_bg_lobby_campaign_1.png", kBackColour);
    WriteSolid("GameUI_bg_lobby_campaign_2.png", kBackColour);
    WriteSolid("Level_test.png", kLevelColour);
    WriteSolid("GameUI_frame_level_icon_new.png", kNewColour);
    WriteSolid("GameUI_frame_level_icon_split_line.png", kStripColour);
    // Short captions keep the badge's middle clear of text.
    for (const char* key : {"GAME_UI_LOBBY_CAMPAIGN_LEVEL_TYPE_M", "GAME_UI_LOBBY_CAMPAIGN_LEVEL_TYPE_C",
                            "GAME_UI_LOBBY_CAMPAIGN_LEVEL_TYPE_R", "GAME_UI_LOBBY_CAMPAIGN_LEVEL_TYPE_E"}) {
      m_kit->texts[key] = "T";
    }
    m_pCell = cocos2d::CCNode::create();
    m_pCell->setContentSize(CellSize());
    m_menu->addChild(m_pCell);
    m_pLobby = new CPagesLobbyDouble();
    // The builder gets the address of m_Tables while levels and groups are still missing, so a
    // test has to load both before Build.
    m_pBuilder = new CCampaignPageBuilder(&m_Tables, &m_Levels, m_pLobby,
                                          cccontrol_selector(CPagesLobbyDouble::OnIconTapped), m_pLobby);
    LoadIcons();
  }
  void TearDown() override {
    // The cell goes first, because its icons send their taps to the lobby double. The double came
    // from new with one reference, and release gives that up.
    m_pCell->removeFromParentAndCleanup(true);
    delete m_pBuilder;
    m_pLobby->release();
    ActiveGameSystem()->SetGameMode(m_nOldMode);
    ScreensTest::TearDown();
  }

  cocos2d::CCSize CellSize() const { return cocos2d::CCSize(static_cast<float>(m_wide), static_cast<float>(m_high)); }

  void LoadIcons() {
    const TableRows rows = {WideRow(14, {{0, "IconID"}}), WideRow(14, {{0, "1"}, {2, "icon_unknown"}, {3, "png"}}),
                            WideRow(14, {{0, std::to_string(kLevelIcon)}, {2, "Level_test"}, {3, "png"}})};
    Load<CExcelIcon>("Icon.txt", rows);
  }
  void LoadLevels(const std::vector<SLevelSpec>& levels) {
    TableRows rows = {screens_test::LevelHeaderRow(), screens_test::LevelRow(1, 0, -1)};
    rows.back()[9] = "0";
    rows.back()[12] = "-1";
    for (const SLevelSpec& level : levels) {
      std::vector<std::string> row = screens_test::LevelRow(level.id, 101, -1);
      // Columns are overwritten by index, so the numbers must match what CExcelLevel reads. {11,
      // -1, 1, 30, 0, 0, 3} puts 1 in column 9, -1 in 12, 30 in 24 and 3 in 50.
      row[6] = "-1";
      row[7] = "-1";
      row[8] = std::to_string(kLevelIcon);
      row[9] = std::to_string(level.version);
      row[11] = "3";
      row[12] = std::to_string(level.prerequisite);
      row[24] = std::to_string(level.coins);
      row[25] = std::to_string(level.pop);
      row[4] = std::to_string(level.weaponLimit);
      row[50] = std::to_string(level.dailyPlays);
      rows.push_back(row);
    }
    Load<CExcelLevel>("LevelTable.txt", rows);
  }
  void LoadGroups(const std::vector<SGroupRow>& groups) {
    TableRows rows = {WideRow(26, {{0, "GroupID"}}), WideRow(26, {{0, "1"}, {2, "0"}, {9, "0"}})};
    for (const SGroupRow& group : groups) {
      // The count in column 9 goes with the level ids from column 10 on: levels 31 and 32 give 2
      // in column 9 and the ids in 10 and 11. A row is 26 wide, so 16 levels fill it.
      Cells cells = {{0, std::to_string(group.id)},   {2, std::to_string(group.chapter)},
                     {5, std::to_string(group.x)},    {6, std::to_string(group.y)},
                     {7, std::to_string(group.type)}, {9, std::to_string(group.levels.size())}};
      for (size_t i = 0; i < group.levels.size(); ++i) {
        cells[10 + static_cast<int>(i)] = std::to_string(group.levels[i]);
      }
      rows.push_back(WideRow(26, cells));
    }
    Load<CExcelLevelGroup>("LevelGroup.txt", rows);
  }
  // The name serves both as the file's name and as the table's name in m_Tables. A failed ASSERT
  // leaves only this helper, so the caller goes on without the table.
  template <class TTable>
  void Load(const char* name, const TableRows& rows) {
    const std::string path = m_Files.WriteRows(name, rows);
    ASSERT_EQ(m_Tables.AddTable(name, new TTable(0, path.c_str(), nullptr)), 1);
  }

  // Passed with a grade of 3.
  void Pass(std::initializer_list<int32_t> levels) {
    for (int32_t id : levels) m_Store.GetMyOnlinePlayerDataPtr()->SetLevelRecord(0, id, 3, 0);
  }
  // Runs 0.05 seconds of frames after building, so that pixels read next show the new page.
  SCampaignPageResult Build(int page, const SCampaignSelection& selection = SCampaignSelection()) {
    SCampaignPageResult result = m_pBuilder->BuildChapterPage(m_pCell, CellSize(), page, selection);
    Run(0.05);
    return result;
  }
  const std::vector<CLevelIcon*>& Icons(int page) { return m_pBuilder->GetPageIcons(page); }
  std::vector<int32_t> ShownLevels(int page) {
    std::vector<int32_t> ids;
    for (CLevelIcon* icon : Icons(page)) ids.push_back(icon->m_nLevelId);
    return ids;
  }

  TableTestFiles m_Files;
  CTableMng m_Tables;
  CWebSaveSystem m_Store;
  CPagesLevelHost m_Levels;
  CPagesLobbyDouble* m_pLobby = nullptr;
  CCampaignPageBuilder* m_pBuilder = nullptr;
  cocos2d::CCNode* m_pCell = nullptr;
  int m_nOldMode = -1;
};

}  // namespace campaign_test
