/*
 * Checks the lookups over the merchandise, monster and rank experience tables against small tables
 * built in the tests, and at the end against the demo tables. The Load helpers hand rows to the
 * manager, and the functions under test read them back by id, rank or item. googletest builds a
 * new fixture for each test, so a test can check the answers without a table first and load it
 * afterwards. Expected values rest on the rows in LoadRanks and LoadMerchandise, so changing a row
 * there affects several tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/tables/TableReaderTest.h"
#include "GameSystem/src/tables/goods/CExcelMerchandise.h"
#include "GameSystem/src/tables/levels/CExcelMonsters.h"
#include "GameSystem/src/tables/progress/CExcelRankExp.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

constexpr int kMaxRank = 3;

// A merchandise row: id, type, item, required rank, hidden flag (column 10),
// licence value (13), kind (17), quality (22).
std::vector<std::string> Merch(int id, int type, int item, int rank, int hidden, int licence, int kind, int quality) {
  // Columns 2 and 3 come from the id, so a test can tell which row a value was read from: 105
  // gives 5 and 0, 104 gives 4 and 6. The row ends at column 23, short of the description and
  // picture in 24 and 25.
  return WideRow(24, {{0, std::to_string(id)},
                      {2, std::to_string(id % 100)},
                      {3, std::to_string(id % 7)},
                      {4, std::to_string(type)},
                      {5, std::to_string(item)},
                      {9, std::to_string(rank)},
                      {10, std::to_string(hidden)},
                      {13, std::to_string(licence)},
                      {15, "2.5"},
                      {17, std::to_string(kind)},
                      {19, "Goods " + std::to_string(id)},
                      {22, std::to_string(quality)}});
}

class MerchandiseRankTest : public TableReaderTest {
 protected:
  void LoadRanks(const TableRows& rows) { LoadTable<CExcelRankExp>("RankExp.txt", rows); }
  // Exp is the step into a rank, not a running total: steps of 0, 100 and 200 start rank 2 at 100
  // and rank 3 at 300.
  void LoadRanks() {
    LoadRanks(
        {{"Rank", "", "", "", "Exp"}, {"1", "", "", "", "0"}, {"2", "", "", "", "100"}, {"3", "", "", "", "200"}});
  }

  // Several tests count on which rows share a value: 101, 102, 103 and 105 need rank 2, 101 and
  // 102 sell item 10002, and 105 and 107 are of type 9. A new row that repeats one of these values
  // changes the lists they expect.
  void LoadMerchandise() {
    TableRows rows = {
        WideRow(24, {{0, "MerchID"}}),       Merch(1, -1, -1, 0, -2, 1, 1, 0),     Merch(100, 1, 10001, 1, 0, 1, 1, 1),
        Merch(101, 1, 10002, 2, 0, 1, 1, 2), Merch(102, 4, 10002, 2, -1, 1, 1, 2),  // hidden, same item as 101
        Merch(103, 5, 40001, 2, 0, 1, 6, 1),                                        // kind 6
        Merch(104, 1, 10003, 4, 0, 1, 1, 3), Merch(105, 9, 1051, 2, 0, 5, 1, 2),    // licence of monster 1051
        Merch(106, 0, 0, 1, 0, 7, 1, 1),     Merch(107, 9, 9999, 3, 0, 5, 1, 1)};  // licence of a monster without a row
    LoadTable<CExcelMerchandise>("Merchandise.txt", rows);
    TableRows monsters = {WideRow(86, {{0, "MonsterID"}}), WideRow(86, {{0, "1"}, {4, "0"}}),
                          WideRow(86, {{0, "1051"}, {2, "walker"}, {4, "3"}, {5, "1.5"}})};
    LoadTable<CExcelMonsters>("Monsters.txt", monsters);
  }
};

TEST_F(MerchandiseRankTest, ExperienceConvertsToRanksAndBack) {
  LoadRanks();
  struct SCase {
    int64_t experience;
    int rank;
    int64_t intoRank;
  };
  // A total splits into a rank and the rest above that rank's start: 299 is short of 300, so it is
  // rank 2 with 299 - 100 = 199. At the top rank the rest stays at 200, for 300 as for 10000. The
  // largest total would shrink to 5, and so to rank 1, if it were cut to 32 bits.
  const SCase cases[] = {
      {0, 1, 0},     {99, 1, 99},   {100, 2, 0},     {150, 2, 50},
      {299, 2, 199}, {300, 3, 200}, {10000, 3, 200}, {(int64_t{1} << 32) + 5, 3, 200},  // above every 32-bit sum
      {-5, 1, -5},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.experience);
    EXPECT_EQ(GetRankByExp(&m_mng, c.experience, kMaxRank), c.rank);
    EXPECT_EQ(GetExpIntoRank(&m_mng, c.experience, kMaxRank), c.intoRank);
  }
  // A lower highest rank caps the answer.
  EXPECT_EQ(GetRankByExp(&m_mng, 10000, 2), 2);
  // The need is the step of the next rank, so rank 1 needs 100. The top rank has no next one and
  // answers with its own 200, equal to the capped rest above.
  EXPECT_EQ(GetRankExpNeeded(&m_mng, 1, kMaxRank), 100);
  EXPECT_EQ(GetRankExpNeeded(&m_mng, 2, kMaxRank), 200);
  EXPECT_EQ(GetRankExpNeeded(&m_mng, 3, kMaxRank), 200);
}

TEST_F(MerchandiseRankTest, RankRecordsAndMissingTables) {
  // Without the table: rank 0, and a divisor of 1 rather than 0.
  EXPECT_EQ(GetRankByExp(&m_mng, 500, kMaxRank), 0);
  EXPECT_EQ(GetRankExpNeeded(&m_mng, 2, kMaxRank), 1);
  EXPECT_EQ(GetRankExpNeeded(nullptr, 2, kMaxRank), 1);
  SRankExpDesc desc;
  EXPECT_EQ(FillRankExpDesc(&m_mng, 2, &desc), kTableFail);

  // Rank 4 is left out and rank 5 has a step of 0: the two ways in which a next rank can fail to
  // give a usable divisor.
  LoadRanks({{"Rank", "", "", "", "Exp"},
             {"1", "", "10", "11", "0"},
             {"2", "", "20", "21", "100"},
             {"3", "", "30", "31", "200"},
             {"5", "", "50", "51", "0"}});
  ASSERT_EQ(FillRankExpDesc(&m_mng, 3, &desc), kTableOk);
  EXPECT_EQ(desc.m_nRank, 3);
  EXPECT_EQ(desc.m_nColumn2, 30);
  EXPECT_EQ(desc.m_nColumn3, 31);
  EXPECT_EQ(desc.m_nExp, 200);
  EXPECT_EQ(desc.m_nTotalExp, 300);
  EXPECT_EQ(FillRankExpDesc(&m_mng, -1, &desc), kTableInvalidArgument);
  EXPECT_EQ(FillRankExpDesc(&m_mng, 4, &desc), kTableInvalidArgument);  // no row
  // Rank 4 has no row and rank 5 needs nothing: never a zero divisor.
  EXPECT_EQ(GetRankExpNeeded(&m_mng, 3, 5), 1);
  EXPECT_EQ(GetRankExpNeeded(&m_mng, 4, 5), 1);
}

// The description key and picture id close the row; a row without them
// takes the default row's, which in the older layout has neither.
TEST_F(MerchandiseRankTest, DescriptionAndPictureReadWhereTheRowHoldsThem) {
  // Row 200 fills both columns, row 201 has them with an empty text and a 0, and row 202 is too
  // narrow to reach them. Row 1 is just as narrow, so falling back to it gives null and -1.
  TableRows rows = {WideRow(26, {{0, "MerchID"}, {24, "Desc"}, {25, "Icon"}}), Merch(1, -1, -1, 0, -2, 1, 1, 0),
                    WideRow(26, {{0, "200"}, {4, "3"}, {24, "GAME_MERCH_DESC_VEST"}, {25, "9021"}}),
                    WideRow(26, {{0, "201"}, {4, "3"}, {24, ""}, {25, "0"}}), Merch(202, 1, 10001, 1, 0, 1, 1, 1)};
  LoadTable<CExcelMerchandise>("Merchandise.txt", rows);
  const struct {
    int id;
    const char* desc;
    int32_t icon;
  } cases[] = {{200, "GAME_MERCH_DESC_VEST", 9021}, {201, nullptr, -1}, {202, nullptr, -1}};
  for (const auto& c : cases) {
    SMerchandiseDesc desc;
    ASSERT_EQ(FillMerchandiseDesc(&m_mng, c.id, &desc, &m_console), kTableOk) << c.id;
    EXPECT_STREQ(desc.m_szDesc, c.desc) << c.id;
    EXPECT_EQ(desc.m_nIconId, c.icon) << c.id;
  }
}

TEST_F(MerchandiseRankTest, FillReportsNullAndUnknownIds) {
  SMerchandiseDesc desc;
  EXPECT_EQ(FillMerchandiseDesc(&m_mng, 100, &desc, &m_console), kTableFail);  // not loaded
  LoadMerchandise();
  // Ids of 0 and -1 are refused without a console line, as the missing table was. The positive id
  // 999, which has no row, does write one.
  EXPECT_EQ(FillMerchandiseDesc(&m_mng, 0, &desc, &m_console), kTableInvalidArgument);
  EXPECT_EQ(FillMerchandiseDesc(&m_mng, -1, &desc, &m_console), kTableInvalidArgument);
  EXPECT_TRUE(m_console.m_Lines.empty());
  EXPECT_EQ(FillMerchandiseDesc(&m_mng, 999, &desc, &m_console), kTableFail);
  ASSERT_EQ(m_console.m_Lines.size(), 1u);
  EXPECT_EQ(m_console.m_Lines[0], "Error: The merchandise[999] doesn't exist\n");
  EXPECT_EQ(desc.m_nMerchandiseId, -1);  // untouched

  ASSERT_EQ(FillMerchandiseDesc(&m_mng, 105, &desc, &m_console), kTableOk);
  EXPECT_EQ(desc.m_nMerchandiseId, 105);
  EXPECT_EQ(desc.m_nColumn2, 5);
  EXPECT_EQ(desc.m_nColumn3, 0);
  EXPECT_EQ(desc.m_nType, 9);
  EXPECT_EQ(desc.m_nItemId, 1051);
  EXPECT_EQ(desc.m_nRankRequired, 2);
  EXPECT_EQ(desc.m_nLicenceValue, 5);
  EXPECT_FLOAT_EQ(desc.m_fColumn15, 2.5f);
  EXPECT_STREQ(desc.m_szName, "Goods 105");
  EXPECT_EQ(desc.m_nQuality, 2);
}

TEST_F(MerchandiseRankTest, SingleCellLookupsAndFallbacks) {
  // Without a table each lookup returns its fallback, not a status. Item, type and quality give
  // the same fallback for id -1 once the table is loaded.
  EXPECT_EQ(GetMerchandiseItemID(&m_mng, 100), -1);
  EXPECT_EQ(GetMerchandiseType(&m_mng, 100), -1);
  EXPECT_EQ(GetMerchandiseQuality(&m_mng, 100), 0);
  EXPECT_EQ(GetMerchandiseColumn15(&m_mng, 100), 0.0f);
  LoadMerchandise();
  EXPECT_EQ(GetMerchandiseItemID(&m_mng, 101), 10002);
  EXPECT_EQ(GetMerchandiseItemID(&m_mng, -1), -1);
  EXPECT_EQ(GetMerchandiseType(&m_mng, 103), 5);
  EXPECT_EQ(GetMerchandiseType(&m_mng, -1), -1);
  EXPECT_EQ(GetMerchandiseQuality(&m_mng, 104), 3);
  EXPECT_EQ(GetMerchandiseQuality(&m_mng, -1), 0);
  EXPECT_FLOAT_EQ(GetMerchandiseColumn15(&m_mng, 101), 2.5f);

  int32_t first = 0, second = 0;
  EXPECT_EQ(GetMerchandiseColumns2And3(&m_mng, &first, &second, 104), kTableOk);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 104 % 7);
  first = second = 77;
  EXPECT_EQ(GetMerchandiseColumns2And3(&m_mng, &first, &second, 0), kTableInvalidArgument);
  EXPECT_EQ(first, 77);

  // Hidden rows count here: 101 finds the hidden 102. Item 10001 belongs to row 100 alone, and 555
  // has no row.
  EXPECT_EQ(FindOtherMerchandiseOfItem(&m_mng, 101), 102);
  EXPECT_EQ(FindOtherMerchandiseOfItem(&m_mng, 102), 101);
  EXPECT_EQ(FindOtherMerchandiseOfItem(&m_mng, 100), -1);
  EXPECT_EQ(FindOtherMerchandiseOfItem(&m_mng, 555), -1);
  EXPECT_EQ(FindMerchandiseByColumn13(&m_mng, 7), 106);
  EXPECT_EQ(FindMerchandiseByColumn13(&m_mng, 5), -1);  // only licences hold 5
}

TEST_F(MerchandiseRankTest, ListsAndCollections) {
  std::vector<SMerchandiseDesc> list;
  EXPECT_EQ(ListMerchandiseByRank(&m_mng, &list, 2, false, false), kTableInvalidArgument);
  LoadMerchandise();
  struct SCase {
    int rank;
    bool skipHidden;
    bool skipKind6;
    std::vector<int> ids;
  };
  // The rank must match exactly, so asking for 4 leaves out the rows of lower ranks. For rank 2
  // the first flag drops the hidden 102 and the second drops 103, which is of kind 6.
  const SCase cases[] = {
      {2, false, false, {101, 102, 103, 105}},
      {2, true, false, {101, 103, 105}},
      {2, true, true, {101, 105}},
      {4, false, false, {104}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.rank * 100 + c.skipHidden * 10 + c.skipKind6);
    list.clear();
    EXPECT_EQ(ListMerchandiseByRank(&m_mng, &list, c.rank, c.skipHidden, c.skipKind6), kTableOk);
    std::vector<int> ids;
    for (const SMerchandiseDesc& desc : list) ids.push_back(desc.m_nMerchandiseId);
    EXPECT_EQ(ids, c.ids);
  }
  list.clear();
  // No row needs rank 9, and an empty result is reported as a failure, not as success with an
  // empty list.
  EXPECT_EQ(ListMerchandiseByRank(&m_mng, &list, 9, false, false), kTableFail);
  EXPECT_TRUE(list.empty());

  // The 42 must be gone afterwards: both collectors replace what the vector held. Row 104 is of
  // type 1 like 100 and 101, but its rank 4 is above the 2 passed.
  std::vector<int32_t> items = {42};
  CollectPreloadGunItemIds(&m_mng, &items, 2);
  EXPECT_EQ(items, (std::vector<int32_t>{10001, 10002}));
  std::vector<int32_t> ids = {42};
  EXPECT_EQ(CollectMerchandiseIdsOfType(&m_mng, &ids, 9), 2);
  EXPECT_EQ(ids, (std::vector<int32_t>{105, 107}));
  EXPECT_EQ(CollectMerchandiseIdsOfType(&m_mng, &ids, 4), 0);  // 102 is hidden
}

TEST_F(MerchandiseRankTest, LicenceValuesComeFromTheMonster) {
  LoadMerchandise();
  int32_t monster = 0, licence = 0;
  EXPECT_EQ(GetLicenceMonsterValue(&m_mng, &monster, &licence, 105), kTableOk);
  EXPECT_EQ(monster, 3);
  EXPECT_EQ(licence, 5);
  // A licence whose monster has no row, and a merchandise without a row.
  EXPECT_LT(GetLicenceMonsterValue(&m_mng, &monster, &licence, 107), 0);
  // A failed call still writes its outputs, so the 3 and 5 of the call before do not linger.
  EXPECT_EQ(monster, -1);
  EXPECT_EQ(licence, 1);
  EXPECT_EQ(GetLicenceMonsterValue(&m_mng, &monster, &licence, 999), kTableFail);

  SMerchandiseDesc gun;
  ASSERT_EQ(FillMerchandiseDesc(&m_mng, 100, &gun), kTableOk);
  monster = licence = 9;
  EXPECT_EQ(GetLicenceMonsterValueOf(&m_mng, &monster, &licence, gun), kTableInvalidArgument);
  EXPECT_EQ(monster, -1);
  EXPECT_EQ(licence, 1);
  SMerchandiseDesc walker;
  ASSERT_EQ(FillMerchandiseDesc(&m_mng, 105, &walker), kTableOk);
  EXPECT_EQ(GetLicenceMonsterValueOf(&m_mng, &monster, &licence, walker), kTableOk);
  EXPECT_EQ(monster, 3);
  EXPECT_EQ(licence, 5);
}

TEST(MerchandiseContentTest, DemoTablesLoadThroughTheManager) {
  CTableMng mng;
  ASSERT_EQ(mng.LoadAll(ZORVO_CONTENT_DIR "/"), 1);
  SMerchandiseDesc desc;
  ASSERT_EQ(FillMerchandiseDesc(&mng, 100030, &desc), kTableOk);
  EXPECT_STREQ(desc.m_szName, "Walker Licence");
  int32_t monster = 0, licence = 0;
  EXPECT_EQ(GetLicenceMonsterValueOf(&mng, &monster, &licence, desc), kTableOk);
  EXPECT_EQ(monster, 3);
  EXPECT_EQ(licence, 5);
  // Rank 3 of the demo table starts at 350: that total already reaches it, and 400 lies 50 further
  // on.
  EXPECT_EQ(GetRankByExp(&mng, 350, 8), 3);
  EXPECT_EQ(GetExpIntoRank(&mng, 400, 8), 50);
}

}  // namespace
