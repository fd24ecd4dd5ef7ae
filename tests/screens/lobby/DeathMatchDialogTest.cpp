// The arena death-match dialog headless on the real director over the
// game's own level table: the list (the any-level entry, then the arena
// versus levels installed), its keys, Next filling the room record and
// pushing the real protector choice, a seeded draw for "any level", and the
// list as it was after coming back from the protector choice.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/arena/CGameUI_Dialog_AreanDeathMatch.h"
#include "screens/lobby/arena/GameUI_Dialog_SelectProtector.h"
#include "tests/screens/lobby/CampaignPageFixture.h"
#include "tests/screens/support/CContentGameSystem.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace death_match_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;
using Dialog = CGameUI_Dialog_AreanDeathMatch;

// The any-level picture is written as one flat colour, so its centre pixel identifies it at
// whatever scale it is drawn.
constexpr unsigned char kAnyLevelColour[3] = {120, 60, 170};

class DeathMatchDialogTest : public screens_test::ScreensTest {
 protected:
  DeathMatchDialogTest() {
    // The size is set in the constructor because SetUp already reads it when it creates the game
    // system.
    m_wide = 1024;
    m_high = 768;
  }
  void SetUp() override {
    ScreensTest::SetUp();
    m_pSystem = std::make_unique<shell_test::CContentGameSystem>(m_save.path(), m_wide, m_high);
    ASSERT_TRUE(m_pSystem->IsLoaded());
    // The level names are read in English.
    ASSERT_TRUE(m_pSystem->LoadEnglishTexts());
    WriteSolid("GameUI_icon_level_any.png", kAnyLevelColour);
    for (const char* picture : {"level_arena.jpg", "level_arena_pit.jpg", "level_arena_yard.jpg",
                                "level_arena_roof.jpg"}) {
      std::filesystem::copy_file(std::filesystem::path(ZORVO_CONTENT_DIR) / picture, m_folder / picture);
    }
    // The default for these tests: version 2 lists any level, 1010, 1040 and 1041 in that order. A
    // test that wants another version must set it before ShowDialog.
    m_Levels.version = 2;
    Dialog::SetLevelQueries(&m_Levels);
    // Gives a number from 0 to bound - 1, so bound must be at least 1. The function captures this
    // fixture but is stored on the class, which is why TearDown has to take it away again.
    Dialog::SetRandomSource([this](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_Engine); });
    g_RoomInfo.Reset();
  }
  void TearDown() override {
    // The base goes first, so the screens come down while the queries, the random source and the
    // game system still exist. The system is released last.
    ScreensTest::TearDown();
    Dialog::SetLevelQueries(nullptr);
    Dialog::SetRandomSource(nullptr);
    g_RoomInfo.Reset();
    m_pSystem.reset();
  }

  // The dialog pushed over the menu and entered.
  Dialog* ShowDialog() {
    CCScene* scene = Dialog::scene();
    if (scene == nullptr) return nullptr;
    CCDirector::sharedDirector()->pushScene(scene);
    // pushScene takes effect on a following frame, so the dialog has not been entered until some
    // frames have run.
    Run(0.2);
    return dynamic_cast<Dialog*>(scene->getChildByTag(Dialog::kNodeTag));
  }
  static GameUI_Dialog_SelectProtector* RunningProtector() {
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (running == nullptr || running->getChildren() == nullptr) return nullptr;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(running->getChildren(), child) {
      if (auto* protector = dynamic_cast<GameUI_Dialog_SelectProtector*>(child)) return protector;
    }
    return nullptr;
  }
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  void TapAndRun(cocos2d::CCNode* node) {
    TapNode(node);
    Run(0.05);
  }
  // A point of the node's picture, as fractions of its size from the bottom left.
  SPixel PixelAt(cocos2d::CCNode* node, float fx, float fy) {
    const cocos2d::CCSize size = node->getContentSize();
    // Content coordinates start at the node's bottom left corner, so 0.5, 0.5 is its middle. The
    // conversion takes in the scale and position of every parent, and the result is cut to whole
    // pixels.
    const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width * fx, size.height * fy));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  // Declared before the system that saves into it, so the folder is destroyed after it.
  TempFolder m_save{"death-match"};
  std::unique_ptr<shell_test::CContentGameSystem> m_pSystem;
  campaign_test::CPagesLevelHost m_Levels;
  // A fixed seed, and a new engine for each test since the fixture is built anew, so the draws do
  // not depend on which tests ran before.
  std::mt19937 m_Engine{20261216};
};

struct SListCase {
  int version;
  std::vector<int32_t> ids;
};

class DeathMatchListTest : public DeathMatchDialogTest, public ::testing::WithParamInterface<SListCase> {};

TEST_P(DeathMatchListTest, TheListIsTheAnyLevelEntryThenTheArenaVersusLevelsOfTheInstalledData) {
  DrawWholeFrames();
  // Replaces the version from SetUp and has to come before the dialog is shown, because the list
  // is built from it.
  m_Levels.version = GetParam().version;
  Dialog* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetLevelIds(), GetParam().ids);
  const GameUI_picker* picker = dialog->GetPicker();
  ASSERT_NE(picker, nullptr);
  // The picker counts its spacers at both ends as cells. They are taken off to compare the real
  // entries, which are four for version 2.
  EXPECT_EQ(picker->GetTotalCells() - picker->GetLeadingSpacers() - picker->GetTrailingSpacers(),
            static_cast<int>(GetParam().ids.size()));
  // The first entry is shown: any level, its texts and its picture.
  EXPECT_EQ(dialog->GetLevelId(), Dialog::kAnyLevel);
  EXPECT_STREQ(dialog->GetLevelNameLabel()->getString(), "GAME_UI_GLOBAL_LAB_ANY_LEVEL");
  EXPECT_STREQ(dialog->GetLevelDescLabel()->getString(), "GAME_UI_GLOBAL_LAB_ANY_LEVEL_DESC");
  const SPixel any = PixelAt(dialog->GetLevelIcon(), 0.5f, 0.5f);
  EXPECT_EQ((std::vector<int>{any.r, any.g, any.b}),
            (std::vector<int>{kAnyLevelColour[0], kAnyLevelColour[1], kAnyLevelColour[2]}));
}

// Version 0 leaves the any-level entry alone and version 1 adds 1040. Version 2 adds 1010 and
// 1041, with 1010 placed before 1040, so the list follows the ids and not the version that brought
// them.
INSTANTIATE_TEST_SUITE_P(DataVersions, DeathMatchListTest,
                         ::testing::Values(SListCase{0, {-1}}, SListCase{1, {-1, 1040}},
                                           SListCase{2, {-1, 1010, 1040, 1041}},
                                           SListCase{3, {-1, 1010, 1040, 1041, 1042}}));

TEST_F(DeathMatchDialogTest, UpAndDownWalkTheListWithoutWrappingAndShowEachLevel) {
  DrawWholeFrames();
  Dialog* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  // Showing the dialog may play sounds of its own. They are dropped here so that the count at the
  // end covers the key presses alone.
  m_kit->sounds.clear();
  // The frame's own pictures aside: every level's picture and the cells' are found.
  m_kit->missing.clear();
  // 9002 moves up and 9006 moves down. From entry 0, one press up changes nothing, and two down
  // pass 1010 and reach 1040 at index 2.
  Press(9002);
  EXPECT_EQ(dialog->GetLevelId(), Dialog::kAnyLevel) << "up on the first entry stays";
  Press(9006);
  Press(9006);
  EXPECT_EQ(dialog->GetLevelId(), 1040);
  EXPECT_EQ(dialog->GetPicker()->GetChosenIndex(), 2);
  EXPECT_STREQ(dialog->GetLevelNameLabel()->getString(), "The Pit");
  EXPECT_STREQ(dialog->GetLevelDescLabel()->getString(),
               "A sunken sand floor under red banners: no cover but the ramps.");
  Run(0.5);
  // The pit's own picture: its sand away from the banners and the ring.
  const SPixel sand = PixelAt(dialog->GetLevelIcon(), 0.04f, 0.375f);
  // The picture is a JPEG drawn at another scale, so its colours are compared within 12 and not
  // exactly.
  EXPECT_NEAR(sand.r, 150, 12);
  EXPECT_NEAR(sand.g, 120, 12);
  EXPECT_NEAR(sand.b, 80, 12);
  Press(9006);
  Press(9006);
  EXPECT_EQ(dialog->GetLevelId(), 1041) << "down on the last entry stays";
  // One press up and four down make five clicks: the two presses that could not move, at either
  // end of the list, click as well.
  EXPECT_EQ(std::count(m_kit->sounds.begin(), m_kit->sounds.end(), "ui_click.ogg"), 5);
  EXPECT_EQ(m_kit->missing, std::vector<std::string>());
}

TEST_F(DeathMatchDialogTest, NextOnALevelFillsTheRoomForTheFightAndPushesTheProtectorChoice) {
  Dialog* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  Press(9006);
  ASSERT_EQ(dialog->GetLevelId(), 1010);
  TapAndRun(dialog->GetNextButton());
  Run(0.1);
  GameUI_Dialog_SelectProtector* protector = RunningProtector();
  ASSERT_NE(protector, nullptr);
  EXPECT_EQ(protector->GetLevelId(), 1010);
  EXPECT_EQ(protector->GetGameMode(), 202);
  EXPECT_EQ(g_RoomInfo.m_nLevelId, 1010);
  EXPECT_EQ(g_RoomInfo.m_nOwner, static_cast<int32_t>(GetLocalPSID()));
  EXPECT_STREQ(g_RoomInfo.m_szName, "ArenaDeathMatch");
  EXPECT_EQ(g_RoomInfo.m_eGameMode, 202);
  EXPECT_EQ(g_RoomInfo.m_eCompetitionMode, 10);
  // Aim assist on; team balance, bits 2 and 5 and the any-level bit off.
  EXPECT_EQ(g_RoomInfo.m_uFlags & 0x37, 1 << 1);
}

TEST_F(DeathMatchDialogTest, AnyLevelDrawsUniformlyAmongTheListedLevelsAndTheRoomCarriesTheDrawnOne) {
  Dialog* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  std::map<int32_t, int> drawn;
  for (int i = 0; i < 90; ++i) {
    // 9010 acts as Next. Popping the protector choice returns to the same dialog, still on the
    // any-level entry, so each round draws anew.
    Press(9010);
    GameUI_Dialog_SelectProtector* protector = RunningProtector();
    ASSERT_NE(protector, nullptr);
    ASSERT_EQ(protector->GetLevelId(), g_RoomInfo.m_nLevelId) << "the room plays the drawn level";
    // The flag stays set although the room already holds a concrete level id, so a reader of the
    // room can tell a drawn level from a chosen one.
    ASSERT_NE(g_RoomInfo.m_uFlags & Dialog::kAnyLevelFlag, 0);
    ++drawn[g_RoomInfo.m_nLevelId];
    CCDirector::sharedDirector()->popScene();
    Run(0.05);
  }
  // Checked before the counts are read, because drawn[level] would itself insert a missing level
  // with 0.
  ASSERT_EQ(drawn.size(), 3u) << "only the listed levels, never the any-level entry";
  for (int32_t level : {1010, 1040, 1041}) {
    // 90 draws over three levels make 30 each on average, and the bounds allow 12 either way. The
    // seed fixes the engine's numbers, but the standard leaves the mapping of
    // uniform_int_distribution to the library, so exact counts would not be portable.
    EXPECT_GE(drawn[level], 18) << level;
    EXPECT_LE(drawn[level], 42) << level;
  }
}

TEST_F(DeathMatchDialogTest, ComingBackFromTheProtectorChoiceLeavesTheListAndTheShownLevelAsTheyWere) {
  Dialog* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  Press(9006);
  Press(9006);
  const std::vector<int32_t> listed = dialog->GetLevelIds();
  const int cells = dialog->GetPicker()->GetTotalCells();
  // The dialog is entered again on each return. Two rounds would show a list or a row of cells
  // that grows on re-entry.
  for (int round = 0; round < 2; ++round) {
    TapAndRun(dialog->GetNextButton());
    Run(0.1);
    ASSERT_NE(RunningProtector(), nullptr);
    CCDirector::sharedDirector()->popScene();
    Run(0.2);
  }
  EXPECT_EQ(dialog->GetLevelIds(), listed);
  EXPECT_EQ(dialog->GetPicker()->GetTotalCells(), cells);
  EXPECT_EQ(dialog->GetLevelId(), 1040);
  EXPECT_EQ(dialog->GetPicker()->GetChosenIndex(), 2);
}

TEST_F(DeathMatchDialogTest, WithoutAnInstalledArenaLevelNextSetsTheRoomUpAndOpensNothing) {
  m_Levels.version = 0;
  Dialog* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  // Counted once the dialog is up, so an equal count afterwards means that Next pushed no scene.
  const size_t scenes = CCDirector::sharedDirector()->getSceneCount();
  Press(9010);
  Run(0.1);
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), scenes);
  EXPECT_EQ(RunningProtector(), nullptr);
  // SetUp reset the room, so the name and the flag were written by this press: the room is filled
  // in even when there is no level to draw.
  EXPECT_STREQ(g_RoomInfo.m_szName, "ArenaDeathMatch");
  EXPECT_NE(g_RoomInfo.m_uFlags & Dialog::kAnyLevelFlag, 0);
}

}  // namespace death_match_test
