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
#include "screens/framework/util/UIScaleAndPictures.h"
#include "screens/framework/util/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "tests/screens/armory/ArmoryServerTest.h"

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

constexpr unsigned char kInvalidFace[3] = {200, 40, 160};
constexpr unsigned char kShotgunFace[3] = {30, 160, 200};
constexpr unsigned char kRankFace[3] = {220, 200, 20};
constexpr unsigned char kSelectFace[3] = {0, 0, 160};

class SelectWeaponTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    CLobbyMenuNeighbours::Install();
    RegisterArmoryScreens();
    WriteSolid("FightUI_icon_weapon_invalid.png", kInvalidFace);
    WriteSolid("merch_shotgun.png", kShotgunFace);
    WriteSolid("GameUI_icon_rank_3.png", kRankFace);
    m_kit->texts["GAME_UI_ITEM_LAB_MY_TIME_DHMS"] = "%dd %02d:%02d:%02d";
    m_kit->texts["GAME_UI_GLOBAL_DAMAGE_LEVEL_DESC"] = "damage x%d";
    m_kit->texts["GAME_UI_GLOBAL_ROF_LEVEL_DESC"] = "rof x%d";
    // Both clocks stand still.
    const int64_t now = m_Server.Server().Clock().NowSeconds();
    m_Server.Server().Clock().Set(now * 1000);
    SetServerTime(now);
  }
  void TearDown() override {
    RegisterScreenBuilder(kScreenSelectWeapon, nullptr);
    ArmoryServerTest::TearDown();
    SetMenuNeighbours(nullptr);
  }

  void EnterSeeded() {
    const int64_t now = GetServerTime();
    EnterEdited([&](json_object* record) {
      json_object* guns = json_object_object_get(record, Record::kGunList);
      json_object* skilled = NewItem(kSkilled, kShotgunRow, 100);
      SetJsonInt(skilled, Record::kDamageUpgrades, 2);
      SetJsonInt(skilled, Record::kSpeedUpgrades, 3);
      json_object* skills = json_object_new_array();
      for (int type = 1; type <= kSkillCount; ++type) {
        json_object* skill = json_object_new_object();
        SetJsonInt(skill, Record::kSkillType, type);
        SetJsonInt(skill, Record::kSkillValue1, type * 10);
        SetJsonInt(skill, Record::kSkillValue2, 0);
        json_object_array_add(skills, skill);
      }
      json_object_object_add(skilled, Record::kSkillList, skills);
      json_object_array_add(guns, skilled);
      json_object* pending = NewItem(kPending, kRifleRow, 100);
      SetJsonInt(pending, Record::kEffectiveTime, now + 3600);
      json_object_array_add(guns, pending);
      json_object* expired = NewItem(kExpired, kRifleRow, 100);
      SetJsonInt(expired, Record::kExpiryTime, now - 60);
      json_object_array_add(guns, expired);
      json_object* rental = NewItem(kRental, kRentedRow, 100);
      SetJsonInt(rental, Record::kExpiryTime, now + kRentalLeft);
      json_object_array_add(guns, rental);
      json_object_array_add(guns, NewItem(kPlain, kRifleRow, 100));
    });
  }
  // The picker pushed by name over the plain scene, with its slot, entered.
  Picker* Open(const Ids& taken, int32_t* slot) {
    SScreenArgs args;
    args.slot = slot;
    args.ids = taken;
    if (!PushScreen(kScreenSelectWeapon, args, 0)) return nullptr;
    Run(0.2);
    return RunningLayer<Picker>();
  }
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  // The plain scene is back on top.
  bool Left() const { return cocos2d::CCDirector::sharedDirector()->getRunningScene() == m_scene; }
  static bool Near(const SPixel& pixel, const unsigned char* rgb) {
    return std::abs(pixel.r - rgb[0]) <= 12 && std::abs(pixel.g - rgb[1]) <= 12 && std::abs(pixel.b - rgb[2]) <= 12;
  }
  // The middle of the list cell's own layer.
  SPixel CellMiddle(Picker* picker, int index) {
    cocos2d::CCNode* cell = picker->GetPicker()->GetCellNode(index);
    if (cell == nullptr || cell->getChildrenCount() == 0) return SPixel{};
    const cocos2d::CCPoint at = MiddleOf(static_cast<cocos2d::CCNode*>(cell->getChildren()->objectAtIndex(0)));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static bool SameColour(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
  }

  int32_t m_nSlot = -7;
};

TEST_F(SelectWeaponTest, ListsTheFreeGunsInRecordOrderAndSelectWritesTheChoice) {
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

TEST_F(SelectWeaponTest, WithoutARecordTheListIsEmptyAndSelectWritesZero) {
  ASSERT_EQ(Mine(), nullptr);
  Picker* picker = Open(kTaken, &m_nSlot);
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->GetList().empty());
  // The pad has nowhere to go; nothing breaks.
  Press(9002);
  Press(9006);
  EXPECT_EQ(picker->GetIndex(), -1);
  Press(9010);
  Run(0.2);
  EXPECT_EQ(m_nSlot, 0);
  EXPECT_TRUE(Left());
  // Without a slot select stays.
  picker = Open(kTaken, nullptr);
  ASSERT_NE(picker, nullptr);
  TapNode(picker->GetSelectButton());
  Run(0.2);
  EXPECT_EQ(RunningLayer<Picker>(), picker);
}

}  // namespace select_weapon_test
