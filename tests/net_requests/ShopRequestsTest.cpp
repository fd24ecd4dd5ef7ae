// The shop's requests against the real server, without screens: each
// path's reply lands in my record as the server stored it, and the
// balances of the replies are mine.
#include <gtest/gtest.h>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "ShopBed.h"
#include "cocos2d/core/CCObject.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_BuyUAV.h"
#include "net/requests/prop/CGameHttp_EquipWeaponModifyPart.h"
#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"
#include "net/requests/prop/CGameHttp_Prop_PromoteDeal.h"
#include "net/requests/prop/CGameHttp_prop_BuyDeliver.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"

namespace {

// Counts the completions a request calls back.
class CCompletions : public cocos2d::CCObject {
 public:
  // Each method has the one-argument signature that SEL_CallFuncO expects, so a test can register
  // it on a request and read the counters after the reply.
  void OnBuy(cocos2d::CCObject*) { ++buys; }
  void OnBuyFailed(cocos2d::CCObject*) { ++buyFailures; }
  void OnDeliver(cocos2d::CCObject*) { ++delivers; }
  int buys = 0;
  int buyFailures = 0;
  int delivers = 0;
};

// Adds to the bed the steps the tests repeat. The requests are shared instances, so a test can
// fetch the same object again after Send and read its message, code and currency.
class ShopRequestsTest : public ShopBed {
 protected:
  // Buys through the request; the reply's code.
  int Buy(int32_t merchClass, int32_t merchandiseId, int32_t count, int64_t gunId = -1) {
    // This is the same object a test gets from GetSharedInstance, so the balances of the last
    // purchase stay readable after the code is returned.
    CGameHttp_prop_buy* buy = CGameHttp_prop_buy::GetSharedInstance();
    // Entry reads the cached price list, so LoadShop must have asked for this class first;
    // otherwise Entry records a failure. A gunId of -1 stands for a purchase that belongs to no
    // gun.
    buy->SetPurchase(Entry(merchClass, merchandiseId), count, gunId);
    return Send(buy);
  }
  // The price the client shows for ending the piece's delivery now.
  int32_t DeliverPrice(const SWebSaveEquipBaseInfo& piece) {
    // The counter holds the deliver-now purchases already made, and the formula wants the number
    // of the one about to be made. With a counter of 0 it is given 1, and after one purchase it is
    // given 2.
    return CalcFinishNowCost(piece.m_nEffectiveTime, Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys] + 1,
                             g_FormulaConstants.n_SendMerchandiseBaseCredit,
                             g_FormulaConstants.f_SendMerchandisePowerParam);
  }
  // Compares my balances with the currency the reply carried, not with numbers worked out here. It
  // takes the base type, so the support unit request can be passed as well.
  void ExpectBalancesOf(const CGameHttp_prop_buy* buy) {
    EXPECT_EQ(Mine()->m_Role.GetCoins(), buy->GetCurrency().m_Coins.Get());
    EXPECT_EQ(Mine()->m_Role.GetCredits(), buy->GetCurrency().m_Credits.Get());
    EXPECT_EQ(Mine()->m_Role.GetPop(), buy->GetCurrency().m_Pop.Get());
  }
};

TEST_F(ShopRequestsTest, ShopListFillsTheCacheOfTheClassesAskedWithTheServersPrices) {
  // LoadShop clears the classes asked for earlier, so this request names 1, 5 and 6 and nothing
  // else; the check on class 2 below depends on that.
  ASSERT_EQ(LoadShop({1, 5, 6}), ApiNames::kCodeOk);
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  EXPECT_TRUE(cache->IsReady(1));
  EXPECT_TRUE(cache->IsReady(5));
  EXPECT_TRUE(cache->IsReady(6)) << "a class not on sale is ready, and empty";
  EXPECT_FALSE(cache->IsReady(2));
  std::vector<SMSvrInfo> none;
  // Being ready and having goods are separate: class 6 was answered without rows, so its list
  // gives 0 although IsReady holds.
  EXPECT_EQ(cache->GetMerchList(6, none), 0);
  const SMSvrInfo rifle = Entry(1, kRifle);
  EXPECT_EQ(rifle.m_nServerId, kRifle);
  EXPECT_EQ(rifle.m_nGoldPrice, 800);
  EXPECT_EQ(rifle.m_nPayType, SMSvrInfo::kPayCoins);
  EXPECT_EQ(rifle.m_nLevel, 2);
  // The next test relies on this delivery time: a rifle just bought there has 3600 left until it
  // is effective.
  EXPECT_EQ(rifle.m_nDeliverTime, 3600);
  EXPECT_TRUE(rifle.m_bNew);
  // Class 5 sells at 90 per cent: the medkit's 100 coins cost 90.
  EXPECT_EQ(Entry(5, kMedkit).GetGoldPrice(), 90);
  EXPECT_EQ(Entry(5, kVipGrenades).m_nPayType, SMSvrInfo::kPayCredits);
  SMSvrInfo hidden;
  EXPECT_FALSE(m_Requests.GetMerchInfo(&hidden, 4, 100005)) << "hidden rows are not listed";
}

// Buying a gun, a part for it, a unit and a deliver-now: each reply's
// balances are mine and my record is the stored one.
TEST_F(ShopRequestsTest, GunPartUnitAndDeliverNowLeaveTheRepliesBalancesAndTheStoredGoods) {
  // The means must be there before the first purchase: the rifle needs level 2 and 800 coins, and
  // the unit and the deliver-now are paid from the 300 credits.
  GiveMeMeans();
  ASSERT_EQ(LoadShop({1, 2, 10}), ApiNames::kCodeOk);
  CGameHttp_prop_buy* buy = CGameHttp_prop_buy::GetSharedInstance();

  ASSERT_EQ(Buy(1, kRifle, 1), ApiNames::kCodeOk) << buy->GetMsg();
  // 5000 coins less the rifle's 800.
  EXPECT_EQ(buy->GetCurrency().m_Coins.Get(), 4200);
  ExpectBalancesOf(buy);
  SWebSaveGunInfo* rifle = NewestGun(kRifle);
  ASSERT_NE(rifle, nullptr);
  EXPECT_EQ(rifle->GetRemainToEffective(), 3600) << "guns arrive after the class's delivery time";
  // The pointer refers to an element of m_Guns, which later replies may change. The id stays
  // valid, so the gun is looked up again by it after the other purchases.
  const int32_t rifleId = rifle->m_nUserItemId;
  ExpectMineIsStored();

  // A part is bought for one particular gun, so the id of the rifle goes along. The sight costs
  // 100 coins, which takes the balance from 4200 to 4100.
  ASSERT_EQ(Buy(2, kSight, 1, rifleId), ApiNames::kCodeOk) << buy->GetMsg();
  EXPECT_EQ(buy->GetCurrency().m_Coins.Get(), 4100);
  ExpectBalancesOf(buy);
  ASSERT_NE(Mine()->FindGun(rifleId)->FindPart(kSight), nullptr);
  ExpectMineIsStored();

  bool completed = false;
  int completions = 0;
  // This purchase goes through the requests object and reports to a callback instead of returning
  // a code. The lambda writes to locals of the test, so the reply has to be delivered before the
  // test returns.
  m_Requests.BuySupportUnit(Entry(10, kBruteUnit), 2, [&](bool success) {
    completed = success;
    ++completions;
  });
  ASSERT_TRUE(Deliver(CGameHttp_BuyUAV::GetSharedInstance()));
  EXPECT_TRUE(completed);
  // The flag alone would not show a callback that ran twice, so the calls are counted too.
  EXPECT_EQ(completions, 1);
  // Two units at 50 credits each take 100 of the 300.
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 200);
  ExpectBalancesOf(CGameHttp_BuyUAV::GetSharedInstance());
  ASSERT_NE(Mine()->FindUnitByMerchandise(kBruteUnit), nullptr);
  // Units just bought count as being built, so the purchase shows in m_Building.
  EXPECT_EQ(Mine()->FindUnitByMerchandise(kBruteUnit)->m_Building.Get(), 2);
  ExpectMineIsStored();

  rifle = Mine()->FindGun(rifleId);
  // Worked out while the rifle is still on its way and before the counter rises, since both enter
  // the formula. The server compares the price sent with its own, so it has to be exact.
  const int32_t price = DeliverPrice(*rifle);
  ASSERT_GT(price, 0);
  CGameHttp_prop_BuyDeliver* deliver = CGameHttp_prop_BuyDeliver::GetSharedInstance();
  deliver->SetDeliver(kRifle, kRifle, rifleId, price);
  ASSERT_EQ(Send(deliver), ApiNames::kCodeOk) << deliver->GetMsg();
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 200 - price);
  EXPECT_EQ(Mine()->FindGun(rifleId)->GetRemainToEffective(), 0);
  // The counter goes from 0 to 1, and DeliverPrice would now price the next delivery as the
  // second.
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys], 1);
  ExpectMineIsStored();
}

TEST_F(ShopRequestsTest, AUnitPurchaseCompletesOnceWithTheServersAnswer) {
  GiveMeMeans();
  ASSERT_EQ(LoadShop({10}), ApiNames::kCodeOk);
  // Vectors keep both how often a callback ran and what it was told, so one comparison catches a
  // missing, a repeated and an incorrect completion.
  std::vector<bool> first;
  std::vector<bool> second;
  m_Requests.BuySupportUnit(Entry(10, kBruteUnit), 1, [&](bool success) { first.push_back(success); });
  // Sent before the first reply is delivered, so the first purchase is still open. The refusal
  // arrives inside this call, while the first callback has not yet run.
  m_Requests.BuySupportUnit(Entry(10, kBruteUnit), 1, [&](bool success) { second.push_back(success); });
  EXPECT_EQ(second, std::vector<bool>{false}) << "one purchase at a time: the second is refused at once";
  EXPECT_TRUE(first.empty());
  ASSERT_TRUE(Deliver(CGameHttp_BuyUAV::GetSharedInstance()));
  EXPECT_EQ(first, std::vector<bool>{true});

  // The server's refusal (six more than the 300 credits pay for) completes
  // with failure; my check passes, since my record was told a lower price.
  SMSvrInfo cheap = Entry(10, kBruteUnit);
  // One unit has been paid for, so 250 credits are left. At 1 credit each, seven units look like 7
  // credits on my side, while the server charges its own 50 each, 350 in all.
  cheap.m_nPointPrice = 1;
  // The list still holds the true of the first purchase, which would make the comparison below
  // fail.
  first.clear();
  m_Requests.BuySupportUnit(cheap, 7, [&](bool success) { first.push_back(success); });
  ASSERT_TRUE(Deliver(CGameHttp_BuyUAV::GetSharedInstance()));
  EXPECT_EQ(first, std::vector<bool>{false});
  EXPECT_EQ(CGameHttp_BuyUAV::GetSharedInstance()->GetCode(), ApiNames::kCodeCreditsShort);
  ExpectMineIsStored();
}

TEST_F(ShopRequestsTest, AfterADroppedBuyTheDeliverReplyReachesOnlyTheDeliverCompletion) {
  GiveMeMeans();
  ASSERT_EQ(LoadShop({1}), ApiNames::kCodeOk);
  ASSERT_EQ(Buy(1, kRifle, 1), ApiNames::kCodeOk);
  // A copy, not a pointer, because its id and effective time are needed after further requests
  // have run.
  const SWebSaveGunInfo rifle = *NewestGun(kRifle);
  CCompletions completions;

  // The second buy's reply is lost: its server cannot be reached.
  const std::string zone = g_AccountInfo.m_strGameServerUrl;
  // Nothing is expected to listen at this address, so the purchase ends without a reply. The real
  // address is put back before the deliver request, which has to reach the server.
  g_AccountInfo.m_strGameServerUrl = "http://127.0.0.1:1";
  CGameHttp_prop_buy* buy = CGameHttp_prop_buy::GetSharedInstance();
  buy->SetPurchase(Entry(1, kPistol), 1, -1);
  buy->SetSuccessCallback(&completions, static_cast<cocos2d::SEL_CallFuncO>(&CCompletions::OnBuy));
  buy->SetFailCallback(&completions, static_cast<cocos2d::SEL_CallFuncO>(&CCompletions::OnBuyFailed));
  // The code for a missing reply is set on the client's side and still counts as a failure, so
  // OnBuyFailed runs.
  ASSERT_EQ(Send(buy), ApiNames::kCodeNoReply);
  g_AccountInfo.m_strGameServerUrl = zone;

  CGameHttp_prop_BuyDeliver* deliver = CGameHttp_prop_BuyDeliver::GetSharedInstance();
  deliver->SetDeliver(kRifle, kRifle, rifle.m_nUserItemId, DeliverPrice(rifle));
  deliver->SetSuccessCallback(&completions, static_cast<cocos2d::SEL_CallFuncO>(&CCompletions::OnDeliver));
  ASSERT_EQ(Send(deliver), ApiNames::kCodeOk) << deliver->GetMsg();
  EXPECT_EQ(completions.buyFailures, 1);
  // The success callback of the lost purchase was never used up. A count of 0 shows that the
  // successful deliver reply did not trigger it.
  EXPECT_EQ(completions.buys, 0);
  EXPECT_EQ(completions.delivers, 1);
  EXPECT_EQ(Mine()->FindGunByMerchandise(kPistol), Mine()->FindGun(kStarterGun)) << "no pistol but the starter";
  ExpectMineIsStored();
}

TEST_F(ShopRequestsTest, FittingAndTakingOffAPartFollowTheServer) {
  GiveMeMeans();
  ASSERT_EQ(LoadShop({1, 2}), ApiNames::kCodeOk);
  ASSERT_EQ(Buy(1, kRifle, 1), ApiNames::kCodeOk);
  const int32_t rifleId = NewestGun(kRifle)->m_nUserItemId;
  ASSERT_EQ(Buy(2, kSight, 1, rifleId), ApiNames::kCodeOk);
  CGameHttp_EquipWeaponModifyPart* equip = CGameHttp_EquipWeaponModifyPart::GetSharedInstance();

  // The third argument is the part to fit and the fourth the part to take off, with -1 for none.
  // Taking the sight off below swaps the two.
  equip->SetPartChange(rifleId, CGameHttp_EquipWeaponModifyPart::kTabSight, kSight, -1);
  ASSERT_TRUE(equip->Request());
  ASSERT_TRUE(Deliver(equip));
  ASSERT_EQ(equip->GetCode(), ApiNames::kCodeOk) << equip->GetMsg();
  EXPECT_EQ(Mine()->FindGun(rifleId)->m_aSlots[0].m_nCurrentPart, kSight);
  // Since the reply clears the change, SetPartChange has to be called again before each Request.
  EXPECT_EQ(equip->GetTab(), -1) << "the reply forgets the change";
  ExpectMineIsStored();

  equip->SetPartChange(rifleId, CGameHttp_EquipWeaponModifyPart::kTabSight, -1, kSight);
  ASSERT_TRUE(equip->Request());
  ASSERT_TRUE(Deliver(equip));
  ASSERT_EQ(equip->GetCode(), ApiNames::kCodeOk) << equip->GetMsg();
  EXPECT_EQ(Mine()->FindGun(rifleId)->m_aSlots[0].m_nCurrentPart, -1);
  ExpectMineIsStored();
}

// The server's offer of its promotion, as a campaign's end leaves it.
void OfferPromotion(json_object* record) {
  json_object* offer = json_object_new_object();
  // This is the number of ShopBed::kShotgun, which is protected and so out of reach of a free
  // function.
  json_object_object_add(offer, ApiNames::Record::kResId, json_object_new_int(100003));
  // A percentage of the price to pay, not an amount taken off: 1200 coins at 70 give 840.
  json_object_object_add(offer, ApiNames::Record::kDiscount, json_object_new_int(70));
  json_object_object_add(offer, ApiNames::Record::kFirst, json_object_new_int(1));
  // The add hands the offer over to the record, which frees it, so it must not be released here.
  json_object_object_add(record, ApiNames::Record::kPromoteInfo, offer);
}

TEST_F(ShopRequestsTest, ThePromotionSellsAtItsPriceOnceAndEnds) {
  GiveMeMeans();
  EditStoredRecord(OfferPromotion);
  CGameHttp_Prop_PromoteDeal* deal = CGameHttp_Prop_PromoteDeal::GetSharedInstance();
  // The second argument tells whether the offer is taken: 1 buys, 0 declines.
  deal->SetDeal(kShotgun, 1);
  ASSERT_EQ(Send(deal), ApiNames::kCodeOk) << deal->GetMsg();
  // 1200 coins at 70 per cent.
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 5000 - 840);
  EXPECT_NE(Mine()->FindGunByMerchandise(kShotgun), nullptr);
  EXPECT_NE(deal->GetGiftInfo(), nullptr);
  // An id of 0 means that no promotion is open.
  EXPECT_EQ(Mine()->GetPromotedDeal().m_nMerchandiseId, 0);
  ExpectMineIsStored();
  // The whole stored text is compared, so a refused request that wrote anything at all would show.
  const std::string before = StoredBody();
  EXPECT_EQ(Send(deal), ApiNames::kCodeWrongState) << "the promotion has ended";
  EXPECT_EQ(StoredBody(), before);
}

TEST_F(ShopRequestsTest, ThePromotionsStockRunsOutForEveryone) {
  GiveMeMeans();
  CGameHttp_Prop_PromoteDeal* deal = CGameHttp_Prop_PromoteDeal::GetSharedInstance();
  // Two in stock; a declined offer takes none.
  for (int isBuy : {0, 1, 1}) {
    // A purchase ends the offer, so it is put back each round. That leaves the stock as the only
    // thing that can run out.
    EditStoredRecord(OfferPromotion);
    deal->SetDeal(kShotgun, isBuy);
    ASSERT_EQ(Send(deal), ApiNames::kCodeOk) << deal->GetMsg();
  }
  EditStoredRecord(OfferPromotion);
  deal->SetDeal(kShotgun, 1);
  const std::string before = StoredBody();
  // The offer is open again, so this is not the refusal for an ended promotion: the two purchases
  // before it have used up the stock.
  EXPECT_EQ(Send(deal), ApiNames::kCodeLimitReached);
  EXPECT_EQ(StoredBody(), before);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 5000 - 2 * 840);
}

TEST_F(ShopRequestsTest, AReplysAmountsBelowZeroAreRefused) {
  const int32_t coins = Mine()->m_Role.GetCoins();
  CGameHttp_prop_buy* buy = CGameHttp_prop_buy::GetSharedInstance();
  // The reply is put in by hand, without the server. Its code is the one for success, so a refusal
  // can only come from the amounts. The unit row has one valid count beside the negative one, and
  // the whole row must be dropped.
  buy->StoreReply(ApiNames::kCodeOk, "", CWireReader::Parse(R"({"code":0,"gift_info":{"gift_type":"0","cnt":"-100"},
      "uav_list":[{"rid":"100040","c_cnt":"-5","b_cnt":"1","b_s_t":"0","b_p_t":"0"}]})"), "");
  buy->Dispatch();
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins);
  EXPECT_EQ(Mine()->FindUnitByMerchandise(kBruteUnit), nullptr);
}

TEST_F(ShopRequestsTest, AGiftCodeGivesItsGroupOnce) {
  CGameHttp_Prop_GroupExchange* exchange = CGameHttp_Prop_GroupExchange::GetSharedInstance();
  exchange->SetCode("ZORVO-SUPPLIES");
  ASSERT_EQ(Send(exchange), ApiNames::kCodeOk) << exchange->GetMsg();
  // The reply names the group, while the record receives the goods inside it, the medkit and the
  // grenades checked below.
  EXPECT_EQ(exchange->GetResId(), kSupplyCrate);
  ASSERT_NE(Mine()->FindUsablePropByMerchandise(kMedkit), nullptr);
  EXPECT_EQ(Mine()->FindUsablePropByMerchandise(kMedkit)->m_Count.Get(), 1);
  ASSERT_NE(Mine()->FindUsablePropByMerchandise(kGrenades), nullptr);
  ExpectMineIsStored();
  const std::string before = StoredBody();
  // The request still holds the code from before, so this sends the same one a second time.
  EXPECT_EQ(Send(exchange), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), before);
}

TEST_F(ShopRequestsTest, TypedCodesAreTrimmedAndCutWithoutSplittingACharacter) {
  CGameHttp_Prop_GroupExchange* exchange = CGameHttp_Prop_GroupExchange::GetSharedInstance();
  const std::string accented = "\xC3\xA9";  // one character of two bytes
  // The limit counts characters, not bytes: 63 letters and the accented one make 64 characters in
  // 65 bytes, so both bytes are kept and only the B is dropped. Blanks alone leave an empty code.
  const struct {
    std::string typed;
    std::string sent;
  } rows[] = {{" \tZORVO-SUPPLIES\r\n", "ZORVO-SUPPLIES"},
              {"   ", ""},
              {std::string(100, 'A'), std::string(64, 'A')},
              {std::string(63, 'A') + accented + "B", std::string(63, 'A') + accented},
              {"A\"B\\C", "A\"B\\C"}};
  for (const auto& row : rows) {
    exchange->SetCode(row.typed);
    EXPECT_EQ(exchange->GetCodeSent(), row.sent) << row.typed;
  }
  // Quotes and backslashes reach the server as a code it looks up: the
  // writer escapes them.
  EXPECT_EQ(Send(exchange), ApiNames::kCodeNotFound);
}

}  // namespace
