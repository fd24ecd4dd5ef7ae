// The support-unit shop against zorvo-server in this process, a guest
// logged in with licences of every state, units and a build queue: the
// detail panel of each state, the upgrade countdown with its finish-now
// price and its end, the licence, production and finish-now purchases with
// the server's refusals, automatic buying and the VIP row of players
// without VIP, the speed-up link and the offline page.
#include <json-c/json.h>

#include <ctime>
#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_BuyUAV.h"
#include "net/requests/prop/CGameHttp_prop_BuyDeliver.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/stores/CGameUI_Scene_Item_UAV.h"
#include "screens/stores/StoreScreens.h"
#include "server/records/RecordKeys.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/OptionalGamepad.h"

namespace uav_shop_test {

using shell_test::LabelText;

namespace Record = ApiNames::Record;
using Shop = CGameUI_Scene_Item_UAV;

// Licence of kind k at level L: 100400 + 10k + L - 1; its unit 100440 + ...
constexpr int32_t Licence(int kind, int level) { return 100400 + 10 * kind + level - 1; }
constexpr int32_t Unit(int kind, int level) { return 100440 + 10 * kind + level - 1; }
constexpr int64_t kLicenceUpid = 900;
// A timed prop standing in for the speed-up item.
constexpr int32_t kSpeedUpRow = 100029;

std::vector<std::string> g_Opened;
cocos2d::CCScene* RecordBoost(const SScreenArgs& args) {
  g_Opened.push_back("boost " + std::to_string(args.values[0]) + " " + std::to_string(args.values[1]));
  return cocos2d::CCScene::create();
}

int UAVNetworkDown() { return 0; }
int UAVNetworkUp() { return 1; }

void SetInt(json_object* object, const char* key, int64_t value) {
  json_object_object_add(object, key, json_object_new_int64(value));
}

// A licence or unit seed of my record.
struct SLicenceSeed {
  int32_t rid;
  int64_t effectiveTime;  // 0 usable
};
struct SUnitSeed {
  int32_t rid;
  int32_t ready;
  int32_t building;
};

class UAVShopTest : public shell_test::GuestServerTest {
 protected:
  void SetUp() override {
    ServerContentWith("<n_SendMerchandiseBaseCredit value=\"1\"/>", "<n_SendMerchandiseBaseCredit value=\"10\"/>",
                      "Formula.xml", true);
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    m_KeptConstants = g_FormulaConstants;
    g_FormulaConstants.n_SendMerchandiseBaseCredit = 10;
    g_FormulaConstants.f_SendMerchandisePowerParam = 1.2f;
    // The support ids of the built content's configuration.
    SFormulaConstants& c = g_FormulaConstants;
    c.n_UAV_LICENCE_LV1_MERCH_ID_UBLV = Licence(0, 1);
    c.n_UAV_LICENCE_LV1_MERCH_ID_Minigun = Licence(1, 1);
    c.n_UAV_LICENCE_LV1_MERCH_ID_UCLV = Licence(2, 1);
    c.n_UAV_LICENCE_LV1_MERCH_ID_UCAV = Licence(3, 1);
    c.n_UAV_LV1_MERCH_ID_UBLV = Unit(0, 1);
    c.n_UAV_LV1_MERCH_ID_Minigun = Unit(1, 1);
    c.n_UAV_LV1_MERCH_ID_UCLV = Unit(2, 1);
    c.n_UAV_LV1_MERCH_ID_UCAV = Unit(3, 1);
    InstallStoreBuyer();
    RegisterStoreScreens();
    RegisterScreenBuilder(kScreenItemBoost, &RecordBoost);
    g_Opened.clear();
    GameUI_normalScene::SetNetworkStatusSource(&UAVNetworkUp);
    m_nKeptHint = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemUAV];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemUAV] = 1;
    m_nKeptSpeedUp = g_GameSettings.n_Manufacture_MerchID;
    const struct {
      const char* key;
      const char* text;
    } texts[] = {{"GAME_UI_UAV_LAB_LICENCE_LV", "Lv %d"},
                 {"GAME_UI_UAV_LAB_LICENCE_LV_NEXT", "Next %d"},
                 {"GAME_UI_UAV_LAB_DEF", "Def %d"},
                 {"GAME_UI_UAV_LAB_ACK", "Ack %d"},
                 {"GAME_UI_UAV_LAB_HP", "HP %d"},
                 {"GAME_UI_UAV_LAB_LIFECYCLE", "Life %d"},
                 {"GAME_UI_UAV_LAB_PRODUCTCYCLE", "Make %d"},
                 {"GAME_UI_UAV_LAB_LICENCE_UPGRADE", "Upgrade to %d"},
                 {"GAME_UI_UAV_LAB_LICENCE_UPGRADE_TIPS_FMT", "Lv %d in %s"},
                 {"GAME_UI_UAV_OPT_LAB_NEEDTIME_LONG", "%dd %dh %dm %ds"},
                 {"GAME_UI_UAV_OPT_LAB_NEEDTIME_SHORT", "%dh %dm %ds"},
                 {"GAME_UI_UAV_OPT_LAB_NEEDTIME_VERSY_SHORT", "%dm %ds"},
                 {"GAME_UI_UAV_LAB_PRODUCT_QUEUE", "Queue %d"},
                 {"GAME_UI_ITEM_LAB_MY_NUM", "Owned %d"},
                 {"GAME_UI_BUY_UAV_LICENSE_MSGBOX_CONTENT_VIP_LIMIT", "Needs VIP %d"},
                 {"GAME_UI_ITEM_LAB_MY_TIME_DHMS", "%d d %d h %d min %d s"}};
    for (const auto& text : texts) m_kit->texts[text.key] = text.text;
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }
  void TearDown() override {
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemUAV] = m_nKeptHint;
    g_GameSettings.n_Manufacture_MerchID = m_nKeptSpeedUp;
    RegisterScreenBuilder(kScreenUAVShop, nullptr);
    RegisterScreenBuilder(kScreenItemBoost, nullptr);
    GuestServerTest::TearDown();
    SetServerTime(static_cast<int64_t>(std::time(nullptr)));
    CBuyer::SetSharedInstance(nullptr);
    CMSvrInfoMng::GetSharedInstance()->Clear();
    g_FormulaConstants = m_KeptConstants;
  }

  int64_t Now() { return m_Server.Server().Clock().NowSeconds(); }
  // My record holding the licences and units, with the money, VIP level and
  // today's finish-now purchases.
  void EnterWith(const std::vector<SLicenceSeed>& licences, const std::vector<SUnitSeed>& units, int64_t credits,
                 int64_t pops, int64_t vip = -1, int64_t deliveredToday = 0) {
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      SetInt(role, Record::kPoint, credits);
      SetInt(role, Record::kPop, pops);
      SetInt(role, Record::kGold, 5000);
      SetInt(role, Record::kVip, vip);
      SetInt(role, Record::kDailyCounters[SWebSaveRoleInfo::kPropDeliverBuys], deliveredToday);
      json_object_object_del(role, RecordKeys::kDayMarkTime);
      json_object* list = json_object_new_array();
      int64_t upid = kLicenceUpid;
      for (const SLicenceSeed& seed : licences) {
        json_object* licence = json_object_new_object();
        SetInt(licence, Record::kUpid, upid++);
        SetInt(licence, Record::kRid, seed.rid);
        SetInt(licence, Record::kEffectiveTime, seed.effectiveTime);
        SetInt(licence, Record::kEffectiveNotice, seed.effectiveTime > 0 ? 0 : 1);
        json_object_array_add(list, licence);
      }
      json_object_object_add(record, Record::kLicenceList, list);
      json_object* uavs = json_object_new_array();
      for (const SUnitSeed& seed : units) {
        json_object* unit = json_object_new_object();
        SetInt(unit, Record::kRid, seed.rid);
        SetInt(unit, Record::kUnitsReady, seed.ready);
        SetInt(unit, Record::kBuilding, seed.building);
        SetInt(unit, Record::kBuildStart, seed.building > 0 ? Now() : 0);
        json_object_object_add(unit, Record::kBuildProgress, json_object_new_double(0.0));
        json_object_array_add(uavs, unit);
      }
      json_object_object_add(record, Record::kUavList, uavs);
    });
  }
  // The shop pushed by name with the wanted kind, its price list answered.
  Shop* Open(int wanted) {
    SScreenArgs args;
    args.values[0] = -1;
    args.values[1] = wanted;
    cocos2d::CCScene* scene = BuildScreen(kScreenUAVShop, args);
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    Run(0.1);
    PumpUntil([] { return !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending(); });
    Run(0.1);
    return RunningLayer<Shop>();
  }
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  // The server's clock and mine set together to `left` seconds before `end`,
  // then a frame.
  // A slow frame may let the device's clock tick on: set again until a frame
  // has run wholly within the second asked for.
  void LeftUntil(int64_t end, int64_t left) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      m_Server.Server().Clock().Set((end - left) * 1000);
      SetServerTime(end - left);
      Run(0.05);
      if (GetServerTime() == end - left) return;
    }
  }
  // Replies still under way (the purchase's achievements) delivered before
  // the record is entered again.
  static std::vector<std::string> Column(Shop* shop, bool next) {
    std::vector<std::string> texts;
    for (int row = 0; row < Shop::kAttributes; ++row) {
      cocos2d::CCLabelTTF* label = shop->GetAttribute(next, row);
      if (shell_test::Shown(label)) texts.push_back(LabelText(label));
    }
    return texts;
  }
  bool HasBox(const std::string& text) {
    return shell_test::ShowsText(cocos2d::CCDirector::sharedDirector()->getRunningScene(), text);
  }

  int m_nKeptHint = 0;
  int32_t m_nKeptSpeedUp = 0;
  SFormulaConstants m_KeptConstants;
};

TEST_F(UAVShopTest, EachLicenceStateShowsItsPanel) {
  // Kind 0 none, 1 at level 3 with units, 2 at the top level, 3 upgrading.
  EnterWith({{Licence(1, 3), 0}, {Licence(2, 10), 0}, {Licence(3, 2), Now() + 61}}, {{Unit(1, 3), 4, 0}}, 500, 500);
  Shop* shop = Open(0);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(CGameHttp_prop_shop_list::GetSharedInstance()->GetClasses(), (std::vector<int32_t>{9, 10}));
  EXPECT_TRUE(Shop::IsUAVShopOnScreen());
  EXPECT_TRUE(g_RecordSwitches.m_bConfirmLicencesEffective);

  struct SState {
    const char* what;
    const char* caption;  // null: no licence offer
    std::string credits, pops;
    std::vector<std::string> current, next;
    bool production;
    bool upgrading;
  };
  const SState states[] = {
      {"none", "GAME_UI_UAV_LAB_LICENCE_UPGRADE_1st", "10", "5", {}, {}, false, false},
      // Level 4's licence is sold at 80 per cent: 40 and 20 become 32 and 16.
      {"level 3",
       "Upgrade to 4",
       "32",
       "16",
       {"Lv 3", "Def 12", "Ack 37", "HP 295", "Life 90", "Make 600"},
       {"Next 4", "Def 14", "Ack 42", "HP 335", "Life 100", "Make 600"},
       true,
       false},
      {"top level",
       nullptr,
       "",
       "",
       {"Lv 10", "Def 27", "Ack 40", "HP 600", "Life 160", "Make 600"},
       {"GAME_UI_UAV_LAB_LICENCE_UPGRADE_MAX"},
       true,
       false},
      {"upgrading", nullptr, "", "", {}, {}, false, true},
  };
  for (int kind = 0; kind < 4; ++kind) {
    const SState& state = states[kind];
    SCOPED_TRACE(state.what);
    if (kind > 0) Press(9006);
    ASSERT_EQ(shop->GetSelection(), kind);
    EXPECT_EQ(shell_test::Shown(shop->GetLicenceButton()), state.caption != nullptr);
    if (state.caption != nullptr) {
      EXPECT_EQ(LabelText(shop->GetLicenceCaption()), state.caption);
      EXPECT_EQ(LabelText(shop->GetLicenceCredits()), state.credits);
      EXPECT_EQ(LabelText(shop->GetLicencePops()), state.pops);
    }
    EXPECT_EQ(Column(shop, false), state.current);
    EXPECT_EQ(Column(shop, true), state.next);
    EXPECT_EQ(shell_test::Shown(shop->GetProductButton()), state.production);
    EXPECT_EQ(shell_test::Shown(shop->GetAutoBuyBox()), state.production);
    EXPECT_EQ(shell_test::Shown(shop->GetFinishNowButton()), state.upgrading);
    EXPECT_EQ(shell_test::Shown(shop->GetTipsLabel()), state.upgrading);
  }
  // Level 3's units: the discounted 30 coins and 3 pops, four ready.
  Press(9002);
  Press(9002);
  EXPECT_EQ(LabelText(shop->GetProductCoins()), "30");
  EXPECT_EQ(LabelText(shop->GetProductPops()), "3");
  EXPECT_EQ(LabelText(shop->GetCountLabel()), "Owned 4");
  EXPECT_EQ(LabelText(shop->GetRankLabel()), "4");

  // The top level's X does nothing.
  Press(9006);
  const size_t buys = LogCount("prop/buy uid=");
  Press(9020);
  Run(0.3);
  EXPECT_EQ(LogCount("prop/buy uid="), buys);

  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.7);
  EXPECT_FALSE(g_RecordSwitches.m_bConfirmLicencesEffective);
}

TEST_F(UAVShopTest, TheUpgradeCountsDownPricesFinishNowAndEndsByItself) {
  // 61 s left at 10 credits a minute: 20, or 28 for the day's third.
  const struct {
    int64_t deliveredToday;
    int price;
  } rounds[] = {{0, 20}, {2, 28}};
  for (const auto& round : rounds) {
    SCOPED_TRACE(round.price);
    const int64_t end = Now() + 61;
    EnterWith({{Licence(3, 2), end}}, {}, 500, 500, -1, round.deliveredToday);
    Shop* shop = Open(3);
    ASSERT_NE(shop, nullptr);
    LeftUntil(end, 61);
    EXPECT_EQ(LabelText(shop->GetTipsLabel()), "Lv 2 in 1m 1s");
    EXPECT_EQ(shop->GetFinishNowPrice(), round.price);
    EXPECT_EQ(LabelText(shop->GetFinishNowPriceLabel()), std::to_string(round.price));
    // 1800 s of upgrade with 61 left.
    EXPECT_FLOAT_EQ(shop->GetUpgradeBar()->getMaximumValue(), 1800.0f);
    EXPECT_FLOAT_EQ(shop->GetUpgradeBar()->getValue(), 1739.0f);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.7);
  }
  // Longer waits read in hours and days.
  const int64_t end = Now() + 90061;
  EnterWith({{Licence(3, 2), end}}, {}, 500, 500);
  Shop* shop = Open(3);
  ASSERT_NE(shop, nullptr);
  LeftUntil(end, 90061);
  EXPECT_EQ(LabelText(shop->GetTipsLabel()), "Lv 2 in 1d 1h 1m 1s");
  LeftUntil(end, 3661);
  EXPECT_EQ(LabelText(shop->GetTipsLabel()), "Lv 2 in 1h 1m 1s");
  // At 0 the panel switches to the level's own state.
  LeftUntil(end, 0);
  Run(0.2);
  EXPECT_FALSE(shell_test::Shown(shop->GetFinishNowButton()));
  EXPECT_TRUE(shell_test::Shown(shop->GetProductButton()));
  EXPECT_EQ(Column(shop, false).front(), "Lv 2");

  // A licence class without an upgrade time draws an empty bar.
  EnterWith({{Licence(3, 2), Now() + 61}}, {}, 500, 500);
  std::vector<SMSvrInfo> entries;
  CMSvrInfoMng::GetSharedInstance()->GetMerchList(9, entries);
  for (SMSvrInfo& entry : entries) entry.m_nDeliverTime = 0;
  CMSvrInfoMng::GetSharedInstance()->SetClass(9, entries, 1);
  shop->RefreshUI();
  Run(0.1);
  EXPECT_TRUE(shell_test::Shown(shop->GetUpgradeBar()));
  EXPECT_FLOAT_EQ(shop->GetUpgradeBar()->getValue(), 0.0f);
}

TEST_F(UAVShopTest, WantedKindsOutsideTheFourOpenTheSecond) {
  EnterWith({}, {}, 500, 500);
  for (int wanted : {7, -1, 4}) {
    SCOPED_TRACE(wanted);
    Shop* shop = Open(wanted);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetSelection(), 1);
    EXPECT_EQ(LabelText(shop->GetNameLabel()), "GAME_UI_UAV_NAME_1");
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.7);
  }
}

TEST_F(UAVShopTest, LicencePurchasesAndTheirRefusals) {
  // Kind 0 none, kind 1 at level 8 (level 9 needs VIP 2).
  EnterWith({{Licence(1, 8), 0}}, {}, 500, 500);
  Shop* shop = Open(0);
  ASSERT_NE(shop, nullptr);
  Press(9020);
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  Run(0.2);
  EXPECT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetMerchandise().m_nServerId, Licence(0, 1));
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 490);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPop), 495);
  // The bought level runs its upgrade timer.
  EXPECT_TRUE(shell_test::Shown(shop->GetFinishNowButton()));
  EXPECT_EQ(shop->GetKind(0).level, 1);
  Run(4.5);  // the purchase toast takes the keys while it shows

  // VIP-only: the box with the licence's VIP level.
  Press(9006);
  const size_t buys = LogCount("prop/buy uid=");
  EXPECT_EQ(LabelText(shop->GetVIPLabel()), "VIP 2");
  Press(9020);
  Run(0.2);
  EXPECT_TRUE(HasBox("GAMEU_BUY_MSG_TITLE_VIP_LIMIT"));
  EXPECT_TRUE(HasBox("Needs VIP 2"));
  EXPECT_EQ(LogCount("prop/buy uid="), buys);
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.7);

  // Pops short: the error sound and the toast.
  SettleRequests();
  EnterWith({}, {}, 500, 0);
  ASSERT_EQ(Mine()->m_Role.GetPop(), 0);
  shop = Open(2);
  ASSERT_NE(shop, nullptr);
  m_kit->sounds.clear();
  Press(9020);
  Run(0.2);
  EXPECT_EQ(m_kit->sounds.back(), "ui_error.ogg");
  EXPECT_TRUE(HasBox("GAME_UI_UAV_REPLY_UPGRADE_FAILED_POPS"));
  EXPECT_EQ(LogCount("prop/buy uid="), buys);
}

TEST_F(UAVShopTest, ProductionBuysThroughTheUnitRequestAndShowsTheQueue) {
  g_GameSettings.n_Manufacture_MerchID = kSpeedUpRow;
  EnterWith({{Licence(1, 3), 0}}, {{Unit(1, 3), 2, 0}}, 500, 500);
  Shop* shop = Open(1);
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shell_test::Shown(shop->GetQueueLabel()));
  TapNode(shop->GetProductButton());
  ASSERT_TRUE(Answered(CGameHttp_BuyUAV::GetSharedInstance()));
  Run(0.2);
  EXPECT_EQ(CGameHttp_BuyUAV::GetSharedInstance()->GetMerchandise().m_nServerId, Unit(1, 3));
  EXPECT_EQ(m_pStored->RoleInt(Record::kGold), 5000 - 30);
  EXPECT_TRUE(shell_test::Shown(shop->GetQueueLabel()));
  EXPECT_EQ(LabelText(shop->GetQueueLabel()), "Queue 1");
  // No speed-up running: its widgets stay hidden.
  EXPECT_FALSE(shell_test::Shown(shop->GetManufactureButton()));

  // With the speed-up running its time shows and the button opens the boost shop.
  Mine()->m_Props.clear();
  SWebSaveItemInfo speedUp;
  speedUp.m_nMerchandiseId = kSpeedUpRow;
  speedUp.m_nEffectEndTime = static_cast<int32_t>(RecordServerTime() + 90061);
  Mine()->m_Props.push_back(speedUp);
  Run(0.1);
  // A slow run may cross into the next second before the frame.
  const std::string left = LabelText(shop->GetSpeedUpTime());
  EXPECT_TRUE(left == "1 d 1 h 1 min 1 s" || left == "1 d 1 h 1 min 0 s") << left;
  TapNode(shop->GetManufactureButton());
  Run(0.7);
  EXPECT_EQ(g_Opened, std::vector<std::string>{"boost -1 100029"});
}

TEST_F(UAVShopTest, AutomaticBuyingNeedsTheVIPRowsPrivilege) {
  // Without VIP the row keyed -1 is read.
  SVIPDesc none;
  ASSERT_EQ(FillVIPDesc(RecordTables(), 0, &none), kTableOk);
  EXPECT_EQ(none.GetValue(17), 0);
  const struct {
    int64_t vip;
    bool box;
    int32_t stored;
  } cases[] = {{-1, true, 0}, {2, true, 0}, {3, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vip);
    EnterWith({{Licence(1, 3), 0}}, {}, 500, 500, c.vip);
    Shop* shop = Open(1);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shell_test::Shown(shop->GetAutoBuyBox()));
    Press(9011);
    Run(0.2);
    CGameUI_messagebox* box = BoxIn(shop);
    EXPECT_EQ(box != nullptr && box->GetTag() == Shop::kNoVIPBoxTag, c.box);
    EXPECT_EQ(shop->GetAutoBuyBox()->IsChecked(), !c.box);
    EXPECT_EQ(Mine()->GetAutoBuild(1), c.stored);
    if (box != nullptr) PressBox(box, 1);
    Run(0.3);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.7);
  }
}

TEST_F(UAVShopTest, FinishNowPaysTheServersPriceOnly) {
  // Two started minutes on both clocks while the test runs.
  EnterWith({{Licence(0, 4), Now() + 90}}, {}, 500, 500);
  Shop* shop = Open(0);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->GetFinishNowPrice(), 20);
  // A lower price than the server's is refused; nothing is paid.
  g_FormulaConstants.n_SendMerchandiseBaseCredit = 5;
  shop->RefreshUI();
  Run(0.1);
  ASSERT_EQ(shop->GetFinishNowPrice(), 10);
  const size_t refused = LogCount("code=5004");
  Press(9010);
  ASSERT_TRUE(Answered(CGameHttp_prop_BuyDeliver::GetSharedInstance()));
  Run(0.2);
  EXPECT_EQ(CGameHttp_prop_BuyDeliver::GetSharedInstance()->GetUserItemId(), kLicenceUpid);
  EXPECT_EQ(LogCount("code=5004"), refused + 1);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 500);
  EXPECT_TRUE(shell_test::Shown(shop->GetFinishNowButton()));
  if (CGameUI_messagebox* box = BoxIn(shop)) PressBox(box, 1);
  Run(0.3);

  // The server's own price ends the upgrade.
  g_FormulaConstants.n_SendMerchandiseBaseCredit = 10;
  shop->RefreshUI();
  Run(0.1);
  TapNode(shop->GetFinishNowButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_BuyDeliver::GetSharedInstance()));
  Run(5.0);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 480);
  EXPECT_FALSE(shell_test::Shown(shop->GetFinishNowButton()));
  EXPECT_TRUE(shell_test::Shown(shop->GetProductButton()));
}

// With a controller attached, so that the key hints are drawn.
class UAVShopGamepadTest : public UAVShopTest {
 protected:
  void SetUp() override {
    m_Pad.Attach();
    if (HasFatalFailure()) return;
    UAVShopTest::SetUp();
  }
  void TearDown() override {
    UAVShopTest::TearDown();
    m_Pad.Detach();
  }

  screens_test::OptionalGamepad m_Pad{true};
};

TEST_F(UAVShopGamepadTest, OfflineOnlyTheHintIsBuilt) {
  GameUI_normalScene::SetNetworkStatusSource(&UAVNetworkDown);
  EnterWith({{Licence(1, 3), Now() + 61}}, {}, 500, 500);
  const size_t lists = LogCount("prop/shop_list uid=");
  Shop* shop = Open(1);
  ASSERT_NE(shop, nullptr);
  EXPECT_NE(shop->GetGamepadHint(), nullptr);
  EXPECT_EQ(shop->GetList(), nullptr);
  EXPECT_EQ(shop->GetProductButton(), nullptr);
  EXPECT_EQ(shop->GetLicenceButton(), nullptr);
  Run(0.5);
  EXPECT_FALSE(shop->IsPageReady());
  EXPECT_EQ(LogCount("prop/shop_list uid="), lists);
}

TEST_F(UAVShopTest, TheJumpMarkPushesTheShop) {
  EnterWith({}, {}, 500, 500);
  Com_JumpToUI(Shop::kNodeTag, -1);
  Run(0.7);
  PumpUntil([] { return !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending(); });
  Run(0.1);
  Shop* shop = RunningLayer<Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetSelection(), 1);
}

}  // namespace uav_shop_test
