// The main menu's statistics panel read back from its labels: values of my
// record's statistics, "-" for what is not there.
#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/CExcelIcon.h"
#include "GameSystem/src/tables/goods/CExcelMerchandise.h"
#include "GameSystem/src/tables/levels/CExcelMonsters.h"
#include "GameSystem/src/tables/progress/CExcelRankExp.h"
#include "GameSystem/src/tables/weapons/CExcelGun.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace main_menu_stats_test {

using cocos2d::CCLabelTTF;

// The own record is filed under this uid: MyStats adds it with true as the second argument and
// then fetches it back through GetMyOnlinePlayerDataPtr.
constexpr int64_t kMyUid = 4242;
// Header and data rows of Monsters.txt are both built with this width, so that their columns line
// up.
constexpr int kStatsMonstersWidth = 86;

// The first two argument values of each shop scene built, in order. It is global because the
// builders are plain functions, and it outlives a test, so a test clears it before it taps.
std::vector<std::vector<int>> g_ShopsOpened;
// Takes the place of a real shop: it notes its arguments and returns an empty scene, so the
// director still has a scene to push and the tests can count it.
cocos2d::CCScene* BuildShopScene(const SScreenArgs& args) {
  g_ShopsOpened.push_back({args.values[0], args.values[1]});
  return cocos2d::CCScene::create();
}

// Fixture for reading the panel from outside. A test fills m_Store through MyStats, writes tables
// if it needs unlock rows, and only then calls ShowMainMenu. After that it reads texts with
// ValueOf and buttons with UnlockIcons. Data changed later calls for another ShowMainMenu, as the
// loops below do for each case.
class MainMenuStatsTest : public screens_test::ScreensTest {
 protected:
  // The neighbours, the store and the guide step are set here because ShowMainMenu, called later
  // from the test body, creates the menu against them.
  void SetUp() override {
    ScreensTest::SetUp();
    SetMenuNeighbours(&m_Bar);
    m_Store.Init();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(33);
  }
  // The neighbours and the record tables are registered globally as pointers to members of this
  // fixture. They must be cleared here, before the members are destroyed, or the next test would
  // start with dangling pointers. Builders, process flags and the guide step are shared between
  // tests in the same way.
  void TearDown() override {
    ScreensTest::TearDown();
    ClearScreenBuilders();
    SetRecordTables(nullptr);
    SetMenuNeighbours(nullptr);
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
  }

  // Adds the own record and returns a reference into the store, so that writes reach the record
  // itself. A test that does not call this runs without an own record, which is the case the dash
  // test needs.
  SWebSaveStatInfo& MyStats() {
    m_Store.AddPlayerData(kMyUid, true);
    return m_Store.GetMyOnlinePlayerDataPtr()->m_Stats;
  }
  // The value shown on the row of the name key (the test kit shows keys).
  std::string ValueOf(const char* nameKey) {
    // Each way to find nothing has its own bracketed text, so a missing panel, row or value can't
    // be mistaken for the "-" that the menu itself shows.
    cocos2d::CCNode* panel = m_pMenu != nullptr ? m_pMenu->GetStatsPanel() : nullptr;
    if (panel == nullptr) return "(no panel)";
    // All labels are gathered before any matching, because a value may stand before or after its
    // name among the children.
    std::vector<CCLabelTTF*> labels;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(panel->getChildren(), child) {
      if (auto* label = dynamic_cast<CCLabelTTF*>(child)) labels.push_back(label);
    }
    // The arena and versus rows line up: the value is the nearest one to the right on the name's line.
    for (CCLabelTTF* name : labels) {
      if (std::string(name->getString()) != nameKey) continue;
      CCLabelTTF* nearest = nullptr;
      for (CCLabelTTF* value : labels) {
        // A value is known by its right-hand anchor (x = 1), and its height must equal the name's
        // exactly. With a name at x 20 and such labels at 200 and 420 on one line, the result is
        // the one at 200; the one at 420 belongs to the neighbouring column.
        if (value->getAnchorPoint().x != 1 || value->getPositionY() != name->getPositionY() ||
            value->getPositionX() <= name->getPositionX()) {
          continue;
        }
        if (nearest == nullptr || value->getPositionX() < nearest->getPositionX()) nearest = value;
      }
      // The first label with the name's text decides the result, even if no value stands beside
      // it.
      return nearest != nullptr ? nearest->getString() : "(no value)";
    }
    return "(no row)";
  }
  // Builds a new menu on each call and makes it the running scene. Icons and labels taken from an
  // earlier menu must not be used afterwards. A failed ASSERT here leaves only this method, with
  // m_pMenu null, which ValueOf reports as "(no panel)".
  void ShowMainMenu() {
    m_pMenu = CGameUI_Scene_Mainmenu_Chart::create();
    ASSERT_NE(m_pMenu, nullptr);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(m_pMenu);
    // replaceScene only notes the next scene; the switch happens in the frames that Run plays. The
    // scene holds the menu as its child from addChild on.
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.1);
  }

  // The merchandise of the tests, each group at a level of its own:
  //   the unlock level of the nine guns 501.. (`nineGunsLevel`);
  //   4 to 11: one row of each shop type (601 gun, 602 armour, 603 boost, 604 munition, 605 licence of kind 7,
  //   606 gift, 607 special text);
  //   10: licences of kind 7 at grades 1 to 3 (701 to 703), of kind 8 at grade 1 (711), of an unknown monster (799).
  void WriteUnlockRows(int nineGunsLevel) {
    // The pairs given to WideRow are column and text. The first row is the header and carries no
    // merchandise.
    TableRows rows{WideRow(24, {{0, "MerchID"}})};
    // The tests vary five columns: 0 is the id, 4 the shop type, 5 the item, 9 the unlock level
    // and 13 the grade. The other columns are the same in every row.
    auto add = [&rows](int id, int type, int item, int level, int grade) {
      rows.push_back(WideRow(24, {{0, std::to_string(id)}, {4, std::to_string(type)}, {5, std::to_string(item)},
                                  {9, std::to_string(level)}, {10, "0"}, {13, std::to_string(grade)}, {17, "1"},
                                  {19, "Row"}}));
    };
    // Rows 501 to 509 sell guns 10101 to 10109, one more than the box has room for.
    for (int k = 0; k < 9; ++k) add(501 + k, 1, 10101 + k, nineGunsLevel, 1);
    const int shopTypes[] = {1, 3, 4, 5, 9, 12, 7};
    const int shopItems[] = {10101, 30001, 40001, 40002, 7001, 8003, 80002};
    // The index gives levels 4 to 9 for k = 0 to 5. The last row, k = 6, gets one more, 4 + 6 + 1
    // = 11, which keeps level 10 free for the licence rows below.
    for (int k = 0; k < 7; ++k) add(601 + k, shopTypes[k], shopItems[k], 4 + k + (k == 6 ? 1 : 0), 1);
    for (int grade = 1; grade <= 3; ++grade) add(700 + grade, 9, 7001, 10, grade);
    add(711, 9, 8001, 10, 1);
    // Monster 9999 has no row in the Monsters table written below, so the kind of this licence
    // can't be looked up.
    add(799, 9, 9999, 10, 1);
    AddTable("Merchandise.txt", rows, [](const char* path) { return new CExcelMerchandise(0, path, nullptr); });

    TableRows monsters{WideRow(kStatsMonstersWidth, {{0, "MonsterID"}})};
    for (const char* id : {"7001", "8001"}) {
      // Column 4 takes the first character of the id as the kind: "7001" gives 7 and "8001" gives
      // 8.
      monsters.push_back(WideRow(kStatsMonstersWidth, {{0, id}, {4, std::string(1, id[0])}}));
    }
    AddTable("Monsters.txt", monsters, [](const char* path) { return new CExcelMonsters(0, path, nullptr); });

    // Gun k of the nine shows the picture "stats_unlock_k.png".
    TableRows guns{WideRow(252, {{0, "GunID"}})};
    TableRows icons{{"IconID", "Note", "File", "Ext", "Atlas"},
                    {"1", "placeholder", "icon_unknown", "png", "icons"}};
    for (int k = 0; k < 9; ++k) {
      // Column 5 leads from the gun to its icon row. Row 503, for example, sells gun 10103, which
      // names icon 9103, whose file is "stats_unlock_2" with the extension "png".
      guns.push_back(WideRow(252, {{0, std::to_string(10101 + k)}, {5, std::to_string(9101 + k)}}));
      icons.push_back({std::to_string(9101 + k), "gun", "stats_unlock_" + std::to_string(k), "png", "icons"});
    }
    AddTable("GunData.txt", guns, [](const char* path) { return new CExcelGun(0, path, nullptr); });
    AddTable("Icon.txt", icons, [](const char* path) { return new CExcelIcon(0, path, nullptr); });
    // The tables are made global last, once all four are filled.
    SetRecordTables(&m_Tables);
  }
  // Writes the rows to a file and lets make build the table from its path. A failed ASSERT returns
  // from this method only, not from WriteUnlockRows, so callers wrap the whole call in
  // ASSERT_NO_FATAL_FAILURE to stop the test.
  template <class Make>
  void AddTable(const char* name, const TableRows& rows, Make make) {
    const std::string path = m_Files.WriteRows(name, rows);
    ASSERT_EQ(m_Tables.AddTable(name, make(path.c_str())), 1) << name;
  }
  // Returns the image buttons that are direct children of the panel, in child order; the tests
  // rely on that order being the order of the rows. m_pMenu is not checked, so ShowMainMenu has to
  // come first.
  std::vector<GameUI_imgBtn*> UnlockIcons() {
    std::vector<GameUI_imgBtn*> icons;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pMenu->GetStatsPanel()->getChildren(), child) {
      if (auto* icon = dynamic_cast<GameUI_imgBtn*>(child)) icons.push_back(icon);
    }
    return icons;
  }

  screens_test::CTestMenuNeighbours m_Bar;
  TableTestFiles m_Files;
  CTableMng m_Tables;
  CWebSaveSystem m_Store;
  // Not owned: the scene made in ShowMainMenu keeps the menu alive, and the next call replaces
  // both.
  CGameUI_Scene_Mainmenu_Chart* m_pMenu = nullptr;
};

TEST_F(MainMenuStatsTest, KillsPerDeathShowThreeDecimalsAndOneWithoutADeath) {
  const struct {
    int32_t kills;
    int32_t deaths;
    const char* shown;
  } cases[] = {{7, 0, "1.000"}, {7, 2, "3.500"}, {1, 3, "0.333"}};
  for (const auto& c : cases) {
    SWebSaveStatInfo& stats = MyStats();
    stats.m_aBlocks[SWebSaveStatInfo::kMultiFight].m_nKills = c.kills;
    stats.m_aBlocks[SWebSaveStatInfo::kMultiFight].m_nDeaths = c.deaths;
    ShowMainMenu();
    EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_CHART_LAB_VS_KD"), c.shown) << c.kills << " / " << c.deaths;
    EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_CHART_LAB_VS_KILL"), std::to_string(c.kills));
  }
}

// The lost row adds ties to losses, here 2 + 3 = 5, while the 4 wins stay as they are. A rank of 0
// counts as no rank, although the record exists.
TEST_F(MainMenuStatsTest, LossesCountTiesAndAHeroRankOfZeroShowsADash) {
  SWebSaveStatInfo& stats = MyStats();
  stats.m_nHeroRank = 0;
  stats.m_aBlocks[SWebSaveStatInfo::kArenaAttack].m_nWins = 4;
  stats.m_aBlocks[SWebSaveStatInfo::kArenaAttack].m_nTies = 2;
  stats.m_aBlocks[SWebSaveStatInfo::kArenaAttack].m_nLosses = 3;
  ShowMainMenu();
  EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_CHART_LAB_RANK"), "-");
  EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_CHART_LAB_ARENA_WIN"), "4");
  EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_CHART_LAB_ARENA_LOST"), "5");
}

// MyStats is deliberately not called, so the store has no own record when the menu is built.
TEST_F(MainMenuStatsTest, WithoutMyRecordEveryStatisticIsADash) {
  ShowMainMenu();
  const char* const keys[] = {
      "GAME_UI_MAINMENU_CHART_LAB_RANK",          "GAME_UI_MAINMENU_CHART_LAB_ARENA_WIN",
      "GAME_UI_MAINMENU_CHART_LAB_ARENA_LOST",    "GAME_UI_MAINMENU_CHART_LAB_SKILL_HEADSHOT",
      "GAME_UI_MAINMENU_CHART_LAB_SKILL_MAXCOMBO", "GAME_UI_MAINMENU_CHART_LAB_VS_COUNT",
      "GAME_UI_MAINMENU_CHART_LAB_VS_WIN",         "GAME_UI_MAINMENU_CHART_LAB_VS_LOST",
      "GAME_UI_MAINMENU_CHART_LAB_VS_KILL",        "GAME_UI_MAINMENU_CHART_LAB_VS_DEATH",
      "GAME_UI_MAINMENU_CHART_LAB_VS_KD"};
  for (const char* key : keys) {
    EXPECT_EQ(ValueOf(key), "-") << key;
  }
  // The level box does not use the dash: without a record its experience text is empty and its
  // level falls back to 1.
  EXPECT_STREQ(m_pMenu->GetExpLabel()->getString(), "");
  EXPECT_STREQ(m_pMenu->GetLevelLabel()->getString(), "1");
}

// The nine guns unlock at level 3 and the role is set to level 3, so all nine qualify. Tags 501 to
// 508 are shown and 509 is dropped. Index 5 is row 506, which the armoury must receive as its
// first argument.
TEST_F(MainMenuStatsTest, NineUnlockRowsShowTheFirstEightAndAGunOpensTheArmoryOnIt) {
  ASSERT_NO_FATAL_FAILURE(WriteUnlockRows(3));
  RegisterScreenBuilder(kScreenArmoryShop, &BuildShopScene);
  g_ShopsOpened.clear();
  MyStats();
  m_Store.GetMyOnlinePlayerDataPtr()->m_Role.SetLevel(3);
  ShowMainMenu();
  const std::vector<GameUI_imgBtn*> icons = UnlockIcons();
  ASSERT_EQ(icons.size(), 8u);
  for (size_t k = 0; k < icons.size(); ++k) EXPECT_EQ(icons[k]->getTag(), static_cast<int>(501 + k));
  const cocos2d::CCPoint middle = MiddleOf(icons[5]);
  Tap(middle.x, middle.y);
  Run(1.0);
  EXPECT_EQ(g_ShopsOpened, (std::vector<std::vector<int>>{{506, 0}}));
}

// The guns are written for level 1 on purpose, so the box stays empty although rows match the
// role's level. "(no value)" proves that the tip label is there, since a missing label would give
// "(no row)".
TEST_F(MainMenuStatsTest, AtLevelOneTheUnlockBoxShowsOnlyItsTip) {
  ASSERT_NO_FATAL_FAILURE(WriteUnlockRows(1));
  MyStats();
  m_Store.GetMyOnlinePlayerDataPtr()->m_Role.SetLevel(1);
  ShowMainMenu();
  EXPECT_TRUE(UnlockIcons().empty());
  EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_UNLOCK_TIPS"), "(no value)");
}

// The shop each type of unlock row opens, with its arguments; a licence opens
// the UAV shop on its kind. A type without a shop and an unregistered shop
// open nothing.
const char* g_ShopOpened = nullptr;
// A builder receives only the arguments, not the name it was registered under. Taking the address
// of the name constant as a template argument gives each shop its own plain function that knows
// which screen it stands for.
template <const char* const* Name>
cocos2d::CCScene* BuildNamedShop(const SScreenArgs& args) {
  g_ShopOpened = *Name;
  return BuildShopScene(args);
}

// Each level from 4 to 9 and level 11 has a single row, so the level alone picks the type. Level 8
// is licence row 605, which passes its kind 7 instead of its id. Level 9 runs twice, the second
// time without builders, and level 11 has all builders but a type that leads to no shop.
TEST_F(MainMenuStatsTest, EachUnlockTypeOpensItsShopOnTheRow) {
  ASSERT_NO_FATAL_FAILURE(WriteUnlockRows(3));
  const struct {
    int level;
    bool registered;
    const char* screen;
    std::vector<int> args;
  } cases[] = {
      {4, true, kScreenArmoryShop, {601, 0}},     {5, true, kScreenArmoryShop, {602, 0}},
      {6, true, kScreenItemBoost, {-1, 603}},     {7, true, kScreenItemMunition, {-1, 604}},
      {8, true, kScreenUAVShop, {-1, 7}},         {9, true, kScreenItemShop, {-1, 606}},
      {9, false, nullptr, {}},                    {11, true, nullptr, {}},
  };
  MyStats();
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  for (const auto& c : cases) {
    // Registrations outlast a case, so they are cleared each time; otherwise the unregistered case
    // would still find the builders of the case before it.
    ClearScreenBuilders();
    if (c.registered) {
      RegisterScreenBuilder(kScreenArmoryShop, &BuildNamedShop<&kScreenArmoryShop>);
      RegisterScreenBuilder(kScreenItemBoost, &BuildNamedShop<&kScreenItemBoost>);
      RegisterScreenBuilder(kScreenItemMunition, &BuildNamedShop<&kScreenItemMunition>);
      RegisterScreenBuilder(kScreenUAVShop, &BuildNamedShop<&kScreenUAVShop>);
      RegisterScreenBuilder(kScreenItemShop, &BuildNamedShop<&kScreenItemShop>);
    }
    g_ShopsOpened.clear();
    g_ShopOpened = nullptr;
    m_Store.GetMyOnlinePlayerDataPtr()->m_Role.SetLevel(c.level);
    ShowMainMenu();
    const std::vector<GameUI_imgBtn*> icons = UnlockIcons();
    // Exactly one icon means that only rows of the role's own level are shown: at level 5 neither
    // the guns of level 3 nor row 601 of level 4 may appear.
    ASSERT_EQ(icons.size(), 1u) << c.level;
    // The ratio of the sides is compared rather than the size, so the check does not depend on the
    // interface scale: 240 / 180 is about 1.33 and 360 / 160 is 2.25.
    const cocos2d::CCSize size = icons[0]->getContentSize();
    // Armour stands in the tall shape, everything else in the wide one.
    EXPECT_NEAR(size.width / size.height, c.level == 5 ? 240.0f / 180 : 360.0f / 160, 0.01f) << c.level;
    const cocos2d::CCPoint middle = icons[0]->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    Tap(middle.x, middle.y);
    Run(1.0);
    // With no shop opened the menu is the only scene. The case must end here, because popping the
    // last scene would end the director.
    if (c.screen == nullptr) {
      EXPECT_EQ(g_ShopOpened, nullptr) << c.level;
      EXPECT_EQ(director->getSceneCount(), 1u) << c.level;
      continue;
    }
    EXPECT_STREQ(g_ShopOpened, c.screen) << c.level;
    // The whole list is compared, so a tap that opened the shop twice would fail too.
    EXPECT_EQ(g_ShopsOpened, (std::vector<std::vector<int>>{c.args})) << c.level;
    ASSERT_EQ(director->getSceneCount(), 2u) << c.level;
    // Takes the shop off again. replaceScene swaps only the top scene, so without this the old
    // menu would stay beneath and the next count would be too high.
    director->popScene();
    Run(0.1);
  }
}

// A licence is offered only as the next grade of its kind: grade 1 while none
// of the kind is owned, else the grade above the highest owned. A licence
// whose kind cannot be read is left out.
TEST_F(MainMenuStatsTest, TheUnlockBoxOffersOnlyTheNextLicenceOfAKind) {
  ASSERT_NO_FATAL_FAILURE(WriteUnlockRows(3));
  const struct {
    // Merchandise ids. Owning only 703 counts as grade 3 of kind 7, and as there is no grade 4,
    // only 711 is left. Owning 702 and 711 leaves 703, as kind 8 has no second grade. Row 799 is
    // in none of the expected lists.
    std::vector<int> owned;
    std::vector<int> shown;
  } cases[] = {
      {{}, {701, 711}}, {{701}, {702, 711}}, {{701, 702}, {703, 711}}, {{703}, {711}}, {{702, 711}, {703}},
  };
  for (const auto& c : cases) {
    MyStats();
    SWebSavePlayerData* mine = m_Store.GetMyOnlinePlayerDataPtr();
    mine->m_Role.SetLevel(10);
    // Emptied first, so that a licence owned in an earlier case can't raise the grade of this one.
    mine->m_Licences.clear();
    for (int id : c.owned) {
      SWebSaveEquipBaseInfo licence;
      // Only the merchandise id is filled in; kind and grade have to come from the tables.
      licence.m_nMerchandiseId = id;
      mine->m_Licences.push_back(licence);
    }
    ShowMainMenu();
    std::vector<int> shown;
    for (GameUI_imgBtn* icon : UnlockIcons()) shown.push_back(icon->getTag());
    EXPECT_EQ(shown, c.shown) << "owned " << c.owned.size();
  }
}

// Follows the chain from merchandise over gun and icon to the file by colour. The nine colours all
// differ, so two swapped or repeated pictures would show up.
TEST_F(MainMenuStatsTest, EachOfTheEightUnlockIconsShowsItsOwnPicture) {
  DrawWholeFrames();
  const unsigned char colours[9][3] = {{200, 30, 30}, {30, 200, 30},  {30, 30, 200},  {200, 200, 30}, {200, 30, 200},
                                       {30, 200, 200}, {120, 60, 10}, {10, 120, 60}, {60, 10, 120}};
  // The files must exist before the menu asks for them. The ninth belongs to row 509, which the
  // box leaves out.
  for (int k = 0; k < 9; ++k) WriteSolid("stats_unlock_" + std::to_string(k) + ".png", colours[k]);
  ASSERT_NO_FATAL_FAILURE(WriteUnlockRows(3));
  MyStats();
  m_Store.GetMyOnlinePlayerDataPtr()->m_Role.SetLevel(3);
  ShowMainMenu();
  const std::vector<GameUI_imgBtn*> icons = UnlockIcons();
  ASSERT_EQ(icons.size(), 8u);
  for (size_t k = 0; k < icons.size(); ++k) {
    const cocos2d::CCPoint middle = MiddleOf(icons[k]);
    const SPixel pixel = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
    // The colours can be compared exactly, because PNG is lossless and each picture is a single
    // colour.
    EXPECT_EQ(pixel.r, colours[k][0]) << k;
    EXPECT_EQ(pixel.g, colours[k][1]) << k;
    EXPECT_EQ(pixel.b, colours[k][2]) << k;
  }
}

// A total past 2^31 (and 2^32) still counts in full: the level box shows the
// experience inside the level and the need of the next one.
TEST_F(MainMenuStatsTest, ExperiencePastTwoToTheThirtyFirstShowsBothNumbers) {
  // Exp is the need of each single level. Each value fits in 31 bits, but their sum does not:
  // reaching level 3 takes 0 + 2000000000 + 2000000000 = 4000000000.
  const std::string path = m_Files.WriteRows("RankExp.txt", {{"Rank", "", "", "", "Exp"},
                                                            {"1", "", "", "", "0"},
                                                            {"2", "", "", "", "2000000000"},
                                                            {"3", "", "", "", "2000000000"},
                                                            {"4", "", "", "", "2100000000"}});
  ASSERT_EQ(m_Tables.AddTable("RankExp.txt", new CExcelRankExp(0, path.c_str(), nullptr)), 1);
  SetRecordTables(&m_Tables);
  MyStats();
  SWebSavePlayerData* mine = m_Store.GetMyOnlinePlayerDataPtr();
  mine->m_Role.SetLevel(3);
  // Lies above 2^32 = 4294967296, so a cut to 32 bits would leave 205032704. In full, 4500000000 -
  // 4000000000 = 500000000 lies inside level 3, and row 4 gives the need of 2100000000, hence a
  // bar at 5 / 21.
  mine->m_Role.SetExp(4500000000LL);
  ShowMainMenu();
  EXPECT_STREQ(m_pMenu->GetExpLabel()->getString(), "500000000 / 2100000000");
  EXPECT_STREQ(m_pMenu->GetLevelLabel()->getString(), "3");
  EXPECT_NEAR(m_pMenu->GetExpBar()->getValue(), 5.0f / 21.0f, 1e-4f);
}

// Our content: a new player meets the unlock box at level 2 with a gun, a
// boost, a munition, a gift and the first grade of a UAV licence, with the
// pictures of the gun and item tables; at level 3 the next grade only once
// the first is owned.
TEST_F(MainMenuStatsTest, OurContentFillsTheUnlockBoxesOfTheFirstLevels) {
  CTableMng content;
  ASSERT_EQ(content.LoadAll(ZORVO_CONTENT_DIR "/"), 1);
  // The global pointer now refers to a local object. It has to be cleared before the test returns,
  // so the checks after this line in the body are EXPECTs, which do not leave early.
  SetRecordTables(&content);
  const struct {
    int level;
    std::vector<int> owned;
    std::vector<int> shown;
    // Names that must be among those asked for, not the full list: level 2 shows five rows but
    // names four pictures.
    std::vector<std::string> pictures;
  } cases[] = {{2,
                {},
                {100002, 100901, 100902, 100903, 100904},
                {"FightUI_gun_rifle.png", "unlock_flash_pack.png", "unlock_field_kit.png", "unlock_supply_crate.png"}},
               {3, {}, {100003, 100906}, {"FightUI_gun_shotgun.png"}},
               {3, {100904}, {100003, 100905, 100906}, {"FightUI_gun_shotgun.png"}}};
  for (const auto& c : cases) {
    MyStats();
    SWebSavePlayerData* mine = m_Store.GetMyOnlinePlayerDataPtr();
    mine->m_Role.SetLevel(c.level);
    mine->m_Licences.clear();
    for (int id : c.owned) {
      SWebSaveEquipBaseInfo licence;
      licence.m_nMerchandiseId = id;
      mine->m_Licences.push_back(licence);
    }
    m_kit->missing.clear();  // the test folder has none of our pictures: every name asked for is listed
    ShowMainMenu();
    std::vector<int> shown;
    for (GameUI_imgBtn* icon : UnlockIcons()) shown.push_back(icon->getTag());
    EXPECT_EQ(shown, c.shown) << "level " << c.level;
    for (const std::string& picture : c.pictures) {
      EXPECT_NE(std::find(m_kit->missing.begin(), m_kit->missing.end(), picture), m_kit->missing.end()) << picture;
    }
  }
  SetRecordTables(nullptr);  // the tables go with this test
}

// The statistics rows by window height: the first row's top below its box's
// top, in design points, for the arena and versus boxes and for the skill box.
struct SStatsRowsCase {
  int wide;
  int high;
  float dropArena;
  float dropSkill;
  // Multiplies GetUIFontSize(0) for both the titles and the rows; 0.9 stands for a font a tenth
  // smaller.
  float fontFactor;
};

class MainMenuStatsRowsTest : public MainMenuStatsTest, public ::testing::WithParamInterface<SStatsRowsCase> {
 protected:
  // The window size is set in the constructor because GoogleTest runs it before SetUp, where the
  // base fixture starts.
  MainMenuStatsRowsTest() {
    m_wide = GetParam().wide;
    m_high = GetParam().high;
  }
  // Returns the first panel label with exactly this text, or null, which the test checks before it
  // uses the label.
  CCLabelTTF* PanelLabel(const char* text) {
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pMenu->GetStatsPanel()->getChildren(), child) {
      auto* label = dynamic_cast<CCLabelTTF*>(child);
      if (label != nullptr && std::string(label->getString()) == text) return label;
    }
    return nullptr;
  }
};

TEST_P(MainMenuStatsRowsTest, TheFirstRowsLieBelowTheirBoxTopsByTheWindowHeight) {
  MyStats();
  ShowMainMenu();
  const float s = GetUIScale();
  const struct {
    const char* title;
    const char* firstRow;
    float drop;
  } boxes[] = {{"GAME_UI_MAINMENU_CHART_RANK", "GAME_UI_MAINMENU_CHART_LAB_RANK", GetParam().dropArena},
               {"GAME_UI_MAINMENU_CHART_STATISTICS", "GAME_UI_MAINMENU_CHART_LAB_VS_COUNT", GetParam().dropArena},
               {"GAME_UI_MAINMENU_CHART_SKILL", "GAME_UI_MAINMENU_CHART_LAB_SKILL_HEADSHOT", GetParam().dropSkill}};
  for (const auto& box : boxes) {
    CCLabelTTF* title = PanelLabel(box.title);
    CCLabelTTF* row = PanelLabel(box.firstRow);
    ASSERT_NE(title, nullptr) << box.title;
    ASSERT_NE(row, nullptr) << box.firstRow;
    // The box's top is worked out from its title, which lies 5 design points below it. Title and
    // row are children of the same panel, so their heights can be subtracted directly.
    const float top = title->getPositionY() + 5 * s;
    EXPECT_NEAR(top - row->getPositionY(), box.drop * s, 0.01f) << box.firstRow;
    EXPECT_FLOAT_EQ(row->getFontSize(), GetUIFontSize(0) * GetParam().fontFactor) << box.firstRow;
    EXPECT_FLOAT_EQ(title->getFontSize(), GetUIFontSize(0) * GetParam().fontFactor) << box.title;
  }
}

// The drops do not simply follow the height: 680 gives the arena rows 19, while 640 gives 27
// together with the smaller font.
INSTANTIATE_TEST_SUITE_P(Windows, MainMenuStatsRowsTest,
                         ::testing::Values(SStatsRowsCase{1024, 768, 29, 39, 1.0f},
                                           SStatsRowsCase{1136, 680, 19, 29, 1.0f},
                                           SStatsRowsCase{960, 640, 27, 29, 0.9f}),
                         [](const ::testing::TestParamInfo<SStatsRowsCase>& info) {
                           // Names a case by its window, such as 1024x768. GoogleTest wants
                           // letters, digits or underscores here, and no name twice.
                           return std::to_string(info.param.wide) + "x" + std::to_string(info.param.high);
                         });

}  // namespace main_menu_stats_test
