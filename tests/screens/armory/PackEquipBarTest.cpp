// The equipment pack bar's armour slot on a test scene, with a guest logged
// in to zorvo-server in this process: what an unbound slot shows, how wear
// picks the frame's picture, tint and worn-out mark (read back over solid
// pictures), a rebinding that starts from the plain look, the open button
// pushing the real armour storage on the slot's category and bag, and the
// repair results that redraw it.
#include <cstdlib>
#include <string>

#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_prop_repair.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/armory/GameUI_packEquipBar.h"
#include "screens/armory/GameUI_repairBar.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/stores/GameUI_Scene_Store_Armor.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace pack_equip_bar_test {

namespace Record = ApiNames::Record;
using armory_test::NewItem;
using armory_test::SBagSeed;
using Bar = GameUI_packEquipBar;
using Store = GameUI_Scene_Store_Armor;
using shell_test::Shown;

// Helmets of full durability 10 and 0, boots, the second bag's row.
constexpr int32_t kPatrolHelmet = 100281;
constexpr int32_t kParadeHelmet = 100282;
constexpr int32_t kGuardBoots = 100208;
constexpr int32_t kSecondPack = 100260;
constexpr int32_t kStarterPack = 100050;
// My pieces: patrol helmets with 3, 4 and 0 of 10 left, a parade helmet,
// boots.
constexpr int32_t kThreeLeft = 701;
constexpr int32_t kFourLeft = 702;
constexpr int32_t kWornOut = 703;
constexpr int32_t kNoFull = 704;
constexpr int32_t kBoots = 705;
// The client's keys of the two bags.
constexpr int kFirstBag = 0;
constexpr int kSecondBag = 1;

constexpr unsigned char kWhite[3] = {255, 255, 255};
constexpr unsigned char kPlainFrame[3] = {40, 90, 160};
constexpr unsigned char kWornTinted[3] = {255, 128, 128};

class PackEquipBarTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    WriteSolid("GameUI_frame_iconFrame_1.png", kWhite);
    WriteSolid(Bar::kFramePicture, kPlainFrame);
    CLobbyMenuNeighbours::Install();
    RegisterStoreScreens();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    m_nKeptHint = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreArmor];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreArmor] = 1;
    EnterEdited([](json_object* record) {
      armory_test::SetJsonInt(json_object_object_get(record, Record::kRoleInfo), Record::kGold, 200000);
      armory_test::SeedArmour(record,
                              {NewItem(kThreeLeft, kPatrolHelmet, 3), NewItem(kFourLeft, kPatrolHelmet, 4),
                               NewItem(kWornOut, kPatrolHelmet, 0), NewItem(kNoFull, kParadeHelmet, 5),
                               NewItem(kBoots, kGuardBoots, 100)},
                              {SBagSeed{1, kStarterPack, kThreeLeft, -1, -1},
                               SBagSeed{2, kSecondPack, kFourLeft, -1, -1}},
                              1);
    });
  }
  void TearDown() override {
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreArmor] = m_nKeptHint;
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    ArmoryServerTest::TearDown();
    SetMenuNeighbours(nullptr);
  }

  // A helmet slot (or another) of 200 x 150 at (20, 60) on the test scene.
  Bar* ShowBar(int slotType = Bar::kHelmet) {
    Bar* bar = Bar::create(cocos2d::CCSize(200, 150), slotType);
    if (bar == nullptr) return nullptr;
    bar->setPosition(cocos2d::CCPoint(20, 60));
    m_menu->addChild(bar, 10);
    Run(0.05);
    return bar;
  }
  // The frame just inside its top left corner, clear of icon, name and bar.
  SPixel FrameCorner(Bar* bar) {
    const cocos2d::CCPoint at = bar->convertToWorldSpace(cocos2d::CCPoint(6, bar->getContentSize().height - 6));
    Run(0.05);
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static bool Near(const SPixel& pixel, const unsigned char* rgb) {
    return std::abs(pixel.r - rgb[0]) <= 3 && std::abs(pixel.g - rgb[1]) <= 3 && std::abs(pixel.b - rgb[2]) <= 3;
  }
  static bool Tinted(Bar* bar, const unsigned char* rgb) {
    const cocos2d::ccColor3B tint = bar->GetFrame()->getColor();
    return tint.r == rgb[0] && tint.g == rgb[1] && tint.b == rgb[2];
  }

  int m_nKeptHint = 0;
};

TEST_F(PackEquipBarTest, AnUnboundSlotShowsOnlyTheFrameAndItsButtonDoesNothing) {
  DrawWholeFrames();
  Bar* bar = ShowBar();
  ASSERT_NE(bar, nullptr);
  // Unbound, then a bag I do not have.
  for (int bag : {-1, 5}) {
    if (bag != -1) bar->SetItem(bag, kThreeLeft);
    EXPECT_TRUE(Shown(bar->GetFrame())) << bag;
    for (cocos2d::CCNode* node : {static_cast<cocos2d::CCNode*>(bar->GetIcon()),
                                  static_cast<cocos2d::CCNode*>(bar->GetName()),
                                  static_cast<cocos2d::CCNode*>(bar->GetSlotName()),
                                  static_cast<cocos2d::CCNode*>(bar->GetWornMark()),
                                  static_cast<cocos2d::CCNode*>(bar->GetOpenButton())}) {
      EXPECT_FALSE(Shown(node)) << bag;
    }
    EXPECT_FALSE(bar->GetOpenButton()->isEnabled()) << bag;
    EXPECT_TRUE(Near(FrameCorner(bar), kPlainFrame)) << bag;
    const size_t scenes = cocos2d::CCDirector::sharedDirector()->getSceneCount();
    TapNode(bar->GetOpenButton());
    Run(1.0);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), scenes) << bag;
  }
}

TEST_F(PackEquipBarTest, WearPicksTheFramePictureTintAndMark) {
  DrawWholeFrames();
  Bar* bar = ShowBar();
  ASSERT_NE(bar, nullptr);
  // The warning frame from 30 % left down (whole numbers: 3 of 10 warns);
  // nothing left tints it and marks it; a row without a full durability
  // never wears out.
  const struct {
    int32_t piece;
    const unsigned char* frame;
    bool mark;
    const unsigned char* tint;
    std::string name;
  } cases[] = {
      {kThreeLeft, kWhite, false, kWhite, "Patrol Helmet"},
      {kFourLeft, kPlainFrame, false, kWhite, "Patrol Helmet"},
      {kWornOut, kWornTinted, true, kWornTinted, "Patrol Helmet"},
      {kNoFull, kPlainFrame, false, kWhite, "Parade Helmet"},
  };
  for (const auto& c : cases) {
    bar->SetItem(kFirstBag, c.piece);
    EXPECT_TRUE(Near(FrameCorner(bar), c.frame)) << c.piece;
    EXPECT_EQ(Shown(bar->GetWornMark()), c.mark) << c.piece;
    EXPECT_TRUE(Tinted(bar, c.tint)) << c.piece;
    EXPECT_TRUE(Shown(bar->GetIcon())) << c.piece;
    EXPECT_TRUE(Shown(bar->GetName())) << c.piece;
    EXPECT_EQ(bar->GetName()->getString(), c.name);
    EXPECT_FALSE(Shown(bar->GetSlotName())) << c.piece;
    EXPECT_TRUE(bar->GetOpenButton()->isEnabled()) << c.piece;
  }
  EXPECT_STREQ(bar->GetWornMark()->getString(), "GAME_UI_ARMORY_REPLY_OVER_WORN");
  const cocos2d::ccColor3B red = bar->GetWornMark()->getColor();
  EXPECT_TRUE(red.r == 255 && red.g == 0 && red.b == 0);
  // After the worn-out piece, an empty slot of the bag starts from the
  // plain look: no mark, the plain frame, untinted; its name shows.
  bar->SetItem(kFirstBag, kWornOut);
  bar->SetItem(kFirstBag, -1);
  EXPECT_FALSE(Shown(bar->GetWornMark()));
  EXPECT_TRUE(Tinted(bar, kWhite));
  EXPECT_TRUE(Near(FrameCorner(bar), kPlainFrame));
  EXPECT_TRUE(Shown(bar->GetSlotName()));
  EXPECT_STREQ(bar->GetSlotName()->getString(), "GAME_UI_ARMORY_BAR_LAB_HELMET");
  EXPECT_FALSE(Shown(bar->GetIcon()));
  EXPECT_TRUE(Shown(bar->GetOpenButton()));
}

TEST_F(PackEquipBarTest, TheOpenButtonPushesTheStorageOnTheSlotsCategoryAndBag) {
  const struct {
    int slotType;
    int bag;
    int32_t piece;
    int category;
    int32_t shown;
    int index;
  } cases[] = {
      // The second bag's helmet: the piece worn there.
      {Bar::kHelmet, kSecondBag, kFourLeft, 0, kFourLeft, 1},
      // The first bag's empty boots slot: the first boots.
      {Bar::kBoots, kFirstBag, -1, 2, kBoots, 0},
  };
  for (const auto& c : cases) {
    Bar* bar = ShowBar(c.slotType);
    ASSERT_NE(bar, nullptr);
    bar->SetItem(c.bag, c.piece);
    TapNode(bar->GetOpenButton());
    Run(1.0);
    PumpUntil([] { return !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending(); });
    Store* store = RunningLayer<Store>();
    ASSERT_NE(store, nullptr) << c.slotType;
    EXPECT_EQ(store->GetCategory(), c.category);
    EXPECT_EQ(store->GetBag(), c.bag);
    EXPECT_EQ(store->GetSelectedIndex(), c.index);
    ASSERT_NE(store->GetArmorAt(c.index), nullptr);
    EXPECT_EQ(store->GetArmorAt(c.index)->m_nUserItemId, c.shown);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.2);
    bar->removeFromParentAndCleanup(true);
  }
}

TEST_F(PackEquipBarTest, OnlyASuccessfulRepairOfItsOwnPieceRedrawsIt) {
  DrawWholeFrames();
  Bar* bar = ShowBar();
  ASSERT_NE(bar, nullptr);
  bar->SetItem(kFirstBag, kWornOut);
  ASSERT_TRUE(Shown(bar->GetWornMark()));
  // The repair bar's tap repairs it on the server; its reply redraws the slot.
  ASSERT_TRUE(bar->GetRepairBar()->IsRepairButtonEnabled());
  TapNode(bar->GetRepairBar()->GetTouchControl());
  ASSERT_TRUE(Answered(CGameHttp_prop_repair::GetSharedInstance()));
  ASSERT_EQ(CGameHttp_prop_repair::GetSharedInstance()->GetCode(), 0) << m_Server.Log();
  EXPECT_EQ(Mine()->FindArmor(kWornOut)->m_nDurability, 10);
  EXPECT_FALSE(Shown(bar->GetWornMark()));
  EXPECT_TRUE(Near(FrameCorner(bar), kPlainFrame));
  // Worn out again on the slot, whole in my record: only its own piece's
  // success draws the record again.
  Mine()->FindArmor(kWornOut)->m_nDurability = 0;
  bar->SetItem(kFirstBag, kWornOut);
  Mine()->FindArmor(kWornOut)->m_nDurability = 10;
  const struct {
    int32_t piece;
    int32_t code;
    bool mark;
  } results[] = {{kThreeLeft, 0, true}, {kWornOut, 1000, true}, {kWornOut, 0, false}};
  for (const auto& r : results) {
    bar->OnRepairResult(r.piece, r.code);
    EXPECT_EQ(Shown(bar->GetWornMark()), r.mark) << r.piece << " " << r.code;
    EXPECT_TRUE(Tinted(bar, r.mark ? kWornTinted : kWhite)) << r.piece << " " << r.code;
  }
}

TEST_F(PackEquipBarTest, ASlotGoneBeforeItsRepairIsAnsweredIsNotCalledBack) {
  Bar* bar = ShowBar();
  ASSERT_NE(bar, nullptr);
  bar->SetItem(kFirstBag, kWornOut);
  GameUI_repairBar* repair = bar->GetRepairBar();
  TapNode(repair->GetTouchControl());
  ASSERT_TRUE(CGameHttp_prop_repair::GetSharedInstance()->IsPending());
  repair->retain();
  bar->removeFromParentAndCleanup(true);
  DrainPool();
  // The bar lives on with the request; its slot does not.
  ASSERT_EQ(repair->retainCount(), 2u);
  ASSERT_TRUE(Answered(CGameHttp_prop_repair::GetSharedInstance()));
  EXPECT_EQ(CGameHttp_prop_repair::GetSharedInstance()->GetCode(), 0);
  EXPECT_EQ(repair->delegate, nullptr);
  repair->release();
}

}  // namespace pack_equip_bar_test
