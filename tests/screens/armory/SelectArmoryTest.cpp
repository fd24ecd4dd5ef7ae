// The armour level-up's piece picker against zorvo-server in this process,
// through the real director with taps and keys: pushed by its registry name
// over a plain scene whose slot it writes, on a record seeded with pieces
// of required rank 0, 1, 2 and 3, one on its way, an expired one and a
// running rental. The list and what it leaves out, the pad wrapping, the
// choice written and the ways back, the cells' pictures, the panel of each
// piece, and a player without a record.
#include <json-c/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/armory/GameUI_Scene_Select_Armory.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "tests/screens/armory/EquipPickerTest.h"

namespace select_armory_test {

namespace Record = ApiNames::Record;
using Picker = GameUI_Scene_Select_Armory;
using Ids = std::vector<int32_t>;
using armory_test::NewItem;
using armory_test::SBagSeed;
using armory_test::SetJsonInt;
using shell_test::Shown;

// Rows by their required rank.
constexpr int32_t kRankZeroRow = 102500;   // no skills of its own
constexpr int32_t kRankTwoRow = 102501;    // two skills of its own
constexpr int32_t kRankOneRow = 100208;    // guard boots
constexpr int32_t kRankThreeRow = 100906;  // light helmet
constexpr int32_t kStarterPack = 100050;
// My pieces, in record order.
constexpr int32_t kRecruit = 901;  // rank 0, owned for good
constexpr int32_t kSkilled = 902;  // rank 2, upgrades and seven skills
constexpr int32_t kPending = 903;  // on its way
constexpr int32_t kExpired = 904;
constexpr int32_t kRental = 905;  // rank 1, running
constexpr int32_t kPlain = 906;   // rank 3
constexpr int64_t kRentalLeft = 86400 + 2 * 3600 + 3 * 60 + 4;
constexpr int kSkillCount = 7;
// Five materials (one taken, four empty) and the level-up's object.
const Ids kTaken = {kPlain, 0, 0, 0, 0, kSkilled};

constexpr unsigned char kArmoryRecruitFace[3] = {30, 160, 200};
constexpr unsigned char kArmorySkilledFace[3] = {160, 90, 20};
constexpr unsigned char kArmoryRankFace[3] = {220, 200, 20};

class SelectArmoryTest : public armory_test::EquipPickerTest<Picker> {
 protected:
  SelectArmoryTest() : EquipPickerTest(kScreenSelectArmory) {}

  void SetUp() override {
    EquipPickerTest::SetUp();
    if (HasFatalFailure()) return;
    WriteSolid("GameUI_shop_guard_helmet.png", kArmoryRecruitFace);
    WriteSolid("GameUI_shop_guard_vest.png", kArmorySkilledFace);
    WriteSolid("GameUI_icon_rank_2.png", kArmoryRankFace);
    m_kit->texts["GAME_UI_GLOBAL_DEFENCE_LEVEL_DESC"] = "defence x%d";
    m_kit->texts["GAME_UI_GLOBAL_MOVE_LEVEL_DESC"] = "move x%d";
  }

  void EnterSeeded() {
    const int64_t now = GetServerTime();
    EnterEdited([&](json_object* record) {
      json_object* skilled = NewItem(kSkilled, kRankTwoRow, 100);
      SetJsonInt(skilled, Record::kDefenceUpgrades, 2);
      SetJsonInt(skilled, Record::kSpeedUpgrades, 3);
      json_object_object_add(skilled, Record::kSkillList, armory_test::NumberedSkills(kSkillCount));
      const armory_test::STimedItems timed =
          armory_test::NewTimedItems({kPending, kExpired, kRental}, kRankOneRow, kRankOneRow, now, kRentalLeft);
      armory_test::SeedArmour(
          record,
          {NewItem(kRecruit, kRankZeroRow, 100), skilled, timed.pending, timed.expired, timed.rental,
           NewItem(kPlain, kRankThreeRow, 100)},
          {SBagSeed{1, kStarterPack, -1, -1, -1}}, 1);
    });
  }
  bool ShowsColour(cocos2d::CCNode* node, const unsigned char* rgb) {
    const cocos2d::CCPoint at = MiddleOf(node);
    return Near(Pixel(static_cast<int>(at.x), static_cast<int>(at.y)), rgb);
  }
};

TEST_F(SelectArmoryTest, ListsTheSelectablePiecesInRecordOrderAndSelectWritesTheChoice) {
  DrawWholeFrames();
  EnterSeeded();
  const struct {
    Ids taken;
    Ids listed;
  } cases[] = {
      {kTaken, {Picker::kNoItem, kRecruit, kRental}},
      {{}, {Picker::kNoItem, kRecruit, kSkilled, kRental, kPlain}},
      {{kRecruit, kSkilled, kRental, kPlain}, {Picker::kNoItem}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed.size());
    // A piece already in the slot: the empty choice clears it.
    m_nSlot = kPlain;
    Picker* picker = Open(c.taken, &m_nSlot);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetList(), c.listed);
    EXPECT_EQ(picker->GetIndex(), 0);
    EXPECT_EQ(picker->GetFirstArgument(), -1);
    EXPECT_FALSE(Shown(picker->GetInfoPanel().root));
    EXPECT_TRUE(Near(PickerCellMiddle(picker->GetPicker(), 0), kInvalidFace));
    TapNode(picker->GetSelectButton());
    Run(0.2);
    EXPECT_EQ(m_nSlot, 0);
    EXPECT_TRUE(Left());
  }
  // Up from the first entry goes to the last, down from the last to the
  // first; A writes the piece shown.
  Picker* picker = Open({}, &m_nSlot);
  ASSERT_NE(picker, nullptr);
  const struct {
    int code;
    int index;
  } keys[] = {{9002, 4}, {9006, 0}, {9006, 1}, {9002, 0}, {9002, 4}, {9002, 3}, {9002, 2}};
  for (const auto& key : keys) {
    Press(key.code);
    EXPECT_EQ(picker->GetIndex(), key.index) << key.code;
    EXPECT_EQ(Shown(picker->GetInfoPanel().root), key.index > 0) << key.index;
  }
  Press(9010);
  Run(0.2);
  EXPECT_EQ(m_nSlot, kSkilled);
  EXPECT_TRUE(Left());
  // A tapped cell shows its piece and its icon; select writes it.
  picker = Open({}, &m_nSlot);
  ASSERT_NE(picker, nullptr);
  cocos2d::CCNode* cell = picker->GetPicker()->GetCellNode(1);
  ASSERT_NE(cell, nullptr);
  TapNode(static_cast<cocos2d::CCNode*>(cell->getChildren()->objectAtIndex(0)));
  Run(1.0);
  EXPECT_EQ(picker->GetIndex(), 1);
  EXPECT_EQ(picker->GetPicker()->GetChosenIndex(), 1);
  EXPECT_TRUE(Near(PickerCellMiddle(picker->GetPicker(), 1), kArmoryRecruitFace));
  TapNode(picker->GetSelectButton());
  Run(0.2);
  EXPECT_EQ(m_nSlot, kRecruit);
  EXPECT_TRUE(Left());
  // The back button leaves the slot as it was.
  picker = Open({}, &m_nSlot);
  ASSERT_NE(picker, nullptr);
  Press(9006);
  GameUI_imgBtn* back = GameUI_playerBar::sharedPlayerBar()->GetBackButton();
  ASSERT_TRUE(Shown(back));
  TapNode(back);
  Run(0.3);
  EXPECT_EQ(m_nSlot, kRecruit);
  EXPECT_TRUE(Left());
}

TEST_F(SelectArmoryTest, ThePanelShowsTheCurrentPiece) {
  DrawWholeFrames();
  EnterSeeded();
  Picker* picker = Open({}, &m_nSlot);
  ASSERT_NE(picker, nullptr);
  const struct {
    int index;
    std::string name;
    int skills;
    std::string time;
    std::string rank;  // empty: hidden
    std::string defence;
    std::string move;
  } cases[] = {
      {1, "Recruit Boots", 0, "GAME_UI_ARMORY_LAB_HAVE_YES", "", "", ""},
      {2, "+5 Sergeant Vest", kSkillCount, "GAME_UI_ARMORY_LAB_HAVE_YES", "2", "defence x2", "move x3"},
      {3, "Guard Boots", 0, "1d 02:03:04", "", "", ""},
      {4, "+1 Light Helmet", 1, "GAME_UI_ARMORY_LAB_HAVE_YES", "3", "", ""},
  };
  const cocos2d::ccColor3B green = {0, 255, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    picker->ShowArmorInfo(c.index);
    Run(0.05);
    const SEquipInfoPanel& panel = picker->GetInfoPanel();
    ASSERT_TRUE(Shown(panel.root));
    EXPECT_EQ(std::string(panel.name->getString()), c.name);
    ASSERT_EQ(picker->GetArmorAt(c.index)->GetSkillCount(), c.skills);
    // Seconds may pass on the device's clock while the record is read: the
    // rental's time is compared to the minute.
    const std::string time = panel.time->getString();
    const bool rental = c.index == 3;
    EXPECT_EQ(rental ? time.substr(0, 7) : time, rental ? "1d 02:0" : c.time);
    // A required rank of 0 or 1 shows neither icon nor number.
    EXPECT_EQ(Shown(panel.rank), !c.rank.empty());
    EXPECT_EQ(Shown(panel.rankIcon), !c.rank.empty());
    if (!c.rank.empty()) {
      EXPECT_EQ(std::string(panel.rank->getString()), c.rank);
    }
    EXPECT_EQ(Shown(picker->GetDefenceLevelLabel()), !c.defence.empty());
    EXPECT_EQ(Shown(picker->GetMoveLevelLabel()), !c.move.empty());
    if (!c.defence.empty()) {
      EXPECT_EQ(std::string(picker->GetDefenceLevelLabel()->getString()), c.defence);
      EXPECT_EQ(std::string(picker->GetMoveLevelLabel()->getString()), c.move);
      EXPECT_TRUE(cocos2d::ccc3BEqual(picker->GetDefenceLevelLabel()->getColor(), green));
      EXPECT_TRUE(cocos2d::ccc3BEqual(picker->GetMoveLevelLabel()->getColor(), green));
    }
    // Skills coloured by their count, seven as five; none: hidden.
    EXPECT_EQ(Shown(panel.skills), c.skills > 0);
    if (c.skills > 0) {
      EXPECT_TRUE(cocos2d::ccc3BEqual(panel.skills->getColor(), GetItemQualityColor(std::min(c.skills, 5))));
    }
  }
  // The rank-2 piece: its picture and the rank icon of rank 2 in theirs,
  // every skill's line.
  picker->ShowArmorInfo(2);
  Run(0.05);
  EXPECT_TRUE(ShowsColour(picker->GetInfoPanel().icon, kArmorySkilledFace));
  EXPECT_TRUE(ShowsColour(picker->GetInfoPanel().rankIcon, kArmoryRankFace));
  const std::string skills = picker->GetInfoPanel().skills->getString();
  for (int type = 1; type <= kSkillCount; ++type) {
    EXPECT_NE(skills.find("GAME_ITEM_EFFECT_" + std::to_string(type)), std::string::npos) << type;
  }
  // The empty entry hides the panel again.
  picker->ShowArmorInfo(0);
  EXPECT_FALSE(Shown(picker->GetInfoPanel().root));
}

TEST_F(SelectArmoryTest, WithoutARecordTheListIsEmptyAndSelectWritesZero) { ExpectEmptyWithoutRecord(kTaken); }

}  // namespace select_armory_test
