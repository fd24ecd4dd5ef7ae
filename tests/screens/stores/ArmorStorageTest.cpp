// The armour storage against zorvo-server in this process, through the real
// director with taps and keys, the server's clock read by the client too so
// that both move together: the three lists in record order, the keys' cycle
// of categories, the detail panel, the comparison coloured as the armory
// shop colours it, wearing and taking off saved on the server, a pending
// piece's countdown in total hours and its deliver-now (a price below the
// server's refused), a delivery ending while shown, the buttons to the
// upgrade, level-up and armory shop, the first-visit hints, a notice's way
// in and a dropped price list.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/config/IFormulaAccessHost.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_BuyDeliver.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/armory/ArmoryScreens.h"
#include "screens/armory/CGameUI_Scene_Armory_Shop.h"
#include "screens/armory/GameUI_repairBar.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/actions/LiveLayerCount.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/stores/GameUI_Scene_Store_Armor.h"
#include "screens/stores/StoreScreens.h"
#include "server/CServerClock.h"
#include "tests/screens/armory/ArmoryServerTest.h"
#include "tests/support/Quietly.h"

namespace armor_storage_test {

namespace Record = ApiNames::Record;
using armory_test::NewItem;
using armory_test::SBagSeed;
using armory_test::SetJsonInt;
using Store = GameUI_Scene_Store_Armor;
using Ids = std::vector<int32_t>;
using shell_test::Shown;
using shell_test::Title;

// Rows.
constexpr int32_t kLightHelmet = 100906;  // rank 3, skill 3 (10)
constexpr int32_t kGuardHelmet = 100206;  // rank 6, skill 3 (12), sold for 450
constexpr int32_t kPatrolHelmet = 100281;
constexpr int32_t kGuardVest = 100207;  // rank 8, skills 5 (20) and 6 (1)
constexpr int32_t kFieldVest = 100907;
constexpr int32_t kOddPlate = 100258;  // armour type 5
constexpr int32_t kStarterPack = 100050;
constexpr int32_t kSecondPack = 100260;
// My pieces.
constexpr int32_t kWornHelmet = 801;     // light helmet, worn in the first bag
constexpr int32_t kPendingHelmet = 802;  // guard helmet, on its way for 50 hours
constexpr int32_t kExpiredHelmet = 803;  // patrol helmet, rented and over
constexpr int32_t kSkilledHelmet = 804;  // guard helmet of three skills, upgraded, rented, worn in the second bag
constexpr int32_t kWornVest = 811;       // guard vest, worn in the first bag
constexpr int32_t kSpareVest = 812;      // field vest
constexpr int32_t kPlate = 821;          // in no list
// The client's keys of the bags.
constexpr int kFirstBag = 0;
constexpr int kSecondBag = 1;
constexpr int64_t kDeliverySeconds = 50 * 3600 + 7;
constexpr int64_t kRentSeconds = 86400 + 3600 + 60 + 1;
constexpr int kLevel = 8;  // "n_ArmoryAddLevel_RankLevel" of the content

// The server's clock, read by the client as its server time.
class CSharedClock : public IFormulaAccessHost {
 public:
  explicit CSharedClock(CServerClock& clock) : m_Clock(clock) {}
  int64_t GetServerTime() const override { return m_Clock.NowSeconds(); }
  int IsVIPSureUpgrade() const override { return 0; }

 private:
  CServerClock& m_Clock;
};

// Counts the notifications it hears.
class CHeard : public cocos2d::CCObject {
 public:
  void Heard(cocos2d::CCObject*) { ++count; }
  int count = 0;
};

// The frame's tick of the game this test runs.
void RunningGameTick(float frameTime, int) { ActiveGameSystem()->Update(frameTime); }

// Screens the storage opens that are not built: what was asked for.
std::vector<std::string> g_Opened;
cocos2d::CCScene* RecordUpgrade(const SScreenArgs& args) {
  g_Opened.push_back(std::string(kScreenArmorUpgrade) + " " + std::to_string(args.values[0]));
  return cocos2d::CCScene::create();
}
cocos2d::CCScene* RecordLevelUp(const SScreenArgs& args) {
  g_Opened.push_back(std::string(kScreenAddLvlArmor) + " " + std::to_string(args.values[0]) + " " +
                     std::to_string(args.values[1]));
  return cocos2d::CCScene::create();
}

class ArmorStorageTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    m_Server.Server().Clock().Set(m_Server.Server().Clock().NowSeconds() * 1000);
    m_pKeptHost = IFormulaAccessHost::Get();
    m_pClock = std::make_unique<CSharedClock>(m_Server.Server().Clock());
    IFormulaAccessHost::Install(m_pClock.get());
    m_KeptConstants = g_FormulaConstants;
    CLobbyMenuNeighbours::Install();
    InstallStoreBuyer();
    RegisterArmoryScreens();
    RegisterStoreScreens();
    RegisterScreenBuilder(kScreenArmorUpgrade, &RecordUpgrade);
    RegisterScreenBuilder(kScreenAddLvlArmor, &RecordLevelUp);
    g_Opened.clear();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    for (int flag : kHints) m_anKeptHints[flag] = g_GameOption.m_abFirstVisit[flag];
    SetHints(1, 1);
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_WeaponBuy] = 1;
    m_kit->texts["GAME_UI_ARMORY_OPT_LAB_IMMEDIATELY_S"] = "%02d:%02d:%02d left";
    m_kit->texts["GAME_UI_ITEM_LAB_MY_TIME_DHMS"] = "%dd %02d:%02d:%02d";
    m_kit->texts["GAME_ITEM_EFFECT_3"] = "Defence +%d";
    // A damaged text is shown as written, never used as a format.
    m_kit->texts["GAME_ITEM_EFFECT_5"] = "%s%n";
    m_kit->texts["GAME_ITEM_EFFECT_6"] = "Steady +%d";
    m_kit->texts["GAME_ITEM_EFFECT_7"] = "Speed +%d%%";
    m_kit->texts["GAME_UI_GLOBAL_DEFENCE_LEVEL_DESC"] = "Defence x%d";
    m_kit->texts["GAME_UI_GLOBAL_MOVE_LEVEL_DESC"] = "Speed x%d";
    Seed(kLevel);
  }
  void TearDown() override {
    // Back before the game goes, which then takes its own host with it.
    IFormulaAccessHost::Install(m_pKeptHost);
    for (int flag : kHints) g_GameOption.m_abFirstVisit[flag] = m_anKeptHints[flag];
    for (const char* name : {kScreenArmorUpgrade, kScreenAddLvlArmor}) RegisterScreenBuilder(name, nullptr);
    g_Opened.clear();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    ArmoryServerTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
    SetMenuNeighbours(nullptr);
    g_FormulaConstants = m_KeptConstants;
  }

  // My record: seven pieces, two bags, the level, coins and credits;
  // entered.
  void Seed(int level) {
    const int64_t now = m_Server.Server().Clock().NowSeconds();
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      SetJsonInt(role, Record::kLevel, level);
      SetJsonInt(role, Record::kGold, 200000);
      SetJsonInt(role, Record::kPoint, 5000);
      json_object* pending = NewItem(kPendingHelmet, kGuardHelmet, 100);
      SetJsonInt(pending, Record::kEffectiveTime, now + kDeliverySeconds);
      json_object* expired = NewItem(kExpiredHelmet, kPatrolHelmet, 10);
      SetJsonInt(expired, Record::kExpiryTime, now - 100);
      json_object* skilled = NewItem(kSkilledHelmet, kGuardHelmet, 100);
      SetJsonInt(skilled, Record::kExpiryTime, now + kRentSeconds);
      SetJsonInt(skilled, Record::kDefenceUpgrades, 2);
      SetJsonInt(skilled, Record::kSpeedUpgrades, 1);
      json_object* skills = json_object_new_array();
      for (const auto& [type, value] : {std::pair{5, 20}, std::pair{7, 5}}) {
        json_object* skill = json_object_new_object();
        SetJsonInt(skill, Record::kSkillType, type);
        SetJsonInt(skill, Record::kSkillValue1, value);
        SetJsonInt(skill, Record::kSkillValue2, 0);
        json_object_array_add(skills, skill);
      }
      json_object_object_add(skilled, Record::kSkillList, skills);
      armory_test::SeedArmour(record,
                              {NewItem(kWornHelmet, kLightHelmet, 100), pending, expired, skilled,
                               NewItem(kWornVest, kGuardVest, 100), NewItem(kPlate, kOddPlate, 100),
                               NewItem(kSpareVest, kFieldVest, 100)},
                              {SBagSeed{1, kStarterPack, kWornHelmet, kWornVest, -1},
                               SBagSeed{2, kSecondPack, kSkilledHelmet, -1, -1}},
                              1);
    });
  }
  void SetHints(int store, int add) {
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreArmor] = store;
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreArmor_Add] = add;
  }
  // The storage pushed by its registry name, entered, its price list
  // answered.
  Store* Open(int category, int bag, int piece) {
    return PushByName<Store>(kScreenStoreArmor, category, bag, piece);
  }
  void Close() {
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  // Both clocks on by whole seconds, the frames drawn meanwhile.
  void Advance(int64_t seconds) {
    m_Server.Server().Clock().Advance(seconds * 1000);
    Run(0.05);
  }
  // The piece shown.
  static int32_t Selected(Store* store) {
    const SWebSaveArmorInfo* piece = store->GetArmorAt(store->GetSelectedIndex());
    return piece != nullptr ? piece->m_nUserItemId : 0;
  }
  // The one action button shown: "equip", "take off", "deliver" or "".
  static std::string Action(Store* store) {
    std::string shown;
    const std::pair<GameUI_customBtn*, const char*> buttons[] = {
        {store->GetEquipButton(), "equip"},
        {store->GetUnequipButton(), "take off"},
        {store->GetDeliverButton(), "deliver"}};
    for (const auto& [button, name] : buttons) {
      if (Shown(button) && button->isEnabled()) shown += name;
    }
    return shown;
  }
  bool AllAnswered() {
    return PumpUntil([] {
      for (CGameHttpBase* request : CGameHttpBase::Registered()) {
        if (request->IsPending()) return false;
      }
      return true;
    });
  }
  // The last message box anywhere on the running scene, or null.
  static CGameUI_messagebox* AnyBox() {
    std::vector<CGameUI_messagebox*> boxes;
    shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &boxes);
    return boxes.empty() ? nullptr : boxes.back();
  }

  static constexpr int kHints[] = {SGameOption::kUI1stHint_StoreArmor, SGameOption::kUI1stHint_StoreArmor_Add,
                                   SGameOption::kUI1stHint_WeaponBuy};
  std::unique_ptr<CSharedClock> m_pClock;
  IFormulaAccessHost* m_pKeptHost = nullptr;
  SFormulaConstants m_KeptConstants;
  int32_t m_anKeptHints[SGameOption::kFirstVisitFlagCount] = {};
};

TEST_F(ArmorStorageTest, ListsInRecordOrderAndTheKeysCycleHelmetBootsVest) {
  Store* store = Open(0, -1, 0);
  ASSERT_NE(store, nullptr);
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), "ui_store_armor|"),
            m_Reporting.events.end());
  EXPECT_EQ(store->GetBag(), kFirstBag);
  EXPECT_EQ(store->GetList(0), (Ids{kWornHelmet, kPendingHelmet, kExpiredHelmet, kSkilledHelmet}));
  EXPECT_EQ(store->GetList(1), (Ids{kWornVest, kSpareVest}));
  EXPECT_TRUE(store->GetList(2).empty());
  EXPECT_EQ(Selected(store), kWornHelmet) << "the piece worn in the bag";
  ASSERT_TRUE(Shown(store->GetComparison().GetPanel(false)));
  // Right and left alike: helmet, boots, vest, helmet.
  for (int key : {9000, 9004}) {
    for (int category : {2, 1, 0}) {
      Press(key);
      ASSERT_EQ(store->GetCategory(), category) << key;
      for (int tab = 0; tab < Store::kCategoryCount; ++tab) {
        EXPECT_EQ(Shown(store->GetTabMark(tab)), tab == category) << key << " " << tab;
        EXPECT_EQ(Shown(store->GetTabButton(tab)), tab != category) << key << " " << tab;
      }
      // No boots: nothing to show, to act on, to repair or to compare.
      const bool empty = category == 2;
      EXPECT_EQ(Shown(store->GetDetailPanel()), !empty) << category;
      EXPECT_EQ(Action(store).empty(), empty) << category;
      EXPECT_EQ(Shown(store->GetComparison().GetPanel(false)), !empty) << category;
      if (empty) {
        EXPECT_EQ(store->GetRepairBar()->GetUserPropId(), -1);
        EXPECT_FALSE(Shown(store->GetRepairBar()));
      }
    }
  }
  // Up on the first and down on the last keep the piece.
  const struct {
    int key;
    int32_t piece;
  } steps[] = {{9002, kWornHelmet}, {9006, kPendingHelmet}, {9006, kExpiredHelmet}, {9006, kSkilledHelmet},
               {9006, kSkilledHelmet}, {9002, kExpiredHelmet}};
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_EQ(Selected(store), step.piece) << step.key;
  }
  // A tab by a tap; the vest tab shows its own selection.
  TapNode(store->GetTabButton(1));
  Run(0.05);
  EXPECT_EQ(store->GetCategory(), 1);
  EXPECT_EQ(Selected(store), kWornVest);
  Close();
  // A piece that is not in the category's list: the first is shown.
  store = Open(1, -1, kPendingHelmet);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetSelectedIndex(), 0);
  EXPECT_EQ(Selected(store), kWornVest);
}

TEST_F(ArmorStorageTest, ANoticeOpensTheStorageOnItsPiece) {
  Store* store = Open(0, -1, 0);
  ASSERT_NE(store, nullptr);
  Mine()->m_Notices.clear();
  SNoticeEntry notice;
  notice.m_nId = Mine()->m_nNextNoticeId++;
  notice.m_nKind = 2;
  notice.m_nMerchandiseId = kFieldVest;
  notice.m_nUserItemId = kSpareVest;
  Mine()->m_Notices.push_back(notice);
  store->ShowNoticeBox(nullptr, 0);
  Run(0.1);
  CGameUI_messagebox* box = AnyBox();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetTag(), GameUI_normalScene::kNoticeBoxTag);
  box->Close(1);
  Run(1.0);
  PumpUntil([] { return !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending(); });
  Store* opened = RunningLayer<Store>();
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened, store);
  EXPECT_EQ(opened->GetCategory(), 1);
  EXPECT_EQ(opened->GetBag(), kFirstBag);
  EXPECT_EQ(Selected(opened), kSpareVest);
}

TEST_F(ArmorStorageTest, TheDetailShowsNameExpiryRankUpgradesAndEffects) {
  const struct {
    int category;
    int32_t piece;
    std::string name;
    int quality;
    std::string expiry;
    std::string rank;  // "" hidden
    std::string defence;
    std::string move;
    std::string effects;
  } cases[] = {
      {0, kWornHelmet, "+1 Light Helmet", 1, "GAME_UI_ARMORY_LAB_HAVE_YES", "3", "", "", "\r\nDefence +10"},
      {0, kExpiredHelmet, "+1 Patrol Helmet", 1, "GAME_UI_ARMORY_LAB_HAVE_NO", "", "", "", "\r\nDefence +10"},
      {0, kSkilledHelmet, "+3 Guard Helmet", 3, "1d 01:01:01", "6", "Defence x2", "Speed x1",
       "\r\nDefence +12\r\n%s%n\r\nSpeed +5%"},
      {1, kWornVest, "+2 Guard Vest", 2, "GAME_UI_ARMORY_LAB_HAVE_YES", "8", "", "", "\r\n%s%n\r\nSteady +1"},
  };
  for (const auto& c : cases) {
    Store* store = Open(c.category, -1, c.piece);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(Selected(store), c.piece);
    ASSERT_TRUE(Shown(store->GetDetailPanel())) << c.piece;
    EXPECT_STREQ(store->GetNameLabel()->getString(), c.name.c_str());
    EXPECT_TRUE(cocos2d::ccc3BEqual(store->GetNameLabel()->getColor(), GetItemQualityColor(c.quality))) << c.piece;
    EXPECT_STREQ(store->GetExpiryLabel()->getString(), c.expiry.c_str());
    EXPECT_EQ(Shown(store->GetRankIcon()), !c.rank.empty()) << c.piece;
    EXPECT_EQ(Shown(store->GetRankLabel()), !c.rank.empty()) << c.piece;
    if (!c.rank.empty()) {
      EXPECT_STREQ(store->GetRankLabel()->getString(), c.rank.c_str());
    }
    EXPECT_EQ(Shown(store->GetDefenceUpgradeLabel()), !c.defence.empty()) << c.piece;
    if (!c.defence.empty()) {
      EXPECT_STREQ(store->GetDefenceUpgradeLabel()->getString(), c.defence.c_str());
    }
    EXPECT_EQ(Shown(store->GetMoveUpgradeLabel()), !c.move.empty()) << c.piece;
    if (!c.move.empty()) {
      EXPECT_STREQ(store->GetMoveUpgradeLabel()->getString(), c.move.c_str());
    }
    EXPECT_STREQ(store->GetEffectsLabel()->getString(), c.effects.c_str());
    EXPECT_TRUE(cocos2d::ccc3BEqual(store->GetEffectsLabel()->getColor(), GetItemQualityColor(c.quality)))
        << c.piece;
    // A second later only a running rent reads one second less.
    Advance(1);
    if (c.piece == kSkilledHelmet) {
      EXPECT_STREQ(store->GetExpiryLabel()->getString(), "1d 01:01:00");
    } else {
      EXPECT_STREQ(store->GetExpiryLabel()->getString(), c.expiry.c_str());
    }
    Close();
    Seed(kLevel);
  }
}

TEST_F(ArmorStorageTest, TheComparisonIsColouredAsTheArmoryShopColoursIt) {
  const std::string w = "white-";
  // A guard helmet against the worn light helmet, in the shop.
  Quietly([] {
    CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
    list->ClearClasses();
    list->AddClass(1);
    list->AddClass(3);
    list->Send();
  });
  ASSERT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
  cocos2d::CCScene* shopScene = CGameUI_Scene_Armory_Shop::scene(kGuardHelmet, 0);
  cocos2d::CCDirector::sharedDirector()->pushScene(shopScene);
  Run(0.2);
  CGameUI_Scene_Armory_Shop* shop = RunningLayer<CGameUI_Scene_Armory_Shop>();
  ASSERT_NE(shop, nullptr);
  const std::vector<std::string> shopLooks = RowLooks(shop->GetComparison(), false);
  ASSERT_NE(shopLooks, std::vector<std::string>(CArmoryShopComparison::kRows, w));
  Close();
  const struct {
    int category;
    int bag;
    int32_t piece;
    bool wornColumn;
    std::string action;
    std::vector<std::string> looks;
  } cases[] = {
      // The same row, pending: the shop's colours.
      {0, kFirstBag, kPendingHelmet, true, "deliver", shopLooks},
      // The worn piece itself: all equal.
      {0, kFirstBag, kWornHelmet, true, "take off", std::vector<std::string>(7, w)},
      // No vest worn in the second bag: no worn column, all white.
      {1, kSecondBag, kWornVest, false, "equip", std::vector<std::string>(7, w)},
  };
  for (const auto& c : cases) {
    Store* store = Open(c.category, c.bag, c.piece);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(Selected(store), c.piece);
    CArmoryShopComparison& panels = store->GetComparison();
    ASSERT_TRUE(Shown(panels.GetPanel(false))) << c.piece;
    EXPECT_FALSE(Shown(panels.GetPanel(true)));
    EXPECT_EQ(RowLooks(panels, false), c.looks) << c.piece;
    EXPECT_EQ(Action(store), c.action) << c.piece;
    EXPECT_EQ(Shown(panels.GetEquippedName(false)), c.wornColumn) << c.piece;
    EXPECT_EQ(Shown(panels.GetCaption(false)), c.wornColumn) << c.piece;
    for (int row = 0; row < CArmoryShopComparison::kRows; ++row) {
      EXPECT_EQ(Shown(panels.GetValue(false, row, true)), c.wornColumn) << c.piece << " " << row;
      EXPECT_TRUE(Shown(panels.GetValue(false, row, false))) << c.piece << " " << row;
    }
    if (c.wornColumn) {
      EXPECT_STREQ(panels.GetEquippedName(false)->getString(), "+1 Light Helmet");
      const cocos2d::ccColor3B orange = panels.GetEquippedName(false)->getColor();
      EXPECT_TRUE(orange.r == 255 && orange.g == 180 && orange.b == 0);
    }
    Close();
  }
}

TEST_F(ArmorStorageTest, WearingAndTakingOffSaveTheBagOnTheServer) {
  Store* store = Open(1, -1, kSpareVest);
  ASSERT_NE(store, nullptr);
  // The spare vest in place of the worn one, out, in and out: by a tap on
  // the button shown or by key A.
  const struct {
    bool key;
    int64_t stored;
    std::string after;
  } steps[] = {{false, kSpareVest, "take off"}, {true, -1, "equip"}, {true, kSpareVest, "take off"},
               {false, -1, "equip"}};
  for (const auto& step : steps) {
    const size_t saves = LogCount("player/save_bag");
    if (step.key) {
      Press(9010);
    } else {
      TapNode(Action(store) == "equip" ? store->GetEquipButton() : store->GetUnequipButton());
    }
    ASSERT_TRUE(PumpUntil([&] { return LogCount("player/save_bag") > saves; })) << m_Server.Log();
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(StoredSlot(1, Record::kVestId), step.stored);
    EXPECT_EQ(Mine()->GetBag(kFirstBag)->m_nVest, step.stored) << "the server's bag is mine";
    EXPECT_EQ(Action(store), step.after);
    EXPECT_EQ(Selected(store), kSpareVest);
    Run(0.1);
    cocos2d::CCNode* cell = store->GetPicker()->GetCellNode(store->GetSelectedIndex());
    cocos2d::CCLabelTTF* mark = shell_test::LabelUnder(cell, "GAME_UI_ARMORY_LAB_PACK_EQUIPED");
    EXPECT_EQ(mark != nullptr, step.stored != -1);
    if (mark != nullptr) {
      EXPECT_TRUE(cocos2d::ccc3BEqual(mark->getColor(), cocos2d::ccc3(0, 255, 0)));
    }
  }
  EXPECT_EQ(shell_test::LabelUnder(store->GetPicker()->GetCellNode(0), "GAME_UI_ARMORY_LAB_PACK_EQUIPED"), nullptr)
      << "the guard vest made way";
}

TEST_F(ArmorStorageTest, APendingPieceCountsDownInTotalHoursAndIsDeliveredIntoTheEquipBox) {
  // Three deliveries bought today: the fourth costs more a minute.
  m_pStored->Edit([](json_object* record) {
    json_object* role = json_object_object_get(record, Record::kRoleInfo);
    SetJsonInt(role, Record::kPoint, 20000);
    SetJsonInt(role, Record::kDailyCounters[SWebSaveRoleInfo::kPropDeliverBuys], 3);
  });
  Enter();
  ASSERT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys], 3);
  Store* store = Open(0, -1, kPendingHelmet);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(Action(store), "deliver");
  EXPECT_TRUE(Shown(store->GetDeliveryPanel()));
  EXPECT_STREQ(store->GetCountdownLabel()->getString(), "50:00:07 left");
  const int32_t price = GLI_GetArmorImmediatelyPrice(kPendingHelmet);
  EXPECT_EQ(Title(store->GetDeliverButton()), std::to_string(price));
  Advance(1);
  EXPECT_STREQ(store->GetCountdownLabel()->getString(), "50:00:06 left");
  EXPECT_EQ(store->GetDeliverPrice(), price) << "the same started minute";
  // My record forgets today's deliveries: its price is below the server's,
  // which refuses it; nothing is paid, the piece stays on its way.
  Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys] = 0;
  Advance(1);
  const int32_t cheap = store->GetDeliverPrice();
  ASSERT_LT(cheap, price);
  ASSERT_EQ(Title(store->GetDeliverButton()), std::to_string(cheap));
  const std::string stored = m_pStored->Body();
  TapNode(store->GetDeliverButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_BuyDeliver::GetSharedInstance()));
  EXPECT_EQ(CGameHttp_prop_BuyDeliver::GetSharedInstance()->GetCode(), ApiNames::kCodeValueDiffers);
  EXPECT_EQ(m_pStored->Body(), stored);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 20000);
  Run(0.5);
  if (CGameUI_messagebox* refusal = AnyBox()) refusal->Close(1);
  Run(0.1);
  EXPECT_EQ(Action(store), "deliver");
  // At the server's price: paid, delivered, and after the toast asked to wear it.
  Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys] = 3;
  Advance(1);
  ASSERT_EQ(store->GetDeliverPrice(), price);
  const size_t delivers = LogCount("prop/buy_deliver");
  TapNode(store->GetDeliverButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_BuyDeliver::GetSharedInstance()));
  ASSERT_EQ(CGameHttp_prop_BuyDeliver::GetSharedInstance()->GetCode(), ApiNames::kCodeOk) << m_Server.Log();
  EXPECT_EQ(LogCount("prop/buy_deliver"), delivers + 1);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 20000 - price);
  EXPECT_EQ(BoxIn(store), nullptr) << "not before its toast";
  Run(2.5);
  CGameUI_messagebox* box = BoxIn(store);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), Store::kEquipBoxTag);
  EXPECT_STREQ(box->GetTitleLabel()->getString(), "GAME_UI_VIGOUR_LAB_ARE_YOU_SURE");
  EXPECT_STREQ(box->GetTextLabel()->getString(), "GAME_UI_ARMORY_MSG_EQUIP_NOW");
  EXPECT_EQ(Action(store), "equip");
  const size_t saves = LogCount("player/save_bag");
  PressBox(box, 1);
  ASSERT_TRUE(PumpUntil([&] { return LogCount("player/save_bag") > saves; }));
  ASSERT_TRUE(AllAnswered());
  EXPECT_EQ(StoredSlot(1, Record::kHelmetId), kPendingHelmet);
  EXPECT_EQ(Action(store), "take off");
}

TEST_F(ArmorStorageTest, ADeliveryEndingWhileShownIsConfirmedAtOnceAndOffersEquip) {
  // The game runs, the frame ticking it and so the record's timers; its
  // store and saves start afresh, so my record is entered again.
  m_pSystem->System().Start();
  cocos2d::CCDirector::sharedDirector()->setFrameTickHook(&RunningGameTick);
  SetHints(1, 1);
  Seed(kLevel);
  Store* store = Open(0, -1, kPendingHelmet);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(Store::IsShowing());
  EXPECT_TRUE(g_RecordSwitches.m_bConfirmArmorEffective);
  Mine()->m_Notices.clear();
  const size_t confirms = LogCount("player/confirm_notice");
  m_Server.Server().Clock().Advance(kDeliverySeconds * 1000);
  ASSERT_TRUE(PumpUntil([&] { return LogCount("player/confirm_notice") > confirms; })) << m_Server.Log();
  ASSERT_TRUE(AllAnswered());
  EXPECT_EQ(Action(store), "equip");
  EXPECT_FALSE(Shown(store->GetDeliveryPanel()));
  EXPECT_TRUE(Mine()->m_Notices.empty()) << "no notice for the lobby";
  const auto parsed = m_pStored->Parsed();
  json_object* piece = armory_test::FindItem(parsed.get(), Record::kArmorList, kPendingHelmet);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(json_object_get_int64(json_object_object_get(piece, Record::kEffectiveNotice)), 1);
  Close();
  EXPECT_FALSE(Store::IsShowing());
  EXPECT_FALSE(g_RecordSwitches.m_bConfirmArmorEffective);
}

TEST_F(ArmorStorageTest, TheFunctionButtonsLeadOnThroughTheRegistry) {
  // The level-up from "n_ArmoryAddLevel_RankLevel" on; none in a battle.
  const struct {
    int level;
    bool battle;
    bool upgrade;
    bool levelUp;
  } cases[] = {{kLevel, false, true, true}, {kLevel - 1, false, true, false}, {kLevel, true, false, false}};
  ASSERT_EQ(g_GameSettings.n_ArmoryAddLevel_RankLevel, kLevel);
  for (const auto& c : cases) {
    Seed(c.level);
    if (c.battle) EnterBattle();
    Store* store = Open(0, -1, kSkilledHelmet);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetUpgradeButton() != nullptr, c.upgrade) << c.level;
    EXPECT_EQ(store->GetAddLevelButton() != nullptr, c.levelUp) << c.level;
    EXPECT_EQ(store->GetArmoryShopButton() != nullptr, c.upgrade) << c.level;
    Close();
  }
}

TEST_F(ArmorStorageTest, TheButtonsOpenUpgradeLevelUpAndTheShopUnlessOneIsAlive) {
  Store* store = Open(1, -1, kSpareVest);
  ASSERT_NE(store, nullptr);
  TapNode(store->GetUpgradeButton());
  Run(0.7);
  Close();
  TapNode(store->GetAddLevelButton());
  Run(0.7);
  Close();
  // The guide waiting for its level-up step takes the press.
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(Store::kLevelUpGuideStep);
  Press(9021);
  Run(0.7);
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
  EXPECT_EQ(g_Opened, (std::vector<std::string>{std::string(kScreenArmorUpgrade) + " " + std::to_string(kSpareVest),
                                                std::string(kScreenAddLvlArmor) + " " + std::to_string(kSpareVest) +
                                                    " 1"}));
  // The armory shop on the vests' tab; from there a second storage finds
  // its shop button inactive and the trigger inert.
  ASSERT_TRUE(Shown(store->GetArmoryShopButton()));
  TapNode(store->GetArmoryShopButton());
  Run(0.7);
  PumpUntil([] { return !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending(); });
  CGameUI_Scene_Armory_Shop* shop = RunningLayer<CGameUI_Scene_Armory_Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetShopTab(), 3);
  Store* second = Open(2, -1, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLiveLayerCount(kScreenArmoryShop), 1);
  EXPECT_FALSE(Shown(second->GetArmoryShopButton()));
  Press(9052);
  Run(0.7);
  EXPECT_EQ(RunningLayer<Store>(), second);
  EXPECT_EQ(GetLiveLayerCount(kScreenArmoryShop), 1);
}

TEST_F(ArmorStorageTest, TheFirstVisitHintShowsOnceAndTheLevelUpHintFromItsLevel) {
  m_kit->texts["UI1stHint_StoreArmor"] = "Level up from %d";
  m_kit->texts["UI1stHint_StoreArmor_Add"] = "Level up now";
  SetHints(0, 0);
  Seed(kLevel - 1);
  // Each visit: the level, then the hint shown, if any.
  const struct {
    int level;
    std::string hint;
  } visits[] = {{kLevel - 1, "Level up from 8"}, {kLevel - 1, ""}, {kLevel, "Level up now"}, {kLevel, ""}};
  for (const auto& visit : visits) {
    if (Mine()->m_Role.GetLevel() != visit.level) Seed(visit.level);
    Store* store = Open(0, -1, 0);
    ASSERT_NE(store, nullptr);
    CGameUI_messagebox* box = BoxIn(store);
    EXPECT_EQ(box != nullptr, !visit.hint.empty()) << visit.level;
    if (box != nullptr) {
      EXPECT_TRUE(shell_test::ShowsText(box, visit.hint)) << visit.hint;
      box->Close(1);
    }
    Close();
  }
  const SGameOption stored = ReadOptionFile();
  EXPECT_EQ(stored.m_abFirstVisit[SGameOption::kUI1stHint_StoreArmor], 1);
  EXPECT_EQ(stored.m_abFirstVisit[SGameOption::kUI1stHint_StoreArmor_Add], 1);
}

TEST_F(ArmorStorageTest, ALostOrBusyPriceListLeavesEveryControlAndBackUsableWithoutHints) {
  constexpr const char* kOtherList = "armor_storage_test_other_list";
  CHeard heard;
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(&heard, callfuncO_selector(CHeard::Heard), kOtherList, nullptr);
  // The list dropped by an unreachable server; another screen's list still
  // on its way, which keeps its own notification.
  for (bool dropped : {true, false}) {
    SetHints(0, 0);
    ClearAllHttpRequestCaches();
    const std::string zone = g_AccountInfo.m_strGameServerUrl;
    CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
    if (dropped) {
      g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
    } else {
      list->ClearClasses();
      list->AddClass(1);
      list->SetSuccessNotification(kOtherList);
      ASSERT_TRUE(list->Send());
    }
    Store* store = Open(0, -1, 0);
    g_AccountInfo.m_strGameServerUrl = zone;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(heard.count, dropped ? 0 : 1) << dropped;
    EXPECT_FALSE(IsHttpWaitingShown()) << dropped;
    EXPECT_FALSE(CMSvrInfoMng::GetSharedInstance()->IsReady(Store::kArmorClass)) << dropped;
    EXPECT_EQ(BoxIn(store), nullptr) << dropped;
    EXPECT_EQ(g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreArmor], 0) << dropped;
    for (int tab : {1, 2}) EXPECT_TRUE(store->GetTabButton(tab)->isEnabled()) << dropped << " " << tab;
    EXPECT_TRUE(store->GetUnequipButton()->isEnabled()) << dropped;
    GameUI_imgBtn* back = GameUI_playerBar::sharedPlayerBar()->GetBackButton();
    ASSERT_TRUE(Shown(back)) << dropped;
    ASSERT_TRUE(back->isEnabled()) << dropped;
    TapNode(back);
    Run(0.3);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene) << dropped;
  }
  center->removeObserver(&heard, kOtherList);
}

}  // namespace armor_storage_test
