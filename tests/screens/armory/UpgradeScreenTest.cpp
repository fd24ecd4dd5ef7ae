// The weapon and armour upgrade screens against zorvo-server in this
// process, through the real director with taps and keys: the price list
// asked for on the way in, the permanent items listed, the next value's
// range, the truncated rates and the prices shown; an upgrade whose outcome
// the server draws (its roll fixed by seed, the screen's own draw injected
// and claiming the opposite), the full state, the refusals that send
// nothing and a server refusal that changes nothing.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net/requests/prop/CGameHttp_prop_upgrade.h"
#include "net/requests/prop/CGameHttp_prop_upgrade_unfreeze.h"
#include "screens/armory/ArmoryScreens.h"
#include "screens/armory/CGameUI_Scene_Armory_ArmorUpgrade.h"
#include "screens/armory/CGameUI_Scene_Armory_WeaponUpgrade.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rewards/ComJumpToUI.h"
#include "server/handlers/shop/CUpgradeHandlers.h"
#include "server/records/RecordKeys.h"
#include "server/rules/CGameRules.h"
#include "server/rules/CServerRandom.h"
#include "tests/screens/armory/ArmoryServerTest.h"
#include "tests/support/PinnedTimeZone.h"

namespace upgrade_screen_test {

using armory_test::kGun;
namespace Record = ApiNames::Record;
using armory_test::kSecondGun;
using armory_test::kShopRifleRow;
using Weapon = CGameUI_Scene_Armory_WeaponUpgrade;
using Armor = CGameUI_Scene_Armory_ArmorUpgrade;
namespace Upgrade = ApiNames::Upgrade;

// The screen's own draws: always the same number.
class CFixedDraws : public Engine::IRandomSource {
 public:
  int32_t Next() override { return value; }
  // With 0 the screen's own roll is a sure success; with 2147483647, the largest int32_t, it is a
  // failure. The tests set it against the outcome seeded on the server, so a screen that trusted
  // its own roll would show the wrong result.
  int32_t value = 0;
};

using shell_test::Shown;
using shell_test::Title;

// The fixture of these tests. The random source, the keep level switch, the formula constants and
// the first-visit flags are shared by the whole process, so SetUp puts them in a known state and
// TearDown puts them back. The helpers enter with a prepared gun, open the weapon screen and fix
// the server's roll.
class UpgradeScreenTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be asked for here before going on.
    if (HasFatalFailure()) return;
    RegisterArmoryScreens();
    // The scene class is given the address of a member of this fixture, which is why TearDown must
    // take it back before the fixture is destroyed.
    CArmoryUpgradeScene::SetRandomSource(&m_Draws);
    CArmoryUpgradeScene::SetKeepLevel(false);
    // Copied before a test writes its own constants, so that TearDown can bring back the values
    // found here.
    m_KeptConstants = g_FormulaConstants;
    for (int flag : {SGameOption::kUI1stHint_WeaponUpgradeDamage, SGameOption::kUI1stHint_WeaponUpgradeROF,
                     SGameOption::kUI1stHint_ArmorUpgrade}) {
      // Kept in the order of the flag list. TearDown walks the same list and reads them back by
      // index, so the two lists must stay alike.
      m_KeptFlags.push_back(g_GameOption.m_abFirstVisit[flag]);
      g_GameOption.m_abFirstVisit[flag] = 1;
    }
    // Formats of our own, so that a label or toast can be checked together with its number, such
    // as "down to 2". Texts not set here are compared by their bare key in the tests below.
    m_kit->texts["GAME_UI_UPGRADE_COINS_SUCEESS_RATE"] = "coins %d";
    m_kit->texts["GAME_UI_UPGRADE_CREDITS_SUCEESS_RATE"] = "credits %d";
    m_kit->texts["GAME_UI_UPGRADE_SUCCESS_ADD_LVL"] = "up to %d";
    m_kit->texts["GAME_UI_UPGRADE_FAILED_SUB_LVL"] = "down to %d";
    m_kit->texts["GAME_UI_ARMORY_OPT_LAB_IMMEDIATELY_S"] = "%02d:%02d:%02d left";
  }
  void TearDown() override {
    CArmoryUpgradeScene::SetRandomSource(nullptr);
    CArmoryUpgradeScene::SetKeepLevel(false);
    g_FormulaConstants = m_KeptConstants;
    int i = 0;
    for (int flag : {SGameOption::kUI1stHint_WeaponUpgradeDamage, SGameOption::kUI1stHint_WeaponUpgradeROF,
                     SGameOption::kUI1stHint_ArmorUpgrade}) {
      g_GameOption.m_abFirstVisit[flag] = m_KeptFlags[static_cast<size_t>(i++)];
    }
    ArmoryServerTest::TearDown();
  }

  // The gun of the shop's rifle with its damage upgrades and damage values.
  void EnterWithShopGun(int32_t damageUpgrades, int32_t damage, int32_t credits = 5000) {
    // The edit runs on the server's record for this entry. PvE and PvP damage get the same value,
    // and the credits go to the role's kPoint, the field the tests later compare with
    // GetCredits().
    EnterWithGun(100, damageUpgrades, 0, [&](json_object* record) {
      json_object* gun = armory_test::FindItem(record, Record::kGunList, kGun);
      armory_test::SetJsonInt(gun, Record::kDamagePve, damage);
      armory_test::SetJsonInt(gun, Record::kDamagePvp, damage);
      armory_test::SetJsonInt(json_object_object_get(record, Record::kRoleInfo), Record::kPoint, credits);
    }, kShopRifleRow);
  }
  // The weapon screen on the gun's damage tab, its prices loaded.
  Weapon* OpenWeapon(int32_t propId, int tab) {
    // The screen takes the user item id in the first value and the tab in the second.
    SScreenArgs args;
    args.values[0] = propId;
    args.values[1] = tab;
    Weapon* screen = ShowScreen<Weapon>(kScreenWeaponUpgrade, args);
    if (screen == nullptr) return nullptr;
    // List 1 holds the gun prices and list 3 the armour prices. The short run afterwards gives the
    // screen frames to take up what arrived, so callers can read prices from the buttons at once.
    PumpUntil([] { return CMSvrInfoMng::GetSharedInstance()->IsReady(1); });
    Run(0.1);
    return screen;
  }
  // A seed at which the server's first draw for this upgrade gives `success`.
  uint32_t SeedFor(bool success, int type, int32_t upgrades, bool credits) {
    // Tries seeds 1, 2, 3 and so on in a generator of its own, so the server's is not advanced by
    // the search. The loop has no upper limit: the asked outcome must be possible at this rate, or
    // it does not end. The result holds only if nothing else draws from the server's generator
    // between seeding it and the upgrade.
    CServerRandom probe;
    for (uint32_t seed = 1;; ++seed) {
      // Seeded anew for each try, because only the first draw after seeding counts.
      probe.Seed(seed);
      // The roll is made under the server's own rules at the server's present time, not under the
      // constants a test may have set for the screen.
      CFormulaScope scope = m_Server.Server().Rules().Scope(m_Server.Server().Clock().NowSeconds());
      if (CUpgradeHandlers::RollOutcome(type, upgrades, credits, probe) == success) return seed;
    }
  }
  bool Upgrading() { return CGameHttp_prop_upgrade::GetSharedInstance()->IsPending(); }
  // The damage tab of my gun with its upgrades, the server's draw fixed to
  // a success, the screen's own to a failure; the key pressed, the reply
  // delivered. Null when the screen did not open.
  Weapon* UpgradeToSuccess(int32_t upgrades, int32_t damage, int key) {
    EnterWithShopGun(upgrades, damage);
    // Key 9010 pays with credits and 9011 with coins. The way of paying is part of the roll, so
    // the seed has to be searched for the same one.
    m_Server.Server().Random().Seed(SeedFor(true, Upgrade::kTypeDamage, upgrades, key == 9010));
    m_Draws.value = 2147483647;
    Weapon* screen = OpenWeapon(kGun, Weapon::kTabDamage);
    if (screen == nullptr) return nullptr;
    Press(key);
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. The caller still gets the screen and goes on to its own checks.
    EXPECT_TRUE(Answered(CGameHttp_prop_upgrade::GetSharedInstance())) << m_Server.Log();
    Run(0.1);
    return screen;
  }
  // What a refused attempt must leave alone.
  std::string Snapshot() {
    // Built from my copy of the records, not the server's: both currencies, the delivery's end,
    // and the upgrade counts and values of every gun in list order. As text, two snapshots compare
    // in one step and a failure prints both.
    std::ostringstream out;
    out << Mine()->m_Role.GetCoins() << ' ' << Mine()->m_Role.GetCredits() << ' '
        << Mine()->m_Role.m_nUpgradeEndTime;
    for (const SWebSaveGunInfo& gun : Mine()->m_Guns) {
      out << ' ' << gun.m_nUserItemId << ':' << gun.m_nDamageUpgrades << ':' << gun.m_DamagePVE.Get() << ':'
          << gun.m_DamagePVP.Get() << ':' << gun.m_nROFUpgrades << ':' << gun.m_ROF.Get();
    }
    return out.str();
  }

  CFixedDraws m_Draws;
  SFormulaConstants m_KeptConstants;
  std::vector<int32_t> m_KeptFlags;
};

TEST_F(UpgradeScreenTest, TheDamageMarkAsksForTheGunPricesAndListsOnlyThePermanentGuns) {
  EnterWithGun(100, 0, 0);
  // Drops any price list already loaded. The check below proves it is gone, so the list that
  // arrives later was asked for by the jump to the screen.
  ClearAllHttpRequestCaches();
  ASSERT_FALSE(CMSvrInfoMng::GetSharedInstance()->IsReady(1));
  ASSERT_TRUE(Com_JumpToUI(201, -1));
  ASSERT_TRUE(PumpUntil([] { return CMSvrInfoMng::GetSharedInstance()->IsReady(1); })) << m_Server.Log();
  Run(1.0);
  Weapon* screen = RunningLayer<Weapon>();
  ASSERT_NE(screen, nullptr);
  // The weapon screen asks for the gun prices only; the armour list must stay unloaded.
  EXPECT_FALSE(CMSvrInfoMng::GetSharedInstance()->IsReady(3));
  std::vector<int32_t> listed;
  for (const SWebSaveEquipBaseInfo* item : screen->GetItems()) listed.push_back(item->m_nUserItemId);
  // The new player's pistol and rifle, not the rifle rented with them.
  EXPECT_EQ(listed, (std::vector<int32_t>{1, 21, kGun, kSecondGun}));
  EXPECT_EQ(screen->GetTab(), Weapon::kTabDamage);
  EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateReady);
}

TEST_F(UpgradeScreenTest, TheDamagePanelShowsTheRangeTheTruncatedRatesAndTheFormulaPrices) {
  EnterWithShopGun(3, 100);
  // For a value of 100 the increment is 5 give or take 2, hence the "+[3-7]" below. The minimum of
  // 1 does not come into play here.
  g_FormulaConstants.f_DamageUpgrade_BaseInc_PVE = 0.05f;
  g_FormulaConstants.f_DamageUpgrade_RandStep_PVE = 0.02f;
  g_FormulaConstants.n_DamageUpgrade_MinIncValue = 1;
  // The fourth upgrade: 0.999 ^ (4 x 0.25).
  g_FormulaConstants.f_DamageUpgrade_BaseProp = 0.999f;
  // The exponent is 4 x 0.25 = 1, so the rate is 99.9 percent. It must show as 99: rounding
  // instead of truncating would give 100 and promise a sure success.
  g_FormulaConstants.f_DamageUpgrade_IncPropCoins = 0.25f;
  Weapon* screen = OpenWeapon(kGun, Weapon::kTabDamage);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateReady);
  ASSERT_EQ(screen->GetItems()[static_cast<size_t>(screen->GetSelectedIndex())]->m_nUserItemId, kGun);
  EXPECT_STREQ(screen->GetRowValue(0)->getString(), "100");
  EXPECT_STREQ(screen->GetRowIncrement(0)->getString(), "+[3-7]");
  EXPECT_STREQ(screen->GetRateLine(false)->getString(), "coins 99");
  SMSvrInfo info;
  ASSERT_EQ(CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(&info, 1, kShopRifleRow), 1);
  const SWebSaveGunInfo* gun = Mine()->FindGun(kGun);
  // The prices depend on the gun's base damage as well as on its present damage of 100, so both
  // are passed on.
  const int32_t base = gun->m_BaseDamagePVE.Get();
  // The expected price comes from the shared formula, so this checks that the button is fed the
  // right damage, base and shop price, not the formula itself.
  EXPECT_EQ(Title(screen->GetCoinsButton()),
            std::to_string(CalcUpgradeCoinsCost(kUpgradeDamage, 100, base, info.m_nGoldPrice)));
  EXPECT_EQ(Title(screen->GetCreditsButton()),
            std::to_string(CalcUpgradeCreditsCost(kUpgradeDamage, 100, base, info.m_nGoldPrice)));
  // Guards the two comparisons above, which would also agree if the server's price were missing
  // and both sides worked with 0.
  EXPECT_GT(info.m_nGoldPrice, 0);
}

TEST_F(UpgradeScreenTest, ACreditsUpgradeShowsAndKeepsTheServersFailureThoughTheScreenDrewASuccess) {
  EnterWithShopGun(3, 130);
  // Seeded for the exact attempt made below: damage, three upgrades done, paid with credits.
  // Changing one of these without the other can turn the outcome round.
  m_Server.Server().Random().Seed(SeedFor(false, Upgrade::kTypeDamage, 3, true));
  m_Draws.value = 0;  // the screen's draw: a sure success
  Weapon* screen = OpenWeapon(kGun, Weapon::kTabDamage);
  ASSERT_NE(screen, nullptr);
  // Read before the tap, because the panel is refreshed after the reply and may then show the
  // price of another step.
  const std::string price = Title(screen->GetCreditsButton());
  const int32_t credits = Mine()->m_Role.GetCredits();
  TapNode(screen->GetCreditsButton());
  ASSERT_TRUE(Upgrading());
  ASSERT_TRUE(Answered(CGameHttp_prop_upgrade::GetSharedInstance())) << m_Server.Log();
  Run(0.1);
  ASSERT_EQ(CGameHttp_prop_upgrade::GetSharedInstance()->GetCode(), 0) << m_Server.Log();
  // A failed upgrade is still paid for in full, and my credits must match the server's record
  // after it.
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - std::stoi(price));
  EXPECT_EQ(Mine()->m_Role.GetCredits(), m_pStored->RoleInt(Record::kPoint));
  const SWebSaveGunInfo* gun = Mine()->FindGun(kGun);
  // The failure takes one upgrade away, from 3 to 2, where the screen's own roll would have given
  // 4.
  EXPECT_EQ(gun->m_nDamageUpgrades, 2);
  json_object* stored = nullptr;
  // Edit is used here only to look into the server's record. The damage after the failure is the
  // server's to decide, so it is compared with my copy and not with a fixed number.
  m_pStored->Edit([&](json_object* record) {
    stored = armory_test::FindItem(record, Record::kGunList, kGun);
    EXPECT_EQ(json_object_get_int(json_object_object_get(stored, Record::kDamageUpgrades)), 2);
    EXPECT_EQ(json_object_get_int(json_object_object_get(stored, Record::kDamagePve)), gun->m_DamagePVE.Get());
  });
  EXPECT_TRUE(HasToast("down to 2"));
  EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateReady);
}

TEST_F(UpgradeScreenTest, TheTwentiethDamageUpgradeFillsTheDamageTabWhileRateOfFireStaysReady) {
  Weapon* screen = UpgradeToSuccess(19, 200, 9010);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Mine()->FindGun(kGun)->m_nDamageUpgrades, 20);
  EXPECT_TRUE(HasToast("up to 20"));
  // Twenty is the limit: the state turns full, the full line appears and both pay buttons are
  // disabled.
  EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateFull);
  EXPECT_TRUE(Shown(screen->GetFullLine()));
  EXPECT_FALSE(screen->GetCoinsButton()->isEnabled());
  EXPECT_FALSE(screen->GetCreditsButton()->isEnabled());
  Run(5.0);  // the toast's time
  // Key 9000 changes to the rate of fire tab. The full state belongs to a tab and not to the gun,
  // so this one must be ready and its button enabled again.
  Press(9000);
  EXPECT_EQ(screen->GetTab(), Weapon::kTabROF);
  EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateReady);
  EXPECT_TRUE(screen->GetCreditsButton()->isEnabled());
}

TEST_F(UpgradeScreenTest, ShortCreditsAMissingPriceOrAnUnpaidKeepLevelChargeSendNothing) {
  struct SRow {
    const char* what;
    int32_t row;
    bool keep;
    bool coins;
    // Credits: the credits price plus this (-1: one short of the price).
    int32_t spare;
  };
  const SRow rows[] = {
      {"credits short of the price", kShopRifleRow, false, false, -1},
      {"no server price: a coins price of 0", armory_test::kRifleRow, false, true, 100000},
      {"price covered, the charge not", kShopRifleRow, true, false, 1},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row enters afresh, as the shop row of the gun decides whether the server has a price
    // for it.
    EnterWithGun(100, 3, 0, nullptr, row.row);
    Weapon* screen = OpenWeapon(kGun, Weapon::kTabDamage);
    ASSERT_NE(screen, nullptr);
    // The price without the keep level charge, since the switch is still off at this point in each
    // row. For the last row, price + 1 therefore covers the upgrade but not the charge on top.
    const int32_t price = std::stoi(Title(screen->GetCreditsButton()));
    if (row.coins) {
      EXPECT_EQ(Title(screen->GetCoinsButton()), "0");
    }
    // Only my copy is changed, not the server's record, so it is the screen itself that has to
    // refuse. The lower bound of 0 keeps a spare of -1 from giving negative credits.
    Mine()->m_Role.SetCredits(std::max(price + row.spare, 0));
    CArmoryUpgradeScene::SetKeepLevel(row.keep);
    // The credits and the switch were changed behind the screen's back, so it is told to work out
    // its state again before the tap.
    screen->RefreshState();
    const std::string before = Snapshot();
    TapNode(row.coins ? screen->GetCoinsButton() : screen->GetCreditsButton());
    Run(0.05);
    EXPECT_FALSE(Upgrading());
    // A request that was sent and answered within the short run would no longer be pending, so the
    // unchanged values are checked as well.
    EXPECT_EQ(Snapshot(), before);
    if (!row.coins) {
      CGameUI_messagebox* box = BoxIn(screen);
      ASSERT_NE(box, nullptr);
      EXPECT_STREQ(box->GetTextLabel()->getString(), "GAME_UI_ITEM_REPLY_FAILED_CREDITS");
      box->removeFromParentAndCleanup(true);
    }
  }
}

TEST_F(UpgradeScreenTest, AServerRefusalShowsItsTextAndAStoppedServerKeepsThePanels) {
  EnterWithShopGun(3, 130);
  Weapon* screen = OpenWeapon(kGun, Weapon::kTabDamage);
  ASSERT_NE(screen, nullptr);
  // The server's gun is not the one on the screen any more.
  m_pStored->Edit([](json_object* record) {
    // The server now has a PvE damage of 150 while the screen still works with 130, and the
    // upgrade is refused with kCodeValueDiffers.
    armory_test::SetJsonInt(armory_test::FindItem(record, Record::kGunList, kGun), Record::kDamagePve, 150);
  });
  const std::string before = Snapshot();
  TapNode(screen->GetCreditsButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_upgrade::GetSharedInstance()));
  Run(0.1);
  EXPECT_EQ(CGameHttp_prop_upgrade::GetSharedInstance()->GetCode(), ApiNames::kCodeValueDiffers);
  EXPECT_EQ(Snapshot(), before);
  // A server refusal puts its box on the running scene, whereas the screen's own refusal for short
  // credits is found in the screen.
  CGameUI_messagebox* refusal = BoxIn(cocos2d::CCDirector::sharedDirector()->getRunningScene());
  ASSERT_NE(refusal, nullptr);
  EXPECT_STREQ(refusal->GetTitleLabel()->getString(), "GAMEHTTP_COMMON_SYS_ERR");
  char text[CUITexts::kBufferSize];
  GetUITextById(text, sizeof text, ApiNames::kCodeValueDiffers);
  EXPECT_STREQ(refusal->GetTextLabel()->getString(), text);
  // Removed so that the second half starts with no box on the scene.
  refusal->removeFromParentAndCleanup(true);
  m_Server.Stop();
  // With the server stopped the request still has to come to an end, with kCodeNoReply. The
  // waiting sign must go, the panel must stay and nothing may be charged.
  TapNode(screen->GetCreditsButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_upgrade::GetSharedInstance()));
  Run(0.1);
  EXPECT_EQ(CGameHttp_prop_upgrade::GetSharedInstance()->GetCode(), ApiNames::kCodeNoReply);
  EXPECT_FALSE(m_kit->IsWaitingShown());
  EXPECT_TRUE(Shown(screen->GetAttributePanel()));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(UpgradeScreenTest, ACoinsSuccessStartsTheOneDeliveryWhichFinishNowEndsForTheServersPrice) {
  Weapon* screen = UpgradeToSuccess(3, 130, 9011);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(CGameHttp_prop_upgrade::GetSharedInstance()->GetCode(), 0) << m_Server.Log();
  ASSERT_EQ(CGameHttp_prop_upgrade::GetSharedInstance()->GetResult(), 1);
  const int64_t now = m_Server.Server().Clock().NowSeconds();
  EXPECT_EQ(Mine()->m_Role.m_nUpgradeUserItemId, kGun);
  EXPECT_EQ(Mine()->m_Role.m_nUpgradeType, Upgrade::kTypeDamage);
  // A coins success is delivered after 900 seconds, a quarter of an hour. The tolerance allows for
  // the clock moving on while the test runs.
  EXPECT_NEAR(Mine()->m_Role.m_nUpgradeEndTime, now + 900, 2);
  // The server's clock and mine may part by a second on a slow run.
  EXPECT_NEAR(m_pStored->RoleInt(Record::kUpgradeEffectedTime), Mine()->m_Role.m_nUpgradeEndTime, 1);
  EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateWaiting);
  // Another gun selected: still the delivery of the first.
  Run(5.0);  // the toast's time
  // Key 9006 moves the selection to another gun. The role has a single delivery, so the screen
  // goes on waiting whichever gun is selected.
  Press(9006);
  ASSERT_NE(screen->GetItems()[static_cast<size_t>(screen->GetSelectedIndex())]->m_nUserItemId, kGun);
  EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateWaiting);
  EXPECT_TRUE(Shown(screen->GetDeliveryPanel()));
  const std::string delivered = screen->GetDeliveryName()->getString();
  EXPECT_NE(delivered.find("Rifle AR-7"), std::string::npos) << delivered;
  EXPECT_EQ(delivered.find("Worn"), std::string::npos) << delivered;
  EXPECT_EQ(screen->GetDeliveryType()->getString(), std::string("GAME_UI_UPGRADE_DAMAGE_TYPE"));
  const int32_t price = GLI_GetUpgradeImmediatelyPrice();
  ASSERT_GT(price, 0);
  EXPECT_EQ(Title(screen->GetFinishNowButton()), std::to_string(price));
  const int32_t credits = Mine()->m_Role.GetCredits();
  // The same key that buys with credits in the ready state means finish now while a delivery is
  // running.
  Press(9010);
  ASSERT_TRUE(Answered(CGameHttp_prop_upgrade_unfreeze::GetSharedInstance())) << m_Server.Log();
  Run(0.1);
  EXPECT_EQ(CGameHttp_prop_upgrade_unfreeze::GetSharedInstance()->GetCode(), 0) << m_Server.Log();
  EXPECT_EQ(Mine()->m_Role.m_nUpgradeEndTime, 0);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - price);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), credits - price);
  EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateReady);
}

// A delivery of my gun's damage upgrade running on the server's and my
// clock, the server's finish-now price 5 credits a minute, and the local
// day the server's (UTC+8).
class DeliveryClockTest : public UpgradeScreenTest {
 protected:
  // 23:58:00 local time.
  static constexpr int64_t kBeforeMidnight = 1765814280;

  void SetUp() override {
    // In this notation the sign is turned round: -8 is eight hours east of Greenwich. The chosen
    // start is 57480 seconds into the UTC day, 15:58:00, which makes 23:58:00 here, two minutes
    // before the day changes.
    m_Zone.emplace("<+08>-8");
    ServerContentWith("<n_SendMerchandiseBaseCredit value=\"1\"/>", "<n_SendMerchandiseBaseCredit value=\"5\"/>",
                      "Formula.xml", true);
    UpgradeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    // The same 5 as in the server's Formula.xml above, or the two sides would work out different
    // prices. It is set after the base SetUp has kept the old constants, so that TearDown does not
    // restore the 5.
    g_FormulaConstants.n_SendMerchandiseBaseCredit = 5;
    // The clock is set in milliseconds but read in seconds by NowSeconds().
    m_Server.Server().Clock().Set(kBeforeMidnight * 1000);
  }
  void TearDown() override {
    UpgradeScreenTest::TearDown();
    // The server time is shared by the process and Advance() has moved it, so later tests get the
    // real time back.
    SetServerTime(static_cast<int64_t>(std::time(nullptr)));
    m_Zone.reset();
  }

  // Entered with the delivery ending `left` seconds from now and finish
  // now bought `bought` times today; the weapon screen waits for it.
  Weapon* WaitForDelivery(int64_t left, int32_t bought) {
    const int64_t end = m_Server.Server().Clock().NowSeconds() + left;
    EnterWithShopGun(1, 140);
    m_pStored->Edit([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      armory_test::SetJsonInt(role, Record::kUpgradeUserPropId, kGun);
      armory_test::SetJsonInt(role, Record::kUpgradeEffectedTime, end);
      armory_test::SetJsonInt(role, Record::kUpgradeType, Upgrade::kTypeDamage);
      armory_test::SetJsonInt(role, Record::kUpgradeNotice, 0);
      armory_test::SetJsonInt(role, Record::kDailyCounters[SWebSaveRoleInfo::kUpgradeUnfreezeBuys], bought);
      // Today's, not the day of an earlier round's clock.
      json_object_object_del(role, RecordKeys::kDayMarkTime);
    });
    // Editing the stored record does not reach my copy, so the player enters a second time to load
    // the delivery.
    Enter();
    if (HasFatalFailure()) return nullptr;
    Weapon* screen = OpenWeapon(kGun, Weapon::kTabDamage);
    EXPECT_NE(screen, nullptr);
    if (screen != nullptr) {
      EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateWaiting);
    }
    return screen;
  }
  // The server's clock and mine move on together.
  void Advance(int64_t seconds) {
    // If only one of the clocks moved, the screen and the server would disagree on the time left
    // and so on the price. The run afterwards lets the screen notice the new time.
    m_Server.Server().Clock().Advance(seconds * 1000);
    SetServerTime(GetServerTime() + seconds);
    Run(0.1);
  }

  std::optional<CPinnedTimeZone> m_Zone;
};

TEST_F(DeliveryClockTest, PastItsEndTheDeliveryStopsWaitingByItself) {
  Weapon* screen = WaitForDelivery(125, 0);
  ASSERT_NE(screen, nullptr);
  Advance(100);
  EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateWaiting);
  // 130 seconds have now passed of 125. The wait must end from the clock alone, with no finish-now
  // request sent.
  Advance(30);
  EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateReady);
  EXPECT_FALSE(Shown(screen->GetDeliveryPanel()));
  EXPECT_FALSE(CGameHttp_prop_upgrade_unfreeze::GetSharedInstance()->IsPending());
}

TEST_F(DeliveryClockTest, ADeliveryOfMoreThanADayCountsItsHoursInTotal) {
  // 180061 seconds are 50:01:01. Taking out whole days would leave 2 hours, so the label has to
  // begin with "50:". The extra 61 seconds keep the hours at 50 if the clock ticks on a little.
  Weapon* screen = WaitForDelivery(50 * 3600 + 61, 0);
  ASSERT_NE(screen, nullptr);
  // The clock may tick on while the screen enters: the hours are what count.
  const std::string left = screen->GetDeliveryTime()->getString();
  EXPECT_EQ(left.substr(0, 3), "50:") << left;
  EXPECT_EQ(left.size(), std::string("50:01:01 left").size()) << left;
}

TEST_F(DeliveryClockTest, ANewDayMakesFinishNowTheDaysFirstAtItsPriceByTapOrKey) {
  for (const bool key : {false, true}) {
    SCOPED_TRACE(key ? "key 9010" : "tap");
    // The first round has moved the clock past midnight, so the second needs it set back.
    m_Server.Server().Clock().Set(kBeforeMidnight * 1000);
    // Bought once today: 5 minutes at round(5 x 1.2) credits.
    Weapon* screen = WaitForDelivery(245, 1);
    ASSERT_NE(screen, nullptr);
    // 245 seconds count as 5 started minutes, each at 6 credits after one purchase today: 30.
    EXPECT_EQ(Title(screen->GetFinishNowButton()), "30");
    // Midnight: 125 s left, the day's first at 3 minutes x 5.
    Advance(120);
    // The new day clears my count of purchases while the screen stays open, without entering
    // again. The 125 seconds left count as 3 minutes at the plain 5 credits: 15.
    EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kUpgradeUnfreezeBuys], 0);
    ASSERT_EQ(Title(screen->GetFinishNowButton()), "15");
    const int32_t credits = Mine()->m_Role.GetCredits();
    if (key) {
      Press(9010);
    } else {
      TapNode(screen->GetFinishNowButton());
    }
    ASSERT_TRUE(Answered(CGameHttp_prop_upgrade_unfreeze::GetSharedInstance())) << m_Server.Log();
    Run(0.1);
    // The server takes only its own price.
    EXPECT_EQ(CGameHttp_prop_upgrade_unfreeze::GetSharedInstance()->GetCode(), 0) << m_Server.Log();
    EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), credits - 15);
    EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - 15);
    EXPECT_EQ(m_pStored->RoleInt(Record::kUpgradeEffectedTime), 0);
    EXPECT_EQ(Mine()->m_Role.m_nUpgradeEndTime, 0);
    EXPECT_EQ(screen->GetState(), CArmoryUpgradeScene::kStateReady);
  }
}

TEST_F(UpgradeScreenTest, AHelmetAndAVestShowTheirDefenceAndBootsTheirMoveSpeed) {
  struct SRow {
    int32_t upid;
    int attribute;
    const char* title;
    // The value and its increment; null: not checked.
    const char* value;
    const char* increment;
  };
  // Heavy boots slow their wearer: the increments are of the value's size.
  const SRow rows[] = {{611, 0, "GAME_UI_ARMORY_PROP_LAB_DEF_HEAD", nullptr, nullptr},
                       {612, 1, "GAME_UI_ARMORY_PROP_LAB_DEF_TRUNK", nullptr, nullptr},
                       {613, 2, "GAME_UI_ARMORY_PROP_LAB_MOVE_SPEED", nullptr, nullptr},
                       {614, 2, "GAME_UI_ARMORY_PROP_LAB_MOVE_SPEED", "-10", "+[1-2]"}};
  EnterWithGun(100, 0, 0, [](json_object* record) {
    json_object* armor = json_object_object_get(record, Record::kArmorList);
    json_object_array_add(armor, armory_test::NewItem(611, 100013, 100));
    json_object_array_add(armor, armory_test::NewItem(612, armory_test::kVestRow, 100));
    json_object_array_add(armor, armory_test::NewItem(613, 100014, 100));
    json_object_array_add(armor, armory_test::NewItem(614, armory_test::kHeavyBootsRow, 100));
  });
  // For the heavy boots' -10 the increment is 10 x 0.05 = 0.5 to 10 x 0.15 = 1.5, shown as
  // "+[1-2]". Taken with its sign, the value would give increments that slow the wearer further.
  g_FormulaConstants.f_SpeedUpgrade_BaseInc = 0.1f;
  g_FormulaConstants.f_SpeedUpgrade_RandStep = 0.05f;
  g_FormulaConstants.n_SpeedUpgrade_MinIncValue = 1;
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.title);
    SScreenArgs args;
    args.values[0] = row.upid;
    Armor* screen = ShowScreen<Armor>(kScreenArmorUpgrade, args);
    ASSERT_NE(screen, nullptr);
    PumpUntil([] { return CMSvrInfoMng::GetSharedInstance()->IsReady(3); });
    Run(0.1);
    EXPECT_EQ(screen->GetUpgradeAttribute(), row.attribute);
    // The row title is two texts joined, the common word for a base value and the attribute's own
    // name; both appear here as bare keys.
    EXPECT_EQ(std::string(screen->GetRowTitle(0)->getString()), std::string("GAME_UI_GLOBAL_BASE_TEXT") + row.title);
    EXPECT_TRUE(Shown(screen->GetAttributePanel()));
    if (row.value != nullptr) {
      EXPECT_STREQ(screen->GetRowValue(0)->getString(), row.value);
      EXPECT_STREQ(screen->GetRowIncrement(0)->getString(), row.increment);
    }
  }
}

TEST_F(UpgradeScreenTest, AVestUpgradesItsTrunkDefenceAndTheKeepLevelSwitchIsShared) {
  EnterWithGun(100, 0, 0, [](json_object* record) {
    json_object* armor = json_object_object_get(record, Record::kArmorList);
    json_object_array_add(armor, armory_test::NewItem(601, armory_test::kVestRow, 100));
  });
  SScreenArgs args;
  args.values[0] = 601;
  Armor* armour = ShowScreen<Armor>(kScreenArmorUpgrade, args);
  ASSERT_NE(armour, nullptr);
  PumpUntil([] { return CMSvrInfoMng::GetSharedInstance()->IsReady(3); });
  Run(0.1);
  ASSERT_FALSE(armour->GetItems().empty());
  EXPECT_EQ(armour->GetUpgradeAttribute(), 1);  // the vest's defence
  EXPECT_EQ(std::string(armour->GetRowTitle(0)->getString()),
            "GAME_UI_GLOBAL_BASE_TEXTGAME_UI_ARMORY_PROP_LAB_DEF_TRUNK");
  // Key 9020 turns on keep level, which SetUp had turned off. The switch belongs to the scene
  // class and not to one screen, so the weapon screen opened next must show it checked.
  Press(9020);
  EXPECT_TRUE(CArmoryUpgradeScene::IsKeepLevel());
  Weapon* weapon = OpenWeapon(kGun, Weapon::kTabDamage);
  ASSERT_NE(weapon, nullptr);
  EXPECT_TRUE(weapon->GetKeepLevelSwitch()->IsChecked());
}

}  // namespace upgrade_screen_test
