// The weapon part bar with my record entered from zorvo-server: which
// parts of it show for a gun's slot (a table over guns, slots and
// installed parts, the part's picture read back), and a tap that asks the
// screen registry for the gun's modification on the slot's tab (a
// recording builder stands in for the modification screen).
#include <string>
#include <vector>

#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/armory/GameUI_weaponPartBar.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace weapon_part_bar_test {

using armory_test::kGun;
namespace Record = ApiNames::Record;
using Bar = GameUI_weaponPartBar;

constexpr int32_t kPistol = 511;   // a muzzle slot only
constexpr int32_t kShotgun = 512;  // no modification row
constexpr int32_t kSightPart = 60001;
constexpr int32_t kSniperMagazine = 60012;  // fits no slot of the rifle
constexpr unsigned char kSightPicture[3] = {200, 40, 200};

std::vector<SScreenArgs> g_Opened;

cocos2d::CCScene* RecordModify(const SScreenArgs& args) {
  g_Opened.push_back(args);
  return nullptr;
}

json_object* Part(int32_t merchandise, bool equipped) {
  json_object* part = json_object_new_object();
  armory_test::SetJsonInt(part, ApiNames::Record::kRid, merchandise);
  armory_test::SetJsonInt(part, ApiNames::Record::kExpiryTime, 0);
  armory_test::SetJsonInt(part, ApiNames::Record::kEquip, equipped ? 1 : 0);
  return part;
}

class WeaponPartBarTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    WriteSolid("GameUI_icon_gunmod_RedDot.png", kSightPicture);
    // The button's face is clear, as the game's is.
    picture_fixture::WritePicture(m_folder / "GameUI_components_iconBtn_0.png", "size 8 8\nfill 0 0 0 0\n");
    g_Opened.clear();
    RegisterScreenBuilder(kScreenWeaponModify, &RecordModify);
    // My rifle (kGun) with the red dot sight installed and a magazine no
    // slot takes marked installed; a pistol and a shotgun beside it.
    EnterWithGun(100, 0, 0, [](json_object* record) {
      json_object* rifle = armory_test::FindItem(record, Record::kGunList, kGun);
      json_object* parts = json_object_new_array();
      json_object_array_add(parts, Part(kSightPart, true));
      json_object_array_add(parts, Part(kSniperMagazine, true));
      json_object_object_add(rifle, Record::kGunPartList, parts);
      json_object* guns = json_object_object_get(record, Record::kGunList);
      json_object_array_add(guns, armory_test::NewItem(kPistol, 100001, 100));
      json_object_array_add(guns, armory_test::NewItem(kShotgun, 100003, 100));
    }, armory_test::kShopRifleRow);
  }

  Bar* ShowBar(int kind, int32_t gun, bool clickable = true) {
    Bar* bar = Bar::create(cocos2d::CCSize(96, 64), kind, clickable);
    if (bar == nullptr) return nullptr;
    bar->setPosition(cocos2d::CCPoint(100, 100));
    m_menu->addChild(bar, 10);
    bar->SetGun(gun);
    Run(0.05);
    return bar;
  }
};

TEST_F(WeaponPartBarTest, AGunsSlotShowsItsPartItsGreyNameOrNothing) {
  DrawWholeFrames();
  struct SRow {
    const char* what;
    int kind;
    int32_t gun;
    bool background;
    bool label;
    bool picture;
  };
  const SRow rows[] = {
      {"no gun", Bar::kSight, -1, false, false, false},
      {"no modification row", Bar::kMuzzle, kShotgun, false, false, false},
      {"a closed slot", Bar::kSight, kPistol, false, false, false},
      {"an open slot without a part", Bar::kMuzzle, kPistol, true, true, false},
      {"the installed part", Bar::kSight, kGun, true, false, true},
      {"an installed id the slot does not take", Bar::kMagazine, kGun, true, true, false},
      {"a kind outside the three", 7, kGun, false, false, false},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.what);
    Bar* bar = ShowBar(row.kind, row.gun);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetBackground()->isVisible(), row.background);
    EXPECT_EQ(bar->GetButton()->isVisible(), row.background);
    EXPECT_EQ(bar->GetSlotLabel()->isVisible(), row.label);
    EXPECT_EQ(bar->GetPartPicture()->isVisible(), row.picture);
    if (row.label) {
      const cocos2d::ccColor3B grey = bar->GetSlotLabel()->getColor();
      EXPECT_EQ(grey.r + grey.g * 256 + grey.b * 65536, 128 + 128 * 256 + 128 * 65536);
    }
    if (row.picture) {
      const cocos2d::CCPoint at = MiddleOf(bar);
      EXPECT_EQ(Pixel(static_cast<int>(at.x), static_cast<int>(at.y)),
                (SPixel{kSightPicture[0], kSightPicture[1], kSightPicture[2], 255}));
    }
    bar->removeFromParentAndCleanup(true);
  }
}

TEST_F(WeaponPartBarTest, ATapOpensTheModificationOnTheSlotsTabAndAFixedBarOrABattleOpensNothing) {
  struct SRow {
    const char* what;
    int kind;
    bool clickable;
    bool battle;
    // The tab opened; -1 nothing.
    int tab;
  };
  // The battle runs to the end of the test: its row comes last.
  const SRow rows[] = {
      {"muzzle", Bar::kMuzzle, true, false, 1},     {"magazine", Bar::kMagazine, true, false, 2},
      {"sight", Bar::kSight, true, false, 0},       {"a fixed bar", Bar::kSight, false, false, -1},
      {"in battle", Bar::kMuzzle, true, true, -1},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.what);
    Bar* bar = ShowBar(row.kind, kGun, row.clickable);
    ASSERT_NE(bar, nullptr);
    if (row.battle) EnterBattle();
    g_Opened.clear();
    TapNode(bar->GetButton());
    Run(0.05);
    ASSERT_EQ(g_Opened.size(), row.tab >= 0 ? 1u : 0u);
    if (row.tab >= 0) {
      EXPECT_EQ(g_Opened.back().values[0], kGun);
      EXPECT_EQ(g_Opened.back().values[1], row.tab);
    }
    bar->removeFromParentAndCleanup(true);
  }
}

}  // namespace weapon_part_bar_test
