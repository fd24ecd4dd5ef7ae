// The ranking list's paging as tables: the page of one's own place, page
// up and down, what a reply does to the page on screen, and the rows'
// texts cleaned within their bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/requests/server/SRankListRow.h"
#include "screens/social/ranking/CRankPaging.h"
#include "screens/social/ranking/RankingRows.h"

namespace {

// Checks the paging arithmetic, the reading of a reply and the cleaning of rows by direct calls,
// without a dialog. A page is a pair of first and last place, both included, and a full one holds
// four, as in {5, 8}. PageOfPlace, PageUp and PageDown work out which page to ask for, and
// ReadReply then decides from the answer which page stands and whether page down stays on.
TEST(RankPagingTest, OwnPlaceGivesThePageThatHoldsIt) {
  struct SCase {
    int32_t place;
    bool paged;
    SRankPage page;
  };
  const SCase cases[] = {{7, true, {5, 8}}, {8, true, {5, 8}}, {4, true, {1, 4}}, {1, true, {1, 4}},
                         {5, true, {5, 8}}, {-1, false, {9, 9}}, {0, false, {9, 9}}};
  for (const SCase& c : cases) {
    // {9, 9} is no result of the table's valid places, so finding it again shows that a refused
    // place leaves the output untouched.
    SRankPage page{9, 9};
    EXPECT_EQ(CRankPaging::PageOfPlace(c.place, &page), c.paged) << c.place;
    EXPECT_EQ(page, c.page) << c.place;
  }
}

TEST(RankPagingTest, PageUpStopsAtTheFirstPageAndPageDownGoesOn) {
  struct SCase {
    SRankPage from;
    SRankPage up;
    bool atFirst;
  };
  // From the first page the first place stays 1 and the last stays.
  const SCase cases[] = {{{9, 12}, {5, 8}, false}, {{5, 8}, {1, 4}, false}, {{1, 4}, {1, 4}, true},
                         {{3, 6}, {1, 6}, true}};
  for (const SCase& c : cases) {
    // Starting from the opposite value proves that PageUp writes the flag in both cases, not just
    // when it is true.
    bool atFirst = !c.atFirst;
    EXPECT_EQ(CRankPaging::PageUp(c.from, &atFirst), c.up) << c.from.first;
    EXPECT_EQ(atFirst, c.atFirst) << c.from.first;
  }
  EXPECT_EQ(CRankPaging::PageDown({1, 4}), (SRankPage{5, 8}));
  EXPECT_EQ(CRankPaging::PageDown({5, 8}), (SRankPage{9, 12}));
  // The last place is INT32_MAX, so adding four would overflow; the page stays where it is.
  const SRankPage farthest{2147483644, 2147483647};
  EXPECT_EQ(CRankPaging::PageDown(farthest), farthest) << "no overflow";
}

TEST(RankPagingTest, ARepliedPageShowsIsKeptOrStepsBack) {
  struct SCase {
    bool hasList;
    size_t rows;
    bool newQuery;
    bool keepIfEmpty;
    CRankPaging::EReplyStep step;
    SRankPage page;
    bool pageDown;
  };
  const SRankPage asked{9, 12};
  // Zero rows are read in three ways: a new query shows its empty page, paging steps from {9, 12}
  // back to {5, 8}, and keepIfEmpty gives kReplyKept with {1, 4}. Without a list the result is {1,
  // 4} with either setting of the flags. Page down needs a full page: four rows leave it on, three
  // turn it off.
  const SCase cases[] = {
      {true, 4, false, false, CRankPaging::kReplyShown, {9, 12}, true},
      {true, 3, false, false, CRankPaging::kReplyShown, {9, 12}, false},
      {true, 4, true, false, CRankPaging::kReplyShown, {9, 12}, true},
      {true, 0, true, false, CRankPaging::kReplyShown, {9, 12}, false},
      {true, 0, false, false, CRankPaging::kReplyPastTheEnd, {5, 8}, false},
      {true, 0, false, true, CRankPaging::kReplyKept, {1, 4}, false},
      {false, 0, false, false, CRankPaging::kReplyRedrawn, {1, 4}, false},
      {false, 0, true, true, CRankPaging::kReplyRedrawn, {1, 4}, false},
  };
  for (const SCase& c : cases) {
    const CRankPaging::SReplyEffect effect = CRankPaging::ReadReply(c.hasList, c.rows, c.newQuery, c.keepIfEmpty, asked);
    const std::string what = std::to_string(c.hasList) + " " + std::to_string(c.rows) + " " +
                             std::to_string(c.newQuery) + " " + std::to_string(c.keepIfEmpty);
    EXPECT_EQ(effect.step, c.step) << what;
    EXPECT_EQ(effect.page, c.page) << what;
    EXPECT_EQ(effect.pageDown, c.pageDown) << what;
  }
}

TEST(RankPagingTest, RowsKeepTheirFullUidAndCleanBoundedTexts) {
  SRankListRow row;
  // This is 2^33 + 2, which would shrink to 2 if any step held it in 32 bits.
  row.m_nUid = 8589934594LL;
  row.m_NickName = std::string(254, 'n') + "\xC3\xA9";
  // The literal is split because "c" is a hex digit and would otherwise be read as part of the
  // \xFF escape.
  row.m_ClanName = "\xFF" "clan %s";
  row.m_PortraitUrl = "http://127.0.0.1/p.png";
  row.m_nRankLevel = 9;
  row.m_nValue = 31;
  const std::vector<SRankListRow> rows = CleanRankingRows({row});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].m_nUid, 8589934594LL);
  EXPECT_EQ(rows[0].m_NickName, std::string(254, 'n')) << "cut before the character that does not fit";
  EXPECT_EQ(rows[0].m_ClanName, "\xEF\xBF\xBD" "clan %s");
  EXPECT_EQ(rows[0].m_PortraitUrl, row.m_PortraitUrl);
  EXPECT_EQ(rows[0].m_nRankLevel, 9);
  EXPECT_EQ(rows[0].m_nValue, 31);
}

}  // namespace
