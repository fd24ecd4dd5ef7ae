// The armory's paid changes end to end: repair, upgrade, finish-now and
// level up sent by their request classes to the real server; after each
// reply my record and the stored one agree on what changed, a refused
// request changes neither, and the upgrade's outcome is the server's draw.
#include <json-c/json.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "RecordRequestBed.h"
#include "net/requests/prop/CGameHttp_prop_addlvl.h"
#include "net/requests/prop/CGameHttp_prop_repair.h"
#include "net/requests/prop/CGameHttp_prop_upgrade.h"
#include "net/requests/prop/CGameHttp_prop_upgrade_unfreeze.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "server/handlers/shop/CUpgradeHandlers.h"
#include "server/rules/CGameRules.h"

namespace {

namespace Record = ApiNames::Record;
namespace Upgrade = ApiNames::Upgrade;

// Ids 3 to 6 must not clash with items the new record already holds, such as id 1, the bag's slave
// gun. SetUp adds one entry for each of them.
constexpr int32_t kRifle = 3;      // "worn rifle", list price 800 coins, repairable
constexpr int32_t kVest = 4;       // "worn vest", list price 400 coins, repairable
constexpr int32_t kMaterialA = 5;  // rifles to level the rifle up with
constexpr int32_t kMaterialB = 6;
// These go into the cost formulas on the client's side, so they must match the content rows of
// merchandise 100006 and 100011. With another value, a correctly built request would be refused as
// kCodeValueDiffers.
constexpr int32_t kRifleListPrice = 800;
constexpr int32_t kVestListPrice = 400;

// Walks the list and returns the first item whose upid matches. The pointer is borrowed from
// `record`: it takes no reference and is valid only while the record lives. A missing list or an
// unknown id gives nullptr, and an item without a upid is passed over.
json_object* Entry(json_object* record, const char* list, int64_t upid) {
  json_object* items = json_object_object_get(record, list);
  for (size_t i = 0; items != nullptr && i < json_object_array_length(items); ++i) {
    json_object* item = json_object_array_get_idx(items, i);
    json_object* id = json_object_object_get(item, Record::kUpid);
    if (id != nullptr && json_object_get_int64(id) == upid) return item;
  }
  return nullptr;
}

// The caller receives the one reference and hands it on with json_object_array_add, which takes
// ownership. No upgrade counts or damage values are written, so a fresh entry lacks those members,
// and the stored-value helpers below must cope with that.
json_object* NewEntry(int64_t upid, int32_t merchandise, int32_t durability, int32_t level) {
  json_object* item = json_object_new_object();
  json_object_object_add(item, Record::kUpid, json_object_new_int64(upid));
  json_object_object_add(item, Record::kRid, json_object_new_int(merchandise));
  json_object_object_add(item, Record::kDurability, json_object_new_int(durability));
  json_object_object_add(item, Record::kUpgradeLevel, json_object_new_int(level));
  return item;
}

// Works for a new key and for an existing one, because json_object_object_add replaces the old
// value and releases it. The object owns the new number.
void SetInt(json_object* object, const char* key, int64_t value) {
  json_object_object_add(object, key, json_object_new_int64(value));
}

}  // namespace

// The request classes hand out shared instances, so a test sets the fields it depends on before
// sending instead of counting on a fresh object. The price helpers read my current record, which
// fixes their place: after any edit of the stored record, before the request that changes it.
class UpgradeRequestsTest : public RecordRequestBed {
 protected:
  void SetUp() override {
    RecordRequestBed::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the edit below would run on a bed that was never set up.
    if (HasFatalFailure()) return;
    EditStoredRecord([](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      // Ample coins and credits keep the balance from being the reason for a refusal, so the
      // refusal tests see the code they are about.
      SetInt(role, Record::kGold, 200000);
      SetInt(role, Record::kPoint, 50000);
      SetInt(role, Record::kLevel, 10);
      json_object* guns = json_object_object_get(record, Record::kGunList);
      // The arguments are id, merchandise, durability and level. The rifle starts at durability 40
      // and level 1, so a repair has something to restore and a level up takes it to 2. The
      // materials' levels 2 and 3 are the ones FillLevelUp adds experience for.
      json_object_array_add(guns, NewEntry(kRifle, 100006, 40, 1));
      json_object_array_add(guns, NewEntry(kMaterialA, 100002, 100, 2));
      json_object_array_add(guns, NewEntry(kMaterialB, 100002, 100, 3));
      json_object_array_add(json_object_object_get(record, Record::kArmorList), NewEntry(kVest, 100011, 30, 2));
    });
    // The edit was made to the stored record; finding both pieces here shows that it reached my
    // record too, which the tests rely on when they compare the two.
    ASSERT_NE(Mine()->FindGun(kRifle), nullptr);
    ASSERT_NE(Mine()->FindArmor(kVest), nullptr);
  }

  // A stored item's member (guns, then armour).
  int64_t StoredItemInt(int64_t upid, const char* key) {
    // `record` keeps the parsed tree alive while the borrowed item and value pointers are used, so
    // the number must be read before the return. A missing item or member gives INT64_MIN, which
    // stays distinct from a stored zero.
    CWireReader::JsonPtr record = StoredRecord();
    json_object* item = Entry(record.get(), Record::kGunList, upid);
    if (item == nullptr) item = Entry(record.get(), Record::kArmorList, upid);
    json_object* value = item != nullptr ? json_object_object_get(item, key) : nullptr;
    return value != nullptr ? json_object_get_int64(value) : INT64_MIN;
  }
  // A missing item reads as INT64_MIN, which equals none of the ids used here, so the comparison
  // is false for it.
  bool StoredHas(int64_t upid) { return StoredItemInt(upid, Record::kUpid) == upid; }
  // An upgrade count is stored once the attribute has one.
  int64_t StoredCount(int64_t upid, const char* key) { return std::max<int64_t>(StoredItemInt(upid, key), 0); }

  // What a refused request must leave alone in my record.
  std::string MineSnapshot() {
    // Two snapshots are compared as text, so only what is printed here is guarded, and the order
    // of the guns and armour counts as well. Skills are covered by their number, not their values.
    // If a request begins to change another field, add it here, or a refusal that alters it goes
    // unnoticed.
    std::ostringstream out;
    const SWebSavePlayerData* mine = Mine();
    out << mine->m_Role.GetCoins() << ' ' << mine->m_Role.GetCredits() << ' ' << mine->m_Role.GetExp() << ' '
        << mine->m_Role.GetLevel() << ' ' << mine->m_Role.m_nUpgradeEndTime << ' '
        << mine->m_Role.m_anDaily[SWebSaveRoleInfo::kUpgradeUnfreezeBuys] << '\n';
    for (const SWebSaveGunInfo& gun : mine->m_Guns) {
      out << gun.m_nUserItemId << ' ' << gun.GetLevel() << ' ' << gun.m_nDurability << ' ' << gun.m_nDamageUpgrades
          << ' ' << gun.m_DamagePVE.Get() << ' ' << gun.m_DamagePVP.Get() << ' ' << gun.m_nROFUpgrades << ' '
          << gun.m_ROF.Get() << ' ' << gun.GetSkillCount() << '\n';
    }
    for (const SWebSaveArmorInfo& armor : mine->m_Armor) {
      out << armor.m_nUserItemId << ' ' << armor.GetLevel() << ' ' << armor.m_nDurability << ' '
          << armor.m_nDefenceUpgrades << ' ' << armor.m_Defence.Get() << '\n';
    }
    return out.str();
  }

  // Shows only that the two sides are equal, not that the amount is right; a test that cares about
  // the price also compares with the balance it noted before sending.
  void ExpectBalancesAgree() {
    EXPECT_EQ(Mine()->m_Role.GetCoins(), StoredRoleInt(Record::kGold));
    EXPECT_EQ(Mine()->m_Role.GetCredits(), StoredRoleInt(Record::kPoint));
  }

  // The damage values are compared only once there is an upgrade. At a count of zero the stored
  // entry may have no damage members, as NewEntry leaves it, and StoredItemInt would return
  // INT64_MIN against my real damage.
  void ExpectRifleDamageAgrees() {
    const SWebSaveGunInfo* gun = Mine()->FindGun(kRifle);
    EXPECT_EQ(gun->m_nDamageUpgrades, StoredCount(kRifle, Record::kDamageUpgrades));
    if (gun->m_nDamageUpgrades > 0) {
      EXPECT_EQ(gun->m_DamagePVE.Get(), StoredItemInt(kRifle, Record::kDamagePve));
      EXPECT_EQ(gun->m_DamagePVP.Get(), StoredItemInt(kRifle, Record::kDamagePvp));
    }
  }

  // A seed at which the server's first draw for this upgrade gives `success`.
  uint32_t SeedFor(bool success, int type, int32_t upgrades, bool credits) {
    // The probe is a generator of its own, so the search does not use up draws of the server's.
    // Giving the found seed to Server().Random() repeats the same first draw, provided that
    // nothing else draws before the upgrade is handled. The arguments must also match the request:
    // type, current upgrade count, and whether it is paid in credits. The loop has no upper bound,
    // so the wanted outcome must be possible at that count.
    CServerRandom probe;
    for (uint32_t seed = 1;; ++seed) {
      probe.Seed(seed);
      CFormulaScope scope = Server().Rules().Scope(Server().Clock().NowSeconds());
      if (CUpgradeHandlers::RollOutcome(type, upgrades, credits, probe) == success) return seed;
    }
  }

  // The price depends on the damage the rifle has now, compared with its base damage and list
  // price. Take it before sending: after a successful upgrade the same call would price the next
  // step.
  int32_t DamageCreditsPrice() {
    const SWebSaveGunInfo* gun = Mine()->FindGun(kRifle);
    int32_t pve = 0;
    gun->GetDamage(&pve, nullptr);
    return CalcUpgradeCreditsCost(kUpgradeDamage, pve, gun->m_BaseDamagePVE.Get(), kRifleListPrice);
  }
  // The coins counterpart of DamageCreditsPrice. It can price another gun by id, but the list
  // price used is the rifle's whichever gun is named.
  int32_t DamageCoinsPrice(int32_t userPropId = kRifle) {
    const SWebSaveGunInfo* gun = Mine()->FindGun(userPropId);
    int32_t pve = 0;
    gun->GetDamage(&pve, nullptr);
    return CalcUpgradeCoinsCost(kUpgradeDamage, pve, gun->m_BaseDamagePVE.Get(), kRifleListPrice);
  }
  // Reads the current durability and upgrade counts, so it has to be called before the repair:
  // beforehand it prices durability 40, afterwards it would price 100.
  int32_t RepairPrice() {
    const SWebSaveGunInfo* gun = Mine()->FindGun(kRifle);
    return GetRepairPrice(200, 100, gun->m_nDurability, 0, gun->m_nDamageUpgrades, gun->m_nROFUpgrades);
  }
  // The count passed is the purchase about to be made: with none bought today it is 0 + 1 = 1. A
  // delivery must be running, since the end time comes from my record; FreezeRifle provides one.
  int32_t FinishNowPrice() {
    return CalcFinishNowCost(Mine()->m_Role.m_nUpgradeEndTime,
                             Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kUpgradeUnfreezeBuys] + 1,
                             g_FormulaConstants.n_SendMerchandiseBaseCredit,
                             g_FormulaConstants.f_SendMerchandisePowerParam);
  }

  // A delivery of a coins damage upgrade on the rifle running for ten minutes.
  void FreezeRifle() {
    // Writes the delivery straight into the stored record, so no upgrade has to be sent and no
    // draw is used. The role names the piece, the type and the end time, while the gun already
    // carries the pending step: count 1 and damage 40. FinishNowEndsTheDeliveryForTheServersPrice
    // looks for that 40 again.
    const int64_t end = Server().Clock().NowSeconds() + 600;
    EditStoredRecord([end](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      SetInt(role, Record::kUpgradeUserPropId, kRifle);
      SetInt(role, Record::kUpgradeEffectedTime, end);
      SetInt(role, Record::kUpgradeType, Upgrade::kTypeDamage);
      SetInt(role, Record::kUpgradeNotice, 0);
      json_object* gun = Entry(record, Record::kGunList, kRifle);
      SetInt(gun, Record::kDamageUpgrades, 1);
      SetInt(gun, Record::kDamagePve, 40);
      SetInt(gun, Record::kDamagePvp, 40);
    });
  }

  // Builds a request the server accepts, which the tampering rows then spoil in one place. Reset
  // comes first because the instance is shared and AddMaterial adds to a list: materials left from
  // an earlier fill would otherwise be sent again. The two experience terms belong to the
  // materials' levels, 2 and 3.
  void FillLevelUp(CGameHttp_prop_addlvl* request) {
    request->Reset();
    request->SetObject(kRifle);
    request->AddMaterial(kMaterialA);
    request->AddMaterial(kMaterialB);
    request->SetExp(GetEquipmentAddLvlExp(2) + GetEquipmentAddLvlExp(3));
    request->SetCost(GetEquipmentAddLvlPrice(1, 2));
    // The materials' skills, the strongest of each type (the object, a
    // rifle too, has none stronger).
    std::map<int32_t, SEquipSkill> best;
    // A skill replaces the one kept for its type only when its first value is strictly greater.
    // With values 5 and then 8 for one type, 8 is kept along with its own second value; with 8 and
    // 8, the first one found stays, so on a tie kMaterialA wins.
    for (int32_t id : {kMaterialA, kMaterialB}) {
      const SWebSaveGunInfo* gun = Mine()->FindGun(id);
      for (int i = 0; i < gun->GetSkillCount(); ++i) {
        const SEquipSkill* skill = gun->GetSkillAt(i);
        auto found = best.find(skill->m_nType);
        if (found == best.end() || skill->m_nValue1 > found->second.m_nValue1) best[skill->m_nType] = *skill;
      }
    }
    for (const auto& skill : best) request->SetSkill(skill.first, skill.second.m_nValue1, skill.second.m_nValue2);
  }
};

TEST_F(UpgradeRequestsTest, RepairRestoresTheDurabilityForTheServersPriceOnBothRecords) {
  CGameHttp_prop_repair* repair = CGameHttp_prop_repair::GetSharedInstance();
  const int32_t coins = Mine()->m_Role.GetCoins();
  const int32_t price = RepairPrice();
  // A price of zero would let the balance check below pass without anything being charged. Above
  // 1, the tampered price of one coin less is still a positive amount too.
  ASSERT_GT(price, 1);
  repair->SetPayGold(price);
  repair->SetUserPropId(kRifle);
  ASSERT_EQ(Send(repair), ApiNames::kCodeOk) << repair->GetMsg();
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins - price);
  EXPECT_EQ(Mine()->FindGun(kRifle)->m_nDurability, 100);
  EXPECT_EQ(StoredItemInt(kRifle, Record::kDurability), 100);
  ExpectBalancesAgree();
}

TEST_F(UpgradeRequestsTest, AnUpgradeAtAFixedSeedShowsTheServersOutcomeInBothRecords) {
  CGameHttp_prop_upgrade* upgrade = CGameHttp_prop_upgrade::GetSharedInstance();
  // The three arguments describe the request sent below: a damage upgrade from count 0, paid in
  // credits. Changing the payment or the starting count without changing them here could turn the
  // expected success into a failure.
  Server().Random().Seed(SeedFor(true, Upgrade::kTypeDamage, 0, true));
  const int32_t price = DamageCreditsPrice();
  const int32_t credits = Mine()->m_Role.GetCredits();
  int32_t before = 0;
  Mine()->FindGun(kRifle)->GetDamage(&before, nullptr);
  int32_t high = 0;
  int32_t low = 0;
  // The bounds are worked out from the damage before the step. They must be taken now, because
  // once the reply is applied the gun already holds the new damage.
  GetDamageUpgradeRangePVE(before, &high, &low);
  // The increments the screen rolled are not what the record takes.
  upgrade->SetUpgradeInfo(kRifle, Upgrade::kTypeDamage, 1, 999999, 999999, 0, price, 0);
  ASSERT_EQ(Send(upgrade), ApiNames::kCodeOk) << upgrade->GetMsg();
  EXPECT_EQ(upgrade->GetResult(), 1);
  // The request went out with 999999 as the increment, so a smaller value here must have come from
  // the reply.
  EXPECT_LT(upgrade->GetValue1(), 999999);
  EXPECT_EQ(upgrade->GetUpgradeCount(), 1);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - price);
  const SWebSaveGunInfo* gun = Mine()->FindGun(kRifle);
  EXPECT_EQ(gun->m_nDamageUpgrades, 1);
  EXPECT_GE(gun->m_DamagePVE.Get(), low);
  EXPECT_LE(gun->m_DamagePVE.Get(), high);
  // On a first upgrade the reply's increment is added to the base damage, so base plus GetValue1
  // is the whole new value.
  EXPECT_EQ(gun->m_DamagePVE.Get(), gun->m_BaseDamagePVE.Get() + upgrade->GetValue1());
  // Paid in credits: in force at once, no delivery.
  EXPECT_EQ(Mine()->m_Role.m_nUpgradeEndTime, 0);
  EXPECT_LE(StoredRoleInt(Record::kUpgradeEffectedTime), 0);
  ExpectRifleDamageAgrees();
  ExpectBalancesAgree();
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kUpgradeUnfreezeBuys],
            StoredRoleInt("upgrade_unfreeze_day_buy_cnt"));
}

TEST_F(UpgradeRequestsTest, AClientClaimingSuccessOnAServerFailureShowsAndKeepsTheFailure) {
  // The 19 earlier steps are written as 2 points each, 19 x 2 = 38 above the base. The server must
  // fail the draw for the twentieth step, and the seed is therefore searched with count 19 and
  // coins.
  const int32_t base = Mine()->FindGun(kRifle)->m_BaseDamagePVE.Get();
  EditStoredRecord([base](json_object* record) {
    json_object* gun = Entry(record, Record::kGunList, kRifle);
    SetInt(gun, Record::kDamageUpgrades, 19);
    SetInt(gun, Record::kDamagePve, base + 38);
    SetInt(gun, Record::kDamagePvp, base + 38);
  });
  CGameHttp_prop_upgrade* upgrade = CGameHttp_prop_upgrade::GetSharedInstance();
  Server().Random().Seed(SeedFor(false, Upgrade::kTypeDamage, 19, false));
  const int32_t price = DamageCoinsPrice();
  upgrade->SetUpgradeInfo(kRifle, Upgrade::kTypeDamage, 1, 9, 9, price, 0, 0);
  ASSERT_EQ(Send(upgrade), ApiNames::kCodeOk) << upgrade->GetMsg();
  EXPECT_EQ(upgrade->GetResult(), 0);
  std::string failed;
  // The text names the count after the step back, 19 - 1 = 18, although the request claimed a
  // success.
  CheckedFormat(&failed, GetUITextByKey("GAME_UI_UPGRADE_FAILED_SUB_LVL").c_str(), {18});
  EXPECT_EQ(upgrade->GetResultText(), failed);
  // Without the keep-level charge a failure takes one step back; no
  // delivery starts.
  EXPECT_EQ(Mine()->FindGun(kRifle)->m_nDamageUpgrades, 18);
  EXPECT_EQ(Mine()->m_Role.m_nUpgradeEndTime, 0);
  ExpectRifleDamageAgrees();
  ExpectBalancesAgree();
}

TEST_F(UpgradeRequestsTest, ACoinsUpgradeStartsTheOneDeliveryOnBothRecords) {
  Server().Random().Seed(SeedFor(true, Upgrade::kTypeDamage, 0, false));
  int32_t pve = 0;
  Mine()->FindGun(kRifle)->GetDamage(&pve, nullptr);
  CGameHttp_prop_upgrade* upgrade = CGameHttp_prop_upgrade::GetSharedInstance();
  upgrade->SetUpgradeInfo(kRifle, Upgrade::kTypeDamage, 1, 3, 3, DamageCoinsPrice(), 0, 0);
  ASSERT_EQ(Send(upgrade), ApiNames::kCodeOk) << upgrade->GetMsg();
  ASSERT_EQ(upgrade->GetResult(), 1);
  const SWebSaveRoleInfo& role = Mine()->m_Role;
  // The first coins step is delivered 900 seconds after the request. The exact comparison needs
  // the server's clock to read the same here as when it handled the request.
  EXPECT_EQ(role.m_nUpgradeEndTime, Server().Clock().NowSeconds() + 900);
  EXPECT_EQ(role.m_nUpgradeEndTime, StoredRoleInt(Record::kUpgradeEffectedTime));
  EXPECT_EQ(role.m_nUpgradeUserItemId, StoredRoleInt(Record::kUpgradeUserPropId));
  EXPECT_EQ(role.m_nUpgradeType, StoredRoleInt(Record::kUpgradeType));
  // Until it is delivered the old damage holds.
  int32_t held = 0;
  Mine()->FindGun(kRifle)->GetDamage(&held, nullptr);
  EXPECT_EQ(held, pve);
  // While the delivery runs, GetDamage answers with the earlier damage, which is stored separately
  // as the last damage. The ordinary damage member already holds the upgraded value, and that is
  // the one ExpectRifleDamageAgrees compares.
  EXPECT_EQ(StoredItemInt(kRifle, Record::kLastDamagePve), pve);
  ExpectRifleDamageAgrees();
  ExpectBalancesAgree();
}

TEST_F(UpgradeRequestsTest, AFailureWithTheKeepLevelChargeKeepsTheLevelAndPaysBoth) {
  const int32_t base = Mine()->FindGun(kRifle)->m_BaseDamagePVE.Get();
  EditStoredRecord([base](json_object* record) {
    json_object* gun = Entry(record, Record::kGunList, kRifle);
    SetInt(gun, Record::kDamageUpgrades, 19);
    SetInt(gun, Record::kDamagePve, base + 38);
    SetInt(gun, Record::kDamagePvp, base + 38);
  });
  Server().Random().Seed(SeedFor(false, Upgrade::kTypeDamage, 19, true));
  // The keep-level charge is derived from the credits price, so both are taken from the record as
  // edited above, with 19 upgrades and 38 points over the base.
  const int32_t price = DamageCreditsPrice();
  const int32_t hold = GetUpgradeKeepLvlCredits(price);
  const int32_t credits = Mine()->m_Role.GetCredits();
  CGameHttp_prop_upgrade* upgrade = CGameHttp_prop_upgrade::GetSharedInstance();
  upgrade->SetUpgradeInfo(kRifle, Upgrade::kTypeDamage, 1, 3, 3, 0, price, hold);
  ASSERT_EQ(Send(upgrade), ApiNames::kCodeOk) << upgrade->GetMsg();
  EXPECT_EQ(upgrade->GetResult(), 0);
  // rfind with position 0 can match only at the very start, so this checks that the text begins
  // with the keep-level message, whatever follows it.
  EXPECT_EQ(upgrade->GetResultText().rfind(GetUITextByKey("GAME_UI_UPGRADE_FAILED_CUR_LVL"), 0), 0u);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - price - hold);
  EXPECT_EQ(Mine()->FindGun(kRifle)->m_nDamageUpgrades, 19);
  // Neither the count nor the damage moves: it stays at base + 38, where the same failure without
  // the charge leaves 18 upgrades.
  EXPECT_EQ(Mine()->FindGun(kRifle)->m_DamagePVE.Get(), base + 38);
  ExpectRifleDamageAgrees();
  ExpectBalancesAgree();
}

TEST_F(UpgradeRequestsTest, ASuccessWithTheKeepLevelChargePaysOnlyThePrice) {
  Server().Random().Seed(SeedFor(true, Upgrade::kTypeDamage, 0, true));
  const int32_t price = DamageCreditsPrice();
  const int32_t hold = GetUpgradeKeepLvlCredits(price);
  const int32_t credits = Mine()->m_Role.GetCredits();
  CGameHttp_prop_upgrade* upgrade = CGameHttp_prop_upgrade::GetSharedInstance();
  // The keep-level charge is offered in the request just as in the failure test, but it is due
  // only when the draw fails. The balance below therefore falls by the price alone.
  upgrade->SetUpgradeInfo(kRifle, Upgrade::kTypeDamage, 1, 3, 3, 0, price, hold);
  ASSERT_EQ(Send(upgrade), ApiNames::kCodeOk) << upgrade->GetMsg();
  EXPECT_EQ(upgrade->GetResult(), 1);
  EXPECT_EQ(upgrade->GetResultText().find('\n'), std::string::npos) << "no keep-level line";
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - price);
  EXPECT_EQ(StoredRoleInt(Record::kPoint), credits - price);
  ExpectRifleDamageAgrees();
}

TEST_F(UpgradeRequestsTest, AClaimedOutcomeOtherThanZeroOrOneIsRefused) {
  const std::string before = MineSnapshot();
  CGameHttp_prop_upgrade* upgrade = CGameHttp_prop_upgrade::GetSharedInstance();
  // The claimed outcome is 2 while the price is the correct one, so the outcome is what the
  // refusal is about.
  upgrade->SetUpgradeInfo(kRifle, Upgrade::kTypeDamage, 2, 1, 1, 0, DamageCreditsPrice(), 0);
  EXPECT_EQ(Send(upgrade), ApiNames::kCodeInvalidArgument);
  EXPECT_EQ(MineSnapshot(), before);
}

TEST_F(UpgradeRequestsTest, AnArmourPieceIsUpgradedAndRepairedLikeAGun) {
  // This pointer is used across both requests, so the test relies on the replies changing the
  // piece in place and not replacing it.
  const SWebSaveArmorInfo* vest = Mine()->FindArmor(kVest);
  Server().Random().Seed(SeedFor(true, Upgrade::kTypeDefence, 0, true));
  const int32_t price =
      CalcUpgradeCreditsCost(kUpgradeDefence, vest->GetDefence(), vest->m_BaseDefence.Get(), kVestListPrice);
  CGameHttp_prop_upgrade* upgrade = CGameHttp_prop_upgrade::GetSharedInstance();
  // Armour has a single defence value, so only the first increment carries a number; the second,
  // which holds the PVP damage for a gun, is 0.
  upgrade->SetUpgradeInfo(kVest, Upgrade::kTypeDefence, 1, 5, 0, 0, price, 0);
  ASSERT_EQ(Send(upgrade), ApiNames::kCodeOk) << upgrade->GetMsg();
  ASSERT_EQ(upgrade->GetResult(), 1);
  EXPECT_EQ(vest->m_nDefenceUpgrades, 1);
  EXPECT_EQ(vest->m_nDefenceUpgrades, StoredCount(kVest, Record::kDefenceUpgrades));
  EXPECT_GT(vest->m_Defence.Get(), vest->m_BaseDefence.Get());
  EXPECT_EQ(vest->m_Defence.Get(), StoredItemInt(kVest, Record::kDefence));

  // Worked out after the upgrade, because the upgrade count is part of the price: the vest now has
  // one defence upgrade. The flag before it is 1 here, where RepairPrice passes 0 for the gun.
  const int32_t repairPrice = GetRepairPrice(150, 100, vest->m_nDurability, 1, 1, 0);
  CGameHttp_prop_repair* repair = CGameHttp_prop_repair::GetSharedInstance();
  repair->SetPayGold(repairPrice);
  repair->SetUserPropId(kVest);
  ASSERT_EQ(Send(repair), ApiNames::kCodeOk) << repair->GetMsg();
  EXPECT_EQ(vest->m_nDurability, 100);
  EXPECT_EQ(StoredItemInt(kVest, Record::kDurability), 100);
  ExpectBalancesAgree();
}

TEST_F(UpgradeRequestsTest, FinishNowEndsTheDeliveryForTheServersPrice) {
  FreezeRifle();
  // The price is read after the delivery has been set up and before it is finished, since the
  // reply clears the end time that the formula needs.
  const int32_t price = FinishNowPrice();
  ASSERT_GT(price, 0);
  const int32_t credits = Mine()->m_Role.GetCredits();
  CGameHttp_prop_upgrade_unfreeze* unfreeze = CGameHttp_prop_upgrade_unfreeze::GetSharedInstance();
  unfreeze->SetPayPoint(price);
  ASSERT_EQ(Send(unfreeze), ApiNames::kCodeOk) << unfreeze->GetMsg();
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - price);
  EXPECT_EQ(Mine()->m_Role.m_nUpgradeEndTime, 0);
  EXPECT_EQ(StoredRoleInt(Record::kUpgradeEffectedTime), 0);
  EXPECT_EQ(Mine()->m_Role.m_nUpgradeNotice, StoredRoleInt(Record::kUpgradeNotice));
  int32_t pve = 0;
  Mine()->FindGun(kRifle)->GetDamage(&pve, nullptr);
  // 40 is the pending damage FreezeRifle wrote; getting it from GetDamage shows that the step is
  // in force now that the delivery has ended.
  EXPECT_EQ(pve, 40);
  ExpectBalancesAgree();
}

TEST_F(UpgradeRequestsTest, ALevelUpConsumesTheMaterialsAndBothRecordsAgree) {
  // Materials with a damage upgrade each give the object a chance of one
  // damage step; the server draws it (first draw: the damage chance).
  EditStoredRecord([](json_object* record) {
    for (int32_t id : {kMaterialA, kMaterialB}) SetInt(Entry(record, Record::kGunList, id), Record::kDamageUpgrades, 1);
  });
  // Two materials with one damage upgrade each add up: if the constant were 10, the chance would
  // be 20 and a draw of 19 would win while 20 would not.
  const int32_t chance = 2 * g_FormulaConstants.n_EquipmentAddLvl_ForUpgrade_ResourceMaxH;
  uint32_t seed = 1;
  // Looks for a seed whose first draw falls below the chance, using a separate generator so that
  // the server's is untouched. `seed` is declared outside the loop because it is needed
  // afterwards. With a chance of zero the loop would not end.
  for (CServerRandom probe;; ++seed) {
    probe.Seed(seed);
    if (probe.Between(0, 100) < chance) break;
  }
  Server().Random().Seed(seed);
  int32_t pve = 0;
  Mine()->FindGun(kRifle)->GetDamage(&pve, nullptr);
  CGameHttp_prop_addlvl* levelUp = CGameHttp_prop_addlvl::GetSharedInstance();
  FillLevelUp(levelUp);
  // What the screen rolled is one roll but not what the record takes.
  int32_t pvp = 0;
  Mine()->FindGun(kRifle)->GetDamage(nullptr, &pvp);
  int32_t high = 0, low = 0, pvpHigh = 0, pvpLow = 0;
  GetDamageUpgradeRangePVE(pve, &high, &low);
  GetDamageUpgradeRangePVP(pvp, &pvpHigh, &pvpLow);
  // The highest possible roll is claimed for both damages, which the server accepts as a valid
  // step. Its own draw decides the result, so the checks below ask only for more than the old
  // damage and no more than `high`.
  levelUp->SetUpgrade(Upgrade::kTypeDamage, high, pvpHigh);
  const int64_t exp = Mine()->m_Role.GetExp();
  ASSERT_TRUE(levelUp->Request());
  ASSERT_TRUE(Deliver(levelUp));
  ASSERT_EQ(levelUp->GetCode(), ApiNames::kCodeOk) << levelUp->GetMsg();
  EXPECT_EQ(Mine()->m_Role.GetExp(), exp + GetEquipmentAddLvlExp(2) + GetEquipmentAddLvlExp(3));
  EXPECT_EQ(Mine()->m_Role.GetExp(), StoredRoleInt(Record::kExp));
  EXPECT_EQ(Mine()->m_Role.GetLevel(), StoredRoleInt(Record::kLevel));
  EXPECT_EQ(Mine()->FindGun(kMaterialA), nullptr);
  EXPECT_EQ(Mine()->FindGun(kMaterialB), nullptr);
  EXPECT_FALSE(StoredHas(kMaterialA));
  EXPECT_FALSE(StoredHas(kMaterialB));
  // The rifle rises by one level, from the 1 set in SetUp to 2; the materials' experience goes to
  // the player's role, not to the gun.
  EXPECT_EQ(Mine()->FindGun(kRifle)->GetLevel(), 2);
  EXPECT_EQ(StoredItemInt(kRifle, Record::kUpgradeLevel), 2);
  const SWebSaveGunInfo* gun = Mine()->FindGun(kRifle);
  EXPECT_EQ(gun->m_nDamageUpgrades, 1);
  EXPECT_GT(gun->m_DamagePVE.Get(), pve);
  EXPECT_LE(gun->m_DamagePVE.Get(), high);
  // The damage before the step is kept as the last damage beside the new one.
  EXPECT_EQ(gun->m_LastDamagePVE.Get(), pve);
  ExpectRifleDamageAgrees();
  EXPECT_EQ(Mine()->FindGun(kRifle)->m_nROFUpgrades, StoredCount(kRifle, Record::kSpeedUpgrades));
  ExpectBalancesAgree();
}

// One row per value the client computes: the server refuses it and neither
// record changes.
TEST_F(UpgradeRequestsTest, TamperedValuesAreRefusedAndLeaveBothRecordsAsTheyWere) {
  // Both functions run inside the loop, not when the table is built, because the prices they use
  // depend on the record at that moment. `prepare` brings the records into the state the row
  // needs, `send` fills a shared request without sending it, and `code` is the refusal expected.
  struct SRow {
    const char* what;
    std::function<void()> prepare;
    std::function<CGameHttpBase*()> send;
    int32_t code;
  };
  auto upgradeWith = [](int32_t userPropId, int32_t type, int32_t payGold, int32_t payPoint, int32_t hold) {
    CGameHttp_prop_upgrade* upgrade = CGameHttp_prop_upgrade::GetSharedInstance();
    upgrade->SetUpgradeInfo(userPropId, type, 1, 1, 1, payGold, payPoint, hold);
    return upgrade;
  };
  // Rows without preparation still need something callable, as calling an empty std::function
  // throws.
  auto nothing = [] {};
  const SRow rows[] = {
      {"repair price", nothing,
       [this]() -> CGameHttpBase* {
         CGameHttp_prop_repair* repair = CGameHttp_prop_repair::GetSharedInstance();
         repair->SetPayGold(RepairPrice() - 1);
         repair->SetUserPropId(kRifle);
         return repair;
       },
       ApiNames::kCodeValueDiffers},
      {"upgrade coins price", nothing,
       [&]() -> CGameHttpBase* {
         return upgradeWith(kRifle, Upgrade::kTypeDamage, DamageCoinsPrice() / 2, 0, 0);
       },
       ApiNames::kCodeValueDiffers},
      {"upgrade credits price", nothing,
       [&]() -> CGameHttpBase* {
         return upgradeWith(kRifle, Upgrade::kTypeDamage, 0, DamageCreditsPrice() - 1, 0);
       },
       ApiNames::kCodeValueDiffers},
      {"keep-level price", nothing,
       [&]() -> CGameHttpBase* {
         // The upgrade price is correct here and only the keep-level charge of 1 is off, so the
         // row shows that this charge is compared separately.
         return upgradeWith(kRifle, Upgrade::kTypeDamage, 0, DamageCreditsPrice(), 1);
       },
       ApiNames::kCodeValueDiffers},
      {"coins and credits at once", nothing,
       [&]() -> CGameHttpBase* {
         // Each amount is the right price by itself; it is paying in both currencies that is
         // refused, as an invalid argument and not as a differing value.
         return upgradeWith(kRifle, Upgrade::kTypeDamage, DamageCoinsPrice(), DamageCreditsPrice(), 0);
       },
       ApiNames::kCodeInvalidArgument},
      {"an attribute the piece lacks", nothing,
       [&]() -> CGameHttpBase* { return upgradeWith(kRifle, Upgrade::kTypeDefence, 0, DamageCreditsPrice(), 0); },
       ApiNames::kCodeNotFound},
      {"a 21st upgrade",
       [this]() {
         EditStoredRecord([](json_object* record) {
           // The rifle is put at 20 upgrades, so the next would be the 21st. The price is computed
           // from this edited record, which leaves the limit as the reason for the refusal.
           SetInt(Entry(record, Record::kGunList, kRifle), Record::kDamageUpgrades, 20);
           SetInt(Entry(record, Record::kGunList, kRifle), Record::kDamagePve, 120);
         });
       },
       [&]() -> CGameHttpBase* {
         return upgradeWith(kRifle, Upgrade::kTypeDamage, 0, DamageCreditsPrice(), 0);
       },
       ApiNames::kCodeLimitReached},
      {"a second freeze", [this]() { FreezeRifle(); },
       [&]() -> CGameHttpBase* {
         // The delivery runs on the rifle while the upgrade is asked for another gun: the limit of
         // one delivery holds for the player, not for each piece.
         return upgradeWith(kMaterialA, Upgrade::kTypeDamage, DamageCoinsPrice(kMaterialA), 0, 0);
       },
       ApiNames::kCodeWrongState},
      {"finish-now price", [this]() { FreezeRifle(); },
       [this]() -> CGameHttpBase* {
         CGameHttp_prop_upgrade_unfreeze* unfreeze = CGameHttp_prop_upgrade_unfreeze::GetSharedInstance();
         unfreeze->SetPayPoint(FinishNowPrice() - 1);
         return unfreeze;
       },
       ApiNames::kCodeValueDiffers},
      {"level-up price", nothing,
       [this]() -> CGameHttpBase* {
         CGameHttp_prop_addlvl* levelUp = CGameHttp_prop_addlvl::GetSharedInstance();
         FillLevelUp(levelUp);
         levelUp->SetCost(0);
         return levelUp;
       },
       ApiNames::kCodeValueDiffers},
      {"level-up experience", nothing,
       [this]() -> CGameHttpBase* {
         CGameHttp_prop_addlvl* levelUp = CGameHttp_prop_addlvl::GetSharedInstance();
         FillLevelUp(levelUp);
         levelUp->SetExp(1000000);
         return levelUp;
       },
       ApiNames::kCodeValueDiffers},
      {"a level-up step of armour on a gun", nothing,
       [this]() -> CGameHttpBase* {
         CGameHttp_prop_addlvl* levelUp = CGameHttp_prop_addlvl::GetSharedInstance();
         FillLevelUp(levelUp);
         // The type is what is refused here, so the code is kCodeInvalidArgument; the next row
         // keeps the right type with an increment no single roll can reach and gets
         // kCodeValueDiffers.
         levelUp->SetUpgrade(Upgrade::kTypeDefence, 50, 0);
         return levelUp;
       },
       ApiNames::kCodeInvalidArgument},
      {"a level-up step beyond one roll", nothing,
       [this]() -> CGameHttpBase* {
         CGameHttp_prop_addlvl* levelUp = CGameHttp_prop_addlvl::GetSharedInstance();
         FillLevelUp(levelUp);
         levelUp->SetUpgrade(Upgrade::kTypeDamage, 100000, 100000);
         return levelUp;
       },
       ApiNames::kCodeValueDiffers},
      {"an unowned material", nothing,
       [this]() -> CGameHttpBase* {
         CGameHttp_prop_addlvl* levelUp = CGameHttp_prop_addlvl::GetSharedInstance();
         FillLevelUp(levelUp);
         // 77 is an id SetUp does not add, and it joins the two valid materials. The experience
         // and the cost still cover only two, yet the expected answer is kCodeNotFound, not
         // kCodeValueDiffers.
         levelUp->AddMaterial(77);
         return levelUp;
       },
       ApiNames::kCodeNotFound},
      {"an equipped material", nothing,
       [this]() -> CGameHttpBase* {
         CGameHttp_prop_addlvl* levelUp = CGameHttp_prop_addlvl::GetSharedInstance();
         FillLevelUp(levelUp);
         levelUp->AddMaterial(1);  // the bag's slave gun
         return levelUp;
       },
       ApiNames::kCodeWrongState},
  };
  // The rows share one pair of records and nothing is undone between them, so their order matters.
  // The row with 20 upgrades changes the rifle; FreezeRifle in the next row sets it back to 1
  // upgrade and damage 40, and its delivery is still running during the level-up rows.
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.what);
    row.prepare();
    // Both snapshots come after `prepare`, whose edits are intended, and before the request goes
    // out. Taken any earlier, they would report the preparation as a change made by the refused
    // request.
    const std::string stored = StoredBody();
    const std::string mine = MineSnapshot();
    CGameHttpBase* request = row.send();
    // A request that cannot be sent or delivered ends the whole test, because its code and the
    // records would say nothing about the refusal. The checks after it are not fatal, so one
    // failing row does not hide the others.
    ASSERT_TRUE(request->Send());
    ASSERT_TRUE(Deliver(request));
    EXPECT_EQ(request->GetCode(), row.code) << request->GetMsg();
    EXPECT_EQ(StoredBody(), stored);
    EXPECT_EQ(MineSnapshot(), mine);
  }
}
