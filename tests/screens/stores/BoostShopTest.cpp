// The boost shop against zorvo-server in this process, a guest logged in
// with a record holding a running boost: its remaining time as the two
// clocks move on together (written only on a change, never below 0), packs
// of days bought by count, the tabs that replace each other, back over a
// paused battle, the price list's wait and the offline catalogue.
#include <json-c/json.h>

#include <string>
#include <vector>

#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/labels/TimeSplit.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/stores/CGameUI_Scene_Item_Boost.h"
#include "screens/stores/CGameUI_Scene_Item_Munition.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/armory/ArmoryServerTest.h"
#include "tests/screens/stores/ItemShopTestSupport.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/OptionalGamepad.h"

namespace boost_test {

using shell_test::LabelText;
using store_test::ShopArgs;

namespace Record = ApiNames::Record;
using Shop = CGameUI_Scene_Item_Boost;

// Seven days for 300 coins; one day for credits.
constexpr int32_t kXpBoost = 100500;
constexpr int32_t kCoinBoost = 100501;
constexpr int32_t kDay = 86400;

// The gift tab's screen is not built here: what it was asked for.
std::vector<std::string> g_GiftOpened;
cocos2d::CCScene* RecordGiftTab(const SScreenArgs& args) {
  g_GiftOpened.push_back(std::to_string(args.values[0]) + " " + std::to_string(args.values[1]));
  return cocos2d::CCScene::create();
}

int BoostNetworkDown() { return 0; }

class BoostShopTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    InstallStoreBuyer();
    RegisterStoreScreens();
    RegisterScreenBuilder(kScreenItemShop, &RecordGiftTab);
    g_GiftOpened.clear();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    for (size_t i = 0; i < 2; ++i) {
      m_anKeptHints[i] = g_GameOption.m_abFirstVisit[kShopHints[i]];
      g_GameOption.m_abFirstVisit[kShopHints[i]] = 1;
    }
    m_kit->texts["GAME_UI_ITEM_LAB_MY_TIME_DHMS"] = "%d d %d h %d min %d s";
    m_kit->texts["GAME_UI_ITEM_FMT_DAY"] = "%d days";
    m_kit->texts["GAME_UI_ITEM_FMT_NAME_x_TIME_DAY"] = "%s (%d days)";
    CMSvrInfoMng::GetSharedInstance()->Clear();
    // Both clocks stand at one second until the test moves them together.
    m_nNow = m_Server.Server().Clock().NowSeconds();
    m_Server.Server().Clock().Set(m_nNow * 1000);
    SetServerTime(m_nNow);
  }
  void TearDown() override {
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    for (size_t i = 0; i < 2; ++i) g_GameOption.m_abFirstVisit[kShopHints[i]] = m_anKeptHints[i];
    for (const char* name : {kScreenItemMunition, kScreenItemShop, kScreenItemBoost}) {
      RegisterScreenBuilder(name, nullptr);
    }
    ArmoryServerTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }

  // My record holding the XP boost until `end` (none for 0), with the coins.
  void EnterOwning(int64_t end, int coins = 1000) {
    EnterEdited([end, coins](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      armory_test::SetJsonInt(role, Record::kGold, coins);
      if (end == 0) return;
      json_object* item = json_object_new_object();
      armory_test::SetJsonInt(item, Record::kUpid, 800);
      armory_test::SetJsonInt(item, Record::kRid, kXpBoost);
      armory_test::SetJsonInt(item, Record::kCnt, 1);
      armory_test::SetJsonInt(item, Record::kItemEndTime, end);
      json_object_array_add(json_object_object_get(record, Record::kItemList), item);
    });
  }
  // The shop by its class name with a wanted boost, its price list answered.
  Shop* Open(int32_t wanted) {
    Shop* shop = ShowScreen<Shop>(kScreenItemBoost, ShopArgs(wanted));
    EXPECT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
    Run(0.3);
    return shop;
  }
  // Frames with my clock held at the server's second (the wall clock runs on).
  void Hold(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      SetServerTime(m_nNow);
      Frame(1.0 / 60);
    }
  }
  void Tick(int64_t seconds) {
    m_Server.Server().Clock().Advance(seconds * 1000);
    m_nNow += seconds;
    Hold();
  }
  int64_t StoredEndTime(int32_t rid) {
    const auto parsed = m_pStored->Parsed();
    json_object* items = json_object_object_get(parsed.get(), Record::kItemList);
    for (size_t i = 0; items != nullptr && i < json_object_array_length(items); ++i) {
      json_object* item = json_object_array_get_idx(items, i);
      if (json_object_get_int(json_object_object_get(item, Record::kRid)) == rid) {
        return json_object_get_int64(json_object_object_get(item, Record::kItemEndTime));
      }
    }
    return -1;
  }

  int64_t m_nNow = 0;
  // The tabs' first-visit hints, passed so that no box takes the taps.
  static constexpr int kShopHints[2] = {SGameOption::kUI1stHint_ItemBoost, SGameOption::kUI1stHint_ItemSupplies};
  int m_anKeptHints[2] = {};
};

TEST_F(BoostShopTest, SplitSecondsGivesDaysHoursMinutesSeconds) {
  const struct {
    int total;
    std::vector<int> parts;
  } cases[] = {{86399, {0, 23, 59, 59}}, {90061, {1, 1, 1, 1}}, {0, {0, 0, 0, 0}}, {7 * kDay, {7, 0, 0, 0}}};
  for (const auto& c : cases) {
    std::vector<int> parts(4);
    SplitSeconds(&parts[0], &parts[1], &parts[2], &parts[3], c.total);
    EXPECT_EQ(parts, c.parts) << c.total;
  }
}

TEST_F(BoostShopTest, RemainingTimeCountsDownWrittenOnlyOnAChangeAndStopsAtZero) {
  EnterOwning(m_nNow + 90061);
  Shop* shop = Open(kXpBoost);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->GetSelectedEntry().m_nMerchandiseId, kXpBoost);
  Hold();
  EXPECT_EQ(LabelText(shop->GetTimeLabel()), "1 d 1 h 1 min 1 s");
  EXPECT_EQ(LabelText(shop->GetNameLabel()), "XP Boost (7 days)");
  // The same second: nothing is written again. Each writing gives the
  // label a texture of its own; the frame's other labels may write
  // meanwhile, so the label's texture tells, not the count of all renders.
  cocos2d::CCTexture2D* written = shop->GetTimeLabel()->getTexture();
  Hold(30);
  EXPECT_EQ(shop->GetTimeLabel()->getTexture(), written);
  // A second later: written anew.
  Tick(1);
  Hold(30);
  EXPECT_EQ(LabelText(shop->GetTimeLabel()), "1 d 1 h 1 min 0 s");
  EXPECT_NE(shop->GetTimeLabel()->getTexture(), written);
  // Past the deadline the time stays at 0.
  Tick(90060 + 5);
  EXPECT_EQ(LabelText(shop->GetTimeLabel()), "0 d 0 h 0 min 0 s");
  EXPECT_EQ(shop->GetShownRemaining(), 0);
  written = shop->GetTimeLabel()->getTexture();
  Tick(100);
  EXPECT_EQ(LabelText(shop->GetTimeLabel()), "0 d 0 h 0 min 0 s");
  EXPECT_EQ(shop->GetTimeLabel()->getTexture(), written);
  // A boost I do not own: all 0.
  KeyDown(9006);
  KeyUp(9006);
  Hold(5);
  ASSERT_EQ(shop->GetSelectedEntry().m_nMerchandiseId, kCoinBoost);
  EXPECT_EQ(LabelText(shop->GetTimeLabel()), "0 d 0 h 0 min 0 s");
  EXPECT_EQ(shop->GetEndTime(), 0);
}

TEST_F(BoostShopTest, PacksOfDaysBoughtByCountRefreshTheTimeFromTheRecord) {
  EnterOwning(m_nNow + 3600, 100000);
  Shop* shop = Open(kXpBoost);
  ASSERT_NE(shop, nullptr);
  const SMSvrInfo entry = shop->GetSelectedEntry();
  ASSERT_EQ(entry.m_nUnits, 7);
  ASSERT_EQ(entry.m_nPayType, SMSvrInfo::kPayCoins);
  EXPECT_EQ(LabelText(shop->GetCountLabel()), "7 days");
  EXPECT_FALSE(shop->GetMinusButton()->isEnabled());
  TapNode(shop->GetPlusButton());
  TapNode(shop->GetPlusButton());
  Hold(5);
  EXPECT_EQ(LabelText(shop->GetCountLabel()), "21 days");
  EXPECT_EQ(LabelText(shop->GetPriceLabel()), std::to_string(3 * entry.GetGoldPrice()));
  EXPECT_TRUE(shop->GetMinusButton()->isEnabled());
  EXPECT_TRUE(shop->GetPlusButton()->isEnabled());

  const int coins = Mine()->m_Role.GetCoins();
  TapNode(shop->GetBuyButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  Hold(5);
  EXPECT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins - 3 * entry.GetGoldPrice());
  const int64_t end = m_nNow + 3600 + 21 * kDay;
  EXPECT_EQ(Mine()->GetItemCount(kXpBoost), end);
  EXPECT_EQ(StoredEndTime(kXpBoost), end);
  EXPECT_EQ(LabelText(shop->GetTimeLabel()), "21 d 1 h 0 min 0 s");
  EXPECT_EQ(LabelText(shop->GetCountLabel()), "7 days");
}

TEST_F(BoostShopTest, TextsUsedAsFormatsAreChecked) {
  EnterOwning(m_nNow + 60);
  m_kit->texts["GAME_UI_ITEM_FMT_DAY"] = "%s%n%s";
  m_kit->texts["GAME_UI_ITEM_FMT_NAME_x_TIME_DAY"] = "%d%d%d";
  Shop* shop = Open(kXpBoost);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(LabelText(shop->GetCountLabel()), "%s%n%s");
  EXPECT_EQ(LabelText(shop->GetNameLabel()), "%d%d%d");
}

TEST_F(BoostShopTest, TabsReplaceEachOtherWithAHalfSecondFade) {
  EnterOwning(0);
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  const size_t depth = director->getSceneCount();
  Shop* shop = Open(-1);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetBoostTab(), nullptr);
  ASSERT_NE(shop->GetMunitionTab(), nullptr);
  TapNode(shop->GetMunitionTab());
  Frame(1.0 / 60);
  auto* fade = dynamic_cast<cocos2d::CCTransitionFade*>(director->getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
  Run(0.7);
  ASSERT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
  Run(0.1);
  auto* munition = RunningLayer<CGameUI_Scene_Item_Munition>();
  ASSERT_NE(munition, nullptr);
  EXPECT_EQ(director->getSceneCount(), depth);
  TapNode(munition->GetBoostTab());
  Run(0.7);
  shop = RunningLayer<Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(director->getSceneCount(), depth);
  // The left trigger takes the munition tab; the gift tab its own screen.
  Press(9052);
  Run(0.7);
  ASSERT_NE(RunningLayer<CGameUI_Scene_Item_Munition>(), nullptr);
  Run(0.2);
  RunningLayer<CGameUI_Scene_Item_Munition>()->OnBoostTab();
  Run(0.7);
  shop = RunningLayer<Shop>();
  ASSERT_NE(shop, nullptr);
  TapNode(shop->GetGiftTab());
  Run(0.7);
  EXPECT_EQ(g_GiftOpened, std::vector<std::string>{"-1 -1"});
}

TEST_F(BoostShopTest, BackResumesAPausedBattleOnlyWithoutAController) {
  EnterOwning(0);
  EnterBattle();
  const struct {
    bool controller;
    bool resumed;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controller);
    screens_test::OptionalGamepad pad(c.controller);
    pad.Attach();
    ActiveGameSystem()->Pause();
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    const size_t depth = director->getSceneCount();
    director->pushScene(BuildScreen(kScreenItemBoost, ShopArgs(-1)));
    Run(0.2);
    ASSERT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
    Run(0.1);
    ASSERT_NE(RunningLayer<Shop>(), nullptr);
    GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
    TapNode(bar->GetBackButton());
    Run(0.2);
    EXPECT_EQ(director->getSceneCount(), depth);
    EXPECT_EQ(ActiveGameSystem()->IsPaused() == 0, c.resumed);
    pad.Detach();
  }
  ActiveGameSystem()->Resume();
}

TEST_F(BoostShopTest, ControlsServeAtOnceAndTheHintComesOnlyWithTheReply) {
  EnterOwning(0);
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemBoost] = 0;
  Com_JumpToUI(Shop::kNodeTag, -1);
  CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
  for (int frame = 0; frame < 120 && !list->IsPending(); ++frame) Frame(1.0 / 60);
  Shop* shop = RunningLayer<Shop>();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(list->IsPending());
  // Loading: usable controls over an empty list, buying does nothing.
  EXPECT_TRUE(shop->IsTopBarEnabled());
  EXPECT_TRUE(shop->GetFilterButton()->isEnabled());
  const size_t buys = LogCount("prop/buy ");
  shop->OnBuyButton();
  ASSERT_TRUE(Answered(list));
  Run(0.2);
  EXPECT_EQ(list->GetClasses(), std::vector<int32_t>{4});
  EXPECT_EQ(LogCount("prop/buy "), buys);
  std::vector<CGameUI_messagebox*> boxes;
  shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &boxes);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemBoost], 1);
  // Entering again with the prices held: no hint, whatever the flag.
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemBoost] = 0;
  ASSERT_NE(Open(-1), nullptr);
  boxes.clear();
  shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &boxes);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemBoost], 0);
}

TEST_F(BoostShopTest, OfflineIsACatalogueWithoutBuyAreaOrTabs) {
  EnterOwning(m_nNow + 90061);
  GameUI_normalScene::SetNetworkStatusSource(&BoostNetworkDown);
  cocos2d::CCDirector::sharedDirector()->replaceScene(BuildScreen(kScreenItemBoost, ShopArgs(kXpBoost)));
  Frame(1.0 / 60);
  Shop* shop = RunningLayer<Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->IsOnline());
  EXPECT_EQ(shop->GetBuyArea(), nullptr);
  EXPECT_EQ(shop->GetBuyButton(), nullptr);
  for (auto tab : {Shop::kTabGift, Shop::kTabBoost, Shop::kTabMunition}) EXPECT_EQ(shop->GetTab(tab), nullptr);
  EXPECT_TRUE(shop->GetFilterButton()->isEnabled());
  ASSERT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
  Hold(5);
  EXPECT_EQ(shop->GetSelectedEntry().m_nMerchandiseId, kXpBoost);
  EXPECT_EQ(LabelText(shop->GetTimeLabel()), "1 d 1 h 1 min 1 s");
}

}  // namespace boost_test
