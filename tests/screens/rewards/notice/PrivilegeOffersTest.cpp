// The rows the privilege tab offers and the prices it shows, from the
// merchandise cache.
#include <gtest/gtest.h>

#include <vector>

#include "net/http/CMSvrInfoMng.h"
#include "screens/rewards/notice/PrivilegeOffers.h"

namespace {

// Pay type and both prices stay at SMSvrInfo's defaults here; a test that depends on them sets
// them on the returned row.
SMSvrInfo PrivilegeRow(int32_t rid, int32_t merchClass, int32_t level, int32_t discount) {
  SMSvrInfo row;
  row.m_nMerchandiseId = rid;
  row.m_nClass = merchClass;
  row.m_nLevel = level;
  row.m_nDiscount = discount;
  return row;
}

// Keeps the order of the rows, so comparing the ids checks the sorting as well as which rows
// passed.
std::vector<int32_t> PrivilegeRids(const std::vector<SMSvrInfo>& rows) {
  std::vector<int32_t> rids;
  for (const SMSvrInfo& row : rows) rids.push_back(row.m_nMerchandiseId);
  return rids;
}

TEST(PrivilegeOffersTest, DiscountedRowsOfMyLevelInClassOrder) {
  CMSvrInfoMng cache;
  // At level 5 only row 11 survives: 12 needs level 6, and 13 at discount 100 is no reduction. Row
  // 41 below sits exactly on level 5 and stays.
  cache.SetClass(1, {PrivilegeRow(11, 1, 5, 80), PrivilegeRow(12, 1, 6, 80), PrivilegeRow(13, 1, 1, 100)}, 1);
  cache.SetClass(3, {PrivilegeRow(31, 3, 1, 50)}, 1);
  cache.SetClass(4, {PrivilegeRow(42, 4, 1, 75), PrivilegeRow(41, 4, 5, 1)}, 1);
  EXPECT_EQ(MissingPrivilegeClasses(cache), std::vector<int32_t>({5}));
  cache.SetClass(5, {PrivilegeRow(51, 5, 2, 0)}, 1);
  EXPECT_TRUE(MissingPrivilegeClasses(cache).empty());

  std::vector<SMSvrInfo> lists[kPrivilegeClassCount];
  // The lists are indexed by position in kPrivilegeClasses, not by class number, and the join
  // follows that order: 4, 5, 1, 3. The entries are dereferenced unchecked, which holds because
  // the check above found no class missing.
  for (int i = 0; i < kPrivilegeClassCount; ++i) {
    lists[i] = FilterPrivilegeEntries(*cache.GetClassEntries(kPrivilegeClasses[i]), 5);
  }
  // Level 6 above mine and discount 100 left out; server order within a class.
  EXPECT_EQ(PrivilegeRids(JoinPrivilegeLists(lists)), std::vector<int32_t>({42, 41, 51, 11, 31}));
  EXPECT_EQ(MissingPrivilegeClasses(CMSvrInfoMng()), std::vector<int32_t>({4, 5, 1, 3}));
}

// A coin or credit row priced below 0 would be paid above its list price.
TEST(PrivilegeOffersTest, ANegativeCoinOrCreditPriceIsNotOffered) {
  // All four rows share a class, level and discount that pass the filter, so only the price can
  // drop one. This row keeps the default pay type, which is judged by its coin price.
  SMSvrInfo coins = PrivilegeRow(61, 4, 1, 50);
  coins.m_nGoldPrice = -100;
  SMSvrInfo credits = PrivilegeRow(62, 4, 1, 50);
  credits.m_nPayType = SMSvrInfo::kPayCredits;
  credits.m_nPointPrice = -1;
  // Has the same coin price of -100 as the first row but is kept, since a row paid in pops isn't
  // judged by that field.
  SMSvrInfo pops = PrivilegeRow(63, 4, 1, 50);
  pops.m_nPayType = SMSvrInfo::kPayPops;
  pops.m_nGoldPrice = -100;
  SMSvrInfo fine = PrivilegeRow(64, 4, 1, 50);
  fine.m_nGoldPrice = 100;
  EXPECT_EQ(PrivilegeRids(FilterPrivilegeEntries({coins, credits, pops, fine}, 1)), std::vector<int32_t>({63, 64}));
}

TEST(PrivilegeOffersTest, PricesByPayTypeNeverAboveTheListPrice) {
  // The paid price is list * discount / 100, kept between 1 and the list price: 1 coin at 10 still
  // costs 1, and 99 at 101 stays 99. A list price of 0 stays 0. Pay type 3 has no price to show.
  const struct {
    int32_t payType, coins, credits, discount;
    bool sold;
    int32_t list, paid;
  } cases[] = {{1, 100, 7, 75, true, 100, 75}, {1, 1, 7, 10, true, 1, 1},   {2, 9, 100, 100, true, 100, 100},
               {2, 9, 40, 50, true, 40, 20},   {2, 9, 0, 50, true, 0, 0},   {3, 100, 100, 50, false, -7, -7},
               {1, 99, 0, 101, true, 99, 99}};
  for (const auto& c : cases) {
    SMSvrInfo row = PrivilegeRow(1, 4, 1, c.discount);
    row.m_nPayType = c.payType;
    row.m_nGoldPrice = c.coins;
    row.m_nPointPrice = c.credits;
    // No case has -7 as a price, so finding it afterwards proves that an unsold row leaves both
    // outputs untouched.
    int32_t list = -7;
    int32_t paid = -7;
    EXPECT_EQ(PrivilegePrices(row, &list, &paid), c.sold) << c.payType << " " << c.discount;
    EXPECT_EQ(list, c.list) << c.payType << " " << c.discount;
    EXPECT_EQ(paid, c.paid) << c.payType << " " << c.discount;
    EXPECT_LE(paid, list);
  }
}

}  // namespace
