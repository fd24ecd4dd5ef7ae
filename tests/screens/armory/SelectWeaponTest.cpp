// The level-up's gun picker against zorvo-server in this process, through
// the real director with taps and keys: pushed by its registry name over a
// plain scene whose slot it writes, on a record seeded with a gun of seven
// skills and upgrades, a gun on its way, an expired one, a running rental
// and a plain rifle beside the new player's guns. The list and what it
// leaves out, the pad wrapping, the choice written and the way back, the
// cells' pictures, the panel of each gun, and a player without a record.
#include <json-c/json.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/armory/ArmoryScreens.h"
#include "screens/armory/GameUI_Scene_Select_Weapon.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "tests/screens/armory/EquipPickerTest.h"

namespace select_weapon_test {

namespace Record = ApiNames::Record;
using Picker = GameUI_Scene_Select_Weapon;
using Ids = std::vector<int32_t>;
using armory_test::NewItem;
using armory_test::SetJsonInt;
using shell_test::Shown;

// The new player's guns: a pistol of rank 1, a rifle of rank 2 and a
// running rental.
constexpr int32_t kPistol = 1;
constexpr int32_t kRifle = 21;
constexpr int32_t kNewRental = 24;
// Seeded after them.
constexpr int32_t kSkilled = 41;
constexpr int32_t kPending = 42;
constexpr int32_t kExpired = 43;
constexpr int32_t kRental = 44;
constexpr int32_t kPlain = 45;
constexpr int32_t kShotgunRow = 100003;
constexpr int32_t kRifleRow = 100002;
constexpr int32_t kRentedRow = 100007;
constexpr int64_t kRentalLeft = 86400 + 2 * 3600 + 3 * 60 + 4;
constexpr int kSkillCount = 7;
// Five materials (one taken, four empty) and the target.
const Ids kTaken = {kRifle, 0, 0, 0, 0, kPlain};
const Ids kListed = {Picker::kNoGun, kPistol, kNewRental, kSkilled, kRental};

constexpr unsigned char kShotgunFace[3] = {30, 160, 200};
constexpr unsigned char kRankFace[3] = {220, 200, 20};
constexpr unsigned char kSelectFace[3] = {0, 0, 160};

class SelectWeaponTest : public armory_test::EquipPickerTest<Picker> {
 protected:
  SelectWeaponTest() : EquipPickerTest(kScreenSelectWeapon) {}

  void SetUp() override {
    EquipPickerTest::SetUp();
    if (HasFatalFailure()) return;
    WriteSolid("merch_shotgun.png", kShotgunFace);
    WriteSolid("GameUI_icon_rank_3.png", kRankFace);
    m_kit->texts["GAME_UI_GLOBAL_DAMAGE_LEVEL_DESC"] = "damage x%d";
    m_kit->texts["GAME_UI_GLOBAL_ROF_LEVEL_DESC"] = "rof x%d";
  }

  void EnterSeeded() {
    const int64_t now = GetServerTime();
    EnterEdited([&](json_object* record) {
      json_object* guns = json_object_object_get(record, Record::kGunList);
      json_object* skilled = NewItem(kSkilled, kShotgunRow, 100);
      SetJsonInt(skilled, Record::kDamageUpgrades, 2);
      SetJsonInt(skilled, Record::kSpeedUpgrades, 3);
      json_object_object_add(skilled, Record::kSkillList, armory_test::NumberedSkills(kSkillCount));
      json_object_array_add(guns, skilled);
      const armory_test::STimedItems timed =
          armory_test::NewTimedItems({kPending, kExpired, kRental}, kRifleRow, kRentedRow, now, kRentalLeft);
      for (json_object* gun : {timed.pending, timed.expired, timed.rental}) json_object_array_add(guns, gun);
      json_object_array_add(guns, NewItem(kPlain, kRifleRow, 100));
    });
  }
  SPixel CellMiddle(Picker* picker, int index) { return PickerCellMiddle(picker->GetPicker(), index); }
  static bool SameColour(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
  }
};

TEST_F(SelectWeaponTest, ListsTheFreeGunsInRecordOrderAndSelectWritesTheChoice) {
  DrawWholeFrames();
  EnterSeeded();
  const struct {
    Ids taken;
    Ids listed;
  } cases[] = {
      {kTaken, kListed},
      {{}, {Picker::kNoGun, kPistol, kRifle, kNewRental, kSkilled, kRental, kPlain}},
      {{kPistol, kRifle, kNewRental, kSkilled, kRental, kPlain}, {Picker::kNoGun}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed.size());
    Picker* picker = Open(c.taken, &m_nSlot);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetList(), c.listed);
    EXPECT_EQ(picker->GetIndex(), 0);
    EXPECT_FALSE(Shown(picker->GetInfoPanel().root));
    // The "no gun" entry's cell shows the invalid-gun picture.
    EXPECT_TRUE(Near(CellMiddle(picker, 0), kInvalidFace));
    EXPECT_TRUE(Near(Pixel(static_cast<int>(MiddleOf(picker->GetSelectButton()).x),
                           static_cast<int>(MiddleOf(picker->GetSelectButton()).y - 8)),
                     kSelectFace));
    // Select on the first entry writes 0 and goes back.
    m_nSlot = -7;
    TapNode(picker->GetSelectButton());
    Run(0.2);
    EXPECT_EQ(m_nSlot, 0);
    EXPECT_TRUE(Left());
  }
  // Up from the first entry goes to the last, down from the last to the
  // first; A writes the gun shown.
  Picker* picker = Open(kTaken, &m_nSlot);
  ASSERT_NE(picker, nullptr);
  const struct {
    int code;
    int index;
  } keys[] = {{9002, 4}, {9006, 0}, {9006, 1}, {9002, 0}, {9002, 4}, {9002, 3}};
  for (const auto& key : keys) {
    Press(key.code);
    EXPECT_EQ(picker->GetIndex(), key.index) << key.code;
    EXPECT_EQ(Shown(picker->GetInfoPanel().root), key.index > 0) << key.index;
  }
  Press(9010);
  Run(0.2);
  EXPECT_EQ(m_nSlot, kSkilled);
  EXPECT_TRUE(Left());
  // A tapped cell shows its gun; select writes it.
  picker = Open(kTaken, &m_nSlot);
  ASSERT_NE(picker, nullptr);
  Press(9002);
  ASSERT_EQ(picker->GetIndex(), 4);
  cocos2d::CCNode* cell = picker->GetPicker()->GetCellNode(3);
  ASSERT_NE(cell, nullptr);
  TapNode(static_cast<cocos2d::CCNode*>(cell->getChildren()->objectAtIndex(0)));
  Run(1.0);
  EXPECT_EQ(picker->GetIndex(), 3);
  EXPECT_EQ(picker->GetPicker()->GetChosenIndex(), 3);
  // Its cell shows its icon.
  EXPECT_TRUE(Near(CellMiddle(picker, 3), kShotgunFace));
  TapNode(picker->GetSelectButton());
  Run(0.2);
  EXPECT_EQ(m_nSlot, kSkilled);
  EXPECT_TRUE(Left());
}

TEST_F(SelectWeaponTest, ThePanelShowsTheCurrentGun) {
  DrawWholeFrames();
  EnterSeeded();
  Picker* picker = Open({}, &m_nSlot);
  ASSERT_NE(picker, nullptr);
  const cocos2d::ccColor3B white = {255, 255, 255};
  // The rifle's rows come with two skills of their own.
  const struct {
    int index;
    std::string name;
    int skills;
    std::string time;
    std::string rank;    // empty: hidden
    std::string damage;  // empty: hidden
    std::string rof;
  } cases[] = {
      {1, "Pistol P9", 0, "GAME_UI_ARMORY_LAB_HAVE_YES", "", "", ""},
      {2, "+2 Rifle AR-7", 2, "GAME_UI_ARMORY_LAB_HAVE_YES", "2", "", ""},
      {4, "+5 Shotgun SG-12", kSkillCount, "GAME_UI_ARMORY_LAB_HAVE_YES", "3", "damage x2", "rof x3"},
      {5, "+2 Rented Rifle AR-7", 2, "1d 02:03:04", "2", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    picker->SelectIndex(c.index);
    Run(0.05);
    const SGunInfoPanel& panel = picker->GetInfoPanel();
    ASSERT_TRUE(Shown(panel.root));
    EXPECT_EQ(std::string(panel.name->getString()), c.name);
    const int quality = std::min(c.skills, 5);
    EXPECT_EQ(picker->GetGunAt(c.index)->GetSkillCount(), c.skills);
    EXPECT_TRUE(SameColour(panel.name->getColor(), quality > 0 ? GetItemQualityColor(quality) : white));
    // Seconds may pass on the device's clock while the record is read: the
    // rental's time is compared to the minute.
    const std::string time = panel.time->getString();
    const bool rental = c.time == "1d 02:03:04";
    EXPECT_EQ(rental ? time.substr(0, 7) : time, rental ? "1d 02:0" : c.time);
    EXPECT_EQ(Shown(panel.rank), !c.rank.empty());
    EXPECT_EQ(Shown(panel.rankIcon), !c.rank.empty());
    if (!c.rank.empty()) {
      EXPECT_EQ(std::string(panel.rank->getString()), c.rank);
    }
    EXPECT_EQ(Shown(panel.damageLevel), !c.damage.empty());
    if (!c.damage.empty()) {
      EXPECT_EQ(std::string(panel.damageLevel->getString()), c.damage);
    }
    EXPECT_EQ(Shown(panel.rofLevel), !c.rof.empty());
    if (!c.rof.empty()) {
      EXPECT_EQ(std::string(panel.rofLevel->getString()), c.rof);
    }
    // Skills coloured by their count, seven as five; none: hidden.
    EXPECT_EQ(Shown(panel.skills), c.skills > 0);
    if (c.skills > 0) {
      EXPECT_TRUE(SameColour(panel.skills->getColor(), GetItemQualityColor(quality)));
    }
    if (c.skills == kSkillCount) {
      const std::string skills = panel.skills->getString();
      for (int type = 1; type <= kSkillCount; ++type) {
        EXPECT_NE(skills.find("GAME_ITEM_EFFECT_" + std::to_string(type)), std::string::npos) << type;
      }
    }
    for (int i = 0; i < SGunInfoPanel::kPartBars; ++i) EXPECT_NE(panel.parts[i], nullptr) << i;
  }
  // The rank icon of rank 3 in its picture.
  picker->SelectIndex(4);
  Run(0.05);
  const cocos2d::CCPoint rank = MiddleOf(picker->GetInfoPanel().rankIcon);
  EXPECT_TRUE(Near(Pixel(static_cast<int>(rank.x), static_cast<int>(rank.y)), kRankFace));
  // The "no gun" entry hides the panel again.
  picker->SelectIndex(0);
  EXPECT_FALSE(Shown(picker->GetInfoPanel().root));
}

TEST_F(SelectWeaponTest, WithoutARecordTheListIsEmptyAndSelectWritesZero) { ExpectEmptyWithoutRecord(kTaken); }

}  // namespace select_weapon_test
