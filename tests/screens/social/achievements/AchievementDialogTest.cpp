// The achievement list over my record as zorvo-server keeps it (its
// achievement report caps progress at the target and refuses ids outside
// the catalogue, so the test writes the progress below zero, past the
// target and of a missing id into my stored record and enters again
// through the server): the catalogue's missing row logged once,
// the reached ones first, the header counted, each cell's progress, texts,
// rewards, colours and cover, and the controller keys scrolling the list.
#include <json-c/json.h>

#include <string>
#include <vector>

#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/social/achievements/AchievementScreens.h"
#include "screens/social/achievements/CAchiveIcon.h"
#include "screens/social/achievements/CGameUI_Dialog_Achievement.h"
#include "tests/screens/support/GuestServerTest.h"

namespace achievement_dialog_test {

namespace Record = ApiNames::Record;

// Solid colours of the pictures the cells show.
constexpr unsigned char kAchieveIconBlue[3] = {0, 120, 255};
constexpr unsigned char kAchieveCoverMagenta[3] = {200, 0, 200};
// The content's points of its 45 achievements, and of ids 3 and 5.
constexpr int kAchieveContentPoints = 545;
constexpr int kAchieveReachedPoints = 15 + 30;
constexpr const char* kAchieveMissingLine =
    "Error! CGameUI_Dialog_Achievement::fillAchieveList(), FillAchievementDesc((DWORD)i,achieveDesc) failed";

struct SAchieveRecord {
  int64_t id;
  int64_t value;
  int64_t reported;
};

class AchievementDialogTest : public shell_test::GuestServerTest {
 protected:
  AchievementDialogTest() {
    m_wide = 960;
    m_high = 640;
    m_strDevice = "device-achievement-1";
  }

  void SetUp() override {
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_GT(g_AccountInfo.m_nUid, int64_t(1) << 32);
    // The names and descriptions are read in English.
    ASSERT_TRUE(m_pSystem->LoadEnglishTexts());
    m_pKeptConsole = IDebugConsole::Get();
    IDebugConsole::Install(&m_Log);
    m_kit->texts["GAME_UI_ACHIEVEMENT_LAB_ACHIVE"] = "Done %d of %d";
    m_kit->texts["GAME_UI_ACHIEVEMENT_LAB_POINT"] = "Points %d/%d";
    m_kit->texts["GAME_UI_ACHIEVEMENT_LAB_ACHIVEPOINT"] = "%d pts";
    for (const char* icon :
         {"GameUI_icon_Achieve_01.png", "GameUI_icon_Achieve_03.png", "GameUI_icon_Achieve_05.png"}) {
      WriteSolid(icon, kAchieveIconBlue);
    }
    WriteSolid("GameUI_icon_Achieve_Cover.png", kAchieveCoverMagenta);
    RegisterAchievementScreens();
  }
  void TearDown() override {
    IDebugConsole::Install(m_pKeptConsole);
    GuestServerTest::TearDown();
  }

  // My stored record holding these achievements, entered.
  void EnterWithAchievements(const std::vector<SAchieveRecord>& records) {
    EnterEdited([&](json_object* record) {
      json_object* list = json_object_new_array();
      for (const SAchieveRecord& seed : records) {
        json_object* entry = json_object_new_object();
        json_object_object_add(entry, Record::kAid, json_object_new_int64(seed.id));
        json_object_object_add(entry, Record::kAVal, json_object_new_int64(seed.value));
        json_object_object_add(entry, Record::kAlt, json_object_new_int64(seed.reported));
        json_object_array_add(list, entry);
      }
      json_object_object_add(record, Record::kAchieveList, list);
    });
  }
  // Ids 3 and 5 reached, 2 below zero, and a record of 20, which the
  // catalogue lacks and which counts as reached in the record.
  CGameUI_Dialog_Achievement* OpenOnTheUsualRecord() {
    EnterWithAchievements({{2, -3, 0}, {3, 80, 1}, {5, 1000, 1}, {20, 5, 1}});
    if (HasFatalFailure()) return nullptr;
    m_Log.lines.clear();
    return ShowScreen<CGameUI_Dialog_Achievement>(kScreenAchievement);
  }

  size_t LoggedCount(const std::string& text) const {
    size_t count = 0;
    for (const std::string& line : m_Log.lines) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  static CAchiveIcon* CellAt(CGameUI_Dialog_Achievement* dialog, int index) {
    cocos2d::CCNode* cell = dialog->GetList()->GetCellNode(index);
    if (cell == nullptr) return nullptr;
    std::vector<CAchiveIcon*> icons;
    shell_test::CollectOfKind(cell, &icons);
    return icons.size() == 1 ? icons[0] : nullptr;
  }
  // Press and let the list come to rest.
  void PressAndSettle(int key) {
    Press(key);
    Run(0.8);
  }
  // Pixels in the node's box of the text green (G >= 200, R and B <= 60).
  int GreenPixelsIn(cocos2d::CCNode* node) {
    const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    const cocos2d::CCSize size = node->getContentSize();
    const cocos2d::CCPoint high = node->convertToWorldSpace(cocos2d::CCPoint(size.width, size.height));
    int green = 0;
    for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
      for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
        const SPixel p = Pixel(x, y);
        if (p.g >= 200 && p.r <= 60 && p.b <= 60) ++green;
      }
    }
    return green;
  }
  SPixel MiddlePixel(cocos2d::CCNode* node) {
    const cocos2d::CCPoint middle = MiddleOf(node);
    return Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  }
  static bool IsColour(const SPixel& p, const unsigned char* rgb) {
    return std::abs(p.r - rgb[0]) < 12 && std::abs(p.g - rgb[1]) < 12 && std::abs(p.b - rgb[2]) < 12;
  }

  screens_test::LineConsole m_Log;
  IDebugConsole* m_pKeptConsole = nullptr;
};

TEST_F(AchievementDialogTest, ListsTheReachedFirstUnderTheirCountAndPoints) {
  CGameUI_Dialog_Achievement* dialog = OpenOnTheUsualRecord();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(LoggedCount(kAchieveMissingLine), 1u) << "the catalogue has no row 20";
  EXPECT_EQ(m_Reporting.events, std::vector<std::string>{"ui_achievement|"});
  EXPECT_EQ(shell_test::LabelText(dialog->GetTitleLabel()), "GAME_UI_GLOBAL_LAB_ACHIEVEMENT");

  ASSERT_EQ(dialog->GetRows().size(), 45u);
  EXPECT_EQ(dialog->GetRows().count(19), 0u);
  std::vector<int32_t> first;
  for (size_t i = 0; i < 7; ++i) first.push_back(dialog->GetDisplayOrder()[i] + 1);
  EXPECT_EQ(first, (std::vector<int32_t>{5, 3, 1, 2, 4, 6, 7}));
  EXPECT_EQ(dialog->GetDisplayOrder().size(), 45u);
  // The record of 20 counts as reached in the record but has no row.
  EXPECT_EQ(shell_test::LabelText(dialog->GetCountLabel()), "Done 2 of 45");
  EXPECT_EQ(shell_test::LabelText(dialog->GetPointsLabel()),
            "Points " + std::to_string(kAchieveReachedPoints) + "/" + std::to_string(kAchieveContentPoints));

  // 3 past its target shows the target, 2 below zero shows 0.
  CAchiveIcon* past = CellAt(dialog, 1);
  ASSERT_NE(past, nullptr);
  EXPECT_EQ(shell_test::LabelText(past->GetDescLabel()), "Enemies defeated: 50 of 50.");
  EXPECT_EQ(shell_test::LabelText(past->GetPointsLabel()), "15 pts");
  PressAndSettle(9006);
  PressAndSettle(9006);
  CAchiveIcon* below = CellAt(dialog, 3);
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(shell_test::LabelText(below->GetDescLabel()), "Enemies defeated: 0 of 10.");
  EXPECT_EQ(shell_test::LabelText(below->GetNameLabel()), "Hunter");
}

TEST_F(AchievementDialogTest, AReachedRowReadsGreenAndUncoveredAnOpenOneCovered) {
  DrawWholeFrames();
  CGameUI_Dialog_Achievement* dialog = OpenOnTheUsualRecord();
  ASSERT_NE(dialog, nullptr);
  Run(0.2);
  CAchiveIcon* reached = CellAt(dialog, 0);  // 5
  CAchiveIcon* open = CellAt(dialog, 2);     // 1
  ASSERT_NE(reached, nullptr);
  ASSERT_NE(open, nullptr);
  EXPECT_GT(GreenPixelsIn(reached->GetNameLabel()), 10);
  EXPECT_EQ(GreenPixelsIn(open->GetNameLabel()), 0);
  EXPECT_TRUE(IsColour(MiddlePixel(reached->GetIcon()), kAchieveIconBlue));
  EXPECT_TRUE(IsColour(MiddlePixel(open->GetIcon()), kAchieveCoverMagenta));
}

TEST_F(AchievementDialogTest, DownAndUpScrollTheListWithinItsEndsAndRewriteTheHeader) {
  CGameUI_Dialog_Achievement* dialog = OpenOnTheUsualRecord();
  ASSERT_NE(dialog, nullptr);
  GameUI_picker* list = dialog->GetList();
  const std::string count = shell_test::LabelText(dialog->GetCountLabel());
  const std::string points = shell_test::LabelText(dialog->GetPointsLabel());
  struct {
    int key;
    int chosen;
  } steps[] = {{9002, 0}, {9006, 1}, {9006, 2}, {9002, 1}};
  for (const auto& step : steps) {
    dialog->GetCountLabel()->setString("stale");
    dialog->GetPointsLabel()->setString("stale");
    m_kit->sounds.clear();
    Press(step.key);
    // The key itself rewrote them, before the list came to rest.
    EXPECT_EQ(shell_test::LabelText(dialog->GetCountLabel()), count);
    EXPECT_EQ(shell_test::LabelText(dialog->GetPointsLabel()), points);
    EXPECT_EQ(m_kit->sounds, std::vector<std::string>{"ui_click.ogg"});
    Run(0.8);
    EXPECT_EQ(list->GetChosenIndex(), step.chosen) << step.key;
  }
  // The first visible cell shows the chosen one's row at the list's middle.
  const float middle = MiddleOf(list).y;
  EXPECT_NEAR(MiddleOf(CellAt(dialog, 1)).y, middle, list->GetFittedCellSize().height / 2);

  list->ScrollToIndex(43, false);
  Run(0.3);
  PressAndSettle(9006);
  PressAndSettle(9006);
  EXPECT_EQ(list->GetChosenIndex(), 44) << "held at the last row";

  // A tap on a row scrolls to it.
  dialog->GetPointsLabel()->setString("stale");
  CAchiveIcon* above = CellAt(dialog, 43);
  ASSERT_NE(above, nullptr);
  TapNode(above->GetNameLabel());
  EXPECT_EQ(shell_test::LabelText(dialog->GetPointsLabel()), points);
  Run(0.8);
  EXPECT_EQ(list->GetChosenIndex(), 43);
  EXPECT_NEAR(MiddleOf(CellAt(dialog, 43)).y, middle, list->GetFittedCellSize().height / 2);
}

// The cells as rows hand them over: which descriptions take the progress,
// the rewards shown and where, the colours of a reached one.
TEST_F(AchievementDialogTest, CellsFormatDescriptionsAndStackUpToTwoRewards) {
  CGameUI_Dialog_Achievement* dialog = OpenOnTheUsualRecord();
  ASSERT_NE(dialog, nullptr);
  const cocos2d::CCSize cellSize = dialog->GetList()->GetFittedCellSize();
  const float h = cellSize.height;
  constexpr int kHunterText = 3152;     // "Enemies defeated: %d of 10."
  constexpr int kPickedUpText = 10005;  // "Picked up %s": not an integer's place
  struct SRewardShown {
    std::string amount;
    std::string picture;
    int r, g, b;
  };
  const char* const kFormatted = "Enemies defeated: 3 of 10.";
  const char* const kAsWritten = "Enemies defeated: %d of 10.";
  const SRewardShown kExp30{"30", "GameUI_icon_exp.png", 150, 255, 255};
  const SRewardShown kPop7{"7", "GameUI_icon_pop.png", 250, 150, 50};
  const SRewardShown kCredits100{"100", "GameUI_icon_credit.png", 255, 255, 100};
  const SRewardShown kCoins50{"50", "GameUI_icon_coin.png", 95, 200, 0};
  const struct {
    const char* what;
    int32_t target, desc, rowKey, credits, coins, exp, pop;
    bool complete;
    std::string description;
    std::vector<SRewardShown> shown;
    size_t listed;
  } cases[] = {
      {"formatted", 10, kHunterText, 1, 0, 0, 30, 0, false, kFormatted, {kExp30}, 1},
      {"target 1", 1, kHunterText, 1, 0, 0, 0, 7, false, kAsWritten, {kPop7}, 1},
      {"id 6", 5, kHunterText, 5, 0, 0, 0, 0, false, kFormatted, {}, 0},
      {"id 7", 5, kHunterText, 6, 0, 0, 0, 0, false, kAsWritten, {}, 0},
      {"id 11", 5, kHunterText, 10, 0, 0, 0, 0, true, kAsWritten, {}, 0},
      {"id 12", 5, kHunterText, 11, 0, 0, 0, 0, true, kFormatted, {}, 0},
      {"mismatch", 10, kPickedUpText, 1, 0, 0, 0, 0, false, "Picked up %s", {}, 0},
      {"two stacked", 10, kHunterText, 1, 100, 50, 0, 0, true, kFormatted, {kCredits100, kCoins50}, 2},
      {"three", 10, kHunterText, 1, 100, 50, 20, 0, false, kFormatted, {}, 3},
      {"four", 10, kHunterText, 1, 1, 1, 1, 1, false, kFormatted, {}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CAchiveIcon* cell = CAchiveIcon::create();
    ASSERT_NE(cell, nullptr);
    cell->Setup(cellSize, 5103, 3103, 3, c.target, c.desc, 15, c.complete, c.credits, c.coins, c.exp, c.pop, c.rowKey);
    dialog->GetContentLayer()->addChild(cell, 9);
    Frame(1.0 / 60);
    EXPECT_EQ(shell_test::LabelText(cell->GetDescLabel()), c.description);
    EXPECT_EQ(shell_test::LabelText(cell->GetNameLabel()), "Marksman");
    EXPECT_EQ(cell->GetRewards().size(), c.listed);
    ASSERT_EQ(cell->GetRewardAmounts().size(), c.shown.size());
    for (size_t i = 0; i < c.shown.size(); ++i) {
      cocos2d::CCLabelTTF* amount = cell->GetRewardAmounts()[i];
      EXPECT_EQ(shell_test::LabelText(amount), c.shown[i].amount);
      const cocos2d::ccColor3B colour = amount->getColor();
      EXPECT_EQ(std::vector<int>({colour.r, colour.g, colour.b}),
                std::vector<int>({c.shown[i].r, c.shown[i].g, c.shown[i].b}));
      EXPECT_EQ(cell->GetRewards()[i].picture, c.shown[i].picture);
    }
    if (c.shown.size() == 1) {
      EXPECT_FLOAT_EQ(cell->GetRewardAmounts()[0]->getPositionY(), h / 2);
      EXPECT_FLOAT_EQ(cell->GetRewardAmounts()[0]->getAnchorPoint().y, 0.5f);
    }
    if (c.shown.size() == 2) {
      // The first above the middle line, the second below it, pictures beside.
      EXPECT_FLOAT_EQ(cell->GetRewardAmounts()[0]->getPositionY(), h / 2 + 2);
      EXPECT_FLOAT_EQ(cell->GetRewardAmounts()[0]->getAnchorPoint().y, 0.0f);
      EXPECT_FLOAT_EQ(cell->GetRewardAmounts()[1]->getPositionY(), h / 2 - 2);
      EXPECT_FLOAT_EQ(cell->GetRewardAmounts()[1]->getAnchorPoint().y, 1.0f);
      EXPECT_FLOAT_EQ(cell->GetRewardPictures()[0]->getPositionY(), h / 2 + 4);
      EXPECT_FLOAT_EQ(cell->GetRewardPictures()[1]->getPositionY(), h / 2 - 4);
      EXPECT_GT(cell->GetRewardPictures()[0]->getPositionX(), cell->GetRewardAmounts()[0]->getPositionX());
    }
    const cocos2d::ccColor3B name = cell->GetNameLabel()->getColor();
    EXPECT_EQ(name.g == 255 && name.r == 0 && name.b == 0, c.complete);
    EXPECT_EQ(cell->GetCover()->isVisible(), !c.complete);
    cell->removeFromParentAndCleanup(true);
  }
}

}  // namespace achievement_dialog_test
