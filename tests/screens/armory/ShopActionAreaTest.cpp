// The armory shop's action area against zorvo-server in this process, in the
// real armory shop, through the real director with taps and keys: the offers of
// each button type, the level lock and the data stage, the download that
// restarts through the cover, the countdown and deliver-now price of a
// pending piece, a purchase equipped into its slot, the guide's steps and a
// tampered price that charges nothing.
#include <json-c/json.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/prop/CGameHttp_prop_BuyDeliver.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/armory/CArmoryShopActionArea.h"
#include "screens/armory/CGameUI_Scene_Armory_Shop.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/stores/CStoreBuyer.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace shop_action_area_test {

namespace Record = ApiNames::Record;
using Area = CArmoryShopActionArea;
using Shop = CGameUI_Scene_Armory_Shop;
using armory_test::NewItem;
using armory_test::SetJsonInt;

constexpr int32_t kRifle = 100002;       // 800 coins, level 2
constexpr int32_t kCarbine = 100100;     // 500 coins, level 4
constexpr int32_t kLotteryRifle = 100250;
constexpr int32_t kCreditRifle = 100251;  // 60 credits
constexpr int32_t kCampaignRifle = 100252;
constexpr int32_t kCapsuleRifle = 100253;
constexpr int32_t kUnsoldRifle = 100254;  // button type 3
constexpr int32_t kEliteRifle = 100255;   // 300 coins, level 11: the second data stage
// 80 per cent of 500 gives the 400 expected on the buy button, with 500 as the list price beside
// it.
constexpr int32_t kBargainRifle = 100256;  // 500 coins at 80 per cent
constexpr int32_t kSidePistol = 100257;    // 100 coins, gun type 10
constexpr int32_t kOddPlate = 100258;      // 100 coins, armour type 5
// 60 per cent of 50 gives the 30 credits expected on the button.
constexpr int32_t kBargainVisor = 100259;  // 50 credits at 60 per cent, a helmet
// The id of one owned piece, not a merchandise id. The record maps it to the bargain rifle.
constexpr int32_t kPendingGun = 611;

constexpr unsigned char kBuyFace[3] = {0, 0, 160};
constexpr unsigned char kLockedFace[3] = {150, 60, 200};

using shell_test::Shown;
using shell_test::Title;

// Joins all printed text without separators and ignores the level, so tests search it for a
// fragment instead of comparing lines.
class CLogLines : public IDebugConsole {
 public:
  void Print(int, const char* text) override { lines += text; }
  std::string lines;
};

// Screens pushed by name, recorded.
std::vector<std::string> g_Pushed;
// Builders are registered as plain function pointers and can't capture a fixture, which is why the
// names go into a global. An empty scene is returned so that the push has something to show and
// can be popped again.
cocos2d::CCScene* RecordLuckyHouse(const SScreenArgs&) {
  g_Pushed.push_back(kScreenLuckyHouse);
  return cocos2d::CCScene::create();
}
cocos2d::CCScene* RecordCampaign(const SScreenArgs&) {
  g_Pushed.push_back(kScreenLobbyCampaign);
  return cocos2d::CCScene::create();
}
cocos2d::CCScene* RecordGashapon(const SScreenArgs&) {
  g_Pushed.push_back(kScreenGashapon);
  return cocos2d::CCScene::create();
}

// Tests enter a record with EnterShop, open the shop with OpenShop, pick a piece with Select and
// then compare the sets of shown buttons and notes. The helpers from Select onwards go through
// m_pShop, so OpenShop must have succeeded first.
class ShopActionAreaTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    // Purchases made from the area go through this buyer, and the tests read the received piece
    // from it. TearDown clears the shared buyer again.
    InstallStoreBuyer();
    m_KeptConstants = g_FormulaConstants;
    // With the guide at its last step, the ordinary tests aren't interrupted by its messages. The
    // guide tests go back to step 14 themselves.
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    m_kit->texts["GAME_UI_ARMORY_OPT_LAB_IMMEDIATELY_S"] = "%02d:%02d:%02d left";
    // The two button pictures become plain, different colours, so one pixel tells an open buy
    // button from a locked one.
    WriteSolid("GameUI_components_primaryBtn_0.png", kBuyFace);
    WriteSolid("GameUI_components_primaryBtn_2.png", kLockedFace);
    m_pKeptConsole = IDebugConsole::Get();
    IDebugConsole::Install(&m_Log);
    // The installed data stage. Stage 2 lets the elite rifle be sold, and tests that want the
    // download button lower it to 1.
    m_Info.level = 2;
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_WeaponBuy] = 1;
  }
  void TearDown() override {
    // The recorder is a member of this fixture, so the former console must be back before the
    // fixture is destroyed; otherwise later prints would go to a dead object.
    IDebugConsole::Install(m_pKeptConsole);
    g_FormulaConstants = m_KeptConstants;
    // Takes the recording builders off for all three names, whether or not the test registered
    // them, so no later test pushes an empty scene in place of a real screen.
    for (const char* name : {kScreenLuckyHouse, kScreenLobbyCampaign, kScreenGashapon}) {
      RegisterScreenBuilder(name, nullptr);
    }
    g_Pushed.clear();
    ArmoryServerTest::TearDown();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    CBuyer::SetSharedInstance(nullptr);
    // The download test leaves this flag at 1, and it is global state that the next test would
    // start with.
    g_AccountInfo.m_bPhaseDataRequested = 0;
  }

  // My record with the balances, level and VIP level, entered, and the
  // price lists of guns and armour in the cache.
  void EnterShop(int coins, int credits, int level, int vip = -1,
                 const std::function<void(json_object*)>& more = nullptr) {
    // The server's clock held at a whole second: my idea of its time, taken
    // from the entry's seconds, then never runs behind it. Behind by a second
    // just after a purchase, my deliver-now price counted one minute more
    // than the server's, which refused it.
    m_Server.Server().Clock().Set(static_cast<int64_t>(std::time(nullptr)) * 1000);
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      SetJsonInt(role, Record::kGold, coins);
      SetJsonInt(role, Record::kPoint, credits);
      SetJsonInt(role, Record::kLevel, level);
      SetJsonInt(role, Record::kVip, vip);
      // Runs after the balances and levels are written, so a test's own edit can add pieces or
      // override those values. The default, an empty function, is skipped.
      if (more) more(record);
    });
    CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
    // The request is a shared object that keeps its class list between sends, and some tests enter
    // more than once. Clearing it first keeps classes 1 and 3 from piling up.
    list->ClearClasses();
    for (int32_t merchClass : {1, 3}) list->AddClass(merchClass);
    ASSERT_TRUE(list->Send());
    ASSERT_TRUE(Answered(list));
  }
  // The armory shop as the running scene, on its first tab.
  Shop* OpenShop() {
    cocos2d::CCScene* scene = Shop::scene(0, 0);
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    // The director switches scenes on a later frame, so the shop can't be found as the running
    // layer until some frames have passed.
    Run(0.2);
    m_pShop = RunningLayer<Shop>();
    return m_pShop != nullptr && m_pShop->GetActionArea() != nullptr ? m_pShop : nullptr;
  }
  // The merchandise selected on its tab, as a tap on its cell would.
  void Select(int tab, int32_t merchandiseId) {
    m_pShop->SelectTab(tab, merchandiseId);
    // Proves that the tab really took the piece. Without it a wrong tab number would let the test
    // judge the offers of another piece.
    ASSERT_EQ(m_pShop->GetSelectedMerchandise(), merchandiseId);
  }
  Area* area() { return m_pShop->GetActionArea(); }
  GameUI_customBtn* Button(int which) { return area()->GetButton(which); }
  // Returns the complete set, so a comparison fails for an extra button as well as for a missing
  // one.
  std::set<int> ShownButtons() {
    std::set<int> shown;
    for (int i = 0; i < Area::kButtonCount; ++i) {
      if (Shown(Button(i))) shown.insert(i);
    }
    return shown;
  }
  std::set<int> ShownNotes() {
    std::set<int> shown;
    for (int i = 0; i < Area::kNoteCount; ++i) {
      if (Shown(area()->GetNote(i))) shown.insert(i);
    }
    return shown;
  }
  // The last message box on the shop, or null.
  CGameUI_messagebox* ShopBox() { return BoxIn(m_pShop); }
  bool BuyAnswered() { return Answered(CGameHttp_prop_buy::GetSharedInstance()); }
  // My gun of the merchandise whose delivery ends in `seconds` from now, as
  // the area reads it within one server second.
  void SelectWithDeliveryLeft(int32_t merchandiseId, int32_t upid, int64_t seconds) {
    int64_t now = 0;
    // The area reads the time for itself during Select. If a second passes in between, 61 seconds
    // would show as 00:01:00, so the end time is set and the piece selected again until the clock
    // reads the same before and after.
    do {
      now = GetServerTime();
      Mine()->FindGun(upid)->m_nEffectiveTime = static_cast<int32_t>(now + seconds);
      Select(0, merchandiseId);
    } while (GetServerTime() != now);
  }
  // The shop on the unowned bargain rifle, the guide's step 14 offered on
  // entering: its message shows over disabled controls, then the key closes it.
  void OfferTheGuideOnAnUnownedGun() {
    ASSERT_NE(OpenShop(), nullptr);
    // The piece must be one the player doesn't own yet, so that the guide can lead on to its buy
    // button.
    Select(0, kBargainRifle);
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(14);
    ASSERT_TRUE(area()->OfferEntryGuide());
    m_pShop->SetTopBarEnabled(false);
    // While the message is up the key must reach the box alone. A button still usable here could
    // start a purchase from the same press.
    for (int i = 0; i < Area::kButtonCount; ++i) EXPECT_FALSE(Area::IsUsable(Button(i))) << i;
    CGameUI_messagebox* message = ShopBox();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(shell_test::ShowsText(message, "GAME_UI_GUIDE_MSG_14"));
    CloseGuideBox();
  }
  void CloseGuideBox() {
    Run(0.1);
    // The key that closes the message is also the one that presses the area's button. Frames run
    // on both sides of the press, so that it meets the open box and the closing takes effect
    // before the caller looks at the guide.
    Press(Area::kActionKey);
    Run(0.1);
  }
  // A pixel of the button's face, just inside its bottom-left corner.
  SPixel FaceOf(GameUI_customBtn* button) {
    const cocos2d::CCPoint corner = button->convertToWorldSpace(cocos2d::CCPoint(4, 4));
    return Pixel(static_cast<int>(corner.x), static_cast<int>(corner.y));
  }

  Shop* m_pShop = nullptr;
  CLogLines m_Log;
  IDebugConsole* m_pKeptConsole = nullptr;
  SFormulaConstants m_KeptConstants;
};

// The class-1 and class-3 deliveries take no time: bought pieces arrive at once.
class ShopActionAreaAtOnceTest : public ShopActionAreaTest {
 protected:
  // Replaces the delivery time of classes 1 and 3, 3600 seconds, with 0 and keeps the other
  // fields. It comes before the base SetUp, just as the repair tests edit their factors. The first
  // text has to match the server's content, so a change to that content must be repeated here.
  void SetUp() override {
    ServerContentWith("{\"cls\": 1, \"dis\": 100, \"de_t\": 3600, \"n\": 1}, {\"cls\": 2, \"dis\": 100}, "
                      "{\"cls\": 3, \"dis\": 100, \"de_t\": 3600, \"h\": 1}",
                      "{\"cls\": 1, \"dis\": 100, \"de_t\": 0, \"n\": 1}, {\"cls\": 2, \"dis\": 100}, "
                      "{\"cls\": 3, \"dis\": 100, \"de_t\": 0, \"h\": 1}");
    ShopActionAreaTest::SetUp();
  }
  // Taps the shown buy button; true once the purchase is answered.
  bool TapBuy() {
    // Expects one of the two buy buttons to be on show. When the coin button isn't, the credit
    // button is tapped without a further check.
    GameUI_customBtn* buy = Shown(Button(Area::kCoinBuy)) ? Button(Area::kCoinBuy) : Button(Area::kCreditBuy);
    TapNode(buy);
    return BuyAnswered();
  }
};

TEST_F(ShopActionAreaTest, OffersFollowTheButtonTypeAndTheDiscount) {
  DrawWholeFrames();
  // The balances cover the dearest offers in the table, 800 coins and 60 credits.
  EnterShop(1000, 100, 10);
  ASSERT_NE(OpenShop(), nullptr);
  const struct {
    int tab;
    int32_t merchandise;
    std::set<int> buttons;
    std::set<int> notes;
    std::string title;
    std::string listPrice;
  } cases[] = {
      {0, kLotteryRifle, {Area::kLottery}, {Area::kLotteryNote}, "", ""},
      {0, kRifle, {Area::kCoinBuy}, {Area::kBuyNote}, "800", ""},
      {0, kCreditRifle, {Area::kCreditBuy}, {Area::kBuyNote}, "60", ""},
      {0, kCampaignRifle, {Area::kCampaign}, {Area::kRewardsNote}, "", ""},
      {0, kCapsuleRifle, {Area::kGashapon}, {Area::kGashaponNote}, "", ""},
      {0, kUnsoldRifle, {}, {}, "", ""},
      {0, kBargainRifle, {Area::kCoinBuy}, {Area::kDiscountNote}, "400", "500"},
      {2, kBargainVisor, {Area::kCreditBuy}, {Area::kDiscountNote}, "30", "50"},
  };
  for (const auto& c : cases) {
    // Emptied for each row, so that a warning found below was caused by this selection.
    m_Log.lines.clear();
    Select(c.tab, c.merchandise);
    Run(0.05);
    EXPECT_EQ(ShownButtons(), c.buttons) << c.merchandise;
    EXPECT_EQ(ShownNotes(), c.notes) << c.merchandise;
    for (int which : c.buttons) {
      EXPECT_TRUE(Button(which)->isEnabled()) << c.merchandise;
      if (!c.title.empty()) {
        EXPECT_EQ(Title(Button(which)), c.title) << c.merchandise;
      }
    }
    if (!c.listPrice.empty()) {
      EXPECT_EQ(area()->GetListPriceLabel()->getString(), c.listPrice);
      const cocos2d::ccColor3B colour = area()->GetListPriceLabel()->getColor();
      // The green part alone tells the two list price colours apart: 200 beside a coin price, 255
      // beside a credit price.
      EXPECT_EQ(colour.g, c.buttons.count(Area::kCoinBuy) != 0 ? 200 : 255) << c.merchandise;
    }
    const bool warned = m_Log.lines.find("Invalid ButType=3") != std::string::npos;
    // Compared both ways: the piece with button type 3 must log the warning, and no other row may.
    EXPECT_EQ(warned, c.merchandise == kUnsoldRifle) << c.merchandise;
  }
  // A merchandise the cache does not sell (no list shows it): nothing.
  area()->updateItemStateInfo(100006);
  // The last row left the visor's credit button and discount note showing, so empty sets also
  // prove that the update clears what was there before.
  EXPECT_TRUE(ShownButtons().empty());
  EXPECT_TRUE(ShownNotes().empty());
  Select(0, kRifle);
  Run(0.05);
  const SPixel face = FaceOf(Button(Area::kCoinBuy));
  EXPECT_EQ((std::vector<int>{face.r, face.g, face.b}), (std::vector<int>{0, 0, 160}));
}

TEST_F(ShopActionAreaTest, PushesTheOfferScreensByName) {
  RegisterScreenBuilder(kScreenLuckyHouse, &RecordLuckyHouse);
  RegisterScreenBuilder(kScreenLobbyCampaign, &RecordCampaign);
  RegisterScreenBuilder(kScreenGashapon, &RecordGashapon);
  EnterShop(1000, 100, 10);
  ASSERT_NE(OpenShop(), nullptr);
  const struct {
    int32_t merchandise;
    int button;
    const char* screen;
  } cases[] = {{kLotteryRifle, Area::kLottery, kScreenLuckyHouse},
               {kCampaignRifle, Area::kCampaign, kScreenLobbyCampaign},
               {kCapsuleRifle, Area::kGashapon, kScreenGashapon}};
  for (const auto& c : cases) {
    // Each row must push exactly one screen, so names from the row before are dropped first.
    g_Pushed.clear();
    Select(0, c.merchandise);
    Run(0.05);
    TapNode(Button(c.button));
    EXPECT_EQ(g_Pushed, std::vector<std::string>{c.screen});
    Run(0.7);  // the fade over
    // Leaves the recorded scene, so the shop runs again and can take the next row's selection and
    // tap.
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
}

TEST_F(ShopActionAreaTest, LevelLockLiftedByVipWhileTheDataStageStillApplies) {
  DrawWholeFrames();
  const struct {
    int level;
    int vip;
    int32_t installed;
    int32_t merchandise;
    std::set<int> buttons;
    std::set<int> notes;
  } cases[] = {
      {5, -1, 2, kEliteRifle, {Area::kCoinLocked}, {Area::kLockNote}},
      {5, 3, 2, kEliteRifle, {Area::kCoinBuy}, {Area::kBuyNote}},
      {5, 3, 1, kEliteRifle, {Area::kDownload}, {}},
      {12, -1, 1, kEliteRifle, {Area::kDownload}, {}},
      {12, -1, 2, kEliteRifle, {Area::kCoinBuy}, {Area::kBuyNote}},
      {5, -1, 1, kRifle, {Area::kCoinBuy}, {Area::kBuyNote}},
  };
  // The elite rifle needs level 11 and stage 2. Level 5 is locked, VIP 3 lifts the lock, but with
  // stage 1 even the VIP gets the download. Level 12 passes the lock by itself and still needs the
  // stage. The level 2 rifle sells at stage 1.
  for (const auto& c : cases) {
    EnterShop(1000, 100, c.level, c.vip);
    m_Info.level = c.installed;
    // The shop is opened once and stays up while the record is entered again for each row. The
    // selection that follows makes the area judge the piece by the new level, VIP level and stage.
    if (m_pShop == nullptr) {
      ASSERT_NE(OpenShop(), nullptr);
    }
    Select(0, c.merchandise);
    Run(0.05);
    EXPECT_EQ(ShownButtons(), c.buttons) << c.level << " " << c.vip << " " << c.installed;
    EXPECT_EQ(ShownNotes(), c.notes) << c.level << " " << c.vip << " " << c.installed;
    if (c.buttons.count(Area::kCoinLocked) != 0) {
      EXPECT_EQ(Title(Button(Area::kCoinLocked)), "300");
      const SPixel face = FaceOf(Button(Area::kCoinLocked));
      EXPECT_EQ((std::vector<int>{face.r, face.g, face.b}), (std::vector<int>{150, 60, 200}));
      // The key finds nothing to press: nothing is bought.
      const size_t buys = LogCount("prop/buy ");
      Press(Area::kActionKey);
      Run(0.1);
      // The pending flag alone would miss a request that was already answered, so the server's log
      // is counted too.
      EXPECT_FALSE(CGameHttp_prop_buy::GetSharedInstance()->IsPending());
      EXPECT_EQ(LogCount("prop/buy "), buys);
    }
  }
}

TEST_F(ShopActionAreaTest, DownloadRestartsThroughTheCoverWhichEntersTheServer) {
  EnterShop(1000, 100, 12);
  // Level 12 clears the rifle's level lock, which leaves the missing second data stage as the
  // reason for the download button.
  m_Info.level = 1;
  ASSERT_NE(OpenShop(), nullptr);
  Select(0, kEliteRifle);
  Run(0.05);
  ASSERT_EQ(ShownButtons(), std::set<int>{Area::kDownload});
  // Entering the shop has already logged such requests, so the cover's own entry shows only as a
  // rise over this count.
  const size_t enters = LogCount("server/enter");
  TapNode(Button(Area::kDownload));
  EXPECT_EQ(g_AccountInfo.m_bPhaseDataRequested, 1);
  // The replacement waits as the director's next scene until a later frame, so the cover can be
  // checked before it starts running.
  cocos2d::CCScene* next = cocos2d::CCDirector::sharedDirector()->getNextScene();
  ASSERT_NE(next, nullptr);
  auto* cover = dynamic_cast<CGameUI_Scene_Cover*>(next->getChildByTag(CGameUI_Scene_Cover::kNodeTag));
  ASSERT_NE(cover, nullptr);
  m_pCover = cover;
  // Holds a reference of the test's own, so the pointer stays valid even if the director lets the
  // scene go.
  m_pCover->retain();
  // The shop goes away with its replaced scene, so its pointer must not be used from here on.
  m_pShop = nullptr;
  EXPECT_TRUE(PumpUntil([&] { return LogCount("server/enter") > enters; })) << m_Server.Log();
  EXPECT_TRUE(RunningSceneIsCover());
  // One scene on the stack shows that the cover replaced the shop and wasn't pushed over it.
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), 1u);
}

TEST_F(ShopActionAreaTest, PendingDeliveryCountsDownInTotalHoursWithItsDeliverNowPrice) {
  g_FormulaConstants.n_SendMerchandiseBaseCredit = 10;
  const int64_t later = GetServerTime() + 3600;
  EnterShop(1000, 100, 10, -1, [&](json_object* record) {
    json_object* gun = NewItem(kPendingGun, kBargainRifle, 100);
    // An end time still ahead is what makes an owned piece count as on its way. The loop below
    // overwrites it for each row.
    SetJsonInt(gun, Record::kEffectiveTime, later);
    json_object_array_add(json_object_object_get(record, Record::kGunList), gun);
  });
  ASSERT_NE(OpenShop(), nullptr);
  const struct {
    int32_t deliveredToday;
    int64_t left;
    std::string label;
    std::string price;
  } cases[] = {
      {0, 61, "00:01:01 left", "20"},
      {2, 61, "00:01:01 left", "28"},
      {0, 50 * 3600 + 7, "50:00:07 left", ""},
  };
  // With 61 seconds left the price is 20, and 28 once two deliveries were bought the same day. The
  // last row has 180007 seconds left, which must read 50:00:07: the hours run past 24 and aren't
  // split into days. Its price isn't compared.
  for (const auto& c : cases) {
    // Set before the selection, because the price shown depends on today's count.
    Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys] = c.deliveredToday;
    SelectWithDeliveryLeft(kBargainRifle, kPendingGun, c.left);
    EXPECT_EQ(ShownButtons(), std::set<int>{Area::kDeliverNow}) << c.left;
    EXPECT_EQ(ShownNotes(), std::set<int>{Area::kDeliveryNote}) << c.left;
    EXPECT_EQ(area()->GetTimeLabel()->getString(), c.label);
    if (!c.price.empty()) {
      EXPECT_EQ(Title(Button(Area::kDeliverNow)), c.price) << c.deliveredToday;
    }
  }
  // The delivery ends while the piece is selected: its offers come back once.
  Run(0.05);
  // An end time of 0 lies in the past, so the next frames must find the delivery over without a
  // new selection.
  Mine()->FindGun(kPendingGun)->m_nEffectiveTime = 0;
  Run(0.1);
  EXPECT_EQ(ShownButtons(), std::set<int>{Area::kCoinBuy});
  EXPECT_EQ(area()->GetRemainSeconds(), 0);
}

TEST_F(ShopActionAreaAtOnceTest, BoughtPieceEquippedIntoItsSlotAndTheBagSent) {
  constexpr int64_t kOddPlateUpid = 612;
  EnterShop(5000, 500, 10, -1, [](json_object* record) {
    json_object_array_add(json_object_object_get(record, Record::kArmorList), NewItem(kOddPlateUpid, kOddPlate, 100));
  });
  ASSERT_NE(OpenShop(), nullptr);
  const struct {
    int tab;
    int32_t merchandise;
    const char* slot;  // null: no bag sent
  } cases[] = {
      {0, kBargainRifle, Record::kMasterGunId},
      {1, kSidePistol, Record::kSlaveGunId},
  };
  // The first row is a rifle that belongs in the master slot, the second a pistol that belongs in
  // the slave slot. The piece bought must land in the slot of its own kind.
  for (const auto& c : cases) {
    Select(c.tab, c.merchandise);
    Run(0.05);
    const size_t buys = LogCount("prop/buy ");
    ASSERT_TRUE(TapBuy()) << c.merchandise;
    EXPECT_EQ(LogCount("prop/buy "), buys + 1);
    // The id the new piece received with the purchase. It must be positive, since -1 below stands
    // for a slot that wasn't found.
    const int32_t upid = CStoreBuyer::GetSharedInstance()->GetLastGift().m_nUserItemId;
    ASSERT_GT(upid, 0);
    CGameUI_messagebox* box = ShopBox();
    ASSERT_NE(box, nullptr) << c.merchandise;
    EXPECT_EQ(box->GetTag(), Area::kEquipBoxTag);
    EXPECT_STREQ(box->GetTitleLabel()->getString(), "GAME_UI_VIGOUR_LAB_ARE_YOU_SURE");
    EXPECT_EQ(area()->GetEquipUserItemId(), upid);
    // Counted before OK is pressed, so that the save awaited below is the one this press causes.
    const size_t saves = LogCount("player/save_bag");
    Run(2.5);  // the purchase toast, which takes every touch while it shows
    SettleToasts();  // and the achievement pop after it
    PressBox(box, 1);
    if (c.slot == nullptr) {
      Run(0.3);
      EXPECT_EQ(LogCount("player/save_bag"), saves) << c.merchandise;
    } else {
      ASSERT_TRUE(PumpUntil([&] { return LogCount("player/save_bag") > saves; })) << c.merchandise;
      // The log line can appear before the exchange is finished. Waiting until no registered
      // request is pending makes sure the stored record is read after the save.
      ASSERT_TRUE(PumpUntil([] {
        for (CGameHttpBase* request : CGameHttpBase::Registered()) {
          if (request->IsPending()) return false;
        }
        return true;
      }));
      // This object owns the parsed tree. The pointers taken from it below are borrowed and stay
      // valid only while it lives.
      const auto parsed = m_pStored->Parsed();
      json_object* stored = parsed.get();
      const int64_t current = json_object_get_int64(json_object_object_get(stored, Record::kCurrBagId));
      json_object* bags = json_object_object_get(stored, Record::kBagList);
      // Stays -1 when the current bag isn't in the list, which can't equal the positive id, so a
      // missing bag fails the comparison.
      int64_t inSlot = -1;
      for (size_t i = 0; i < json_object_array_length(bags); ++i) {
        json_object* bag = json_object_array_get_idx(bags, i);
        if (json_object_get_int64(json_object_object_get(bag, Record::kBagId)) == current) {
          inSlot = json_object_get_int64(json_object_object_get(bag, c.slot));
        }
      }
      EXPECT_EQ(inSlot, upid) << c.merchandise;
      // The client's own bag must agree with the stored one, as the game goes on from this copy.
      const SWebSaveBagInfo* mine = Mine()->GetBag(Mine()->m_nCurrentBagKey);
      ASSERT_NE(mine, nullptr);
      EXPECT_EQ(c.tab == 0 ? mine->m_nMasterGun : mine->m_nSlaveGun, upid);
    }
  }
  // An armour piece of no known kind (no tab lists one; bought elsewhere):
  // asked, but OK equips nothing and sends no bag.
  SMSvrInfo plate;
  ASSERT_EQ(CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(&plate, 3, kOddPlate), 1);
  // Calls the purchase result directly with the id of the plate seeded in the record, because no
  // tab could select it for a real purchase.
  area()->OnBuyDone(0, &plate, 1, 0, static_cast<int>(kOddPlateUpid));
  CGameUI_messagebox* plateBox = ShopBox();
  ASSERT_NE(plateBox, nullptr);
  EXPECT_EQ(plateBox->GetTag(), Area::kEquipBoxTag);
  const size_t saves = LogCount("player/save_bag");
  PressBox(plateBox, 1);
  Run(0.3);
  EXPECT_EQ(LogCount("player/save_bag"), saves);
  // A reply that gave nothing: nothing to equip, nothing asked.
  const SMSvrInfo entry;
  // Boxes from earlier steps may still hang on the shop, so the number is compared instead of
  // expecting none.
  const size_t boxes = shell_test::ChildrenOfKind<CGameUI_messagebox>(m_pShop).size();
  area()->OnBuyDone(0, &entry, 1, 0, -1);
  EXPECT_EQ(shell_test::ChildrenOfKind<CGameUI_messagebox>(m_pShop).size(), boxes);
  // The id of -1 given above must not be kept as a piece to equip. The waiting id is back at 0.
  EXPECT_EQ(area()->GetEquipUserItemId(), 0);
}

TEST_F(ShopActionAreaTest, PendingPurchaseShowsTheCountdownAndDeliverNowBringsTheBox) {
  EnterShop(5000, 5000, 10);
  ASSERT_NE(OpenShop(), nullptr);
  Select(0, kBargainRifle);
  Run(0.05);
  TapNode(Button(Area::kCoinBuy));
  // The button is off while the request is under way, so a second tap can't buy the piece twice.
  EXPECT_FALSE(Button(Area::kCoinBuy)->isEnabled());
  ASSERT_TRUE(BuyAnswered());
  // A piece still on its way can't be worn yet, so no question about equipping it appears.
  EXPECT_EQ(ShopBox(), nullptr);
  EXPECT_EQ(ShownButtons(), std::set<int>{Area::kDeliverNow});
  // Delivery takes 3600 seconds, and the bound leaves 100 of them for the time the test itself
  // uses.
  EXPECT_GT(area()->GetRemainSeconds(), 3500);
  EXPECT_GE(area()->GetDeliverPrice(), 1);
  Run(2.5);  // the purchase toast
  SettleToasts();  // and the achievement pop after it
  // Remembered before the delivery is bought, to show later that the box offers this same piece.
  const int32_t upid = CStoreBuyer::GetSharedInstance()->GetLastGift().m_nUserItemId;
  TapNode(Button(Area::kDeliverNow));
  ASSERT_TRUE(Answered(CGameHttp_prop_BuyDeliver::GetSharedInstance()));
  ASSERT_EQ(CGameHttp_prop_BuyDeliver::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(ShopBox(), nullptr) << "not before its toast";
  Run(2.5);
  CGameUI_messagebox* box = ShopBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), Area::kEquipBoxTag);
  EXPECT_EQ(area()->GetEquipUserItemId(), upid);
  // Once delivered, the piece no longer counts as pending and its ordinary offer returns.
  EXPECT_EQ(ShownButtons(), std::set<int>{Area::kCoinBuy});
}

TEST_F(ShopActionAreaAtOnceTest, GuideLeadsFromTheEntryMessageToThePurchase) {
  EnterShop(5000, 500, 10);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  OfferTheGuideOnAnUnownedGun();
  // An ASSERT inside the helper only leaves the helper, so the test has to stop by itself here.
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Area::IsUsable(Button(Area::kCoinBuy)));
  ASSERT_NE(guide->GetPointer(), nullptr);
  // The pointer hangs in a node of its own on the button, so the button is its grandparent.
  EXPECT_EQ(guide->GetPointer()->getParent()->getParent(), Button(Area::kCoinBuy));
  EXPECT_EQ(guide->GetGuideStep(), 15);
  ASSERT_TRUE(TapBuy());
  CGameUI_messagebox* equip = ShopBox();
  ASSERT_NE(equip, nullptr);
  // During the guide the box carries another title than the one an ordinary purchase shows.
  EXPECT_STREQ(equip->GetTitleLabel()->getString(), "GAME_UI_ARMORY_MSG_TITEL_EQUIP_NOW_INGUIDE");
  Run(2.5);  // the toast: the guide's step 15 is checked
  // The step reaches the server by a request of its own, so the stored value is polled instead of
  // read once.
  EXPECT_TRUE(PumpUntil([&] { return m_pStored->RoleInt(Record::kGuideStep) == 24; })) << m_Server.Log();
  EXPECT_TRUE(Area::IsUsable(Button(Area::kCoinBuy)));
}

TEST_F(ShopActionAreaTest, GuideLeadsAPendingPurchaseThroughDeliverNow) {
  EnterShop(5000, 5000, 10);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  OfferTheGuideOnAnUnownedGun();
  ASSERT_FALSE(HasFatalFailure());
  TapNode(Button(Area::kCoinBuy));
  ASSERT_TRUE(BuyAnswered());
  EXPECT_EQ(ShopBox(), nullptr) << "a piece on its way is not offered for the bag";
  Run(2.5);  // the toast: step 15 finds the delivery pending and shows message 16
  SettleToasts();  // and the achievement pop after it
  CGameUI_messagebox* message = ShopBox();
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(shell_test::ShowsText(message, "GAME_UI_GUIDE_MSG_16"));
  CloseGuideBox();
  // Closing message 16 moves the guide to step 17, which points at the deliver-now button. The
  // path with immediate delivery ends without this detour.
  EXPECT_EQ(guide->GetGuideStep(), 17);
  ASSERT_NE(guide->GetPointer(), nullptr);
  EXPECT_EQ(guide->GetPointer()->getParent()->getParent(), Button(Area::kDeliverNow));
  ASSERT_TRUE(Area::IsUsable(Button(Area::kDeliverNow)));
  TapNode(Button(Area::kDeliverNow));
  ASSERT_TRUE(Answered(CGameHttp_prop_BuyDeliver::GetSharedInstance()));
  Run(2.5);  // the deliver toast: step 17 sends the guide's end
  // Both guide paths, with and without a wait for delivery, must leave the same stored step.
  EXPECT_TRUE(PumpUntil([&] { return m_pStored->RoleInt(Record::kGuideStep) == 24; })) << m_Server.Log();
  CGameUI_messagebox* equip = ShopBox();
  ASSERT_NE(equip, nullptr);
  EXPECT_EQ(equip->GetTag(), Area::kEquipBoxTag);
}

TEST_F(ShopActionAreaTest, TamperedPriceChargesAndDeliversNothingAndTheBuyButtonsComeBack) {
  // 100 coins are too few for the carbine's real 500 but enough for the edited price of 1, so the
  // client lets the purchase go out and the server has to refuse it.
  EnterShop(100, 0, 10);
  std::vector<SMSvrInfo> guns;
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  cache->GetMerchList(1, guns);
  bool edited = false;
  // The list is a local copy, so the edit counts only once it is put back below. The flag makes
  // the test fail if the carbine isn't listed.
  for (SMSvrInfo& entry : guns) {
    if (entry.m_nMerchandiseId != kCarbine) continue;
    ASSERT_EQ(entry.GetGoldPrice(), 500);
    entry.m_nGoldPrice = 1;
    edited = true;
  }
  ASSERT_TRUE(edited);
  // Stored with the current server time and before the shop opens, so that the shop builds its
  // offers from the edited price.
  cache->SetClass(1, guns, GetServerTime());
  ASSERT_NE(OpenShop(), nullptr);
  Select(0, kCarbine);
  Run(0.05);
  // Shows that the edited price really reached the button. Otherwise the refusal below would prove
  // nothing about it.
  ASSERT_EQ(Title(Button(Area::kCoinBuy)), "1");
  // The whole stored record is kept as text, so that a change to any field, not just the coins, is
  // noticed.
  const std::string stored = m_pStored->Body();
  Press(Area::kActionKey);
  EXPECT_FALSE(Button(Area::kCoinBuy)->isEnabled());
  ASSERT_TRUE(BuyAnswered());
  EXPECT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeCoinsShort);
  CGameUI_messagebox* box = ShopBox();
  ASSERT_NE(box, nullptr);
  char text[1024] = {0};
  // The expected message is looked up by the same reply code, so the test doesn't depend on its
  // wording.
  GetUITextById(text, sizeof(text), ApiNames::kCodeCoinsShort);
  EXPECT_STREQ(box->GetTextLabel()->getString(), text);
  EXPECT_EQ(m_pStored->Body(), stored);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 100);
  EXPECT_EQ(Mine()->FindGunByMerchandise(kCarbine), nullptr);
  // The refusal must free the button that the press switched off, or the player could not try
  // again.
  EXPECT_TRUE(Area::IsUsable(Button(Area::kCoinBuy)));
}

}  // namespace shop_action_area_test
