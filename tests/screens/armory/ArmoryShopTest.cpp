// The armory shop against zorvo-server in this process, through the real
// director with taps and keys: the shop list asked for on the way in and
// listed per tab in the server's order, the owned filter, focusing, the
// pad keys, the bag button beside a live armory bar, the entry's event and
// notices, the comparison's colours and bars read back, and a dropped shop
// list that leaves every control, back included, usable.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/config/CFormulaConfigReader.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "VoEngine/src/core/VoStream.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/armory/ArmoryScreens.h"
#include "screens/armory/CGameUI_Scene_Armory_Shop.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/actions/LiveLayerCount.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace armory_shop_test {

namespace Record = ApiNames::Record;
using Shop = CGameUI_Scene_Armory_Shop;
using Ids = std::vector<int32_t>;
using armory_test::NewItem;
using armory_test::SetJsonInt;

// Rows of the shop as the tables hold them.
constexpr int32_t kPistol = 100001;
constexpr int32_t kRifle = 100002;
constexpr int32_t kAssault = 100200;
constexpr int32_t kMachineGun = 100203;
constexpr int32_t kLightHelmet = 100906;
constexpr int32_t kFieldVest = 100907;
constexpr int32_t kGuardHelmet = 100206;
constexpr int32_t kGuardVest = 100207;
constexpr int32_t kGuardBoots = 100208;
// My pieces in the bag, by user item id.
constexpr int32_t kWornGun = 601;
constexpr int32_t kWornHelmet = 602;
constexpr int32_t kWornVest = 603;

constexpr unsigned char kFill[3] = {20, 200, 240};
constexpr unsigned char kWell[3] = {90, 10, 60};
constexpr unsigned char kNew[3] = {30, 90, 230};
constexpr unsigned char kHot[3] = {230, 30, 30};
constexpr unsigned char kNewHot[3] = {250, 120, 0};
constexpr unsigned char kOff[3] = {240, 40, 200};
constexpr unsigned char kCellFrame[3] = {60, 60, 60};

// The armory bar is not built: a stand-in counted under its name.
class CBarStandIn : public cocos2d::CCLayer {
 public:
  CBarStandIn() { AddLiveLayer(kScreenArmoryBar); }
  ~CBarStandIn() override { RemoveLiveLayer(kScreenArmoryBar); }
};
int g_nBarsOpened = 0;
cocos2d::CCScene* BuildBar(const SScreenArgs&) {
  ++g_nBarsOpened;
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  auto* bar = new CBarStandIn();
  bar->autorelease();
  scene->addChild(bar);
  return scene;
}

using shell_test::Shown;
using shell_test::Title;

class ArmoryShopTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    CLobbyMenuNeighbours::Install();
    RegisterArmoryScreens();
    RegisterScreenBuilder(kScreenArmoryBar, &BuildBar);
    g_nBarsOpened = 0;
    m_nKeptHint = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_WeaponBuy];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_WeaponBuy] = 1;
    WriteSolid("GameUI_components_ProProgress_0.png", kFill);
    WriteSolid("GameUI_components_ProProgressBG_0.png", kWell);
    WriteSolid("GameUI_icon_new.png", kNew);
    WriteSolid("GameUI_icon_hot.png", kHot);
    WriteSolid("GameUI_icon_newhot.png", kNewHot);
    WriteSolid("GameUI_icon_OFF.png", kOff);
    WriteSolid("GameUI_frame_iconFrame_0.png", kCellFrame);
    m_kit->texts["GAME_UI_ITEM_DISCOUNT_LABEL"] = "%d%% OFF";
    // Short row names, clear of the bars.
    for (const char* key : {"GAME_UI_ARMORY_PROP_LAB_DAMAGE", "GAME_UI_GLOBAL_LAB_PVE", "GAME_UI_GLOBAL_LAB_PVP",
                            "GAME_UI_ARMORY_PROP_LAB_ACCURACY", "GAME_UI_ARMORY_PROP_LAB_RECOIL"}) {
      m_kit->texts[key] = "a";
    }
  }
  void TearDown() override {
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_WeaponBuy] = m_nKeptHint;
    ArmoryServerTest::TearDown();
    SetMenuNeighbours(nullptr);
  }

  // My record with a gun, a helmet and a vest of the rows in the current
  // bag's master gun, helmet and vest slots (0: the slot empty), entered.
  void EnterWithBag(int32_t gunRow, int32_t helmetRow, int32_t vestRow) {
    EnterEdited([&](json_object* record) {
      json_object* guns = json_object_object_get(record, Record::kGunList);
      json_object* armour = json_object_object_get(record, Record::kArmorList);
      if (gunRow > 0) json_object_array_add(guns, NewItem(kWornGun, gunRow, 100));
      if (helmetRow > 0) json_object_array_add(armour, NewItem(kWornHelmet, helmetRow, 100));
      if (vestRow > 0) json_object_array_add(armour, NewItem(kWornVest, vestRow, 100));
      json_object* bag = json_object_array_get_idx(json_object_object_get(record, Record::kBagList), 0);
      SetJsonInt(bag, Record::kMasterGunId, gunRow > 0 ? kWornGun : 0);
      SetJsonInt(bag, Record::kHelmetId, helmetRow > 0 ? kWornHelmet : 0);
      SetJsonInt(bag, Record::kVestId, vestRow > 0 ? kWornVest : 0);
    });
  }
  // The shop pushed over the test's scene by its registry name, entered and
  // its lists answered.
  Shop* OpenShop(int32_t merchandiseId, int tab) {
    SScreenArgs args;
    args.values[0] = merchandiseId;
    args.values[1] = tab;
    cocos2d::CCScene* scene = BuildScreen(kScreenArmoryShop, args);
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    Run(0.1);
    PumpUntil([] { return !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending(); });
    Run(0.2);
    return RunningLayer<Shop>();
  }
  // The pixel just inside a corner of the list's cell (0 top left, 1 top
  // right).
  SPixel CellCorner(Shop* shop, int index, int corner) {
    cocos2d::CCNode* cell = shop->GetPicker()->GetCellNode(index);
    if (cell == nullptr) return SPixel{0, 0, 0, 0};
    const cocos2d::CCSize size = shop->GetPicker()->GetFittedCellSize();
    const cocos2d::CCPoint at =
        cell->convertToWorldSpace(cocos2d::CCPoint(corner == 0 ? 3 : size.width - 3, size.height - 3));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  int m_nKeptHint = 0;
};

TEST_F(ArmoryShopTest, TheGunMarkAsksOnceForBothClassesAndListsEachTabInTheServersOrder) {
  Enter();
  ClearAllHttpRequestCaches();
  Mine()->m_Notices.clear();
  for (int32_t kind : {1, 2, 6}) {
    SNoticeEntry notice;
    notice.m_nId = Mine()->m_nNextNoticeId++;
    notice.m_nKind = kind;
    Mine()->m_Notices.push_back(notice);
  }
  const size_t lists = LogCount("prop/shop_list");
  ASSERT_TRUE(Com_JumpToUI(207, kGuardVest));
  ASSERT_TRUE(PumpUntil([] { return CMSvrInfoMng::GetSharedInstance()->IsReady(1); })) << m_Server.Log();
  Run(1.0);
  Shop* shop = RunningLayer<Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(LogCount("prop/shop_list"), lists + 1);
  EXPECT_TRUE(CMSvrInfoMng::GetSharedInstance()->IsReady(3));
  EXPECT_FALSE(IsHttpWaitingShown());
  // The jump's merchandise is focused, on its own tab.
  EXPECT_EQ(shop->GetShopTab(), 3);
  EXPECT_EQ(shop->GetSelectedMerchandise(), kGuardVest);
  ASSERT_EQ(Mine()->m_Notices.size(), 1u);
  EXPECT_EQ(Mine()->m_Notices[0].m_nKind, 6);
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), "ui_shop_armory|"),
            m_Reporting.events.end());
  // Every tab by a tap; the table's rows in table order, the hidden and
  // unreadable ones left out.
  const Ids lists_[Shop::kTabCount] = {
      {kRifle, 100003, 100004, 100100, 100101, kAssault, 100201, 100202, kMachineGun,
       100250, 100251, 100252, 100253, 100254, 100255, 100256},
      {kPistol, 100204, 100205, 100257},
      {kLightHelmet, kGuardHelmet, 100259},
      {kFieldVest, kGuardVest},
      {kGuardBoots}};
  for (int tab : {0, 1, 2, 4, 3}) {
    TapNode(shop->GetTabButton(tab));
    Run(0.05);
    EXPECT_EQ(shop->GetShopTab(), tab);
    EXPECT_EQ(shop->GetItems(), lists_[tab]) << tab;
    for (int other = 0; other < Shop::kTabCount; ++other) {
      EXPECT_EQ(shop->GetTabMark(other)->isVisible(), other == tab) << tab << " " << other;
      EXPECT_EQ(shop->GetTabButton(other)->isVisible(), other != tab) << tab << " " << other;
    }
  }
  // Back on the vest tab its selection was kept.
  EXPECT_EQ(shop->GetSelectedMerchandise(), kGuardVest);
  // A second entry asks for nothing.
  TapNode(GameUI_playerBar::sharedPlayerBar()->GetBackButton());
  Run(0.3);
  ASSERT_TRUE(Com_JumpToUI(208, -1));
  Run(1.0);
  EXPECT_EQ(LogCount("prop/shop_list"), lists + 1);
}

TEST_F(ArmoryShopTest, TheFirstVisitHintShowsOnceAndIsRemembered) {
  m_kit->texts["UI1stHint_WeaponBuy"] = "Buy here";
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_WeaponBuy] = 0;
  Enter();
  for (bool first : {true, false}) {
    Shop* shop = OpenShop(0, 0);
    ASSERT_NE(shop, nullptr);
    CGameUI_messagebox* box = BoxIn(shop);
    EXPECT_EQ(box != nullptr && shell_test::ShowsText(box, "Buy here"), first);
    EXPECT_EQ(g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_WeaponBuy], 1);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
}

TEST_F(ArmoryShopTest, TheFilterCyclesOwnedAndNotOwnedPerTab) {
  Enter();
  Shop* shop = OpenShop(0, 0);
  ASSERT_NE(shop, nullptr);
  struct SStep {
    const char* title;
    Ids primary;
  } const steps[] = {
      {"GAME_UI_SHOP_FILTER_HAVE", {kRifle}},
      {"GAME_UI_SHOP_FILTER_NO", {100003, 100004, 100100, 100101, kAssault, 100201, 100202, kMachineGun,
       100250, 100251, 100252, 100253, 100254, 100255, 100256}},
      {"GAME_UI_SHOP_FILTER_ALL", {kRifle, 100003, 100004, 100100, 100101, kAssault, 100201, 100202, kMachineGun,
       100250, 100251, 100252, 100253, 100254, 100255, 100256}},
  };
  Press(9006);
  ASSERT_EQ(shop->GetSelection(0), 1);
  for (const SStep& step : steps) {
    TapNode(shop->GetFilterButton());
    Run(0.05);
    EXPECT_EQ(Title(shop->GetFilterButton()), step.title);
    EXPECT_EQ(shop->GetItems(), step.primary) << step.title;
    EXPECT_EQ(shop->GetSelection(0), 0) << step.title;
  }
  // The helmet tab keeps a filter of its own; the key steps it too.
  TapNode(shop->GetTabButton(2));
  Run(0.05);
  EXPECT_EQ(Title(shop->GetFilterButton()), "GAME_UI_SHOP_FILTER_ALL");
  Press(9030);
  EXPECT_EQ(shop->GetItems(), (Ids{kLightHelmet}));
  EXPECT_EQ(shop->GetFilter(0), 0);
  // Nothing of the class owned: no panel at all.
  TapNode(shop->GetTabButton(4));
  Run(0.05);
  Press(9031);
  EXPECT_TRUE(shop->GetItems().empty());
  EXPECT_FALSE(shop->GetInfoPanel(false)->isVisible());
  EXPECT_FALSE(shop->GetComparison().GetPanel(false)->isVisible());
}

TEST_F(ArmoryShopTest, TheInformationPanelShowsNameLevelEffectsAndDiscount) {
  m_kit->texts["GAME_ITEM_EFFECT_5"] = "Armour +%d";
  // A damaged text shows as written, never as a format.
  m_kit->texts["GAME_ITEM_EFFECT_3"] = "%s%n";
  Enter();
  struct SCase {
    int tab;
    int32_t merchandise;
    std::string name;
    int quality;
    std::string level;
    std::string effects;
    std::string discount;
  } const cases[] = {
      {3, kGuardVest, "+3 Guard Vest", 3, "8", "\r\nArmour +20\r\n", "10% OFF"},
      {2, kGuardHelmet, "+2 Guard Helmet", 2, "6", "\r\n%s%n", ""},
      {0, kAssault, "+3 Assault Rifle AK9", 3, "6", "\r\nGAME_ITEM_EFFECT_2\r\n", "20% OFF"},
      {1, 100204, "+1 Pistol M9", 1, "", "", ""},
  };
  for (const SCase& c : cases) {
    Shop* shop = OpenShop(c.merchandise, 0);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetShopTab(), c.tab);
    const bool gun = c.tab < 2;
    ASSERT_TRUE(Shown(shop->GetInfoPanel(gun))) << c.name;
    EXPECT_FALSE(shop->GetInfoPanel(!gun)->isVisible());
    EXPECT_STREQ(shop->GetInfoName(gun)->getString(), c.name.c_str());
    EXPECT_TRUE(cocos2d::ccc3BEqual(shop->GetInfoName(gun)->getColor(), GetItemQualityColor(c.quality))) << c.name;
    EXPECT_EQ(Shown(shop->GetInfoLevel(gun)), !c.level.empty()) << c.name;
    if (!c.level.empty()) {
      EXPECT_STREQ(shop->GetInfoLevel(gun)->getString(), c.level.c_str());
    }
    EXPECT_EQ(Shown(shop->GetInfoEffects(gun)), !c.effects.empty()) << c.name;
    if (!c.effects.empty()) {
      EXPECT_STREQ(shop->GetInfoEffects(gun)->getString(), c.effects.c_str());
      EXPECT_TRUE(cocos2d::ccc3BEqual(shop->GetInfoEffects(gun)->getColor(), GetItemQualityColor(c.quality)));
    }
    EXPECT_EQ(Shown(shop->GetInfoDiscount(gun)), !c.discount.empty()) << c.name;
    if (!c.discount.empty()) {
      EXPECT_STREQ(shop->GetInfoDiscountLabel(gun)->getString(), c.discount.c_str());
    }
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
}

TEST_F(ArmoryShopTest, ListCellsCarryTheOwnedMarkAndTheServersBadges) {
  DrawWholeFrames();
  Enter();
  Shop* shop = OpenShop(kAssault, 0);
  ASSERT_NE(shop, nullptr);
  const auto index = [&](int32_t id) {
    const Ids& items = shop->GetItems();
    return static_cast<int>(std::find(items.begin(), items.end(), id) - items.begin());
  };
  // Guns are new, the assault rifle 20 off; the rifle is mine.
  const int assault = index(kAssault);
  EXPECT_TRUE(Near(CellCorner(shop, assault, 0), kNew));
  EXPECT_TRUE(Near(CellCorner(shop, assault, 1), kOff));
  cocos2d::CCNode* cell = shop->GetPicker()->GetCellNode(assault);
  EXPECT_TRUE(shell_test::ShowsText(cell, "20% OFF"));
  EXPECT_FALSE(shell_test::ShowsText(cell, "GAME_UI_GLOBAL_HAVE_EQUIPMENT"));
  for (int i = 0; i < 5; ++i) Press(9002);
  ASSERT_EQ(shop->GetSelection(0), 0);
  Run(0.1);
  cocos2d::CCLabelTTF* owned =
      shell_test::LabelUnder(shop->GetPicker()->GetCellNode(0), "GAME_UI_GLOBAL_HAVE_EQUIPMENT");
  ASSERT_NE(owned, nullptr);
  EXPECT_TRUE(cocos2d::ccc3BEqual(owned->getColor(), cocos2d::ccc3(0, 255, 0)));
  EXPECT_TRUE(Near(CellCorner(shop, 0, 1), kCellFrame)) << "no discount";
  // Armour is hot.
  TapNode(shop->GetTabButton(2));
  Run(0.1);
  EXPECT_TRUE(Near(CellCorner(shop, 0, 0), kHot));
}

TEST_F(ArmoryShopTest, FocusTabsAndPadKeys) {
  Enter();
  ASSERT_NE(OpenShop(0, 0), nullptr);
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.1);
  // The same vest listed twice is focused on its last place.
  std::vector<SMSvrInfo> armour;
  CMSvrInfoMng::GetSharedInstance()->GetMerchList(3, armour);
  std::vector<SMSvrInfo> doubled = armour;
  doubled.push_back(armour[static_cast<size_t>(std::find_if(armour.begin(), armour.end(), [](const SMSvrInfo& e) {
                                                 return e.m_nMerchandiseId == kGuardVest;
                                               }) - armour.begin())]);
  CMSvrInfoMng::GetSharedInstance()->SetClass(3, doubled, 0);
  struct SCase {
    int32_t merchandise;
    int tab;
    int openTab;
    int selection;
  } const cases[] = {{kGuardVest, 0, 3, 2}, {100204, 3, 1, 1}, {kGuardBoots, 1, 4, 0}, {0, 2, 2, 0},
                     {-5, 1, 1, 0},         {0, 7, 7, 0}};
  for (const SCase& c : cases) {
    Shop* shop = OpenShop(c.merchandise, c.tab);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetShopTab(), c.openTab) << c.merchandise;
    EXPECT_EQ(shop->GetSelection(c.openTab), c.selection) << c.merchandise;
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  // Tab 7: nothing listed, no tab highlighted, no panel.
  Shop* shop = OpenShop(0, 7);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->GetItems().empty());
  for (int tab = 0; tab < Shop::kTabCount; ++tab) EXPECT_FALSE(shop->GetTabMark(tab)->isVisible()) << tab;
  EXPECT_FALSE(shop->GetInfoPanel(true)->isVisible());
  EXPECT_FALSE(shop->GetInfoPanel(false)->isVisible());
  // Pad right wraps to the first tab, left back to the last.
  Press(9000);
  EXPECT_EQ(shop->GetShopTab(), 0);
  Press(9004);
  EXPECT_EQ(shop->GetShopTab(), 4);
  Press(9000);
  ASSERT_EQ(shop->GetShopTab(), 0);
  // Up at the first item and down at the last stay put.
  const int last = static_cast<int>(shop->GetItems().size()) - 1;
  struct SKey {
    int code;
    int selection;
  } const keys[] = {{9002, 0}, {9006, 1}, {9002, 0}, {9002, 0}};
  for (const SKey& key : keys) {
    Press(key.code);
    EXPECT_EQ(shop->GetSelection(0), key.selection) << key.code;
  }
  for (int i = 0; i <= last + 1; ++i) Press(9006);
  EXPECT_EQ(shop->GetSelection(0), last);
}

TEST_F(ArmoryShopTest, TheBagButtonOpensTheBarOnlyWhileNoneIsAlive) {
  Enter();
  Shop* shop = OpenShop(0, 0);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Shown(shop->GetBagButton()));
  TapNode(shop->GetBagButton());
  Run(1.0);
  EXPECT_EQ(g_nBarsOpened, 1);
  EXPECT_EQ(GetLiveLayerCount(kScreenArmoryBar), 1);
  EXPECT_EQ(GetLiveLayerCount(Shop::kClassName), 1);
  // From the bar, a second shop hides its bag button and the key is inert.
  Shop* second = OpenShop(0, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLiveLayerCount(Shop::kClassName), 2);
  EXPECT_FALSE(second->GetBagButton()->isVisible());
  Press(9021);
  Run(1.0);
  EXPECT_EQ(g_nBarsOpened, 1);
}

// The selected gun's figures as the panel shows them, rated by the weapon
// code's own models with the content's constants (accuracy over 5 degrees of
// spread, recoil over 8 degrees of kick, two shots):
// - assault rifle, automatic at 650 a minute: spread 0.35 + 0.1 * 60 / 650
//   = 0.359 gives 93; kicks 0.9 and 1.05 give (8 - 1.95) * 88 / 8 + 12 = 79;
// - marksman rifle, type 53, one shot every 0.85 s: spread 0.6 + 0.4 * 0.85
//   = 0.94 gives 81; kicks 2.5 and 2.5, halved for its type, give 73; its
//   rate is 60 / 0.85 = 71 a minute.
TEST_F(ArmoryShopTest, GunSummariesComeFromTheInstalledGunModels) {
  constexpr int32_t kMarksman = 100201;
  const struct {
    int32_t merchandise;
    std::vector<std::string> values;
  } cases[] = {
      {kAssault, {"33", "30", "93", "79", "650", "50", "30/150"}},
      {kMarksman, {"96", "80", "81", "73", "71", "45", "10/60"}},
  };
  const SFormulaConstants kept = g_FormulaConstants;
  Engine::CStream formulas;
  ASSERT_EQ(formulas.LoadFromFile(ZORVO_CONTENT_DIR "/Formula.xml"), 1);
  ASSERT_EQ(LoadGlobalParamsFormFile(&formulas), 1);
  EnterWithBag(kRifle, kLightHelmet, kFieldVest);
  for (const auto& c : cases) {
    Shop* shop = OpenShop(c.merchandise, 0);
    ASSERT_NE(shop, nullptr);
    CArmoryShopComparison& panels = shop->GetComparison();
    std::vector<std::string> shown;
    for (int row = 0; row < 7; ++row) shown.push_back(panels.GetValue(true, row, false)->getString());
    EXPECT_EQ(shown, c.values) << c.merchandise;
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  g_FormulaConstants = kept;
}

TEST_F(ArmoryShopTest, ComparisonRowsAgainstTheBagsPiece) {
  struct SCase {
    int tab;
    int32_t selected;
    std::vector<std::string> looks;
  };
  const std::string g = "green+", r = "red+", w = "white-";
  // The machine gun is the rifle with a larger clip and a type that fixes
  // its accuracy and recoil below the rifle's measured ones; the guard helmet
  // beats the light one in defence and armour; the guard vest is heavier.
  const SCase cases[] = {
      {0, kMachineGun, {w, w, r, r, w, w, g}},
      {0, kRifle, {w, w, w, w, w, w, w}},
      {2, kGuardHelmet, {g, w, w, w, g, w, w}},
      {2, kLightHelmet, {w, w, w, w, w, w, w}},
      {3, kGuardVest, {w, g, w, r, w, g, w}},
      {3, kFieldVest, {w, w, w, w, w, w, w}},
  };
  EnterWithBag(kRifle, kLightHelmet, kFieldVest);
  for (const SCase& c : cases) {
    Shop* shop = OpenShop(c.selected, c.tab);
    ASSERT_NE(shop, nullptr);
    const bool gun = c.tab < 2;
    CArmoryShopComparison& panels = shop->GetComparison();
    ASSERT_TRUE(Shown(panels.GetPanel(gun))) << c.selected;
    EXPECT_FALSE(panels.GetPanel(!gun)->isVisible());
    EXPECT_EQ(RowLooks(panels, gun), c.looks) << c.selected;
    cocos2d::CCLabelTTF* name = panels.GetEquippedName(gun);
    ASSERT_TRUE(Shown(name));
    EXPECT_EQ(name->getColor().r, 255);
    EXPECT_EQ(name->getColor().g, 180);
    EXPECT_EQ(name->getColor().b, 0);
    EXPECT_TRUE(Shown(panels.GetValue(gun, 0, true)));
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  // The helmet against the light helmet: the figures as numbers.
  Shop* shop = OpenShop(kGuardHelmet, 2);
  ASSERT_NE(shop, nullptr);
  CArmoryShopComparison& panels = shop->GetComparison();
  EXPECT_STREQ(panels.GetValue(false, 0, false)->getString(), "20");
  EXPECT_STREQ(panels.GetValue(false, 0, true)->getString(), "12");
  EXPECT_STREQ(panels.GetValue(false, 4, false)->getString(), "9");
  EXPECT_STREQ(panels.GetValue(false, 4, true)->getString(), "5");
  // The empty boots slot: the equipped column hidden, every name white and
  // still, the pulse of the helmet tab gone.
  Press(9000);
  Press(9000);
  ASSERT_EQ(shop->GetShopTab(), 4);
  EXPECT_EQ(RowLooks(panels, false), std::vector<std::string>(CArmoryShopComparison::kRows, w));
  EXPECT_FALSE(Shown(panels.GetEquippedName(false)));
  EXPECT_FALSE(Shown(panels.GetCaption(false)));
  for (int row = 0; row < CArmoryShopComparison::kRows; ++row) {
    EXPECT_FALSE(Shown(panels.GetValue(false, row, true))) << row;
    EXPECT_FALSE(Shown(panels.GetBar(false, row, true))) << row;
    EXPECT_TRUE(Shown(panels.GetBar(false, row, false))) << row;
  }
}

TEST_F(ArmoryShopTest, AccuracyBarsFillByTheHundredAndNeverBelowEmpty) {
  DrawWholeFrames();
  EnterWithBag(0, 0, 0);
  Shop* shop = OpenShop(kAssault, 0);
  ASSERT_NE(shop, nullptr);
  CArmoryShopComparison& panels = shop->GetComparison();
  struct SCase {
    int32_t accuracy;
    const unsigned char* right;
    const unsigned char* left;
  } const cases[] = {{120, kFill, kFill}, {100, kFill, kFill}, {50, kWell, kFill}, {-20, kWell, kWell}};
  for (const SCase& c : cases) {
    SGunAttribute figures;
    figures.m_nAccuracy = c.accuracy;
    panels.ShowGun(figures, SGunAttribute(), CArmoryShopComparison::SEquipped());
    Run(0.05);
    GameUI_progress* bar = panels.GetBar(true, 2, false);
    ASSERT_NE(bar, nullptr);
    const cocos2d::CCSize size = bar->getContentSize();
    const float width = size.width * bar->getScaleX();
    const cocos2d::CCPoint middle = bar->getParent()->convertToWorldSpace(bar->getPosition());
    for (const auto& [x, rgb] : {std::pair{middle.x + width / 2 - 2, c.right}, {middle.x - width / 2 + 2, c.left}}) {
      const SPixel pixel = Pixel(static_cast<int>(x), static_cast<int>(middle.y));
      EXPECT_NEAR(pixel.r, rgb[0], 12) << c.accuracy << " at " << x;
      EXPECT_NEAR(pixel.g, rgb[1], 12) << c.accuracy << " at " << x;
      EXPECT_NEAR(pixel.b, rgb[2], 12) << c.accuracy << " at " << x;
    }
    EXPECT_EQ(bar->getValue(), c.accuracy >= 100 ? 100.0f : c.accuracy > 0 ? static_cast<float>(c.accuracy) : 0.0f);
  }
}

TEST_F(ArmoryShopTest, ADroppedShopListLeavesEveryControlAndBackUsable) {
  Enter();
  ClearAllHttpRequestCaches();
  const std::string zone = g_AccountInfo.m_strGameServerUrl;
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  Shop* shop = OpenShop(0, 0);
  g_AccountInfo.m_strGameServerUrl = zone;
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_FALSE(CMSvrInfoMng::GetSharedInstance()->IsReady(1));
  EXPECT_TRUE(shop->GetItems().empty());
  EXPECT_TRUE(shop->GetFilterButton()->isEnabled());
  for (int tab = 1; tab < Shop::kTabCount; ++tab) EXPECT_TRUE(shop->GetTabButton(tab)->isEnabled()) << tab;
  GameUI_imgBtn* back = GameUI_playerBar::sharedPlayerBar()->GetBackButton();
  ASSERT_TRUE(Shown(back));
  ASSERT_TRUE(back->isEnabled());
  TapNode(back);
  Run(0.3);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene);
}

}  // namespace armory_shop_test

namespace armory_shop_test {

// Armour both new and hot.
class ArmoryShopNewHotTest : public ArmoryShopTest {
 protected:
  void SetUp() override {
    ServerContentWith(R"({"cls": 3, "dis": 100, "de_t": 3600, "h": 1})",
                      R"({"cls": 3, "dis": 100, "de_t": 3600, "h": 1, "n": 1})");
    ArmoryShopTest::SetUp();
  }
};

TEST_F(ArmoryShopNewHotTest, ANewAndHotPieceWearsTheJoinedBadge) {
  DrawWholeFrames();
  Enter();
  Shop* shop = OpenShop(kGuardVest, 0);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->GetItems(), (Ids{kFieldVest, kGuardVest}));
  EXPECT_TRUE(Near(CellCorner(shop, 0, 0), kNewHot));
  EXPECT_TRUE(Near(CellCorner(shop, 1, 0), kNewHot));
  EXPECT_TRUE(Near(CellCorner(shop, 1, 1), kOff));
}

}  // namespace armory_shop_test
