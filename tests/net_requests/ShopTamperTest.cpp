// What a client cannot make the shop do: each row sends one value the
// client decides, or asks for what the player may not have; the server
// refuses it and neither the stored record nor mine changes.
#include <gtest/gtest.h>

#include <functional>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "ShopBed.h"
#include "net/requests/prop/CGameHttp_EquipWeaponModifyPart.h"
#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"
#include "net/requests/prop/CGameHttp_Prop_PromoteDeal.h"
#include "net/requests/prop/CGameHttp_prop_BuyDeliver.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"

namespace {

// Readies a player who can afford and is allowed most goods, so a refusal comes from the one thing
// a row changes. Buy only prepares a request here; the caller sends it.
class ShopTamperTest : public ShopBed {
 protected:
  void SetUp() override {
    ShopBed::SetUp();
    // A failed assertion in the base SetUp returns from that function alone, so this one has to
    // stop by itself.
    if (HasFatalFailure()) return;
    GiveMeMeans();
    // These are the classes the rows buy from. Entry finds prices only for classes loaded here, so
    // a row with a new class needs it added.
    ASSERT_EQ(LoadShop({1, 2, 5, 7, 10}), ApiNames::kCodeOk);
  }

  // The request is a shared instance, so a second call overwrites the first. A row that needs an
  // earlier purchase must send it before preparing the next.
  CGameHttpBase* Buy(int32_t merchClass, int32_t merchandiseId, int32_t count, int64_t gunId = -1) {
    CGameHttp_prop_buy* buy = CGameHttp_prop_buy::GetSharedInstance();
    buy->SetPurchase(Entry(merchClass, merchandiseId), count, gunId);
    return buy;
  }
  // A rifle whose delivery is pending, bought for real.
  SWebSaveGunInfo PendingRifle() {
    // ASSERT works only in functions that return nothing, so a failed purchase is recorded with
    // EXPECT.
    EXPECT_EQ(Send(Buy(1, kRifle, 1)), ApiNames::kCodeOk);
    return *NewestGun(kRifle);
  }
  int32_t DeliverPrice(const SWebSaveEquipBaseInfo& piece) {
    // One is added because the price is for the next deliver-now, not for those already counted.
    return CalcFinishNowCost(piece.m_nEffectiveTime, Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys] + 1,
                             g_FormulaConstants.n_SendMerchandiseBaseCredit, g_FormulaConstants.f_SendMerchandisePowerParam);
  }
};

// One refusal: the label for the trace, the code expected, and a function run only after the row
// has a fresh record.
struct STamper {
  const char* what;
  int code;
  // Readies the record, then makes the request to send.
  std::function<CGameHttpBase*()> make;
};

TEST_F(ShopTamperTest, RefusedAndBothRecordsUnchanged) {
  auto deliverAt = [this](int32_t change) {
    // The inner function runs long after deliverAt has returned, so change is captured by value.
    // The rifle is bought and priced inside it, because each row starts with a new record.
    return [this, change]() -> CGameHttpBase* {
      const SWebSaveGunInfo rifle = PendingRifle();
      CGameHttp_prop_BuyDeliver* deliver = CGameHttp_prop_BuyDeliver::GetSharedInstance();
      // A difference of a single credit either way has to be refused, so the server accepts its
      // own price and no other.
      deliver->SetDeliver(kRifle, kRifle, rifle.m_nUserItemId, DeliverPrice(rifle) + change);
      return deliver;
    };
  };
  const STamper rows[] = {
      {"deliver-now below its price", ApiNames::kCodeValueDiffers, deliverAt(-1)},
      {"deliver-now above its price", ApiNames::kCodeValueDiffers, deliverAt(+1)},
      {"deliver-now of a piece that has arrived", ApiNames::kCodeWrongState,
       []() -> CGameHttpBase* {
         CGameHttp_prop_BuyDeliver* deliver = CGameHttp_prop_BuyDeliver::GetSharedInstance();
         // The starter gun is a pistol the player already has in hand, so there is no delivery to
         // end, even at a price of 0.
         deliver->SetDeliver(kPistol, kPistol, kStarterGun, 0);
                  return deliver;
       }},
      {"count 0", ApiNames::kCodeInvalidArgument, [this]() { return Buy(5, kMedkit, 0); }},
      {"count 100", ApiNames::kCodeInvalidArgument, [this]() { return Buy(5, kMedkit, 100); }},
      {"a second unique good", ApiNames::kCodeWrongState,
       [this]() {
         EXPECT_EQ(Send(Buy(7, kKillText, 1)), ApiNames::kCodeOk);
         return Buy(7, kKillText, 1);
       }},
      {"a level too low", ApiNames::kCodeLimitReached, [this]() { return Buy(1, kSniper, 1); }},
      {"the unit cap", ApiNames::kCodeLimitReached,
       [this]() {
         // This real purchase creates the unit entry that the edit below looks up at index 0.
         EXPECT_EQ(Send(Buy(10, kBruteUnit, 1)), ApiNames::kCodeOk);
         EditStoredRecord([](json_object* record) {
           json_object* unit = json_object_array_get_idx(json_object_object_get(record, ApiNames::Record::kUavList), 0);
           json_object_object_add(unit, ApiNames::Record::kBuilding, json_object_new_int(150));
         });
         // 99 is still a valid count, while 100 is refused as an argument. 99 units would also
         // cost 4950 credits, so the expected code shows that the cap is checked before the
         // balance.
         return Buy(10, kBruteUnit, 99);
       }},
      {"a VIP good without VIP", ApiNames::kCodeLimitReached, [this]() { return Buy(5, kVipGrenades, 1); }},
      {"a part for an unowned gun", ApiNames::kCodeNotFound, [this]() { return Buy(2, kSight, 1, 999); }},
      {"a gun id cut to 32 bits names another gun", ApiNames::kCodeNotFound,
       [this]() {
         const SWebSaveGunInfo rifle = PendingRifle();
         // For a gun id of 7 this sends 4294967303, whose low 32 bits are 7 again. A server that
         // shortened the id would find the rifle. The 1 is 64 bits wide because shifting a 32-bit
         // value by 32 is undefined.
         return Buy(2, kSight, 1, (int64_t{1} << 32) + rifle.m_nUserItemId);
       }},
      {"a part the gun takes no slot for", ApiNames::kCodeInvalidArgument,
       [this]() { return Buy(2, kSight, 1, kStarterGun); }},
      {"fitting an unowned part", ApiNames::kCodeNotFound,
       [this]() -> CGameHttpBase* {
         const SWebSaveGunInfo rifle = PendingRifle();
         CGameHttp_EquipWeaponModifyPart* equip = CGameHttp_EquipWeaponModifyPart::GetSharedInstance();
         // The rifle is owned but no magazine was bought for it, so the code is about the part and
         // not the gun.
         equip->SetPartChange(rifle.m_nUserItemId, CGameHttp_EquipWeaponModifyPart::kTabMagazine, kMagazine, -1);
         return equip;
       }},
      {"coins short", ApiNames::kCodeCoinsShort,
       [this]() {
         // 5000 coins: four at 1200 leave 200.
         for (int i = 0; i < 4; ++i) EXPECT_EQ(Send(Buy(1, kShotgun, 1)), ApiNames::kCodeOk);
         return Buy(1, kShotgun, 1);
       }},
      {"credits short", ApiNames::kCodeCreditsShort, [this]() { return Buy(10, kBruteUnit, 7); }},
      {"a promotion never offered", ApiNames::kCodeWrongState,
       []() -> CGameHttpBase* {
                  CGameHttp_Prop_PromoteDeal* deal = CGameHttp_Prop_PromoteDeal::GetSharedInstance();
         deal->SetDeal(kShotgun, 1);
         return deal;
       }},
      {"another merchandise than the one promoted", ApiNames::kCodeWrongState,
       [this]() -> CGameHttpBase* {
         EditStoredRecord([](json_object* record) {
           json_object* offer = json_object_new_object();
           // The offer names the shotgun and the request below asks for the sniper, so an open
           // promotion covers only its own merchandise.
           json_object_object_add(offer, ApiNames::Record::kResId, json_object_new_int(kShotgun));
           json_object_object_add(record, ApiNames::Record::kPromoteInfo, offer);
         });
         CGameHttp_Prop_PromoteDeal* deal = CGameHttp_Prop_PromoteDeal::GetSharedInstance();
         deal->SetDeal(kSniper, 1);
         return deal;
       }},
      {"an unknown gift code", ApiNames::kCodeNotFound,
       []() -> CGameHttpBase* {
                  CGameHttp_Prop_GroupExchange* exchange = CGameHttp_Prop_GroupExchange::GetSharedInstance();
         // Differs from a code that exists only in the case of its letters, so the lookup has to
         // tell upper from lower case.
         exchange->SetCode("ZORVO-supplies");
         return exchange;
       }},
  };
  for (const STamper& row : rows) {
    SCOPED_TRACE(row.what);
    // The framework has already run SetUp once, and it runs TearDown after the test, so tearing
    // down first keeps the calls in pairs. Every row then starts without the purchases of the one
    // before.
    TearDown();
    SetUp();
    ASSERT_FALSE(HasFatalFailure());
    CGameHttpBase* request = row.make();
    // Taken after make, so that the purchases and edits a row needs count as the state before and
    // only the refused request is measured.
    const std::string before = StoredBody();
    // A copy, since Mine gives access to the live record that the reply may change.
    const SWebSavePlayerData mine = *Mine();
    // The part change is sent with its own Request and then delivered, so it is told apart by its
    // shared instance.
    if (request == CGameHttp_EquipWeaponModifyPart::GetSharedInstance()) {
      EXPECT_TRUE(request->Request());
      EXPECT_TRUE(Deliver(request));
    } else {
      EXPECT_TRUE(SendAndDeliver(request));
    }
    EXPECT_EQ(request->GetCode(), row.code) << request->GetMsg();
    EXPECT_EQ(StoredBody(), before);
    EXPECT_EQ(Mine()->m_Role.GetCoins(), mine.m_Role.GetCoins());
    EXPECT_EQ(Mine()->m_Role.GetCredits(), mine.m_Role.GetCredits());
    EXPECT_EQ(Mine()->m_Guns.size(), mine.m_Guns.size());
    EXPECT_EQ(Mine()->m_Props.size(), mine.m_Props.size());
    // The sizes above would miss a change inside an entry. The stored record is known to be the
    // same, so comparing mine with it covers the contents too.
    ExpectMineIsStored();
  }
}

}  // namespace
