// The weapon storage against zorvo-server in this process, through the real
// director with taps and keys, on a seeded record: a worn rifle with skills
// and upgrades, an expired rental, a running rental, a shotgun without an
// open part slot, a rifle and a pistol still on their way, a worn pistol and
// two bags. The lists per tab and the focus, the buttons of each gun and
// what they open through the screen registry, equip and take off with the
// bag the server keeps, deliver-now at the server's price (and an edited one
// refused), the countdown in total hours, the delivery ending on screen, a
// repair by key, the panel's texts, the comparison colours, the first-visit
// hints, the guide's level-up step and a dropped price list.
#include <json-c/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordNotices.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/prop/CGameHttp_prop_BuyDeliver.h"
#include "net/requests/prop/CGameHttp_prop_repair.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/armory/ArmoryScreens.h"
#include "screens/armory/CGameUI_Scene_Armory_Shop.h"
#include "screens/armory/GameUI_repairBar.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/actions/LiveLayerCount.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/stores/GameUI_Scene_Store_Weapon.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/armory/ArmoryServerTest.h"
#include "tests/support/Quietly.h"

namespace weapon_storage_test {

namespace Record = ApiNames::Record;
using Storage = GameUI_Scene_Store_Weapon;
using Ids = std::vector<int32_t>;
using armory_test::NewItem;
using armory_test::SetJsonInt;
using shell_test::Shown;
using shell_test::Title;

// The new player's guns: a pistol in the bag's slave slot, a rifle and an
// expired rental of it.
constexpr int32_t kPistol = 1;
constexpr int32_t kRifle = 21;
constexpr int32_t kExpired = 24;
// Seeded: a shotgun whose modification row opens no slot, an assault rifle
// (sold, so it has a price entry) on its way, a running rental and a
// pistol on its way.
constexpr int32_t kShotgun = 31;
constexpr int32_t kPending = 32;
constexpr int32_t kRental = 33;
constexpr int32_t kPendingPistol = 34;
constexpr int32_t kShotgunRow = 100003;
constexpr int32_t kAssaultRow = 100200;
constexpr int32_t kRentedRow = 100007;
constexpr int32_t kServicePistolRow = 100204;
constexpr int32_t kSecondPackRow = 100260;
constexpr int64_t kDeliveryLeft = 50 * 3600 + 30;
constexpr int64_t kRentalLeft = 2 * 86400 + 3 * 3600 + 4 * 60 + 30;
const Ids kPrimaries = {kRifle, kExpired, kShotgun, kPending, kRental};
const Ids kSecondaries = {kPistol, kPendingPistol};

enum EButton { kEquip, kUnequip, kDeliver, kModify, kUpgrade, kLevelUp, kShop };
using Buttons = std::set<int>;

constexpr unsigned char kTabUp[2][3] = {{60, 70, 110}, {40, 90, 90}};
constexpr unsigned char kTabChosen[2][3] = {{100, 120, 190}, {60, 150, 150}};
constexpr unsigned char kModifyFace[3] = {20, 110, 120};
constexpr unsigned char kUpgradeFace[3] = {90, 140, 30};
constexpr unsigned char kLevelUpFace[3] = {110, 50, 170};
constexpr unsigned char kShopFace[3] = {160, 40, 40};

// The screens not built here, recorded: "<name> <values[0]> <values[1]>".
std::vector<std::string> g_Opened;
template <const char* const* kName>
cocos2d::CCScene* RecordOpen(const SScreenArgs& args) {
  g_Opened.push_back(std::string(*kName) + " " + std::to_string(args.values[0]) + " " +
                     std::to_string(args.values[1]));
  return cocos2d::CCScene::create();
}

json_object* Gun(int32_t upid, int32_t row) { return NewItem(upid, row, 100); }

class WeaponStorageTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    CLobbyMenuNeighbours::Install();
    InstallStoreBuyer();
    RegisterArmoryScreens();
    RegisterStoreScreens();
    RegisterScreenBuilder(kScreenWeaponModify, &RecordOpen<&kScreenWeaponModify>);
    RegisterScreenBuilder(kScreenAddLvlWeapon, &RecordOpen<&kScreenAddLvlWeapon>);
    g_Opened.clear();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    for (int flag : {SGameOption::kUI1stHint_StoreWeapon, SGameOption::kUI1stHint_StoreWeapon_Add}) {
      m_KeptHints.push_back(g_GameOption.m_abFirstVisit[flag]);
      g_GameOption.m_abFirstVisit[flag] = 1;
    }
    WriteSolid("GameUI_components_TabWP1_0.png", kTabUp[0]);
    WriteSolid("GameUI_components_TabWP2_0.png", kTabUp[1]);
    WriteSolid("GameUI_components_TabWP1_1.png", kTabChosen[0]);
    WriteSolid("GameUI_components_TabWP2_1.png", kTabChosen[1]);
    WriteSolid("GameUI_components_JBTN_Modify_0.png", kModifyFace);
    WriteSolid("GameUI_components_JBTN_Upgrade_0.png", kUpgradeFace);
    WriteSolid("GameUI_components_weapon_AddLvl_0.png", kLevelUpFace);
    WriteSolid("GameUI_components_shopBtn_Armory_0.png", kShopFace);
    m_kit->texts["GAME_UI_ARMORY_OPT_LAB_IMMEDIATELY_S"] = "%02d:%02d:%02d left";
    m_kit->texts["GAME_UI_ITEM_LAB_MY_TIME_DHMS"] = "%dd %02d:%02d:%02d";
    // Short captions, clear of their neighbours.
    for (const char* key : {"GAME_UI_ARMORY_PROP_LAB_DAMAGE", "GAME_UI_GLOBAL_LAB_PVE", "GAME_UI_GLOBAL_LAB_PVP",
                            "GAME_UI_ARMORY_PROP_LAB_ACCURACY", "GAME_UI_ARMORY_PROP_LAB_RECOIL",
                            "GAME_UI_GLOBAL_LAB_GUN_MODIFY", "GAME_UI_GLOBAL_LAB_UPGRADE",
                            "GAME_UI_GLOBAL_LAB_WEAPON_ADD_LVL", "GAME_UI_NORMAL_ARMORY",
                            "GAME_UI_ARMORY_BAR_LAB_PRIMARY", "GAME_UI_ARMORY_BAR_LAB_SECONDARY"}) {
      m_kit->texts[key] = "a";
    }
    // Both clocks stand still until the test moves them together.
    const int64_t now = m_Server.Server().Clock().NowSeconds();
    m_Server.Server().Clock().Set(now * 1000);
    SetServerTime(now);
  }
  void TearDown() override {
    if (m_bGameStarted && GameSystem()->IsRunning()) GameSystem()->Stop();
    for (const char* name : {kScreenWeaponModify, kScreenAddLvlWeapon, kScreenWeaponUpgrade, kScreenArmoryShop,
                             kScreenStoreWeapon}) {
      RegisterScreenBuilder(name, nullptr);
    }
    g_Opened.clear();
    int i = 0;
    for (int flag : {SGameOption::kUI1stHint_StoreWeapon, SGameOption::kUI1stHint_StoreWeapon_Add}) {
      g_GameOption.m_abFirstVisit[flag] = m_KeptHints[static_cast<size_t>(i++)];
    }
    ArmoryServerTest::TearDown();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    CBuyer::SetSharedInstance(nullptr);
    SetMenuNeighbours(nullptr);
  }

  // The director's frames run the game system, the record's timer with
  // it; starting drops my record (entered again after) and reads the save
  // files, whose hint flags are set again.
  void StartGameFrames() {
    GameSystem()->Start();
    m_bGameStarted = true;
    for (int flag : {SGameOption::kUI1stHint_StoreWeapon, SGameOption::kUI1stHint_StoreWeapon_Add}) {
      g_GameOption.m_abFirstVisit[flag] = 1;
    }
  }
  // The seeded record at the level, entered, and the gun price list asked
  // for, unless the storage is to ask itself.
  void EnterSeeded(int32_t level = 10, bool prices = true) {
    const int64_t now = GetServerTime();
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      SetJsonInt(role, Record::kLevel, level);
      SetJsonInt(role, Record::kGold, 200000);
      SetJsonInt(role, Record::kPoint, 5000);
      json_object* guns = json_object_object_get(record, Record::kGunList);
      json_object* bags = json_object_object_get(record, Record::kBagList);
      // Entered again: what the last entry seeded makes way.
      for (size_t i = json_object_array_length(guns); i-- > 0;) {
        const int64_t upid = json_object_get_int64(json_object_object_get(json_object_array_get_idx(guns, i),
                                                                          Record::kUpid));
        if (upid >= kShotgun && upid <= kPendingPistol) json_object_array_del_idx(guns, i, 1);
      }
      for (size_t i = json_object_array_length(bags); i-- > 1;) json_object_array_del_idx(bags, i, 1);
      // The rental of the new player ran out a minute ago.
      SetJsonInt(armory_test::FindItem(record, Record::kGunList, kExpired), Record::kExpiryTime, now - 60);
      json_object* shotgun = Gun(kShotgun, kShotgunRow);
      SetJsonInt(shotgun, Record::kDamageUpgrades, 2);
      json_object* skills = json_object_new_array();
      for (const auto& [type, value] : {std::pair{2, 5}, {5, 20}, {3, 7}}) {
        json_object* skill = json_object_new_object();
        SetJsonInt(skill, Record::kSkillType, type);
        SetJsonInt(skill, Record::kSkillValue1, value);
        SetJsonInt(skill, Record::kSkillValue2, 0);
        json_object_array_add(skills, skill);
      }
      json_object_object_add(shotgun, Record::kSkillList, skills);
      json_object_array_add(guns, shotgun);
      json_object* pending = Gun(kPending, kAssaultRow);
      SetJsonInt(pending, Record::kEffectiveTime, now + kDeliveryLeft);
      json_object_array_add(guns, pending);
      json_object* rental = Gun(kRental, kRentedRow);
      SetJsonInt(rental, Record::kExpiryTime, now + kRentalLeft);
      json_object_array_add(guns, rental);
      json_object* pistol = Gun(kPendingPistol, kServicePistolRow);
      SetJsonInt(pistol, Record::kEffectiveTime, now + kDeliveryLeft);
      json_object_array_add(guns, pistol);
      json_object* first = json_object_array_get_idx(bags, 0);
      SetJsonInt(first, Record::kMasterGunId, kRifle);
      SetJsonInt(first, Record::kSlaveGunId, kPistol);
      json_object* second = json_object_new_object();
      SetJsonInt(second, Record::kBagId, 2);
      SetJsonInt(second, Record::kResId, kSecondPackRow);
      SetJsonInt(second, Record::kMasterGunId, kShotgun);
      SetJsonInt(second, Record::kSlaveGunId, 0);
      json_object_array_add(bags, second);
    });
    if (HasFatalFailure() || !prices) return;
    CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
    list->ClearClasses();
    list->AddClass(Storage::kGunClass);
    ASSERT_TRUE(list->Send());
    ASSERT_TRUE(Answered(list));
  }
  // The storage pushed by its registry name and entered.
  Storage* Open(int tab, int bag, int gun) {
    return PushByName<Storage>(kScreenStoreWeapon, tab, bag, gun, 0.2f);
  }
  void Back() {
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  static GameUI_customBtn* Button(Storage* storage, int which) {
    switch (which) {
      case kEquip: return storage->GetEquipButton();
      case kUnequip: return storage->GetUnequipButton();
      case kDeliver: return storage->GetDeliverButton();
      case kModify: return storage->GetModifyButton();
      case kUpgrade: return storage->GetUpgradeButton();
      case kLevelUp: return storage->GetLevelUpButton();
      default: return storage->GetArmoryShopButton();
    }
  }
  // The buttons shown and enabled, the armory shop's left out.
  static Buttons Usable(Storage* storage) {
    Buttons usable;
    for (int which = kEquip; which < kShop; ++which) {
      if (IsControlUsable(Button(storage, which))) usable.insert(which);
    }
    return usable;
  }
  // The gun shown after pad steps from the first of the tab.
  static void ShowGun(Storage* storage, int tab, int32_t gun) {
    if (storage->GetTab() != tab) storage->SelectCategory(tab);
    const Ids& list = storage->GetList(tab);
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == gun) storage->ShowGunAt(static_cast<int>(i));
    }
    ASSERT_EQ(storage->GetShownGun(), gun);
  }
  int64_t StoredGunInt(int32_t upid, const char* key) {
    const auto parsed = m_pStored->Parsed();
    json_object* gun = armory_test::FindItem(parsed.get(), Record::kGunList, upid);
    return gun != nullptr ? json_object_get_int64(json_object_object_get(gun, key)) : INT64_MIN;
  }
  bool AllAnswered() {
    return PumpUntil([] {
      for (CGameHttpBase* request : CGameHttpBase::Registered()) {
        if (request->IsPending()) return false;
      }
      return true;
    });
  }
  // A pixel of the node's face near its bottom-left corner, clear of its caption.
  SPixel FaceOf(cocos2d::CCNode* node) {
    const cocos2d::CCSize size = node->getContentSize();
    const cocos2d::CCPoint corner = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 10, size.height / 10));
    return Pixel(static_cast<int>(corner.x), static_cast<int>(corner.y));
  }
  // The countdown of my gun's delivery as my record times it, allowing for
  // the second that may pass while it is read.
  static bool ShowsCountdown(Storage* storage, int32_t gun) {
    const std::string shown = storage->GetCountdownLabel()->getString();
    const int64_t left = Mine()->FindGun(gun)->GetRemainToEffective();
    for (int64_t l : {left, left + 1}) {
      char text[64];
      std::snprintf(text, sizeof text, "%02d:%02d:%02d left", static_cast<int>(l / 3600),
                    static_cast<int>(l % 3600 / 60), static_cast<int>(l % 60));
      if (shown == text) return true;
    }
    return false;
  }
  // Frames until a box shows on the storage (a toast goes first), or null.
  CGameUI_messagebox* WaitForBox(Storage* storage) {
    for (int i = 0; i < 80 && BoxIn(storage) == nullptr; ++i) Run(0.1);
    return BoxIn(storage);
  }

  std::vector<int32_t> m_KeptHints;
  bool m_bGameStarted = false;
};

TEST_F(WeaponStorageTest, ListsHoldEachCategoryInRecordOrderAndAFocusNotListedSelectsTheFirst) {
  DrawWholeFrames();
  EnterSeeded();
  const struct {
    int tab;
    int bag;
    int gun;
    int shownTab;
    int32_t shown;
    int bagKey;
  } cases[] = {
      {0, -1, 0, 0, kRifle, 0},         {1, -1, 0, 1, kPistol, 0},     {0, -1, kShotgun, 0, kShotgun, 0},
      {0, -1, 999, 0, kRifle, 0},       {1, -1, kRifle, 1, kPistol, 0}, {0, 1, 0, 0, kShotgun, 1},
      {1, 1, 0, 1, kPistol, 1},         {-1, 0, kPistol, 1, kPistol, 0}, {-1, 0, kPending, 0, kPending, 0},
      {-1, 0, 999, 0, kRifle, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tab) + " " + std::to_string(c.bag) + " " + std::to_string(c.gun));
    Storage* storage = Open(c.tab, c.bag, c.gun);
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->GetList(0), kPrimaries);
    EXPECT_EQ(storage->GetList(1), kSecondaries);
    EXPECT_EQ(storage->GetTab(), c.shownTab);
    EXPECT_EQ(storage->GetBag(), c.bagKey);
    EXPECT_EQ(storage->GetShownGun(), c.shown);
    for (int tab = 0; tab < Storage::kTabCount; ++tab) {
      EXPECT_EQ(Shown(storage->GetTabMark(tab)), tab == c.shownTab) << tab;
      EXPECT_EQ(Shown(storage->GetTabButton(tab)), tab != c.shownTab) << tab;
      // The chosen tab in its "_1" picture, the other in its "_0".
      cocos2d::CCNode* face = tab == c.shownTab ? static_cast<cocos2d::CCNode*>(storage->GetTabMark(tab))
                                                : static_cast<cocos2d::CCNode*>(storage->GetTabButton(tab));
      EXPECT_TRUE(Near(FaceOf(face), tab == c.shownTab ? kTabChosen[tab] : kTabUp[tab])) << tab;
    }
    // The bag's guns carry the worn mark in their cells.
    const Ids& list = storage->GetList(c.shownTab);
    const int32_t worn = c.bagKey == 0 ? (c.shownTab == 0 ? kRifle : kPistol) : (c.shownTab == 0 ? kShotgun : 0);
    for (size_t i = 0; i < list.size(); ++i) {
      cocos2d::CCNode* cell = storage->GetPicker()->GetCellNode(static_cast<int>(i));
      if (cell == nullptr) continue;
      EXPECT_EQ(shell_test::ShowsText(cell, "GAME_UI_ARMORY_LAB_PACK_EQUIPED"), list[i] == worn) << list[i];
    }
    Back();
  }
  // The pad steps through the list without wrapping.
  Storage* storage = Open(0, -1, 0);
  ASSERT_NE(storage, nullptr);
  const struct {
    int code;
    int32_t shown;
  } keys[] = {{9002, kRifle}, {9006, kExpired}, {9006, kShotgun}, {9006, kPending},
              {9006, kRental}, {9006, kRental}, {9000, kPistol},  {9004, kRental}};
  for (const auto& key : keys) {
    Press(key.code);
    EXPECT_EQ(storage->GetShownGun(), key.shown) << key.code;
  }
  // The list dragged up by a cell comes to rest on the next gun and shows it.
  storage->SelectCategory(1);
  Run(0.1);
  ASSERT_EQ(storage->GetShownGun(), kPistol);
  const cocos2d::CCPoint middle = MiddleOf(storage->GetPicker());
  const float cell = storage->GetPicker()->GetFittedCellSize().height;
  Touch(0, middle.x, middle.y);
  for (int step = 1; step <= 4; ++step) {
    Frame(1.0 / 60);
    Touch(1, middle.x, middle.y + cell * static_cast<float>(step) / 4);
  }
  Touch(2, middle.x, middle.y + cell);
  Run(1.5);
  EXPECT_EQ(storage->GetShownGun(), kPendingPistol);
}

TEST_F(WeaponStorageTest, EachGunShowsItsButtons) {
  DrawWholeFrames();
  EnterSeeded();
  Storage* storage = Open(0, -1, 0);
  ASSERT_NE(storage, nullptr);
  // Level-up: delivered, unexpired, level 10 of 8, three such primaries but
  // one such secondary. Modify: permanent with an open slot. Upgrade:
  // permanent.
  const struct {
    int tab;
    int32_t gun;
    Buttons buttons;
  } cases[] = {
      {0, kRifle, {kUnequip, kModify, kUpgrade, kLevelUp}},
      {0, kExpired, {kEquip}},
      {0, kShotgun, {kEquip, kUpgrade, kLevelUp}},
      {0, kPending, {kDeliver, kUpgrade}},
      {0, kRental, {kEquip, kLevelUp}},
      {1, kPistol, {kUnequip, kUpgrade}},
      {1, kPendingPistol, {kDeliver, kUpgrade}},
  };
  for (const auto& c : cases) {
    ShowGun(storage, c.tab, c.gun);
    Run(0.05);
    EXPECT_EQ(Usable(storage), c.buttons) << c.gun;
    EXPECT_EQ(Shown(storage->GetDeliveryPanel()), c.buttons.count(kDeliver) == 1) << c.gun;
    EXPECT_TRUE(IsControlUsable(storage->GetArmoryShopButton())) << c.gun;
    // Every button in its own picture.
    const struct {
      int which;
      const unsigned char* face;
    } faces[] = {{kModify, kModifyFace}, {kUpgrade, kUpgradeFace}, {kLevelUp, kLevelUpFace}, {kShop, kShopFace}};
    for (const auto& face : faces) {
      if (Shown(Button(storage, face.which))) {
        EXPECT_TRUE(Near(FaceOf(Button(storage, face.which)), face.face)) << c.gun << " " << face.which;
      }
    }
  }
  Back();
  // Below the level-up's level there is no level-up button at all.
  EnterSeeded(g_GameSettings.n_ArmoryAddLevel_RankLevel - 1);
  storage = Open(0, -1, kShotgun);
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage->GetLevelUpButton(), nullptr);
  EXPECT_EQ(Usable(storage), (Buttons{kEquip, kUpgrade}));
  Back();
  // Built in a battle: none of the four ways out.
  EnterBattle();
  storage = Open(0, -1, kRifle);
  ASSERT_NE(storage, nullptr);
  for (int which : {kModify, kUpgrade, kLevelUp, kShop}) EXPECT_EQ(Button(storage, which), nullptr) << which;
  EXPECT_EQ(Usable(storage), (Buttons{kUnequip}));
}

TEST_F(WeaponStorageTest, TheWaysOutOpenTheirScreensByTapAndByKey) {
  RegisterScreenBuilder(kScreenWeaponUpgrade, &RecordOpen<&kScreenWeaponUpgrade>);
  RegisterScreenBuilder(kScreenArmoryShop, &RecordOpen<&kScreenArmoryShop>);
  EnterSeeded();
  const struct {
    int tab;
    int32_t gun;
    int which;
    int key;
    std::string opened;
  } cases[] = {
      {0, kRifle, kModify, 9020, "CGameUI_Scene_Armory_WeaponModify 21 -1"},
      {0, kRifle, kUpgrade, 9011, "CGameUI_Scene_Armory_WeaponUpgrade 21 0"},
      {0, kShotgun, kLevelUp, 9021, "GameUI_Scene_AddLvl_Weapon 31 1"},
      {0, kRifle, kShop, 9052, "CGameUI_Scene_Armory_Shop 0 0"},
      {1, kPistol, kShop, 9042, "CGameUI_Scene_Armory_Shop 0 1"},
  };
  for (const auto& c : cases) {
    for (const bool key : {false, true}) {
      SCOPED_TRACE(c.opened + (key ? " by key" : " by tap"));
      Storage* storage = Open(c.tab, -1, c.gun);
      ASSERT_NE(storage, nullptr);
      g_Opened.clear();
      if (key) {
        Press(c.key);
      } else {
        TapNode(Button(storage, c.which));
      }
      Run(0.7);
      EXPECT_EQ(g_Opened, std::vector<std::string>{c.opened});
      EXPECT_EQ(RunningLayer<Storage>(), nullptr) << "the screen was pushed";
      Back();
      Back();
    }
  }
  // Keys of buttons not shown do nothing: no modification of the shotgun.
  Storage* storage = Open(0, -1, kShotgun);
  ASSERT_NE(storage, nullptr);
  g_Opened.clear();
  Press(9020);
  Run(0.7);
  EXPECT_TRUE(g_Opened.empty());
  EXPECT_EQ(RunningLayer<Storage>(), storage);
}

TEST_F(WeaponStorageTest, BesideALiveArmoryShopItsButtonIsHiddenAndTheTriggerInert) {
  EnterSeeded();
  cocos2d::CCScene* shopScene = BuildScreen(kScreenArmoryShop, SScreenArgs());
  ASSERT_NE(shopScene, nullptr);
  cocos2d::CCDirector::sharedDirector()->pushScene(shopScene);
  Run(0.3);
  ASSERT_EQ(GetLiveLayerCount(kScreenArmoryShop), 1);
  Storage* storage = Open(0, -1, 0);
  ASSERT_NE(storage, nullptr);
  EXPECT_FALSE(Shown(storage->GetArmoryShopButton()));
  EXPECT_FALSE(storage->GetArmoryShopButton()->isEnabled());
  for (int code : {9052, 9042}) Press(code);
  Run(0.7);
  EXPECT_EQ(RunningLayer<Storage>(), storage);
  EXPECT_EQ(GetLiveLayerCount(kScreenArmoryShop), 1);
  Back();
  Back();
  Run(0.3);
  ASSERT_EQ(GetLiveLayerCount(kScreenArmoryShop), 0);
  // Alone, the trigger opens the armory shop on the secondary guns' tab.
  storage = Open(1, -1, 0);
  ASSERT_NE(storage, nullptr);
  ASSERT_TRUE(IsControlUsable(storage->GetArmoryShopButton()));
  Press(9052);
  Run(0.7);
  auto* shop = RunningLayer<CGameUI_Scene_Armory_Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetShopTab(), 1);
}

TEST_F(WeaponStorageTest, TheGuidesLevelUpStepLeadsFromItsMessageThroughThePointerToTheLevelUp) {
  EnterSeeded();
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(Storage::kGuideMessageStep);
  Storage* storage = Open(0, -1, kShotgun);
  ASSERT_NE(storage, nullptr);
  CGameUI_messagebox* box = BoxIn(storage);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(shell_test::ShowsText(box, "GAME_UI_GUIDE_MSG_5000"));
  // The guide holds the controls, back included.
  EXPECT_TRUE(Usable(storage).empty());
  EXPECT_FALSE(GameUI_playerBar::sharedPlayerBar()->GetBackButton()->isEnabled());
  Run(0.1);
  Press(9010);
  Run(0.3);
  // Only the level-up answers now, under the guide's pointer.
  EXPECT_EQ(Usable(storage), Buttons{kLevelUp});
  EXPECT_FALSE(IsControlUsable(storage->GetArmoryShopButton()));
  EXPECT_EQ(GameUI_freshGuide::GetSharedInstance()->GetGuideStep(), Storage::kGuideLevelUpStep);
  ASSERT_NE(GameUI_freshGuide::GetSharedInstance()->GetPointer(), nullptr);
  EXPECT_FALSE(storage->GetRepairBar()->isVisible());
  TapNode(storage->GetLevelUpButton());
  Run(0.7);
  EXPECT_EQ(g_Opened, std::vector<std::string>{"GameUI_Scene_AddLvl_Weapon 31 1"});
  EXPECT_EQ(GameUI_freshGuide::GetSharedInstance()->GetPointer(), nullptr);
}

TEST_F(WeaponStorageTest, EquipAndTakeOffSaveTheBagTheServerKeeps) {
  EnterSeeded();
  Storage* storage = Open(0, -1, kShotgun);
  ASSERT_NE(storage, nullptr);
  // Taps, then the action key on the first usable of equip, take off and
  // deliver now.
  const struct {
    int tab;
    int32_t gun;
    bool key;
    const char* slot;
    int64_t stored;
    int which;  // shown after
  } cases[] = {
      {0, kShotgun, false, Record::kMasterGunId, kShotgun, kUnequip},
      {0, kShotgun, false, Record::kMasterGunId, -1, kEquip},
      {0, kRental, true, Record::kMasterGunId, kRental, kUnequip},
      {0, kRental, true, Record::kMasterGunId, -1, kEquip},
      {1, kPistol, false, Record::kSlaveGunId, -1, kEquip},
      {1, kPistol, true, Record::kSlaveGunId, kPistol, kUnequip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.gun) + (c.key ? " by key" : " by tap"));
    ShowGun(storage, c.tab, c.gun);
    Run(0.05);
    const size_t saves = LogCount("player/save_bag");
    if (c.key) {
      Press(9010);
    } else {
      TapNode(Shown(storage->GetEquipButton()) ? storage->GetEquipButton() : storage->GetUnequipButton());
    }
    ASSERT_TRUE(PumpUntil([&] { return LogCount("player/save_bag") > saves; })) << m_Server.Log();
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(StoredSlot(1, c.slot), c.stored);
    const SWebSaveBagInfo* mine = Mine()->GetBag(0);
    ASSERT_NE(mine, nullptr);
    const int32_t held = c.tab == 0 ? mine->m_nMasterGun : mine->m_nSlaveGun;
    if (c.stored > 0) {
      EXPECT_EQ(held, c.stored);
    } else {
      EXPECT_LE(held, 0);
    }
    EXPECT_EQ(storage->GetShownGun(), c.gun);
    EXPECT_TRUE(IsControlUsable(Button(storage, c.which)));
    // The cell carries the worn mark while the bag holds the gun.
    const Ids& list = storage->GetList(c.tab);
    const int index = static_cast<int>(std::find(list.begin(), list.end(), c.gun) - list.begin());
    Run(0.1);
    cocos2d::CCNode* cell = storage->GetPicker()->GetCellNode(index);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(shell_test::ShowsText(cell, "GAME_UI_ARMORY_LAB_PACK_EQUIPED"), c.stored > 0);
  }
  // The second bag keeps its own guns.
  EXPECT_EQ(StoredSlot(2, Record::kMasterGunId), kShotgun);
}

TEST_F(WeaponStorageTest, DeliverNowPaysTheServersPriceAndOkEquipsTheGun) {
  EnterSeeded();
  Storage* storage = Open(0, -1, kPending);
  ASSERT_NE(storage, nullptr);
  // 50 hours and 30 seconds read in total hours; 3001 started minutes at a
  // credit each.
  EXPECT_TRUE(ShowsCountdown(storage, kPending)) << storage->GetCountdownLabel()->getString();
  EXPECT_EQ(std::string(storage->GetCountdownLabel()->getString()).substr(0, 6), "50:00:");
  EXPECT_EQ(Title(storage->GetDeliverButton()), "3001");
  // A second later the countdown is written again.
  Advance(1);
  Run(0.1);
  EXPECT_TRUE(ShowsCountdown(storage, kPending)) << storage->GetCountdownLabel()->getString();
  const int64_t credits = m_pStored->RoleInt(Record::kPoint);
  TapNode(storage->GetDeliverButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_BuyDeliver::GetSharedInstance())) << m_Server.Log();
  EXPECT_EQ(CGameHttp_prop_BuyDeliver::GetSharedInstance()->GetCode(), ApiNames::kCodeOk) << m_Server.Log();
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), credits - 3001);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - 3001);
  EXPECT_EQ(StoredGunInt(kPending, Record::kEffectiveTime), 0);
  // After the toast: the equip box.
  CGameUI_messagebox* box = WaitForBox(storage);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), Storage::kEquipNowBoxTag);
  EXPECT_EQ(Usable(storage), (Buttons{kEquip, kUpgrade, kLevelUp}));
  const size_t saves = LogCount("player/save_bag");
  PressBox(box, 1);
  ASSERT_TRUE(PumpUntil([&] { return LogCount("player/save_bag") > saves; })) << m_Server.Log();
  ASSERT_TRUE(AllAnswered());
  EXPECT_EQ(StoredSlot(1, Record::kMasterGunId), kPending);
  EXPECT_EQ(Usable(storage), (Buttons{kUnequip, kUpgrade, kLevelUp}));
}

TEST_F(WeaponStorageTest, AnEditedPriceBelowTheServersIsRefusedAndChargesNothing) {
  EnterSeeded();
  Storage* storage = Open(0, -1, kPending);
  ASSERT_NE(storage, nullptr);
  // My record thinks the gun arrives in a minute: one credit.
  Mine()->FindGun(kPending)->m_nEffectiveTime = static_cast<int32_t>(GetServerTime() + 60);
  Run(1.1);
  ASSERT_EQ(Title(storage->GetDeliverButton()), "1");
  const int64_t credits = m_pStored->RoleInt(Record::kPoint);
  Press(9010);
  ASSERT_TRUE(Answered(CGameHttp_prop_BuyDeliver::GetSharedInstance())) << m_Server.Log();
  EXPECT_EQ(CGameHttp_prop_BuyDeliver::GetSharedInstance()->GetCode(), ApiNames::kCodeValueDiffers);
  Run(0.1);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), credits);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits);
  EXPECT_GT(StoredGunInt(kPending, Record::kEffectiveTime), GetServerTime() + 3600);
  EXPECT_GT(Mine()->FindGun(kPending)->GetRemainToEffective(), 0);
  EXPECT_TRUE(IsControlUsable(storage->GetDeliverButton()));
}

TEST_F(WeaponStorageTest, ADeliveryEndingOnScreenIsConfirmedAtOnceAndOffScreenBecomesANotice) {
  StartGameFrames();
  EnterSeeded();
  // Both guns arrive in a minute and a half, for the server and for me (the
  // pistol's end is queued off the screen below).
  for (int32_t gun : {kPending, kPendingPistol}) {
    const int64_t arrives = GetServerTime() + 90;
    m_pStored->Edit([&](json_object* record) {
      SetJsonInt(armory_test::FindItem(record, Record::kGunList, gun), Record::kEffectiveTime, arrives);
    });
    Mine()->FindGun(gun)->m_nEffectiveTime = static_cast<int32_t>(arrives);
  }
  Storage* storage = Open(0, -1, kPending);
  ASSERT_NE(storage, nullptr);
  ASSERT_TRUE(Storage::IsShowing());
  ASSERT_TRUE(g_RecordSwitches.m_bConfirmGunsEffective);
  ASSERT_EQ(Usable(storage), (Buttons{kDeliver, kUpgrade}));
  const size_t confirms = LogCount("player/confirm_notice");
  Advance(100);
  // The record's timer passes every three seconds.
  Run(3.5);
  // Equip comes without leaving; the server hears of it, no notice waits.
  EXPECT_EQ(RunningLayer<Storage>(), storage);
  EXPECT_EQ(Usable(storage), (Buttons{kEquip, kUpgrade, kLevelUp}));
  EXPECT_FALSE(Shown(storage->GetDeliveryPanel()));
  ASSERT_TRUE(PumpUntil([&] { return LogCount("player/confirm_notice") > confirms; })) << m_Server.Log();
  ASSERT_TRUE(AllAnswered());
  EXPECT_EQ(StoredGunInt(kPending, Record::kEffectiveNotice), 1);
  for (const SNoticeEntry& notice : Mine()->m_Notices) EXPECT_NE(notice.m_nKind, 1) << notice.m_nUserItemId;
  Back();
  EXPECT_FALSE(Storage::IsShowing());
  EXPECT_FALSE(g_RecordSwitches.m_bConfirmGunsEffective);
  // Off the storage my own record's delivery waits as a notice, which opens
  // the storage on its gun.
  Mine()->FindGun(kPendingPistol)->m_nEffectiveTime = static_cast<int32_t>(GetServerTime() - 1);
  Mine()->FindGun(kPendingPistol)->m_nEffectiveNotice = 0;
  Run(3.5);
  SPendingNotice notice;
  ASSERT_EQ(GLI_GetFirstNotice(&notice), 1);
  EXPECT_EQ(notice.m_nKind, 1);
  EXPECT_EQ(notice.m_nParameter, kPendingPistol);
  storage = Open(0, -1, 0);
  ASSERT_NE(storage, nullptr);
  storage->ShowNoticeBox(nullptr, 0);
  Run(0.1);
  CGameUI_messagebox* box = BoxIn(cocos2d::CCDirector::sharedDirector()->getRunningScene());
  ASSERT_NE(box, nullptr);
  PressBox(box, 1);
  Run(1.0);
  Storage* opened = RunningLayer<Storage>();
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened, storage);
  EXPECT_EQ(opened->GetTab(), 1);
  EXPECT_EQ(opened->GetShownGun(), kPendingPistol);
}

TEST_F(WeaponStorageTest, TheLeftShoulderRepairsTheShownGunAndTheStorageShowsItWhole) {
  // A rifle of the row that wears (full at 100), worn down to 40.
  constexpr int32_t kWorn = 35;
  EnterSeeded();
  m_pStored->Edit([](json_object* record) {
    json_object_array_add(json_object_object_get(record, Record::kGunList), NewItem(kWorn, armory_test::kRifleRow, 40));
  });
  Enter();
  Storage* storage = Open(0, -1, kWorn);
  ASSERT_NE(storage, nullptr);
  ASSERT_EQ(storage->GetShownGun(), kWorn);
  ASSERT_TRUE(Shown(storage->GetRepairBar()));
  const int64_t coins = m_pStored->RoleInt(Record::kGold);
  Press(9050);
  ASSERT_TRUE(Answered(CGameHttp_prop_repair::GetSharedInstance())) << m_Server.Log();
  Run(0.1);
  EXPECT_EQ(CGameHttp_prop_repair::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(StoredGunInt(kWorn, Record::kDurability), 100);
  EXPECT_LT(m_pStored->RoleInt(Record::kGold), coins);
  // Whole again: no repair bar, the gun still shown with its buttons.
  EXPECT_FALSE(Shown(storage->GetRepairBar()));
  EXPECT_EQ(storage->GetShownGun(), kWorn);
  EXPECT_EQ(Usable(storage), (Buttons{kEquip, kUpgrade, kLevelUp}));
}

TEST_F(WeaponStorageTest, ThePanelShowsNameLevelUpgradesTimeAndEffectLines) {
  m_kit->texts["GAME_UI_GLOBAL_DAMAGE_LEVEL_DESC"] = "Damage x%d";
  m_kit->texts["GAME_ITEM_EFFECT_2"] = "Damage +%d%%";
  m_kit->texts["GAME_ITEM_EFFECT_5"] = "Armour +%d";
  // A damaged text shows as written, never as a format.
  m_kit->texts["GAME_ITEM_EFFECT_3"] = "%s%n";
  EnterSeeded();
  Storage* storage = Open(0, -1, 0);
  ASSERT_NE(storage, nullptr);
  const struct {
    int32_t gun;
    std::string name;
    int quality;
    std::string time;  // empty: the time left, as my record counts it
    std::string damage;  // empty: hidden
    std::string rank;    // empty: hidden
    std::string effects;  // empty: hidden; "*": the gun model's own
  } cases[] = {
      {kShotgun, "+3 Shotgun SG-12", 3, "GAME_UI_ARMORY_LAB_HAVE_YES", "Damage x2", "3",
       "\r\nDamage +5%\r\nArmour +20\r\n%s%n"},
      {kRifle, "+2 Rifle AR-7", 2, "GAME_UI_ARMORY_LAB_HAVE_YES", "", "2", "*"},
      {kExpired, "+2 Rented Rifle AR-7", 2, "GAME_UI_ARMORY_LAB_HAVE_NO", "", "2", "*"},
      {kRental, "+2 Rented Rifle AR-7", 2, "", "", "2", "*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gun);
    ShowGun(storage, 0, c.gun);
    ASSERT_TRUE(Shown(storage->GetInfoPanel()));
    EXPECT_STREQ(storage->GetNameLabel()->getString(), c.name.c_str());
    EXPECT_TRUE(cocos2d::ccc3BEqual(storage->GetNameLabel()->getColor(), GetItemQualityColor(c.quality)));
    const std::string time = storage->GetTimeLabel()->getString();
    if (c.time.empty()) {
      // 2 days, 3 hours, 4 minutes and some seconds; a second may pass while it is read.
      const int32_t left = Mine()->FindGun(c.gun)->GetExpireRemain();
      ASSERT_GT(left, 2 * 86400 + 3 * 3600 + 4 * 60);
      std::set<std::string> expected;
      for (int32_t l : {left, left + 1}) {
        char text[64];
        std::snprintf(text, sizeof text, "%dd %02d:%02d:%02d", l / 86400, l % 86400 / 3600, l % 3600 / 60, l % 60);
        expected.insert(text);
      }
      EXPECT_EQ(expected.count(time), 1u) << time;
    } else {
      EXPECT_EQ(time, c.time);
    }
    EXPECT_EQ(Shown(storage->GetDamageLevelLabel()), !c.damage.empty());
    if (!c.damage.empty()) {
      EXPECT_STREQ(storage->GetDamageLevelLabel()->getString(), c.damage.c_str());
    }
    EXPECT_FALSE(Shown(storage->GetRofLevelLabel()));
    EXPECT_EQ(Shown(storage->GetRankLabel()), !c.rank.empty());
    if (!c.rank.empty()) {
      EXPECT_STREQ(storage->GetRankLabel()->getString(), c.rank.c_str());
    }
    EXPECT_EQ(Shown(storage->GetSkillsLabel()), !c.effects.empty());
    if (!c.effects.empty()) {
      if (c.effects != "*") {
        EXPECT_EQ(std::string(storage->GetSkillsLabel()->getString()), c.effects);
      }
      EXPECT_TRUE(cocos2d::ccc3BEqual(storage->GetSkillsLabel()->getColor(), GetItemQualityColor(c.quality)));
    }
  }
  // The rental's time is written again as it runs down.
  ShowGun(storage, 0, kRental);
  const std::string before = storage->GetTimeLabel()->getString();
  Advance(86400);
  Run(0.1);
  EXPECT_EQ(std::string(storage->GetTimeLabel()->getString()).substr(0, 3), "1d ") << before;
}

TEST_F(WeaponStorageTest, ComparisonRowsAgainstTheWornGunAsTheArmoryShopColoursThem) {
  EnterSeeded();
  Storage* storage = Open(0, -1, kShotgun);
  ASSERT_NE(storage, nullptr);
  CArmoryShopComparison& rows = storage->GetComparison();
  // Each row's colour follows its two figures as shown: green above, red
  // below, white even.
  const auto colours = [&]() {
    std::string looks;
    for (int row = 0; row < CArmoryShopComparison::kRows; ++row) {
      const int mine = std::atoi(rows.GetValue(true, row, false)->getString());
      const int worn = std::atoi(rows.GetValue(true, row, true)->getString());
      const cocos2d::ccColor3B c = rows.GetRowName(true, row)->getColor();
      const char expected = mine > worn ? 'g' : mine < worn ? 'r' : 'w';
      const char shown = c.r == 0 && c.g == 255 && c.b == 0   ? 'g'
                         : c.r == 255 && c.g == 0 && c.b == 0 ? 'r'
                         : c.r == 255 && c.g == 255 && c.b == 255 ? 'w'
                                                                   : '?';
      EXPECT_EQ(shown, expected) << row << ": " << mine << " against " << worn;
      looks += shown;
    }
    return looks;
  };
  ASSERT_TRUE(Shown(rows.GetPanel(true)));
  ASSERT_TRUE(Shown(rows.GetEquippedName(true)));
  EXPECT_STREQ(rows.GetEquippedName(true)->getString(), "+2 Rifle AR-7");
  EXPECT_TRUE(cocos2d::ccc3BEqual(rows.GetEquippedName(true)->getColor(), cocos2d::ccc3(255, 180, 0)));
  const std::string shotgun = colours();
  EXPECT_NE(shotgun.find('g'), std::string::npos) << shotgun;
  EXPECT_NE(shotgun.find('r'), std::string::npos) << shotgun;
  // The worn gun itself: every row white.
  ShowGun(storage, 0, kRifle);
  EXPECT_EQ(colours(), std::string(CArmoryShopComparison::kRows, 'w'));
  Back();
  // The second bag holds no secondary gun: no worn column, every row white.
  storage = Open(1, 1, 0);
  ASSERT_NE(storage, nullptr);
  CArmoryShopComparison& alone = storage->GetComparison();
  EXPECT_FALSE(Shown(alone.GetEquippedName(true)));
  EXPECT_FALSE(Shown(alone.GetCaption(true)));
  for (int row = 0; row < CArmoryShopComparison::kRows; ++row) {
    EXPECT_FALSE(Shown(alone.GetValue(true, row, true))) << row;
    const cocos2d::ccColor3B c = alone.GetRowName(true, row)->getColor();
    EXPECT_TRUE(c.r == 255 && c.g == 255 && c.b == 255) << row;
  }
}

TEST_F(WeaponStorageTest, TheFirstVisitHintShowsOnceWithTheLevelUpLevelAndTheLevelUpHintFromThatLevel) {
  m_kit->texts["UI1stHint_StoreWeapon"] = "Level-up from %d";
  m_kit->texts["UI1stHint_StoreWeapon_Add"] = "Level-up is open";
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreWeapon] = 0;
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreWeapon_Add] = 0;
  const std::string first = "Level-up from " + std::to_string(g_GameSettings.n_ArmoryAddLevel_RankLevel);
  const struct {
    int32_t level;
    const char* shown;  // null: no hint
  } visits[] = {
      {g_GameSettings.n_ArmoryAddLevel_RankLevel - 1, first.c_str()},
      {g_GameSettings.n_ArmoryAddLevel_RankLevel - 1, nullptr},
      {g_GameSettings.n_ArmoryAddLevel_RankLevel, "Level-up is open"},
      {g_GameSettings.n_ArmoryAddLevel_RankLevel + 5, nullptr},
  };
  for (const auto& visit : visits) {
    SCOPED_TRACE(visit.level);
    EnterSeeded(visit.level);
    Storage* storage = Open(1, -1, 0);
    ASSERT_NE(storage, nullptr);
    CGameUI_messagebox* box = BoxIn(storage);
    EXPECT_EQ(box != nullptr, visit.shown != nullptr);
    if (box != nullptr && visit.shown != nullptr) {
      EXPECT_TRUE(shell_test::ShowsText(box, visit.shown));
    }
    if (box != nullptr) box->Close(1);
    Run(0.1);
    Back();
  }
  // Remembered in the option file.
  SGameOption live = g_GameOption;
  g_GameOption = SGameOption();
  int loaded = 0;
  Quietly([&] { loaded = CSaveFileSystem::GetSingleton()->Load(CSaveFileSystem::kTypeOption); });
  const SGameOption read = g_GameOption;
  g_GameOption = live;
  ASSERT_EQ(loaded, 1);
  EXPECT_EQ(read.m_abFirstVisit[SGameOption::kUI1stHint_StoreWeapon], 1);
  EXPECT_EQ(read.m_abFirstVisit[SGameOption::kUI1stHint_StoreWeapon_Add], 1);
}

TEST_F(WeaponStorageTest, ADroppedPriceListGivesBackEveryControlAndBackWithoutHints) {
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreWeapon] = 0;
  EnterSeeded(10, false);
  ClearAllHttpRequestCaches();
  ASSERT_FALSE(CMSvrInfoMng::GetSharedInstance()->IsReady(Storage::kGunClass));
  const std::string zone = g_AccountInfo.m_strGameServerUrl;
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  Storage* storage = Open(0, -1, 0);
  g_AccountInfo.m_strGameServerUrl = zone;
  ASSERT_NE(storage, nullptr);
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_FALSE(CMSvrInfoMng::GetSharedInstance()->IsReady(Storage::kGunClass));
  EXPECT_EQ(BoxIn(storage), nullptr);
  EXPECT_EQ(g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreWeapon], 0);
  EXPECT_EQ(Usable(storage), (Buttons{kUnequip, kModify, kUpgrade, kLevelUp}));
  EXPECT_TRUE(IsControlUsable(storage->GetTabButton(1)));
  EXPECT_TRUE(IsControlUsable(storage->GetArmoryShopButton()));
  EXPECT_TRUE(storage->GetRepairBar() != nullptr);
  GameUI_imgBtn* back = GameUI_playerBar::sharedPlayerBar()->GetBackButton();
  ASSERT_TRUE(Shown(back));
  ASSERT_TRUE(back->isEnabled());
  TapNode(back);
  Run(0.3);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene);
}

}  // namespace weapon_storage_test
