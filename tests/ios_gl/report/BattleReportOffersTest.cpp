// The battle report's two offers at the end of its sequence, over the depot
// battle of a guest logged in to the real server: the price lists asked
// for once when the cache lacks them, the picks from the credits entries
// within my level (else from the whole list) through the injected draw,
// the price the buyer charges, the time left on a timed item, and a
// purchase through the real buyer that re-picks.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios_gl/report/CReportBattleBed.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

namespace report_test {

namespace {

using Report = CGameUI_Scene_BattleReport_Result;

// Offer 0 is picked from this class and offer 1 from the next one. The tests rely on that order
// when they index their classes by offer.
constexpr int32_t kOffersTestTimedClass = 4;
constexpr int32_t kOffersTestCountedClass = 5;
// The largest value an int32_t holds. With it the injected draw is expected to land on the last
// entry, however long the list is.
constexpr int32_t kOffersTestTopDraw = 0x7FFFFFFF;

// The cached entries of a class that the report may offer: credits, within
// my level.
std::vector<SMSvrInfo> OffersTestCandidates(int32_t merchClass) {
  std::vector<SMSvrInfo> all;
  std::vector<SMSvrInfo> candidates;
  // The cache's order is kept through the filter, so front() is what the lowest draw should pick
  // and back() what the highest one should.
  CMSvrInfoMng::GetSharedInstance()->GetMerchList(merchClass, all);
  const int32_t level = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr()->m_Role.GetLevel();
  for (const SMSvrInfo& entry : all) {
    // The level bound is inclusive: for a player of level 10 a credits entry of level 10 stays and
    // one of level 11 is dropped.
    if (entry.m_nPayType == SMSvrInfo::kPayCredits && entry.m_nLevel <= level) candidates.push_back(entry);
  }
  return candidates;
}

// Gives a readable text when the panel is missing, so the comparison fails with "(no panel)" in
// its message instead of crashing on a null panel.
std::string OffersTestPanelText(const Report* report, int offer, int tag) {
  cocos2d::CCLayer* panel = report->GetOfferPanel(offer);
  return panel != nullptr ? LabelText(dynamic_cast<cocos2d::CCLabelTTF*>(panel->getChildByTag(tag))) : "(no panel)";
}

// Builds a cache entry with one price, the other staying 0: 100 for a coins entry, 10 for a
// credits entry. The server id and the merchandise id are the same number, so a test can tell
// entries apart by one id.
SMSvrInfo OffersTestEntry(int32_t merchandiseId, int32_t merchClass, int32_t payType, int32_t level) {
  SMSvrInfo entry;
  entry.m_nServerId = merchandiseId;
  entry.m_nMerchandiseId = merchandiseId;
  entry.m_nClass = merchClass;
  entry.m_nPayType = payType;
  entry.m_nGoldPrice = payType == SMSvrInfo::kPayCoins ? 100 : 0;
  entry.m_nPointPrice = payType == SMSvrInfo::kPayCredits ? 10 : 0;
  entry.m_nLevel = level;
  return entry;
}

// Adds a way to load both price lists without opening a report, for tests that must know the
// candidates beforehand. The ASSERT macros in the helper return from the helper alone, so a caller
// wraps it in ASSERT_NO_FATAL_FAILURE to stop as well.
class BattleReportOffersTest : public CReportBattleBed {
 protected:
  // The two price lists in the cache, as the server gives them.
  void FillPriceLists() {
    // The request object is shared, so classes left from an earlier use are cleared before these
    // two are added.
    CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
    list->ClearClasses();
    list->AddClass(kOffersTestTimedClass);
    list->AddClass(kOffersTestCountedClass);
    ASSERT_TRUE(GameServerBed::SendAndDeliver(list));
    // Delivery alone is not enough: the answer must also carry code 0 before the cache is read.
    ASSERT_EQ(list->GetCode(), 0);
  }
};

TEST_F(BattleReportOffersTest, MissingPriceListsAreAskedForOnceAndTheOffersAreCreditsEntriesWithinMyLevel) {
  // Empties the cache before the report opens, so that neither class has a list and the report has
  // to ask.
  CMSvrInfoMng::GetSharedInstance()->Clear();
  // The log already holds the requests made so far, so the test compares with this count and not
  // with a fixed number.
  const size_t lists = m_Server.LogCount("prop/shop_list uid=");
  // Set before the report opens, since the offers are already picked by the time OpenReport
  // returns.
  g_ReportBedDraw = 0;
  Report* report = OpenReport(CGameSystem::kModeCampaign, 2);
  ASSERT_NE(report, nullptr);
  // One more request in all, not one for each class: the next check shows that the single request
  // names both.
  EXPECT_EQ(m_Server.LogCount("prop/shop_list uid="), lists + 1);
  EXPECT_EQ(CGameHttp_prop_shop_list::GetSharedInstance()->GetClasses(),
            (std::vector<int32_t>{kOffersTestTimedClass, kOffersTestCountedClass}));
  EXPECT_FALSE(IsHttpWaitingShown());
  const int32_t classes[] = {kOffersTestTimedClass, kOffersTestCountedClass};
  for (int offer = 0; offer < 2; ++offer) {
    SCOPED_TRACE("offer " + std::to_string(offer + 1));
    const std::vector<SMSvrInfo> candidates = OffersTestCandidates(classes[offer]);
    // With a single candidate every draw would give the same entry, and the check of draw 0 below
    // would prove nothing.
    ASSERT_GE(candidates.size(), 2u) << "a choice to make";
    // Draw 0: the first of them.
    EXPECT_EQ(report->GetOffer(offer).m_nMerchandiseId, candidates.front().m_nMerchandiseId);
    // The panel is compared with GetPointPrice() and not with the m_nPointPrice field, because the
    // two can differ, as the last check of this test shows.
    EXPECT_EQ(OffersTestPanelText(report, offer, Report::kOfferPriceTag),
              std::to_string(report->GetOffer(offer).GetPointPrice()));
  }
  // The counted class is sold below its list price: the panel shows what
  // the buyer charges.
  const SMSvrInfo& counted = report->GetOffer(1);
  EXPECT_LT(counted.GetPointPrice(), counted.m_nPointPrice);
}

TEST_F(BattleReportOffersTest, WithoutACreditsEntryWithinMyLevelTheOfferIsAnyEntryOfTheList) {
  const int32_t level = Mine()->m_Role.GetLevel();
  // The lists are stamped with the current time so that they count as ready. The last check
  // depends on this: no request may go out.
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // Coins only, or credits above my level.
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  // None of the three is a candidate: two cost coins, and the credits entry lies five levels above
  // mine. The pick therefore has to fall back to the whole list.
  cache->SetClass(kOffersTestTimedClass,
                  {OffersTestEntry(100020, 4, SMSvrInfo::kPayCoins, 1),
                   OffersTestEntry(100600, 4, SMSvrInfo::kPayCredits, level + 5),
                   OffersTestEntry(100005, 4, SMSvrInfo::kPayCoins, 1)},
                  now);
  cache->SetClass(kOffersTestCountedClass,
                  {OffersTestEntry(21003, 5, SMSvrInfo::kPayCoins, 1),
                   OffersTestEntry(21002, 5, SMSvrInfo::kPayCredits, level + 6)},
                  now);
  const size_t lists = m_Server.LogCount("prop/shop_list uid=");
  // Index 1 of the three timed entries, index 0 of the two counted ones.
  g_ReportBedDraw = ReportBedDrawFor(1, 3);
  Report* report = OpenReport(CGameSystem::kModeCampaign, 2);
  ASSERT_NE(report, nullptr);
  // The entry at index 1 is the one above my level, which shows that the fallback applies neither
  // the level bound nor the credits rule.
  EXPECT_EQ(report->GetOffer(0).m_nMerchandiseId, 100600);
  EXPECT_EQ(report->GetOffer(1).m_nMerchandiseId, 21003);
  // The coins price that OffersTestEntry gives. An entry picked by the fallback shows its price in
  // its own currency.
  EXPECT_EQ(OffersTestPanelText(report, 1, Report::kOfferPriceTag), "100");
  EXPECT_EQ(m_Server.LogCount("prop/shop_list uid="), lists) << "both lists were ready";
}

TEST_F(BattleReportOffersTest, ATimedOfferShowsTheTimeLeftOnTheItemIHold) {
  ASSERT_NO_FATAL_FAILURE(FillPriceLists());
  const std::vector<SMSvrInfo> candidates = OffersTestCandidates(kOffersTestTimedClass);
  ASSERT_FALSE(candidates.empty());
  const int32_t timed = candidates.front().m_nMerchandiseId;
  // The second row is 176490 seconds: two days, one hour, and 90 seconds that show as one minute.
  // The remaining 30 seconds leave room for time to pass before the panel is read. The first row
  // ended an hour ago and must show zeros, not negative figures.
  const struct {
    int64_t endsIn;
    int32_t days, hours, minutes;
  } rows[] = {{-3600, 0, 0, 0}, {2 * 86400 + 3600 + 90, 2, 1, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE("ends in " + std::to_string(row.endsIn));
    // The end is an absolute time on the server's clock, so it is worked out anew for each row
    // just before the record is written.
    const int64_t ends = GetServerTime() + row.endsIn;
    EnterEdited([&](json_object* record) {
      // Adding a json object to a parent hands over its reference, so neither the item nor the
      // array is released here.
      json_object* item = json_object_new_object();
      json_object_object_add(item, ApiNames::Record::kUpid, json_object_new_int64(9200));
      json_object_object_add(item, ApiNames::Record::kRid, json_object_new_int64(timed));
      json_object_object_add(item, ApiNames::Record::kCnt, json_object_new_int64(1));
      json_object_object_add(item, ApiNames::Record::kItemEndTime, json_object_new_int64(ends));
      // A new array takes the place of the record's item list, so this item is the only one held
      // and nothing of the previous row remains.
      json_object* items = json_object_new_array();
      json_object_array_add(items, item);
      json_object_object_add(record, ApiNames::Record::kItemList, items);
    });
    ASSERT_NO_FATAL_FAILURE(ResetToBattle(CGameSystem::kModeCampaign));
    g_ReportBedDraw = 0;
    Report* report = OpenReport(CGameSystem::kModeCampaign, 2);
    ASSERT_NE(report, nullptr);
    // The held item is the first candidate and the draw is 0, so offer 0 must be that very item.
    // Otherwise the label would speak of another one.
    ASSERT_EQ(report->GetOffer(0).m_nMerchandiseId, timed);
    EXPECT_EQ(OffersTestPanelText(report, 0, Report::kOfferHeldTag),
              FormatUIText("GAME_UI_ITEM_LAB_MY_TIME_DHM", {row.days, row.hours, row.minutes}));
  }
}

TEST_F(BattleReportOffersTest, BuyingAnOfferLeavesMyBalancesAtTheServersAndPicksAgain) {
  // A VIP: some of the counted goods are sold to VIPs only.
  EnterEdited([](json_object* record) {
    CStoredRecord::SetRole(record, ApiNames::Record::kPoint, 500);
    CStoredRecord::SetRole(record, ApiNames::Record::kVip, 1);
  });
  g_ReportBedDraw = 0;
  Report* report = OpenReport(CGameSystem::kModeCampaign, 2);
  ASSERT_NE(report, nullptr);
  const std::vector<SMSvrInfo> timed = OffersTestCandidates(kOffersTestTimedClass);
  const std::vector<SMSvrInfo> counted = OffersTestCandidates(kOffersTestCountedClass);
  // Two candidates in each class make the first and the last different entries, so the wait below
  // can see the pick change.
  ASSERT_GE(timed.size(), 2u);
  ASSERT_GE(counted.size(), 2u);
  // Kept as a copy, because the purchase makes the report pick again and a reference into it could
  // then show the new offer.
  const SMSvrInfo bought = report->GetOffer(1);
  ASSERT_EQ(bought.m_nMerchandiseId, counted.front().m_nMerchandiseId);
  // Taken before the purchase, like the credits below, so the checks measure the change and not a
  // fixed amount.
  const int32_t held = Mine()->GetItemCount(bought.m_nMerchandiseId);
  const int64_t credits = Mine()->m_Role.GetCredits();
  // The picks after the purchase take the last candidates.
  g_ReportBedDraw = kOffersTestTopDraw;
  const size_t buys = m_Server.LogCount("prop/buy uid=");
  ASSERT_TRUE(IsControlUsable(report->GetOfferButton(1)));
  Tap(report->GetOfferButton(1));
  // Both conditions are needed: the requests must have ended and the new pick must be in place
  // before balances and offers are compared.
  ASSERT_TRUE(RunUntil([&] { return NoneInFlight() && report->GetOffer(1).m_nMerchandiseId != bought.m_nMerchandiseId; },
                       600));
  EXPECT_EQ(m_Server.LogCount("prop/buy uid="), buys + 1);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - bought.GetPointPrice());
  // The check above proves the right price was charged. This one and the next two prove that my
  // record agrees with the one the server stores.
  EXPECT_EQ(Mine()->m_Role.GetCredits(), m_pStored->RoleInt(ApiNames::Record::kPoint));
  EXPECT_EQ(Mine()->m_Role.GetCoins(), m_pStored->RoleInt(ApiNames::Record::kGold));
  EXPECT_EQ(Mine()->m_Role.GetPop(), m_pStored->RoleInt(ApiNames::Record::kPop));
  EXPECT_EQ(Mine()->GetItemCount(bought.m_nMerchandiseId), held + 1);
  // Offer 0 was not bought, yet it moves to its last candidate too: a purchase picks both offers
  // again.
  EXPECT_EQ(report->GetOffer(0).m_nMerchandiseId, timed.back().m_nMerchandiseId);
  EXPECT_EQ(report->GetOffer(1).m_nMerchandiseId, counted.back().m_nMerchandiseId);
  EXPECT_EQ(OffersTestPanelText(report, 1, Report::kOfferPriceTag),
            std::to_string(counted.back().GetPointPrice()));
}

}  // namespace
}  // namespace report_test
