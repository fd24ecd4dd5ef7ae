// The weapon modification against zorvo-server in this process, through the
// real director with taps and keys, on a seeded record: a carbine (30/90)
// with a scope fitted in its sight and a 40-round drum in its magazine, a
// clipless carbine and a shotgun without an open slot. The gun and tab
// chosen on opening, the first-use hints kept in the option file, the
// figures with and without a part, the count and prices, a purchase for
// the gun fitted after its toast and taken off again, a refusal and a part
// that runs out on the screen.
#include <json-c/json.h>

#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_EquipWeaponModifyPart.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/armory/ArmoryScreens.h"
#include "screens/armory/CGameUI_Scene_Armory_WeaponModify.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/armory/ArmoryServerTest.h"
#include "tests/support/Quietly.h"

namespace weapon_modify_test {

namespace Record = ApiNames::Record;
using Modify = CGameUI_Scene_Armory_WeaponModify;
using Ids = std::vector<int32_t>;
using armory_test::SetJsonInt;
using shell_test::Shown;
using shell_test::Title;

constexpr int32_t kCarbine = 41;
constexpr int32_t kClipless = 42;
constexpr int32_t kShotgun = 43;
constexpr int32_t kCarbineRow = 100310;
constexpr int32_t kCliplessRow = 100311;
constexpr int32_t kShotgunRow = 100003;
// Magazine (coins, 3 days a unit), sights (credits at 80 per cent, 7 days;
// coins, 1 day), a muzzle part the carbine's closed slot lists.
constexpr int32_t kDrum = 100300;
constexpr int32_t kScope = 100303;
constexpr int32_t kRedDot = 100304;
constexpr int32_t kCompensator = 100305;
constexpr int64_t kDay = 86400;

constexpr int kHints[Modify::kTabCount] = {SGameOption::kUI1stHint_WeaponModifySight,
                                           SGameOption::kUI1stHint_WeaponModifyMuzzie,
                                           SGameOption::kUI1stHint_WeaponModifyMagazine};
const char* const kTabPictures[Modify::kTabCount][2] = {
    {"GameUI_components_gunmod_sight_0.png", "GameUI_components_gunmod_sight_1.png"},
    {"GameUI_components_gunmod_muzzle_0.png", "GameUI_components_gunmod_muzzle_1.png"},
    {"GameUI_components_gunmod_magzine_0.png", "GameUI_components_gunmod_magzine_1.png"}};
constexpr unsigned char kTabUp[Modify::kTabCount][3] = {{40, 100, 100}, {100, 40, 90}, {110, 90, 30}};
constexpr unsigned char kTabChosen[Modify::kTabCount][3] = {{50, 170, 170}, {170, 70, 160}, {200, 160, 40}};
const cocos2d::ccColor3B kWhite = {255, 255, 255};
const cocos2d::ccColor3B kRed = {255, 0, 0};
const cocos2d::ccColor3B kGreen = {0, 255, 0};

json_object* Part(int32_t merchandiseId, int64_t expiry, bool fitted) {
  json_object* part = json_object_new_object();
  SetJsonInt(part, Record::kRid, merchandiseId);
  SetJsonInt(part, Record::kExpiryTime, expiry);
  SetJsonInt(part, Record::kEquip, fitted ? 1 : 0);
  return part;
}

bool SameColour(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

class WeaponModifyTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    CLobbyMenuNeighbours::Install();
    InstallStoreBuyer();
    RegisterArmoryScreens();
    for (int tab = 0; tab < Modify::kTabCount; ++tab) {
      m_anKeptHints[tab] = g_GameOption.m_abFirstVisit[kHints[tab]];
      g_GameOption.m_abFirstVisit[kHints[tab]] = 1;
      WriteSolid(kTabPictures[tab][0], kTabUp[tab]);
      WriteSolid(kTabPictures[tab][1], kTabChosen[tab]);
    }
    m_kit->texts["GAME_UI_ITEM_FMT_DAY"] = "%d days";
    m_kit->texts["GAME_UI_ITEM_FMT_NAME_x_TIME_DAY"] = "%s x %d";
    m_kit->texts["GAME_UI_ITEM_LAB_MY_TIME_DHMS"] = "%dd %02d:%02d:%02d";
    m_kit->texts["GAME_UI_ITEM_DISCOUNT_LABEL"] = "%d%% OFF";
    // Short captions, clear of their neighbours.
    for (const char* key : {"GAME_UI_ARMORY_BAR_LAB_SIGHT", "GAME_UI_ARMORY_BAR_LAB_MUZZIE",
                            "GAME_UI_ARMORY_BAR_LAB_MAGAZINE"}) {
      m_kit->texts[key] = "a";
    }
    // Both clocks stand still until the test moves them together.
    const int64_t now = m_Server.Server().Clock().NowSeconds();
    m_Server.Server().Clock().Set(now * 1000);
    SetServerTime(now);
  }
  void TearDown() override {
    for (const char* name : {kScreenWeaponModify, kScreenWeaponUpgrade, kScreenArmorUpgrade, kScreenArmoryShop}) {
      RegisterScreenBuilder(name, nullptr);
    }
    for (int tab = 0; tab < Modify::kTabCount; ++tab) g_GameOption.m_abFirstVisit[kHints[tab]] = m_anKeptHints[tab];
    ArmoryServerTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
    SetMenuNeighbours(nullptr);
  }

  // My record with the three guns, the carbine in the bag's master slot
  // and the clipless one in its slave slot. The carbine's scope (fitted
  // or not) runs for the seconds given, its fitted drum for two days.
  void EnterSeeded(int64_t scopeLeft = 5 * kDay, bool scopeFitted = true) {
    const int64_t now = GetServerTime();
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      SetJsonInt(role, Record::kGold, 20000);
      SetJsonInt(role, Record::kPoint, 5000);
      json_object* guns = json_object_object_get(record, Record::kGunList);
      // Entered again: what the last entry seeded makes way.
      for (size_t i = json_object_array_length(guns); i-- > 0;) {
        const int64_t upid = json_object_get_int64(json_object_object_get(json_object_array_get_idx(guns, i),
                                                                          Record::kUpid));
        if (upid >= kCarbine && upid <= kShotgun) json_object_array_del_idx(guns, i, 1);
      }
      json_object* carbine = armory_test::NewItem(kCarbine, kCarbineRow, 100);
      json_object* parts = json_object_new_array();
      json_object_array_add(parts, Part(kScope, now + scopeLeft, scopeFitted));
      json_object_array_add(parts, Part(kDrum, now + 2 * kDay, true));
      json_object_object_add(carbine, Record::kGunPartList, parts);
      json_object_array_add(guns, carbine);
      json_object_array_add(guns, armory_test::NewItem(kClipless, kCliplessRow, 100));
      json_object_array_add(guns, armory_test::NewItem(kShotgun, kShotgunRow, 100));
      json_object* bag = json_object_array_get_idx(json_object_object_get(record, Record::kBagList), 0);
      SetJsonInt(bag, Record::kMasterGunId, kCarbine);
      SetJsonInt(bag, Record::kSlaveGunId, kClipless);
    });
  }
  // The screen pushed by its registry name and entered, its prices in.
  Modify* Open(int gun, int tab) {
    SScreenArgs args;
    args.values[0] = gun;
    args.values[1] = tab;
    cocos2d::CCScene* scene = BuildScreen(kScreenWeaponModify, args);
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    Run(0.1);
    PumpUntil([] { return !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending(); });
    Run(0.6);
    return RunningLayer<Modify>();
  }
  void Back() {
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.6);
  }
  void PressKey(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  // The stored carbine's part: its "equip" flag, -1 when it has none.
  int64_t StoredFitted(int32_t part) {
    const auto parsed = m_pStored->Parsed();
    json_object* gun = armory_test::FindItem(parsed.get(), Record::kGunList, kCarbine);
    json_object* parts = gun != nullptr ? json_object_object_get(gun, Record::kGunPartList) : nullptr;
    for (size_t i = 0; parts != nullptr && i < json_object_array_length(parts); ++i) {
      json_object* entry = json_object_array_get_idx(parts, i);
      if (json_object_get_int64(json_object_object_get(entry, Record::kRid)) == part) {
        return json_object_get_int64(json_object_object_get(entry, Record::kEquip));
      }
    }
    return -1;
  }
  static int32_t MySight() { return Mine()->FindGun(kCarbine)->m_aSlots[0].m_nCurrentPart; }
  // A pixel of the node's face near its bottom edge, clear of its caption
  // and of the neighbours overlapping its ends.
  SPixel FaceOf(cocos2d::CCNode* node) {
    const cocos2d::CCSize size = node->getContentSize();
    const cocos2d::CCPoint corner = node->convertToWorldSpace(cocos2d::CCPoint(size.width * 0.6f, size.height / 10));
    return Pixel(static_cast<int>(corner.x), static_cast<int>(corner.y));
  }
  static std::string Text(cocos2d::CCLabelTTF* label) { return label != nullptr ? label->getString() : ""; }
  // The caption colour of the row and whether it pulses.
  static bool RowIs(Modify* screen, int row, const cocos2d::ccColor3B& colour, bool pulsing) {
    cocos2d::CCLabelTTF* caption = screen->GetRowCaption(row);
    return caption != nullptr && SameColour(caption->getColor(), colour) &&
           (caption->numberOfRunningActions() > 0) == pulsing;
  }

  int32_t m_anKeptHints[Modify::kTabCount] = {};
};

TEST_F(WeaponModifyTest, OpeningChoosesTheGunAndTheTabFromTheOpenSlots) {
  DrawWholeFrames();
  EnterSeeded();
  const struct {
    int gun;
    int tab;
    int32_t shownGun;
    int shownTab;
    Ids ids;
    bool buttons[Modify::kTabCount];  // sight, muzzle, magazine
    bool marks[Modify::kTabCount];
  } cases[] = {
      {0, -1, kCarbine, Modify::kTabMagazine, {kDrum}, {true, false, false}, {false, false, true}},
      {-3, -1, kCarbine, Modify::kTabMagazine, {kDrum}, {true, false, false}, {false, false, true}},
      {kClipless, -1, kClipless, Modify::kTabMagazine, {kDrum}, {false, false, false}, {false, false, true}},
      {kCarbine, 0, kCarbine, Modify::kTabSight, {kScope, kRedDot}, {false, false, true}, {true, false, false}},
      // A closed slot asked for: its parts listed, its tab nowhere.
      {kCarbine, 1, kCarbine, Modify::kTabMuzzle, {kCompensator}, {true, false, true}, {false, false, false}},
      {kShotgun, -1, kShotgun, Modify::kTabNone, {}, {false, false, false}, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.gun) + " " + std::to_string(c.tab));
    Modify* screen = Open(c.gun, c.tab);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTag(), Modify::kNodeTag);
    EXPECT_EQ(screen->GetGun(), c.shownGun);
    EXPECT_EQ(screen->GetTab(), c.shownTab);
    EXPECT_EQ(screen->GetPartIds(), c.ids);
    EXPECT_EQ(screen->GetPicker()->GetTotalCells() - screen->GetPicker()->GetLeadingSpacers() -
                  screen->GetPicker()->GetTrailingSpacers(),
              static_cast<int>(c.ids.size()));
    for (int tab = 0; tab < Modify::kTabCount; ++tab) {
      EXPECT_EQ(Shown(screen->GetTabButton(tab)), c.buttons[tab]) << tab;
      EXPECT_EQ(Shown(screen->GetTabMark(tab)), c.marks[tab]) << tab;
      // The chosen tab in its "_1" picture, the others in their "_0".
      if (c.marks[tab]) {
        EXPECT_TRUE(Near(FaceOf(screen->GetTabMark(tab)), kTabChosen[tab])) << tab;
      }
      if (c.buttons[tab]) {
        EXPECT_TRUE(Near(FaceOf(screen->GetTabButton(tab)), kTabUp[tab])) << tab;
      }
    }
    const bool slots = c.shownTab != Modify::kTabNone;
    EXPECT_EQ(Shown(screen->GetGunPanel()), slots);
    EXPECT_EQ(Shown(screen->GetPartPanel()), slots);
    if (!slots) {
      // Nothing to fit: the panel without buttons, every row white and still.
      EXPECT_TRUE(Shown(screen->GetBuyPanel()));
      for (GameUI_customBtn* button : {screen->GetBuyButton(false), screen->GetBuyButton(true),
                                       screen->GetEquipButton(), screen->GetUnequipButton()}) {
        EXPECT_FALSE(IsControlUsable(button));
      }
      EXPECT_GT(screen->GetFigures(false).m_nDamagePve, 0);
      for (int row = 0; row < Modify::kValueRows; ++row) EXPECT_TRUE(RowIs(screen, row, kWhite, false)) << row;
      EXPECT_EQ(Text(screen->GetValueCaption(true)), "GAME_UI_GLOBAL_MODIFY_ORIGIN");
    }
    Back();
  }
  // No master gun in my bag: its slave.
  Mine()->GetBag(Mine()->m_nCurrentBagKey)->m_nMasterGun = -1;
  Modify* screen = Open(0, -1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetGun(), kClipless);
  // The tab buttons switch only to open slots.
  Back();
  screen = Open(kCarbine, -1);
  ASSERT_NE(screen, nullptr);
  TapNode(screen->GetTabButton(Modify::kTabSight));
  Run(0.1);
  EXPECT_EQ(screen->GetTab(), Modify::kTabSight);
  screen->OnMuzzleTab();
  EXPECT_EQ(screen->GetTab(), Modify::kTabSight);
}

TEST_F(WeaponModifyTest, EachTabsHintShowsOnceAndTheOptionFileKeepsIt) {
  m_kit->texts["UI1stHint_WeaponModifySight"] = "Sight hint";
  m_kit->texts["UI1stHint_WeaponModifyMagazine"] = "Magazine hint";
  for (int flag : kHints) g_GameOption.m_abFirstVisit[flag] = 0;
  EnterSeeded();
  Modify* screen = Open(kCarbine, -1);
  ASSERT_NE(screen, nullptr);
  // Each step: a key (0 none), the tab then shown and its hint, if any.
  const struct {
    int key;
    int tab;
    const char* hint;
  } steps[] = {{0, Modify::kTabMagazine, "Magazine hint"},
               {9052, Modify::kTabSight, "Sight hint"},
               // The muzzle slot is closed: on to the magazine, whose hint was shown.
               {9052, Modify::kTabMagazine, nullptr},
               {9042, Modify::kTabSight, nullptr}};
  for (const auto& step : steps) {
    if (step.key != 0) PressKey(step.key);
    EXPECT_EQ(screen->GetTab(), step.tab) << step.key;
    CGameUI_messagebox* box = BoxIn(screen);
    EXPECT_EQ(box != nullptr, step.hint != nullptr) << step.tab;
    if (box == nullptr) continue;
    EXPECT_TRUE(shell_test::ShowsText(box, step.hint ? step.hint : "")) << step.tab;
    box->Close(1);
    // Keys rest a moment after a box.
    Run(2.1);
  }
  Back();
  screen = Open(kCarbine, -1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(BoxIn(screen), nullptr);
  const SGameOption stored = ReadOptionFile();
  EXPECT_EQ(stored.m_abFirstVisit[SGameOption::kUI1stHint_WeaponModifyMagazine], 1);
  EXPECT_EQ(stored.m_abFirstVisit[SGameOption::kUI1stHint_WeaponModifySight], 1);
  EXPECT_EQ(stored.m_abFirstVisit[SGameOption::kUI1stHint_WeaponModifyMuzzie], 0);
}

TEST_F(WeaponModifyTest, FiguresWithoutTheFittedPartOrWithAnotherInItsPlace) {
  EnterSeeded();
  Modify* screen = Open(kCarbine, -1);
  ASSERT_NE(screen, nullptr);
  // The fitted drum: the gun now (40 rounds, the reserve scaled to them)
  // against the gun without it, compared by the clip alone.
  ASSERT_EQ(screen->GetSelected(), 0);
  EXPECT_EQ(Text(screen->GetValueCaption(false)), "GAME_UI_GLOBAL_MODIFY_CUR");
  EXPECT_EQ(Text(screen->GetValueCaption(true)), "GAME_UI_GLOBAL_MODIFY_ORIGIN");
  EXPECT_EQ(Text(screen->GetRowValue(6, false)), "40/120");
  EXPECT_EQ(Text(screen->GetRowValue(6, true)), "30/90");
  EXPECT_TRUE(RowIs(screen, 6, kRed, true));
  const SGunAttribute now = screen->GetFigures(false);
  EXPECT_EQ(Text(screen->GetRowValue(0, false)), std::to_string(now.m_nDamagePve));
  EXPECT_TRUE(RowIs(screen, 0, kWhite, false)) << "the drum leaves the damage alone";
  // The sight tab: the fitted scope, then the red dot in its place.
  PressKey(9052);
  ASSERT_EQ(screen->GetTab(), Modify::kTabSight);
  EXPECT_EQ(Text(screen->GetValueCaption(true)), "GAME_UI_GLOBAL_MODIFY_ORIGIN");
  const SGunAttribute scoped = screen->GetFigures(false);
  EXPECT_LT(screen->GetFigures(true).m_nDamagePve, scoped.m_nDamagePve);
  PressKey(9006);
  ASSERT_EQ(screen->GetSelected(), 1);
  EXPECT_EQ(Text(screen->GetValueCaption(true)), "GAME_UI_GLOBAL_MODIFY_WANT");
  const SGunAttribute dotted = screen->GetFigures(true);
  EXPECT_LT(dotted.m_nDamagePve, scoped.m_nDamagePve);
  EXPECT_EQ(Text(screen->GetRowValue(0, true)), std::to_string(dotted.m_nDamagePve));
  EXPECT_EQ(Text(screen->GetRowValue(0, false)), std::to_string(scoped.m_nDamagePve));
  EXPECT_TRUE(RowIs(screen, 0, kRed, true));
  EXPECT_EQ(Text(screen->GetRowValue(6, true)), "40/120") << "the drum stays";
  EXPECT_TRUE(RowIs(screen, 6, kWhite, false));
  // Without a clip of its own the gun keeps its reserve under a drum.
  Back();
  screen = Open(kClipless, -1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Text(screen->GetValueCaption(true)), "GAME_UI_GLOBAL_MODIFY_WANT");
  EXPECT_EQ(Text(screen->GetRowValue(6, false)), "0/60");
  EXPECT_EQ(Text(screen->GetRowValue(6, true)), "40/60");
  EXPECT_TRUE(RowIs(screen, 6, kGreen, true));
}

TEST_F(WeaponModifyTest, TheCountRunsFromOneToAHundredAndPricesFollowIt) {
  EnterSeeded();
  Modify* screen = Open(kCarbine, Modify::kTabSight);
  ASSERT_NE(screen, nullptr);
  // The fitted scope: credits at 80 per cent, its list price struck through.
  EXPECT_EQ(Text(screen->GetPartName()), "Scope Sight x 7");
  EXPECT_EQ(Text(screen->GetDaysLabel()), "7 days");
  EXPECT_TRUE(IsControlUsable(screen->GetBuyButton(true)));
  EXPECT_FALSE(Shown(screen->GetBuyButton(false)));
  EXPECT_EQ(Title(screen->GetBuyButton(true)), "40");
  EXPECT_TRUE(Shown(screen->GetListPrice(true)));
  EXPECT_EQ(Text(screen->GetListPriceLabel(true)), "50");
  EXPECT_TRUE(Shown(screen->GetDiscountBadge()));
  EXPECT_EQ(Text(screen->GetDiscountLabel()), "20% OFF");
  EXPECT_TRUE(IsControlUsable(screen->GetUnequipButton()));
  EXPECT_FALSE(Shown(screen->GetEquipButton()));
  // The red dot: coins, undiscounted, not mine.
  PressKey(9006);
  ASSERT_EQ(screen->GetSelected(), 1);
  EXPECT_TRUE(IsControlUsable(screen->GetBuyButton(false)));
  EXPECT_FALSE(Shown(screen->GetBuyButton(true)));
  EXPECT_FALSE(Shown(screen->GetListPrice(false)));
  EXPECT_FALSE(Shown(screen->GetDiscountBadge()));
  EXPECT_FALSE(Shown(screen->GetUnequipButton()));
  EXPECT_FALSE(Shown(screen->GetEquipButton()));
  const struct {
    int key;  // 0: the minus button tapped, 1: the plus button tapped
    int presses;
    int count;
  } steps[] = {{0, 1, 1}, {1, 2, 3}, {9000, 96, 99}, {9000, 2, 100}, {9004, 1, 99}, {1, 1, 100}};
  for (const auto& step : steps) {
    for (int i = 0; i < step.presses; ++i) {
      if (step.key > 1) {
        PressKey(step.key);
      } else {
        TapNode(step.key == 0 ? screen->GetMinusButton() : screen->GetPlusButton());
        Run(0.05);
      }
    }
    EXPECT_EQ(screen->GetCount(), step.count) << step.key;
    EXPECT_EQ(Text(screen->GetDaysLabel()), std::to_string(step.count) + " days");
    EXPECT_EQ(Title(screen->GetBuyButton(false)), std::to_string(step.count * 80));
    EXPECT_TRUE(IsControlUsable(screen->GetMinusButton()));
    EXPECT_TRUE(IsControlUsable(screen->GetPlusButton()));
  }
  // Another part starts again from one.
  PressKey(9002);
  EXPECT_EQ(screen->GetCount(), 1);
  EXPECT_EQ(Title(screen->GetBuyButton(true)), "40");
}

TEST_F(WeaponModifyTest, ABoughtPartIsFittedAfterItsToastAndTakenOffAgain) {
  EnterSeeded();
  Modify* screen = Open(kCarbine, Modify::kTabSight);
  ASSERT_NE(screen, nullptr);
  PressKey(9006);
  TapNode(screen->GetPlusButton());
  Run(0.05);
  ASSERT_EQ(screen->GetCount(), 2);
  const int64_t gold = m_pStored->RoleInt(Record::kGold);
  TapNode(screen->GetBuyButton(false));
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  ASSERT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeOk) << m_Server.Log();
  // Bought for this gun: two days on its record, the server's and mine.
  EXPECT_EQ(m_pStored->RoleInt(Record::kGold), gold - 160);
  EXPECT_EQ(StoredFitted(kRedDot), 0);
  const SWebSaveEquipBaseInfo* bought = Mine()->FindGun(kCarbine)->FindPart(kRedDot);
  ASSERT_NE(bought, nullptr);
  // A slow run may be a second into them already.
  EXPECT_GE(bought->GetExpireRemain(), 2 * kDay - 1);
  EXPECT_LE(bought->GetExpireRemain(), 2 * kDay);
  EXPECT_EQ(screen->GetBuyState(), Modify::kPartOwned);
  EXPECT_EQ(screen->GetCount(), 2) << "the count stays";
  EXPECT_TRUE(shell_test::ShowsText(screen->GetPicker()->GetCellNode(1), "GAME_UI_GLOBAL_HAVE_EQUIPMENT"));
  EXPECT_EQ(BoxIn(screen), nullptr) << "not before its toast";
  Run(2.5);
  SettleToasts();  // and the achievement pop after it
  CGameUI_messagebox* box = BoxIn(screen);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), Modify::kEquipNowBoxTag);
  EXPECT_STREQ(box->GetTitleLabel()->getString(), "GAME_UI_VIGOUR_LAB_ARE_YOU_SURE");
  EXPECT_STREQ(box->GetTextLabel()->getString(), "GAME_UI_ARMORY_MSG_EQUIP_NOW");
  PressBox(box, 1);
  CGameHttp_EquipWeaponModifyPart* change = CGameHttp_EquipWeaponModifyPart::GetSharedInstance();
  ASSERT_TRUE(Answered(change));
  ASSERT_EQ(change->GetCode(), ApiNames::kCodeOk) << m_Server.Log();
  Run(0.1);
  // The red dot in place of the scope, on both records.
  EXPECT_EQ(MySight(), kRedDot);
  EXPECT_EQ(StoredFitted(kRedDot), 1);
  EXPECT_EQ(StoredFitted(kScope), 0);
  EXPECT_EQ(screen->GetBuyState(), Modify::kPartFitted);
  EXPECT_EQ(Text(screen->GetValueCaption(true)), "GAME_UI_GLOBAL_MODIFY_ORIGIN");
  EXPECT_TRUE(shell_test::ShowsText(screen->GetPicker()->GetCellNode(1), "GAME_UI_ARMORY_LAB_PACK_EQUIPED"));
  EXPECT_FALSE(shell_test::ShowsText(screen->GetPicker()->GetCellNode(0), "GAME_UI_ARMORY_LAB_PACK_EQUIPED"));
  // Taken off by key (once keys rest no more after the box): nothing in
  // the sight slot, the part still mine.
  Run(2.1);
  PressKey(9011);
  ASSERT_TRUE(Answered(change));
  ASSERT_EQ(change->GetCode(), ApiNames::kCodeOk) << m_Server.Log();
  Run(0.1);
  EXPECT_EQ(MySight(), -1);
  EXPECT_EQ(StoredFitted(kRedDot), 0);
  EXPECT_EQ(StoredFitted(kScope), 0);
  EXPECT_EQ(screen->GetBuyState(), Modify::kPartOwned);
  EXPECT_TRUE(IsControlUsable(screen->GetEquipButton()));
}

TEST_F(WeaponModifyTest, ARefusedChangeLeavesTheRecordAndShowsTheCodesText) {
  EnterSeeded();
  Modify* screen = Open(kCarbine, Modify::kTabSight);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(IsControlUsable(screen->GetUnequipButton()));
  // The server's carbine no longer holds the scope.
  m_pStored->Edit([](json_object* record) {
    json_object_object_add(armory_test::FindItem(record, Record::kGunList, kCarbine), Record::kGunPartList,
                           json_object_new_array());
  });
  TapNode(screen->GetUnequipButton());
  CGameHttp_EquipWeaponModifyPart* change = CGameHttp_EquipWeaponModifyPart::GetSharedInstance();
  ASSERT_TRUE(Answered(change));
  EXPECT_EQ(change->GetCode(), ApiNames::kCodeNotFound);
  Run(0.1);
  EXPECT_EQ(MySight(), kScope);
  EXPECT_EQ(screen->GetBuyState(), Modify::kPartFitted);
  char text[CUITexts::kBufferSize];
  GetUITextById(text, sizeof text, ApiNames::kCodeNotFound);
  std::vector<CGameUI_popMessage*> toasts;
  shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &toasts);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_STREQ(toasts[0]->GetTextLabel()->getString(), text);
  EXPECT_TRUE(SameColour(toasts[0]->GetTextLabel()->getColor(), kRed));
}

TEST_F(WeaponModifyTest, APartRunningOutOnTheScreenNoLongerOffersTakingItOff) {
  // Time enough for a slow run to open the screen before the part ends.
  EnterSeeded(50);
  Modify* screen = Open(kCarbine, Modify::kTabSight);
  ASSERT_NE(screen, nullptr);
  // The seconds my record counts, give or take the one that may pass while
  // it is read, and the label showing them.
  const int32_t left = Mine()->FindGun(kCarbine)->FindPart(kScope)->GetExpireRemain();
  ASSERT_GT(left, 2);
  const auto shows = [&](int32_t seconds) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "0d 00:00:%02d", seconds);
    return Text(screen->GetPartTime()) == shown;
  };
  EXPECT_LE(std::abs(screen->GetShownRemain() - left), 1);
  EXPECT_TRUE(shows(screen->GetShownRemain()));
  EXPECT_TRUE(IsControlUsable(screen->GetUnequipButton()));
  const int32_t before = screen->GetShownRemain();
  Advance(1);
  Run(0.1);
  EXPECT_LT(screen->GetShownRemain(), before);
  EXPECT_GT(screen->GetShownRemain(), 0);
  EXPECT_TRUE(shows(screen->GetShownRemain()));
  EXPECT_TRUE(IsControlUsable(screen->GetUnequipButton()));
  Advance(left);
  Run(0.1);
  EXPECT_EQ(Text(screen->GetPartTime()), "0d 00:00:00");
  EXPECT_EQ(screen->GetBuyState(), Modify::kPartNotOwned);
  EXPECT_FALSE(Shown(screen->GetUnequipButton()));
  EXPECT_FALSE(Shown(screen->GetEquipButton()));
  EXPECT_TRUE(IsControlUsable(screen->GetBuyButton(true)));
}

}  // namespace weapon_modify_test
