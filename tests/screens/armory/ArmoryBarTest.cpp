// The armory's pack screen through the real director, with a guest logged
// in to zorvo-server in this process and owning packs 0 and 1 (1 in use):
// the six packs' looks (cell pictures, veil over the items read back, the
// buy group with the discounted price), equipping a pack by taps and keys
// ("player/save_state" and my record), buying the next pack through the
// buyer when my VIP level allows it (the server refuses it otherwise too),
// the question after the purchase, a pack without a price, a price list
// that cannot be had and its retry, and the ways in: the campaign lobby's
// pack button and jump mark 200.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "screens/armory/ArmoryScreens.h"
#include "screens/armory/CGameUI_Scene_Armory_Bar.h"
#include "screens/armory/GameUI_Scene_AddLvl_Armor.h"
#include "screens/armory/GameUI_Scene_AddLvl_Weapon.h"
#include "screens/armory/GameUI_packWeaponBar.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace armory_bar_test {

namespace Record = ApiNames::Record;
using armory_test::SBagSeed;
using armory_test::SetJsonInt;
using Screen = CGameUI_Scene_Armory_Bar;
using shell_test::Shown;

// The starter and second rows belong to the two seeded bags. The third and fourth are the rows of
// packs 2 and 3, which nobody owns at the start, so they can be bought or refused.
constexpr int32_t kStarterPackRow = 100050;
constexpr int32_t kSecondPackRow = 100260;
// Sold for 100 credits at 80 %.
constexpr int32_t kThirdPackRow = 100262;
// Asked for while pack 2 is still unowned, to show that the server keeps the order of sale.
constexpr int32_t kFourthPackRow = 100263;
// Ids of the stored bags, not positions: pack 0 is bag 11 and pack 1 is bag 12. The record on the
// server names the bag in use by id, my own copy by its key 0 or 1.
constexpr int64_t kFirstBagId = 11;
constexpr int64_t kSecondBagId = 12;
// "vip.txt": level 1 without the privilege of further packs, level 2 with it.
constexpr int32_t kNoPackVip = 1;
constexpr int32_t kPackVip = 2;

// Solid colours stand in for the artwork, so one pixel read back tells which picture was drawn.
// Two pictures that must be told apart have to differ by more than the 4 steps per channel that
// Close allows.
constexpr unsigned char kPackItemsBack[3] = {200, 200, 200};
constexpr unsigned char kPackCreditIcon[3] = {250, 40, 200};
constexpr unsigned char kPackCoinIcon[3] = {40, 200, 250};
// A cell's picture by the pack's state.
constexpr unsigned char kPackLocked[3] = {90, 90, 90};
// Expected on packs 2, 3 and 5, while pack 4 shows the plain locked picture.
constexpr unsigned char kPackLockedCredits[3] = {200, 160, 40};
constexpr unsigned char kPackCurrent[3] = {40, 160, 60};
constexpr unsigned char kPackOwned[3] = {50, 80, 170};

// Much of what the screen works with is process-wide: the price list, the guide step, the hint
// flags, the buyer, the menu neighbours and the screen registry. SetUp puts these into a known
// state and TearDown undoes it, so one test does not leak into the next. Most tests then call
// EnterWithPacks and Open, in that order, because the screen reads the record the login brought.
class ArmoryBarTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    // A fatal assertion in the base only leaves the base's own SetUp, so it has to be checked here
    // before anything builds on the login server.
    if (HasFatalFailure()) return;
    CLobbyMenuNeighbours::Install();
    InstallStoreBuyer();
    RegisterArmoryScreens();
    RegisterStoreScreens();
    // An empty price list makes the screen fetch it from the server when it opens. A list left
    // over from an earlier test would hide that request.
    CMSvrInfoMng::GetSharedInstance()->Clear();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    // TearDown walks the same flags in the same order and restores them by position, so a flag
    // added here must be added there at the same place.
    for (int flag : {SGameOption::kUI1stHint_ArmoryBar, SGameOption::kUI1stHint_StoreWeapon,
                     SGameOption::kUI1stHint_StoreWeapon_Add}) {
      m_KeptHints.push_back(g_GameOption.m_abFirstVisit[flag]);
      // A flag of 1 counts as a hint already seen. With 0 the hint would come up over the screen
      // when it opens, which one test brings about on purpose.
      g_GameOption.m_abFirstVisit[flag] = 1;
    }
    // The pictures have to be in place before a screen is built, since the screen takes its
    // sprites from them.
    WriteSolid(Screen::kItemAreaPicture, kPackItemsBack);
    WriteSolid("GameUI_icon_credit.png", kPackCreditIcon);
    WriteSolid("GameUI_icon_coin.png", kPackCoinIcon);
    WriteSolid("GameUI_icon_package_0.png", kPackLocked);
    WriteSolid("GameUI_icon_package_00.png", kPackLockedCredits);
    WriteSolid("GameUI_icon_package_1.png", kPackCurrent);
    WriteSolid("GameUI_icon_package_2.png", kPackOwned);
  }
  void TearDown() override {
    int i = 0;
    for (int flag : {SGameOption::kUI1stHint_ArmoryBar, SGameOption::kUI1stHint_StoreWeapon,
                     SGameOption::kUI1stHint_StoreWeapon_Add}) {
      g_GameOption.m_abFirstVisit[flag] = m_KeptHints[static_cast<size_t>(i++)];
    }
    for (const char* name : {kScreenAddLvlWeapon, kScreenArmoryBar}) RegisterScreenBuilder(name, nullptr);
    CMSvrInfoMng::GetSharedInstance()->Clear();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    ArmoryServerTest::TearDown();
    // The buyer and the neighbours are dropped after the base has torn down, so they are still
    // there while it does its work.
    CBuyer::SetSharedInstance(nullptr);
    SetMenuNeighbours(nullptr);
  }

  // Packs 0 (my gun as its primary) and 1 (in use, the second gun), my VIP
  // level, 5000 credits.
  void EnterWithPacks(int32_t vip) {
    // The callback edits the JSON record the server will hand out, so both the stored record and
    // my copy start with these packs. The level is captured by value and goes into the role part
    // of the record.
    EnterWithGun(100, 0, 0, [vip](json_object* record) {
      SetJsonInt(json_object_object_get(record, Record::kRoleInfo), Record::kVip, vip);
      // Both bags start with -1 in their three seeded slots. The last argument is the id of the
      // bag in use, 12, which comes out as key 1 on my side.
      armory_test::SeedArmour(record, {},
                              {SBagSeed{kFirstBagId, kStarterPackRow, -1, -1, -1},
                               SBagSeed{kSecondBagId, kSecondPackRow, -1, -1, -1}},
                              kSecondBagId);
      // Fetched after the seeding, because the list has to hold the two bags before their guns can
      // be set by index.
      json_object* bags = json_object_object_get(record, Record::kBagList);
      // Different guns in the two packs let a later check tell from the gun alone which pack a
      // weapon bar or a level-up dialog was given.
      SetJsonInt(json_object_array_get_idx(bags, 0), Record::kMasterGunId, armory_test::kGun);
      SetJsonInt(json_object_array_get_idx(bags, 1), Record::kMasterGunId, armory_test::kSecondGun);
    });
  }
  // The screen pushed by its registry name, entered with its price list.
  Screen* Open() { return PushByName<Screen>(kScreenArmoryBar, 0, 0, 0, 0.6f); }

  // The pack shown after the key, scrolled into the middle.
  void Step(int key) {
    // The 0.6 seconds let the picker come to rest. Reading the current pack or a pixel straight
    // after the key could still find the pack before.
    Press(key);
    Run(0.6);
  }
  // Takes a point in the node's own coordinates and reads the pixel drawn there. The world
  // position is cut to whole pixels, so choose points well inside an even area rather than on an
  // edge.
  SPixel PixelIn(cocos2d::CCNode* node, const cocos2d::CCPoint& at) {
    const cocos2d::CCPoint world = node->convertToWorldSpace(at);
    return Pixel(static_cast<int>(world.x), static_cast<int>(world.y));
  }
  // Allows 4 steps of rounding per channel: against 200, values from 196 to 204 pass.
  static bool Close(const SPixel& pixel, const unsigned char* rgb) {
    return std::abs(pixel.r - rgb[0]) <= 4 && std::abs(pixel.g - rgb[1]) <= 4 && std::abs(pixel.b - rgb[2]) <= 4;
  }
  // The backing under black at the veil's alpha.
  static std::vector<unsigned char> Veiled(const unsigned char* rgb) {
    // Black at alpha a leaves (255 - a) / 255 of each channel, cut to a whole number. With an
    // opacity of 51, for example, 200 would become 200 * 204 / 255 = 160.
    std::vector<unsigned char> out;
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<unsigned char>(rgb[i] * (255 - Screen::kVeilOpacity) / 255));
    return out;
  }
  // Reads the server's side of the truth as a bag id. Compare it with kFirstBagId or kSecondBagId,
  // not with the pack numbers 0 to 5.
  int64_t StoredCurrentBag() {
    const auto parsed = m_pStored->Parsed();
    return json_object_get_int64(json_object_object_get(parsed.get(), Record::kCurrBagId));
  }
  // Frames with the replies delivered until the screen shows a box of the tag.
  CGameUI_messagebox* WaitForBox(Screen* screen, int tag) {
    // After a timeout the variable may still hold a box with another tag, so the tag is checked
    // again and such a box is reported as null.
    CGameUI_messagebox* found = nullptr;
    PumpUntil([&] {
      found = BoxIn(screen);
      return found != nullptr && found->GetTag() == tag;
    });
    return found != nullptr && found->GetTag() == tag ? found : nullptr;
  }
  // Counts the clicks recorded so far, so callers take the number before an action and compare it
  // afterwards.
  int Clicks() { return static_cast<int>(std::count(m_kit->sounds.begin(), m_kit->sounds.end(), "ui_click.ogg")); }

  // The flags as they were before SetUp, in the order of its loop.
  std::vector<int32_t> m_KeptHints;
};

TEST_F(ArmoryBarTest, EachPackShowsItsStateItsVeilAndTheNextPacksPrice) {
  // The pixel checks below need completely drawn frames.
  DrawWholeFrames();
  EnterWithPacks(kPackVip);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getTag(), Screen::kNodeTag);
  EXPECT_EQ(screen->GetPicker()->GetChosenIndex(), 1);
  EXPECT_EQ(screen->GetCurrentPack(), 1) << "the pack in use is shown first";
  const std::vector<unsigned char> veiled = Veiled(kPackItemsBack);
  // One row per pack in picker order. Packs 0 and 1 are mine, pack 2 is the next on sale, and
  // packs 3 to 5 are veiled without a buy group because the one before them is still missing.
  const struct {
    int pack;
    const unsigned char* cell;
    bool equipped;
    bool equip;
    bool veil;
    bool buy;
  } cases[] = {
      {0, kPackOwned, false, true, false, false},
      {1, kPackCurrent, true, false, false, false},
      {2, kPackLockedCredits, false, false, true, true},
      {3, kPackLockedCredits, false, false, true, false},
      {4, kPackLocked, false, false, true, false},
      {5, kPackLockedCredits, false, false, true, false},
  };
  // Up from pack 1 to 0, then down one by one.
  Step(9002);
  // The rows must stay in pack order: each one after the first is reached by a single press of the
  // down key.
  for (const auto& c : cases) {
    if (c.pack > 0) Step(9006);
    ASSERT_EQ(screen->GetCurrentPack(), c.pack);
    cocos2d::CCNode* cell = screen->GetPicker()->GetCellNode(c.pack);
    ASSERT_NE(cell, nullptr) << c.pack;
    const cocos2d::CCSize cellSize = screen->GetPicker()->GetFittedCellSize();
    // The middle of the cell, where its picture covers the backing.
    const SPixel face = PixelIn(cell, cocos2d::CCPoint(cellSize.width / 2, cellSize.height / 2));
    EXPECT_TRUE(Close(face, c.cell)) << c.pack;
    EXPECT_EQ(Shown(screen->GetPackEquippedLabel()), c.equipped) << c.pack;
    EXPECT_EQ(IsControlUsable(screen->GetEquipPackButton()), c.equip) << c.pack;
    // The attributes and the veil exclude each other: a pack that is not mine shows no attributes.
    EXPECT_EQ(Shown(screen->GetAttributePanel()), !c.veil) << c.pack;
    EXPECT_EQ(Shown(screen->GetVeil()), c.veil) << c.pack;
    EXPECT_EQ(Shown(screen->GetBuyGroup()), c.buy) << c.pack;
    EXPECT_EQ(IsControlUsable(screen->GetBuyButton()), c.buy) << c.pack;
    // Inside the item area, clear of the bars: the backing, veiled or not.
    const SPixel back = PixelIn(screen->GetItemArea(), cocos2d::CCPoint(2, 2));
    EXPECT_TRUE(Close(back, c.veil ? veiled.data() : kPackItemsBack))
        << c.pack << ": " << int(back.r) << " " << int(back.g) << " " << int(back.b);
  }
  // Back on pack 2: 100 credits at 80 %, in the credit colour beside the credit icon.
  Step(9002);
  // Three presses in all lead from pack 5 over 4 and 3 to pack 2.
  Step(9002);
  Step(9002);
  ASSERT_EQ(screen->GetCurrentPack(), 2);
  EXPECT_EQ(shell_test::Title(screen->GetBuyButton()), "80");
  const cocos2d::ccColor3B colour = screen->GetBuyButton()->getTitleColorForState(cocos2d::extension::CCControlStateNormal);
  EXPECT_TRUE(colour.r == 255 && colour.g == 255 && colour.b == 100);
  // The offer is the shop entry behind the buy button, so it must name the row of the pack on show
  // and not one passed on the way.
  EXPECT_EQ(screen->GetPackOffer().m_nMerchandiseId, kThirdPackRow);
  cocos2d::CCSprite* icon = screen->GetCurrencyIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(Close(PixelIn(icon, cocos2d::CCPoint(icon->getContentSize().width / 2, icon->getContentSize().height / 2)),
                    kPackCreditIcon));
  // The weapon bars show the pack's guns; showing a pack changed nothing.
  Step(9002);
  // Two presses from pack 2 reach pack 0, so the first weapon bar must now hold that pack's gun.
  Step(9002);
  EXPECT_EQ(screen->GetWeaponBar(0)->GetUserPropId(), armory_test::kGun);
  // After walking through all six packs, key 1 is still in use: showing a pack does not equip it.
  EXPECT_EQ(Mine()->m_nCurrentBagKey, 1);
}

TEST_F(ArmoryBarTest, TheUpKeyOnTheFirstPackStaysThereAndStillClicks) {
  EnterWithPacks(kPackVip);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  const struct {
    int key;
    int pack;
  } steps[] = {{9002, 0}, {9002, 0}, {9006, 1}, {9006, 2}};
  // Starting from pack 1, the first press reaches 0 and the second has nowhere to go. Each press
  // must add exactly one click, moved or not.
  for (const auto& step : steps) {
    const int clicks = Clicks();
    Step(step.key);
    EXPECT_EQ(screen->GetCurrentPack(), step.pack) << step.key;
    EXPECT_EQ(Clicks(), clicks + 1) << step.key;
  }
  // The pad's store and level-up keys are taken even without their buttons.
  for (int key : {9010, 9011}) {
    // The number of scenes is compared because a dialog opened by the key would be pushed on top
    // and raise it.
    const size_t scenes = cocos2d::CCDirector::sharedDirector()->getSceneCount();
    const int clicks = Clicks();
    Step(key);
    EXPECT_EQ(Clicks(), clicks + 1) << key;
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), scenes) << key;
  }
}

TEST_F(ArmoryBarTest, TappingPackZeroAndItsEquipButtonSavesItAsThePackInUse) {
  EnterWithPacks(kPackVip);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  TapNode(screen->GetPicker()->GetCellNode(0));
  // The tap makes the picker scroll, so the pack on show changes some frames later. Time is
  // advanced inside the condition until it does.
  ASSERT_TRUE(PumpUntil([&] {
    Run(0.05);
    return screen->GetCurrentPack() == 0;
  }));
  Run(0.2);
  EXPECT_EQ(Mine()->m_nCurrentBagKey, 1) << "only shown";
  ASSERT_TRUE(IsControlUsable(screen->GetEquipPackButton()));
  // Counted before the tap, so that saves already in the log are not taken for this one.
  const size_t saves = LogCount("player/save_state uid=");
  TapNode(screen->GetEquipPackButton());
  ASSERT_TRUE(PumpUntil([&] { return LogCount("player/save_state uid=") > saves; })) << m_Server.Log();
  // The log line only shows that the request arrived. The rest has to settle before the stored
  // record and my copy are compared.
  SettleRequests();
  EXPECT_EQ(StoredCurrentBag(), kFirstBagId);
  EXPECT_EQ(Mine()->m_nCurrentBagKey, 0);
  EXPECT_TRUE(Shown(screen->GetPackEquippedLabel()));
  EXPECT_FALSE(IsControlUsable(screen->GetEquipPackButton()));
  // Key 9060 on pack 1 equips it again.
  Step(9006);
  Press(9060);
  // The count dates from before the first save, so the second is there once the log holds more
  // than saves + 1.
  ASSERT_TRUE(PumpUntil([&] { return LogCount("player/save_state uid=") > saves + 1; })) << m_Server.Log();
  SettleRequests();
  EXPECT_EQ(StoredCurrentBag(), kSecondBagId);
  EXPECT_EQ(Mine()->m_nCurrentBagKey, 1);
}

TEST_F(ArmoryBarTest, WithoutThePackPrivilegeBuyShowsTheVipBoxAndTheServerRefusesItToo) {
  EnterWithPacks(kNoPackVip);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  Step(9006);
  ASSERT_EQ(screen->GetCurrentPack(), 2);
  // The button is usable even without the privilege: the level is looked at when it is tapped, and
  // the box is the answer.
  ASSERT_TRUE(IsControlUsable(screen->GetBuyButton()));
  const size_t buys = LogCount("prop/buy uid=");
  TapNode(screen->GetBuyButton());
  CGameUI_messagebox* box = WaitForBox(screen, Screen::kNoVipBoxTag);
  ASSERT_NE(box, nullptr);
  PressBox(box, 1);
  Run(0.5);
  EXPECT_EQ(BoxIn(screen), nullptr);
  // The unchanged count shows that the client stopped by itself and sent no purchase.
  EXPECT_EQ(LogCount("prop/buy uid="), buys);
  // Sent around the client's check, the server says no and gives nothing.
  CGameHttp_prop_buy* buy = CGameHttp_prop_buy::GetSharedInstance();
  // Uses the very offer the screen shows, so the refusal comes from my VIP level and not from a
  // wrong row or price.
  buy->SetPurchase(screen->GetPackOffer(), 1, -1);
  ASSERT_TRUE(buy->Send());
  ASSERT_TRUE(Answered(buy));
  EXPECT_EQ(buy->GetCode(), ApiNames::kCodeLimitReached) << m_Server.Log();
  SettleRequests();
  // Looks under id 13, the next after the two seeded bags, and expects the value that stands for
  // nothing stored there.
  EXPECT_EQ(StoredSlot(kSecondBagId + 1, Record::kResId), INT64_MIN);
  EXPECT_EQ(Mine()->GetBag(2), nullptr);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 5000);
}

TEST_F(ArmoryBarTest, BuyingTheNextPackGivesItAndAsksToEquipIt) {
  EnterWithPacks(kPackVip);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Packs are sold in order: the server will not sell the fourth first.
  SMSvrInfo fourth;
  // The entry comes from the price list the screen fetched on opening, so Open has to come first.
  ASSERT_EQ(CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(&fourth, Screen::kPackClass, kFourthPackRow), 1);
  CGameHttp_prop_buy* early = CGameHttp_prop_buy::GetSharedInstance();
  early->SetPurchase(fourth, 1, -1);
  ASSERT_TRUE(early->Send());
  ASSERT_TRUE(Answered(early));
  EXPECT_EQ(early->GetCode(), ApiNames::kCodeWrongState) << m_Server.Log();
  // The tap below goes through the same shared request object, so the refused purchase has to be
  // finished before it is used again.
  SettleRequests();
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 5000);
  Step(9006);
  ASSERT_EQ(screen->GetCurrentPack(), 2);
  TapNode(screen->GetBuyButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance())) << m_Server.Log();
  ASSERT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), 0) << m_Server.Log();
  Run(0.1);
  // The new bag is mine on both sides, paid at the discount.
  ASSERT_NE(Mine()->GetBag(2), nullptr);
  const int64_t bagId = Mine()->GetBag(2)->m_nBagId;
  EXPECT_EQ(StoredSlot(bagId, Record::kResId), kThirdPackRow);
  // A bought pack arrives without a primary gun, which the record writes as -1.
  EXPECT_EQ(StoredSlot(bagId, Record::kMasterGunId), -1);
  // The list price of 100 at 80 % is 80, which leaves 4920. The next line checks that my own copy
  // paid the same.
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 5000 - 80);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 5000 - 80);
  // The pack on show has not changed, so the screen must turn from buying to equipping by itself
  // once the purchase is answered.
  EXPECT_FALSE(Shown(screen->GetVeil()));
  EXPECT_FALSE(Shown(screen->GetBuyGroup()));
  EXPECT_TRUE(IsControlUsable(screen->GetEquipPackButton()));
  // Once the toast is gone: equip it now?
  CGameUI_messagebox* box = WaitForBox(screen, Screen::kEquipNowBoxTag);
  ASSERT_NE(box, nullptr);
  // Taken before the box is answered, as the save to wait for comes from that answer.
  const size_t saves = LogCount("player/save_state uid=");
  // The achievement the purchase brought shows its toast over the box first.
  SettleToasts();
  PressBox(box, 1);
  ASSERT_TRUE(PumpUntil([&] { return LogCount("player/save_state uid=") > saves; })) << m_Server.Log();
  SettleRequests();
  EXPECT_EQ(StoredCurrentBag(), bagId);
  EXPECT_EQ(Mine()->m_nCurrentBagKey, 2);
  EXPECT_TRUE(Shown(screen->GetPackEquippedLabel()));
  // Pack 3 is on sale now.
  TapNode(screen->GetPicker()->GetCellNode(3));
  Run(0.6);
  ASSERT_EQ(screen->GetCurrentPack(), 3);
  EXPECT_TRUE(IsControlUsable(screen->GetBuyButton()));
  EXPECT_EQ(shell_test::Title(screen->GetBuyButton()), "200");
}

TEST_F(ArmoryBarTest, APackWithoutAPriceOffersNothingOfThePackBefore) {
  EnterWithPacks(kPackVip);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  Step(9006);
  // Makes sure an offer was really loaded once, otherwise the check for a leftover further down
  // would prove nothing.
  ASSERT_EQ(screen->GetPackOffer().m_nMerchandiseId, kThirdPackRow);
  // The price list now leaves the third pack out.
  std::vector<SMSvrInfo> prices;
  // The list is copied out, cut and put back as a whole, which leaves the prices of the other
  // packs as they were.
  CMSvrInfoMng::GetSharedInstance()->GetMerchList(Screen::kPackClass, prices);
  prices.erase(std::remove_if(prices.begin(), prices.end(),
                              [](const SMSvrInfo& entry) { return entry.m_nMerchandiseId == kThirdPackRow; }),
               prices.end());
  CMSvrInfoMng::GetSharedInstance()->SetClass(Screen::kPackClass, prices, GetServerTime());
  // Leaving the pack and coming back makes the screen look up the price again.
  Step(9002);
  Step(9006);
  ASSERT_EQ(screen->GetCurrentPack(), 2);
  EXPECT_TRUE(Shown(screen->GetVeil()));
  EXPECT_FALSE(Shown(screen->GetBuyGroup()));
  EXPECT_FALSE(IsControlUsable(screen->GetBuyButton()));
  // An entry built with defaults stands for no offer. The row of pack 2 here would mean that the
  // old offer had survived.
  EXPECT_EQ(screen->GetPackOffer().m_nMerchandiseId, SMSvrInfo().m_nMerchandiseId);
  const size_t buys = LogCount("prop/buy uid=");
  // The key that equips an owned pack must not send a purchase when there is no offer.
  Press(9060);
  Run(0.5);
  EXPECT_EQ(LogCount("prop/buy uid="), buys);
}

TEST_F(ArmoryBarTest, APriceListThatCannotBeHadOffersARetry) {
  EnterWithPacks(kPackVip);
  // Kept so that the same address can be put back for the retry.
  const std::string zone = g_AccountInfo.m_strGameServerUrl;
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  // Built and pushed by hand, because Open counts on the price list arriving.
  cocos2d::CCScene* scene = BuildScreen(kScreenArmoryBar, SScreenArgs());
  ASSERT_NE(scene, nullptr);
  cocos2d::CCDirector::sharedDirector()->pushScene(scene);
  Run(0.2);
  Screen* screen = RunningLayer<Screen>();
  ASSERT_NE(screen, nullptr);
  CGameUI_messagebox* box = WaitForBox(screen, Screen::kPricesRetryBoxTag);
  ASSERT_NE(box, nullptr) << m_Server.Log();
  EXPECT_EQ(screen->GetPicker()->GetChosenIndex(), 0);
  // No pack is shown yet, as distinct from pack 0, although the picker already stands on index 0.
  EXPECT_EQ(screen->GetCurrentPack(), -1) << "nothing loaded";
  // Reachable again: the retry brings the prices and the packs.
  g_AccountInfo.m_strGameServerUrl = zone;
  // Counted after the failed attempt, so exactly one further request must come from the retry.
  const size_t lists = LogCount("prop/shop_list uid=");
  PressBox(box, 1);
  ASSERT_TRUE(PumpUntil([&] {
    Run(0.05);
    // Both are needed: the list may be ready before the screen has moved on to the pack in use.
    return CMSvrInfoMng::GetSharedInstance()->IsReady(Screen::kPackClass) && screen->GetCurrentPack() == 1;
  })) << m_Server.Log();
  EXPECT_EQ(LogCount("prop/shop_list uid="), lists + 1);
  EXPECT_TRUE(Shown(screen->GetPackEquippedLabel()));
}

TEST_F(ArmoryBarTest, TheFirstVisitHintShowsOnceAlsoWhenThePricesHadToBeFetched) {
  EnterWithPacks(kPackVip);
  // Undoes what SetUp did for this one flag. TearDown still puts back the value from before the
  // test.
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ArmoryBar] = 0;
  // On the first visit the list is still empty and has to be fetched; on the second it is already
  // there. The hint may appear on the first alone.
  for (int visit = 0; visit < 2; ++visit) {
    Screen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shell_test::ShowsText(cocos2d::CCDirector::sharedDirector()->getRunningScene(), "UI1stHint_ArmoryBar"),
              visit == 0)
        << visit;
    EXPECT_EQ(g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ArmoryBar], 1);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.2);
  }
  // The flag must also reach the option file, or the hint would come back after a restart.
  EXPECT_EQ(ReadOptionFile().m_abFirstVisit[SGameOption::kUI1stHint_ArmoryBar], 1);
}

TEST_F(ArmoryBarTest, TheCampaignLobbysPackButtonAndJumpMark200OpenTheScreen) {
  EnterWithPacks(kPackVip);
  PrepareCampaignLobby();
  // Registered after the lobby is prepared, so the real armory builders are in place when the
  // button is tapped.
  RegisterArmoryScreens();
  CGameUI_Scene_Lobby_Campaign* lobby = ShowCampaignLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(IsControlUsable(lobby->GetShopButton(GameUI_normalScene::kArmoryBarTag)));
  TapNode(lobby->GetShopButton(GameUI_normalScene::kArmoryBarTag));
  ASSERT_TRUE(PumpUntil([&] {
    Run(0.05);
    return RunningLayer<Screen>() != nullptr;
  }));
  // The screen appears before its prices do, and the pack in use is shown once the list has been
  // answered.
  PumpUntil([] { return !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending(); });
  Run(0.6);
  ASSERT_NE(RunningLayer<Screen>(), nullptr);
  EXPECT_EQ(RunningLayer<Screen>()->GetCurrentPack(), 1);
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.2);
  // The screen was popped before, so finding it on top again can only be the work of the jump.
  ASSERT_TRUE(Com_JumpToUI(200, 0));
  ASSERT_TRUE(PumpUntil([&] {
    Run(0.05);
    return RunningLayer<Screen>() != nullptr;
  }));
}

// The level-up shortcuts, once my level opens them, lead to the real
// dialogs: the gun one on the gun of the pack in use.
TEST_F(ArmoryBarTest, TheLevelUpShortcutsOpenTheLevelUpDialogsOnThePackInUse) {
  EnterWithPacks(kPackVip);
  // The level has to be raised before the screen is opened, as the shortcuts are expected to be
  // there right after it.
  Mine()->m_Role.SetLevel(g_GameSettings.n_ArmoryAddLevel_RankLevel);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->GetWeaponAddLvlButton(), nullptr);
  ASSERT_NE(screen->GetArmorAddLvlButton(), nullptr);
  TapNode(screen->GetWeaponAddLvlButton());
  ASSERT_TRUE(PumpUntil([&] {
    Run(0.05);
    return RunningLayer<GameUI_Scene_AddLvl_Weapon>() != nullptr;
  }));
  // Pack 1 is in use and carries the second gun. The first gun here would mean that the dialog was
  // given pack 0.
  EXPECT_EQ(RunningLayer<GameUI_Scene_AddLvl_Weapon>()->GetObjectId(), armory_test::kSecondGun);
  cocos2d::CCDirector::sharedDirector()->popScene();
  // Waits until the armory is the running screen again, so that the next key goes to it and not to
  // the closing dialog.
  ASSERT_TRUE(PumpUntil([&] {
    Run(0.05);
    return RunningLayer<Screen>() != nullptr;
  }));
  Run(0.6);
  // The armour dialog is opened by key, the gun dialog above by tap, so both ways of reaching a
  // shortcut are covered.
  Press(9020);
  ASSERT_TRUE(PumpUntil([&] {
    Run(0.05);
    return RunningLayer<GameUI_Scene_AddLvl_Armor>() != nullptr;
  }));
}

}  // namespace armory_bar_test
