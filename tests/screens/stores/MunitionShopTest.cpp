// The munition shop against zorvo-server in this process, a guest logged in
// with a record of owned munitions: the price list asked once, the list in
// the server's order and its default and wanted selections, the owned
// filter, a purchase of packs with its totals, the count's bounds, the
// offline catalogue, texts that are not formats and a dropped price list.
#include <json-c/json.h>

#include <string>
#include <vector>

#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/stores/CGameUI_Scene_Item_Munition.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/stores/ItemShopTestSupport.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/NodeFinders.h"

namespace munition_test {

using shell_test::LabelText;
using shell_test::Shown;
using store_test::ListedIds;

namespace Record = ApiNames::Record;
using Shop = CGameUI_Scene_Item_Munition;

// The server lists these nine in the order declared here, so medkit is row 0, smoke row 4 and the
// medkit pack row 8. The selections expected below rest on that order.
constexpr int32_t kMedkit = 100021;
constexpr int32_t kGoldGrenades = 100022;
constexpr int32_t kFieldKit = 100902;
constexpr int32_t kFlash = 21001;
constexpr int32_t kSmoke = 21002;
constexpr int32_t kPlates = 21003;
constexpr int32_t kAmmo = 21005;
constexpr int32_t kReviveKit = 21011;
constexpr int32_t kMedkitPack = 100602;
// Red, green and blue of the solid discount image written in SetUp. The purchase test reads the
// same three back from the screen, so the two must change together.
constexpr unsigned char kDiscountMagenta[3] = {210, 40, 160};

// The tabs' screens are not built yet: what they were asked for.
std::vector<std::string> g_Opened;
// The name is a template argument so that each instantiation is a plain function with its own name
// built in, since a builder receives just the screen arguments. Opening the boost tab with -1 and
// -1 records "CGameUI_Scene_Item_Boost -1 -1".
template <const char* const* kName>
cocos2d::CCScene* RecordTab(const SScreenArgs& args) {
  g_Opened.push_back(std::string(*kName) + " " + std::to_string(args.values[0]) + " " +
                     std::to_string(args.values[1]));
  // An empty scene stands for the tab, so the switch has something to run.
  return cocos2d::CCScene::create();
}

int ShopNetworkDown() { return 0; }
int ShopNetworkUp() { return 1; }

// Keeps the shop's surroundings the same for each test: network up, guide finished, first-visit
// hint already seen and no cached price list. Much of this lives in globals and singletons that
// outlast a test, so what SetUp changes there TearDown has to put back.
class MunitionShopTest : public shell_test::GuestServerTest {
 protected:
  void SetUp() override {
    GuestServerTest::SetUp();
    // A fatal assertion in the base set-up returns from that function alone, so without this check
    // the rest would run on a half-built fixture.
    if (HasFatalFailure()) return;
    InstallStoreBuyer();
    RegisterStoreScreens();
    // Registered after RegisterStoreScreens, so that these recording builders are the last ones
    // given for the two tab names.
    RegisterScreenBuilder(kScreenItemShop, &RecordTab<&kScreenItemShop>);
    RegisterScreenBuilder(kScreenItemBoost, &RecordTab<&kScreenItemBoost>);
    g_Opened.clear();
    GameUI_normalScene::SetNetworkStatusSource(&ShopNetworkUp);
    // With the guide at its last step the shop opens unguided. The guide test sets its own step
    // after this has run.
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    // The option is global, so its value is kept before being overwritten and is put back in
    // TearDown.
    m_nKeptHint = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemSupplies];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemSupplies] = 1;
    // Known formats make the labels predictable: an owned count of 15 gives "Owned 15", and a
    // discount figure of 20 gives "-20%", the doubled sign printing as one.
    m_kit->texts["GAME_UI_ITEM_LAB_MY_NUM"] = "Owned %d";
    m_kit->texts["GAME_UI_ITEM_DISCOUNT_LABEL"] = "-%d%%";
    WriteSolid("GameUI_icon_discount.png", kDiscountMagenta);
    // A price list cached by an earlier test would keep the shop from asking the server, and the
    // tests that count requests would fail.
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }
  void TearDown() override {
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemSupplies] = m_nKeptHint;
    // A null builder takes the place of the munition screen and of both recorders, so later tests
    // do not reach them.
    for (const char* name : {kScreenItemMunition, kScreenItemShop, kScreenItemBoost}) {
      RegisterScreenBuilder(name, nullptr);
    }
    GuestServerTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }

  // My record holding medkits, gold grenades and flash grenades, with the coins.
  void EnterOwning(int coins) {
    // Edits the guest's record as JSON before entering with it. Values passed to
    // json_object_object_add and json_object_array_add belong to the record afterwards, so nothing
    // is released here; the objects fetched with json_object_object_get are borrowed.
    EnterEdited([coins](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kGold, json_object_new_int(coins));
      json_object_object_add(role, Record::kPoint, json_object_new_int(500));
      json_object* items = json_object_object_get(record, Record::kItemList);
      // Gives the three items distinct upids, 700 to 702. Each has a count of 4.
      int upid = 700;
      for (int32_t rid : {kMedkit, kGoldGrenades, kFlash}) {
        json_object* item = json_object_new_object();
        json_object_object_add(item, Record::kUpid, json_object_new_int(upid++));
        json_object_object_add(item, Record::kRid, json_object_new_int(rid));
        json_object_object_add(item, Record::kCnt, json_object_new_int(4));
        json_object_array_add(items, item);
      }
    });
  }
  // The shop pushed by its jump mark and its price list answered.
  Shop* Jump() {
    // The shop has to be running before its request can be waited for, hence the run ahead of
    // Answered. This also works when the list is cached and no request goes out, as the second
    // entry in the first test shows. Callers check the result for null.
    Com_JumpToUI(Shop::kNodeTag, -1);
    Run(0.7);
    EXPECT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
    Run(0.1);
    return RunningLayer<Shop>();
  }
  // The shop by its class name with a wanted merchandise.
  Shop* Open(int32_t wanted) {
    // Unlike Jump, this passes the wanted merchandise in the second screen argument. A test may
    // call it several times in a row.
    Shop* shop = ShowScreen<Shop>(kScreenItemMunition, store_test::ShopArgs(wanted));
    EXPECT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
    Run(0.6);
    return shop;
  }

  int m_nKeptHint = 0;
};

TEST_F(MunitionShopTest, PriceListAskedOnceListedInServerOrderAndFiltered) {
  EnterOwning(1000);
  const size_t sends = LogCount("prop/shop_list ");
  Com_JumpToUI(Shop::kNodeTag, -1);
  CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
  // Steps frame by frame, for at most two seconds, and stops as soon as the request is pending. A
  // fixed run could let the answer arrive and miss the waiting state checked next.
  for (int frame = 0; frame < 120 && !list->IsPending(); ++frame) Frame(1.0 / 60);
  Shop* shop = RunningLayer<Shop>();
  ASSERT_NE(shop, nullptr);
  // Waiting: the overlay on top, every control held.
  EXPECT_TRUE(IsHttpWaitingShown());
  const std::vector<GameUI_waitting*> overlays =
      shell_test::ChildrenOfKind<GameUI_waitting>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0]->getZOrder(), 500);
  EXPECT_FALSE(shop->GetFilterButton()->isEnabled());
  ASSERT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
  Run(0.1);
  EXPECT_EQ(LogCount("prop/shop_list "), sends + 1);
  EXPECT_EQ(CGameHttp_prop_shop_list::GetSharedInstance()->GetClasses(), std::vector<int32_t>{5});
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_TRUE(shop->GetFilterButton()->isEnabled());
  const std::vector<int32_t> all{kMedkit, kGoldGrenades, kFieldKit,  kFlash,     kSmoke,
                                 kPlates, kAmmo,         kReviveKit, kMedkitPack};
  EXPECT_EQ(ListedIds(shop), all);
  // The picker pads its list with spacer cells at both ends, so they are taken off before
  // comparing with the nine rows.
  EXPECT_EQ(shop->GetList()->GetTotalCells() - shop->GetList()->GetLeadingSpacers() -
                shop->GetList()->GetTrailingSpacers(),
            9);

  // Filter taps cycle the captions; the lists and their default rows follow.
  const struct {
    const char* caption;
    std::vector<int32_t> ids;
    int selected;
  } steps[] = {{"GAME_UI_SHOP_FILTER_HAVE", {kMedkit, kGoldGrenades, kFlash}, 2},
               {"GAME_UI_SHOP_FILTER_NO", {kFieldKit, kSmoke, kPlates, kAmmo, kReviveKit, kMedkitPack}, 4},
               {"GAME_UI_SHOP_FILTER_ALL", all, 4}};
  // No merchandise was wanted, so the default row applies. The expected defaults fit row 4, or the
  // last row of a shorter list: nine rows give 4, the three owned give 2, the six not owned give
  // 4.
  EXPECT_EQ(shop->GetSelectedIndex(), 4);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.caption);
    TapNode(shop->GetFilterButton());
    Run(0.1);
    EXPECT_TRUE(shell_test::ShowsText(shop->GetFilterButton(), step.caption));
    EXPECT_EQ(ListedIds(shop), step.ids);
    EXPECT_EQ(shop->GetSelectedIndex(), step.selected);
    EXPECT_EQ(shop->GetSelectedEntry().m_nMerchandiseId, step.ids[static_cast<size_t>(step.selected)]);
  }

  // An entry the table has no row of stays out.
  std::vector<SMSvrInfo> entries;
  CMSvrInfoMng::GetSharedInstance()->GetMerchList(5, entries);
  // Copied from a real entry so that its ids are all that differs. It goes in second, so a wrongly
  // listed row would shift the others and show in the comparison.
  SMSvrInfo stranger = entries.front();
  stranger.m_nMerchandiseId = stranger.m_nServerId = 21099;
  entries.insert(entries.begin() + 1, stranger);
  CMSvrInfoMng::GetSharedInstance()->SetClass(5, entries, 1);
  shop->RefreshUI();
  EXPECT_EQ(ListedIds(shop), all);

  // A second entry takes the cached list.
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.1);
  Shop* again = Jump();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(LogCount("prop/shop_list "), sends + 1);
  EXPECT_TRUE(again->GetFilterButton()->isEnabled());
}

TEST_F(MunitionShopTest, WantedMerchandiseIsSelectedWhereverItIsListed) {
  EnterOwning(1000);
  // A known id selects its own row. The small number 3 acts as a row index and gives flash; -1 and
  // the unknown 999999 both fall back to row 4, smoke.
  const struct {
    int32_t wanted;
    int32_t selected;
  } cases[] = {{kAmmo, kAmmo}, {kMedkit, kMedkit}, {-1, kSmoke}, {3, kFlash}, {999999, kSmoke}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wanted);
    Shop* shop = Open(c.wanted);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetSelectedEntry().m_nMerchandiseId, c.selected);
    EXPECT_EQ(shop->GetList()->GetChosenIndex(), shop->GetSelectedIndex());
  }
}

TEST_F(MunitionShopTest, PacksBoughtWithTotalsDiscountAndBoundedCount) {
  DrawWholeFrames();
  EnterOwning(100000);
  Shop* shop = Open(kAmmo);
  ASSERT_NE(shop, nullptr);
  const SMSvrInfo entry = shop->GetSelectedEntry();
  // These are the server's figures the totals rest on. Three packs of 5 are 15 units, the
  // undiscounted total is 3 * 100 = 300, and paying 80 percent shows as "-20%".
  ASSERT_EQ(entry.m_nUnits, 5);
  ASSERT_EQ(entry.m_nDiscount, 80);
  ASSERT_EQ(entry.m_nGoldPrice, 100);
  // The label counts units while GetCount counts packs, so a single pack already reads 5. Minus is
  // disabled at one pack.
  EXPECT_EQ(LabelText(shop->GetCountLabel()), "5");
  EXPECT_FALSE(shop->GetMinusButton()->isEnabled());
  TapNode(shop->GetPlusButton());
  TapNode(shop->GetPlusButton());
  Run(0.1);
  EXPECT_EQ(LabelText(shop->GetCountLabel()), "15");
  EXPECT_EQ(LabelText(shop->GetPriceLabel()), std::to_string(3 * entry.GetGoldPrice()));
  EXPECT_EQ(LabelText(shop->GetListPriceLabel()), "300");
  EXPECT_EQ(LabelText(shop->GetDiscountLabel()), "-20%");
  const cocos2d::ccColor3B coin = shop->GetPriceLabel()->getColor();
  EXPECT_EQ((std::vector<int>{coin.r, coin.g, coin.b}), (std::vector<int>{95, 200, 0}));
  EXPECT_TRUE(Shown(shop->GetCoinIcon()));
  EXPECT_FALSE(Shown(shop->GetCreditIcon()));
  EXPECT_TRUE(Shown(shop->GetListCoinIcon()));
  // The detail's discount mark, read back.
  const cocos2d::CCPoint mark = MiddleOf(shop->GetDiscountIcon());
  EXPECT_EQ(Pixel(static_cast<int>(mark.x), static_cast<int>(mark.y)), (SPixel{210, 40, 160, 255}));
  EXPECT_TRUE(shell_test::ShowsText(shop, "Owned 0"));

  const int coins = Mine()->m_Role.GetCoins();
  TapNode(shop->GetBuyButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  Run(0.1);
  EXPECT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  // The coins are compared with the expected cost and then with the server's stored record, so
  // client and server must agree on the purchase.
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins - 3 * entry.GetGoldPrice());
  EXPECT_EQ(Mine()->m_Role.GetCoins(), m_pStored->RoleInt(Record::kGold));
  EXPECT_EQ(Mine()->GetItemCount(kAmmo), 15);
  EXPECT_EQ(LabelText(shop->GetOwnedLabel()), "Owned 15");
  // After the purchase the count is back to one pack.
  EXPECT_EQ(LabelText(shop->GetCountLabel()), "5");

  // The count stops at 99 packs; the totals do not wrap.
  for (int i = 0; i < 120; ++i) shop->OnPlusButton();
  EXPECT_EQ(shop->GetCount(), Shop::kMaxCount);
  EXPECT_EQ(shop->GetTotalUnits(), 99 * 5);
  EXPECT_FALSE(shop->GetPlusButton()->isEnabled());
  EXPECT_TRUE(shop->GetMinusButton()->isEnabled());
  for (int i = 0; i < 120; ++i) shop->OnMinusButton();
  EXPECT_EQ(shop->GetCount(), 1);
  EXPECT_FALSE(shop->GetMinusButton()->isEnabled());
}

TEST_F(MunitionShopTest, PayTypesShowTheirPriceOrNone) {
  EnterOwning(1000);
  // Flash shows no price at all and its hidden label stays white, smoke is priced in credits with
  // a discount, and plates in coins without one. The price frame appears together with the
  // discount mark.
  const struct {
    int32_t rid;
    bool coin;
    bool credit;
    bool price;
    bool discount;
    std::vector<int> colour;
  } cases[] = {{kFlash, false, false, false, false, {255, 255, 255}},
               {kSmoke, false, true, true, true, {255, 255, 100}},
               {kPlates, true, false, true, false, {95, 200, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rid);
    Shop* shop = Open(c.rid);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Shown(shop->GetCoinIcon()), c.coin);
    EXPECT_EQ(Shown(shop->GetCreditIcon()), c.credit);
    EXPECT_EQ(Shown(shop->GetPriceLabel()), c.price);
    EXPECT_EQ(Shown(shop->GetDiscountIcon()), c.discount);
    EXPECT_EQ(Shown(shop->GetPriceFrame()), c.discount);
    const cocos2d::ccColor3B colour = shop->GetPriceLabel()->getColor();
    EXPECT_EQ((std::vector<int>{colour.r, colour.g, colour.b}), c.colour);
  }
}

TEST_F(MunitionShopTest, BoughtMerchandiseLeavesTheNotOwnedList) {
  EnterOwning(100000);
  Shop* shop = Open(kAmmo);
  ASSERT_NE(shop, nullptr);
  TapNode(shop->GetFilterButton());
  TapNode(shop->GetFilterButton());
  Run(0.1);
  ASSERT_EQ(shop->GetFilter(), 2);
  // The first tap listed owned goods, which lack ammo, yet the wanted ammo is selected again at
  // row 3. The default would have been row 4, the revive kit.
  ASSERT_EQ(shop->GetSelectedEntry().m_nMerchandiseId, kAmmo);
  TapNode(shop->GetBuyButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  Run(0.1);
  // The purchase makes ammo owned, so it drops out of the filtered list with no further tap.
  EXPECT_EQ(ListedIds(shop), (std::vector<int32_t>{kFieldKit, kSmoke, kPlates, kReviveKit, kMedkitPack}));
}

TEST_F(MunitionShopTest, TabsOpenTheirShopsAndTextsAreNeverFormats) {
  EnterOwning(1000);
  // A hostile text shows as written.
  m_kit->texts["GAME_UI_ITEM_LAB_MY_NUM"] = "%s%n%s";
  Shop* shop = Open(kFlash);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(LabelText(shop->GetOwnedLabel()), "%s%n%s");
  ASSERT_NE(shop->GetBoostTab(), nullptr);
  TapNode(shop->GetBoostTab());
  Run(0.7);
  EXPECT_EQ(g_Opened, std::vector<std::string>{"CGameUI_Scene_Item_Boost -1 -1"});
  // The tab replaced the shop, so it is opened afresh before the key is tried.
  shop = Open(-1);
  ASSERT_NE(shop, nullptr);
  KeyDown(9052);
  Run(0.7);
  EXPECT_EQ(g_Opened.back(), "CGameUI_Scene_Item_gift -1 -1");
}

TEST_F(MunitionShopTest, OfflineIsACatalogueWithControlsAtOnce) {
  EnterOwning(1000);
  // Switched after the login, which needs the server, and before the shop is built.
  GameUI_normalScene::SetNetworkStatusSource(&ShopNetworkDown);
  SScreenArgs args;
  args.values[0] = -1;
  args.values[1] = -1;
  // Open would wait for the price list first. Building the scene here lets the controls be checked
  // after a single frame, ahead of the answer.
  cocos2d::CCDirector::sharedDirector()->replaceScene(BuildScreen(kScreenItemMunition, args));
  Frame(1.0 / 60);
  Shop* shop = RunningLayer<Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->IsOnline());
  // Offline the buying controls and tabs are not created at all, so their getters return null
  // instead of a hidden node.
  EXPECT_EQ(shop->GetBuyArea(), nullptr);
  EXPECT_EQ(shop->GetBuyButton(), nullptr);
  EXPECT_EQ(shop->GetGiftTab(), nullptr);
  EXPECT_EQ(shop->GetBoostTab(), nullptr);
  EXPECT_TRUE(shop->IsTopBarEnabled());
  EXPECT_TRUE(shop->GetFilterButton()->isEnabled());
  // The price list is still requested offline, and it fills all nine rows.
  ASSERT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
  Run(0.1);
  EXPECT_EQ(shop->GetRows().size(), 9u);
  EXPECT_TRUE(Shown(shop->GetNameLabel()));
}

TEST_F(MunitionShopTest, DroppedPriceListLeavesControlsAndBackUsable) {
  EnterOwning(1000);
  const std::string zone = g_AccountInfo.m_strGameServerUrl;
  // The address is swapped after the login, so the price list is what fails. Answered still holds,
  // since a failed request also ends, and the real address is put back before leaving the shop.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  Com_JumpToUI(Shop::kNodeTag, -1);
  Run(0.7);
  Shop* shop = RunningLayer<Shop>();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
  Run(0.1);
  g_AccountInfo.m_strGameServerUrl = zone;
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_TRUE(shop->GetRows().empty());
  EXPECT_TRUE(shop->IsTopBarEnabled());
  EXPECT_TRUE(shop->GetFilterButton()->isEnabled());
  EXPECT_TRUE(shop->GetGiftTab()->isEnabled());
  EXPECT_FALSE(Shown(shop->GetBuyButton()));
  GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
  EXPECT_TRUE(bar->IsEnabled());
  ASSERT_TRUE(Shown(bar->GetBackButton()));
  TapNode(bar->GetBackButton());
  Run(0.2);
  // Back returns to the scene the jump was made from.
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene);
}

TEST_F(MunitionShopTest, AnotherScreensPriceListInFlightIsWaitedForThenClassFiveAsked) {
  EnterOwning(1000);
  const size_t sends = LogCount("prop/shop_list ");
  CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
  // The request object is shared between screens, so this leaves it busy with class 1 when the
  // shop opens. The shop must let that finish and then send its own, which makes two sends and
  // leaves class 5 as the last asked.
  list->ClearClasses();
  list->AddClass(1);
  ASSERT_TRUE(list->Send());
  Com_JumpToUI(Shop::kNodeTag, -1);
  Shop* shop = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    // Fetched anew on each pass, because the shop's layer does not exist until the jump has been
    // carried out.
    shop = RunningLayer<Shop>();
    return shop != nullptr && shop->GetRows().size() == 9;
  }));
  EXPECT_EQ(LogCount("prop/shop_list "), sends + 2);
  EXPECT_EQ(list->GetClasses(), std::vector<int32_t>{5});
  EXPECT_TRUE(shop->IsTopBarEnabled());
  EXPECT_FALSE(IsHttpWaitingShown());
}

TEST_F(MunitionShopTest, GuideLeadsToItsMunitionAndHoldsTheControlsUntilItsMessageCloses) {
  EnterOwning(1000);
  // Must come before the shop opens. At step 30 the shop selects ammo, although -1 would otherwise
  // give smoke.
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(30);
  Shop* shop = Open(-1);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetSelectedEntry().m_nMerchandiseId, kAmmo);
  EXPECT_FALSE(shop->IsTopBarEnabled());
  EXPECT_FALSE(shop->GetFilterButton()->isEnabled());
  std::vector<CGameUI_messagebox*> boxes;
  shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &boxes);
  ASSERT_EQ(boxes.size(), 1u);
  // A closes the guide's box.
  Run(0.1);
  KeyDown(9010);
  KeyUp(9010);
  Run(0.5);
  EXPECT_TRUE(shop->IsTopBarEnabled());
  EXPECT_TRUE(Shown(shop->GetBuyButton()));
  EXPECT_TRUE(shop->GetBuyButton()->isEnabled());
  // Closing the box both frees the controls and moves the guide on by one step.
  EXPECT_EQ(GameUI_freshGuide::GetSharedInstance()->GetGuideStep(), 31);
}

TEST_F(MunitionShopTest, ControllerKeysDriveCountListAndFilter) {
  EnterOwning(1000);
  Shop* shop = Open(kMedkit);
  ASSERT_NE(shop, nullptr);
  // {key, count, selected index, filter} after the key.
  const struct {
    int key;
    int count;
    int index;
    int filter;
  } steps[] = {{9000, 2, 0, 0}, {9000, 3, 0, 0}, {9004, 2, 0, 0}, {9006, 1, 1, 0},
               {9006, 1, 2, 0}, {9002, 1, 1, 0}, {9002, 1, 0, 0}, {9002, 1, 0, 0}, {9031, 1, 0, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    KeyDown(step.key);
    KeyUp(step.key);
    Run(0.1);
    EXPECT_EQ(shop->GetCount(), step.count);
    EXPECT_EQ(shop->GetSelectedIndex(), step.index);
    EXPECT_EQ(shop->GetFilter(), step.filter);
  }
}

}  // namespace munition_test
