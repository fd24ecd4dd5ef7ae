// The equipment pack bar's gun slot on a test scene, with a guest logged in
// to zorvo-server in this process: how wear picks the frame's picture, tint
// and worn-out mark (read back over solid pictures) and shows the repair
// bar, what an empty slot and a bag I lack show (no worn-out mark of the gun
// before), the change button pushing the real weapon storage on the slot's
// tab and bag, and the repair results that redraw it.
#include <cstdlib>
#include <string>

#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_prop_repair.h"
#include "screens/armory/GameUI_packWeaponBar.h"
#include "screens/armory/GameUI_repairBar.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/stores/GameUI_Scene_Store_Weapon.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace pack_weapon_bar_test {

namespace Record = ApiNames::Record;
using armory_test::kGun;
using armory_test::kSecondGun;
using armory_test::SBagSeed;
using Bar = GameUI_packWeaponBar;
using shell_test::Shown;

constexpr int32_t kStarterPack = 100050;
constexpr int32_t kSecondPack = 100260;
constexpr int kFirstBag = 0;
constexpr int kSecondBag = 1;
constexpr int kMissingBag = 4;

constexpr unsigned char kPackWeaponWhite[3] = {255, 255, 255};
constexpr unsigned char kPackWeaponPlain[3] = {40, 90, 160};
constexpr unsigned char kPackWeaponTinted[3] = {255, 128, 128};

class PackWeaponBarTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    WriteSolid(CPackBarWear::kWornFramePicture, kPackWeaponWhite);
    WriteSolid(CPackBarWear::kFramePicture, kPackWeaponPlain);
    CLobbyMenuNeighbours::Install();
    RegisterStoreScreens();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    for (int flag : {SGameOption::kUI1stHint_StoreWeapon, SGameOption::kUI1stHint_StoreWeapon_Add}) {
      m_KeptHints.push_back(g_GameOption.m_abFirstVisit[flag]);
      g_GameOption.m_abFirstVisit[flag] = 1;
    }
  }
  void TearDown() override {
    int i = 0;
    for (int flag : {SGameOption::kUI1stHint_StoreWeapon, SGameOption::kUI1stHint_StoreWeapon_Add}) {
      g_GameOption.m_abFirstVisit[flag] = m_KeptHints[static_cast<size_t>(i++)];
    }
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    ArmoryServerTest::TearDown();
    SetMenuNeighbours(nullptr);
  }

  // My gun at the durability in the first bag's primary slot, the second
  // gun in the second bag's.
  void EnterWithBags(int32_t durability) {
    EnterWithGun(durability, 0, 0, [](json_object* record) {
      armory_test::SeedArmour(record, {}, {SBagSeed{1, kStarterPack, -1, -1, -1}, SBagSeed{2, kSecondPack, -1, -1, -1}},
                              1);
      json_object* bags = json_object_object_get(record, Record::kBagList);
      armory_test::SetJsonInt(json_object_array_get_idx(bags, 0), Record::kMasterGunId, kGun);
      armory_test::SetJsonInt(json_object_array_get_idx(bags, 1), Record::kSlaveGunId, kSecondGun);
    });
  }
  // A slot of 360 x 200 at (20, 60) on the test scene.
  Bar* ShowBar(int slot = Bar::kPrimary) {
    Bar* bar = Bar::create(cocos2d::CCSize(360, 200), slot);
    if (bar == nullptr) return nullptr;
    bar->setPosition(cocos2d::CCPoint(20, 60));
    m_menu->addChild(bar, 10);
    Run(0.05);
    return bar;
  }
  // The frame just inside its top left corner, clear of icon, name and bars.
  SPixel FrameCorner(Bar* bar) {
    const cocos2d::CCPoint at = bar->convertToWorldSpace(cocos2d::CCPoint(3, bar->getContentSize().height - 3));
    Run(0.05);
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static bool Close(const SPixel& pixel, const unsigned char* rgb) {
    return std::abs(pixel.r - rgb[0]) <= 3 && std::abs(pixel.g - rgb[1]) <= 3 && std::abs(pixel.b - rgb[2]) <= 3;
  }
  static bool Tinted(Bar* bar, const unsigned char* rgb) {
    const cocos2d::ccColor3B tint = bar->GetFrame()->getColor();
    return tint.r == rgb[0] && tint.g == rgb[1] && tint.b == rgb[2];
  }

  std::vector<int32_t> m_KeptHints;
};

TEST_F(PackWeaponBarTest, WearPicksTheFrameTintMarkAndRepairBar) {
  DrawWholeFrames();
  // 29 of 100 warns, nothing left also tints and marks; a whole gun shows
  // the plain frame and no repair bar.
  const struct {
    int32_t durability;
    const unsigned char* frame;
    const unsigned char* tint;
    bool worn;
    bool repair;
  } cases[] = {
      {29, kPackWeaponWhite, kPackWeaponWhite, false, true},
      {0, kPackWeaponTinted, kPackWeaponTinted, true, true},
      {100, kPackWeaponPlain, kPackWeaponWhite, false, false},
  };
  for (const auto& c : cases) {
    EnterWithBags(c.durability);
    ASSERT_FALSE(HasFatalFailure());
    Bar* bar = ShowBar();
    ASSERT_NE(bar, nullptr);
    bar->SetItem(kFirstBag, kGun);
    EXPECT_TRUE(Close(FrameCorner(bar), c.frame)) << c.durability;
    EXPECT_TRUE(Tinted(bar, c.tint)) << c.durability;
    EXPECT_EQ(Shown(bar->GetWornLabel()), c.worn) << c.durability;
    EXPECT_EQ(Shown(bar->GetRepairBar()), c.repair) << c.durability;
    EXPECT_TRUE(Shown(bar->GetIcon())) << c.durability;
    EXPECT_TRUE(Shown(bar->GetName())) << c.durability;
    EXPECT_FALSE(Shown(bar->GetSlotTitle())) << c.durability;
    EXPECT_TRUE(IsControlUsable(bar->GetChangeButton())) << c.durability;
    bar->removeFromParentAndCleanup(true);
  }
}

TEST_F(PackWeaponBarTest, AnEmptySlotAndABagILackKeepNothingOfTheWornGun) {
  DrawWholeFrames();
  EnterWithBags(0);
  Bar* bar = ShowBar(Bar::kSecondary);
  ASSERT_NE(bar, nullptr);
  EXPECT_STREQ(bar->GetSlotTitle()->getString(), "GAME_UI_ARMORY_BAR_LAB_SECONDARY");
  const cocos2d::ccColor3B grey = bar->GetSlotTitle()->getColor();
  EXPECT_TRUE(grey.r == 128 && grey.g == 128 && grey.b == 128);
  const struct {
    int bag;
    int32_t gun;
    bool title;
    bool change;
  } cases[] = {
      // The first bag's empty secondary slot: its title and the change button.
      {kFirstBag, -1, true, true},
      // A gun that is gone: an empty slot too.
      {kFirstBag, 9999, true, true},
      // A bag I do not have (its slots hold nothing), and none at all: the
      // frame only.
      {kMissingBag, -1, false, false},
      {-1, -1, false, false},
  };
  for (const auto& c : cases) {
    bar->SetItem(kFirstBag, kGun);
    ASSERT_TRUE(Shown(bar->GetWornLabel()));
    bar->SetItem(c.bag, c.gun);
    EXPECT_FALSE(Shown(bar->GetWornLabel())) << c.bag << " " << c.gun;
    EXPECT_TRUE(Tinted(bar, kPackWeaponWhite)) << c.bag << " " << c.gun;
    EXPECT_TRUE(Close(FrameCorner(bar), kPackWeaponPlain)) << c.bag << " " << c.gun;
    EXPECT_EQ(Shown(bar->GetSlotTitle()), c.title) << c.bag << " " << c.gun;
    EXPECT_EQ(IsControlUsable(bar->GetChangeButton()), c.change) << c.bag << " " << c.gun;
    EXPECT_FALSE(Shown(bar->GetIcon())) << c.bag << " " << c.gun;
    EXPECT_FALSE(Shown(bar->GetName())) << c.bag << " " << c.gun;
    EXPECT_FALSE(Shown(bar->GetRepairBar())) << c.bag << " " << c.gun;
  }
}

TEST_F(PackWeaponBarTest, TheChangeButtonPushesTheWeaponStorageOnTheSlotAndBag) {
  EnterWithBags(100);
  const struct {
    int slot;
    int bag;
    int32_t gun;
  } cases[] = {{Bar::kPrimary, kFirstBag, kGun}, {Bar::kSecondary, kSecondBag, kSecondGun}};
  for (const auto& c : cases) {
    Bar* bar = ShowBar(c.slot);
    ASSERT_NE(bar, nullptr);
    bar->SetItem(c.bag, c.gun);
    TapNode(bar->GetChangeButton());
    Run(1.0);
    PumpUntil([] { return !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending(); });
    auto* store = RunningLayer<GameUI_Scene_Store_Weapon>();
    ASSERT_NE(store, nullptr) << c.slot;
    EXPECT_EQ(store->GetTab(), c.slot);
    EXPECT_EQ(store->GetBag(), c.bag);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.2);
    bar->removeFromParentAndCleanup(true);
  }
}

TEST_F(PackWeaponBarTest, OnlyASuccessfulRepairOfItsOwnGunRedrawsIt) {
  DrawWholeFrames();
  EnterWithBags(0);
  Bar* bar = ShowBar();
  ASSERT_NE(bar, nullptr);
  bar->SetItem(kFirstBag, kGun);
  ASSERT_TRUE(Shown(bar->GetWornLabel()));
  ASSERT_TRUE(bar->GetRepairBar()->IsRepairButtonEnabled());
  TapNode(bar->GetRepairBar()->GetTouchControl());
  ASSERT_TRUE(Answered(CGameHttp_prop_repair::GetSharedInstance()));
  ASSERT_EQ(CGameHttp_prop_repair::GetSharedInstance()->GetCode(), 0) << m_Server.Log();
  EXPECT_EQ(Mine()->FindGun(kGun)->m_nDurability, 100);
  EXPECT_FALSE(Shown(bar->GetWornLabel()));
  EXPECT_TRUE(Close(FrameCorner(bar), kPackWeaponPlain));
  // Worn out on the bar, whole in my record: only its own gun's success
  // draws the record again.
  Mine()->FindGun(kGun)->m_nDurability = 0;
  bar->SetItem(kFirstBag, kGun);
  Mine()->FindGun(kGun)->m_nDurability = 100;
  const struct {
    int32_t gun;
    int32_t code;
    bool worn;
  } results[] = {{kSecondGun, 0, true}, {kGun, 1000, true}, {kGun, 0, false}};
  for (const auto& r : results) {
    bar->OnRepairResult(r.gun, r.code);
    EXPECT_EQ(Shown(bar->GetWornLabel()), r.worn) << r.gun << " " << r.code;
    EXPECT_TRUE(Tinted(bar, r.worn ? kPackWeaponTinted : kPackWeaponWhite)) << r.gun << " " << r.code;
  }
}

}  // namespace pack_weapon_bar_test
