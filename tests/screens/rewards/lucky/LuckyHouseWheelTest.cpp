// The lucky-house wheel apart from its screen: the ring of 20 cells walked
// clockwise from the top left, the three frames' trails to the won gift,
// how each kind of gift is shown and described, and the reply lists read
// into the wheel's records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/wire/CWireReader.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/rewards/lucky/CLuckyHouseGiftList.h"
#include "screens/rewards/lucky/CLuckyHouseGiftText.h"
#include "screens/rewards/lucky/CLuckyHouseWheel.h"
#include "screens/rewards/lucky/LuckyHouseScreens.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/Quietly.h"

namespace {

using Wheel = CLuckyHouseWheel;

// The centre is (600 / 2, 500 / 2 - 45) = (300, 205). The grid has six columns and six rows, whose
// border is 20 cells, and its top left lies three columns left and two rows up: (300 - 240, 205 +
// 120) = (60, 325).
TEST(LuckyHouseWheelTest, TheRingWalksTheGridsBorderClockwiseFromTheTopLeft) {
  // Area 600 x 500, cells 80 x 60, lowered 45: centre (300, 205).
  const auto ring = Wheel::RingPositions(cocos2d::CCSize(600, 500), cocos2d::CCSize(80, 60), 45);
  // The corners are at indexes 0, 5, 10 and 15. The order matters as much as the places, because a
  // pool's gift is matched to its cell by this index.
  const float expected[Wheel::kRingCells][2] = {
      {60, 325},  {140, 325}, {220, 325}, {300, 325}, {380, 325}, {460, 325}, {460, 265},
      {460, 205}, {460, 145}, {460, 85},  {460, 25},  {380, 25},  {300, 25},  {220, 25},
      {140, 25},  {60, 25},   {60, 85},   {60, 145},  {60, 205},  {60, 265}};
  for (int i = 0; i < Wheel::kRingCells; ++i) {
    EXPECT_FLOAT_EQ(ring[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(ring[i].y, expected[i][1]) << i;
  }
}

// Checks the plan by its outcome: the tag, the length and the final cell of each frame's path,
// leaving the way a track is cut into laps open.
TEST(LuckyHouseWheelTest, TheTrailStopsOnTheWonCellWithTheOthersOneAndTwoBehind) {
  // A path of n points ends on cell (n - 1) % 20. Target 7 takes two laps and seven points, 2 x 20
  // + 7 = 47, and stops on cell 6. Targets 1 and 2 take a third lap, 61 and 62 points. The middle
  // frame has one point fewer and the tail two, except in a short pool: with 8 gifts and target 1
  // the middle stops on cell 7 after 2 x 20 + 8 = 48 points.
  const struct {
    int target;
    int pool;
    int points[3];
    int last[3];
  } rows[] = {
      {1, 20, {61, 60, 59}, {0, 19, 18}},
      {2, 20, {62, 61, 60}, {1, 0, 19}},
      {7, 20, {47, 46, 45}, {6, 5, 4}},
      {3, 20, {43, 42, 41}, {2, 1, 0}},
      {20, 20, {60, 59, 58}, {19, 18, 17}},
      // A short pool: before cell 0 the trail runs on the pool's last cells.
      {1, 8, {61, 48, 47}, {0, 7, 6}},
      {2, 8, {62, 61, 48}, {1, 0, 7}},
      // A pool above 20 is a ring of 20.
      {1, 25, {61, 60, 59}, {0, 19, 18}},
  };
  for (const auto& row : rows) {
    std::array<Wheel::STrack, 3> tracks;
    ASSERT_TRUE(Wheel::PlanSpin(row.target, row.pool, &tracks)) << row.target << "/" << row.pool;
    const int tags[3] = {Wheel::kHeadTag, Wheel::kMiddleTag, Wheel::kTailTag};
    for (int i = 0; i < 3; ++i) {
      const std::vector<int> path = Wheel::Path(tracks[static_cast<size_t>(i)]);
      EXPECT_EQ(tracks[static_cast<size_t>(i)].tag, tags[i]);
      EXPECT_EQ(static_cast<int>(path.size()), row.points[i]) << row.target << "/" << row.pool << " frame " << i;
      // A fatal check, since back() on an empty path would be undefined behaviour.
      ASSERT_FALSE(path.empty());
      EXPECT_EQ(path.back(), row.last[i]) << row.target << "/" << row.pool << " frame " << i;
    }
  }
}

TEST(LuckyHouseWheelTest, ATargetOutsideThePoolRunsNoSpinAndNoPathLeavesTheRing) {
  std::array<Wheel::STrack, 3> tracks;
  // Targets count from 1 up to the pool's size, with the pool cut to 20 first: that is why 21 of
  // 25 is refused just like 9 of 8. An empty pool has no valid target at all.
  const int refused[][2] = {{0, 20}, {-1, 20}, {21, 20}, {21, 25}, {9, 8}, {1, 0}};
  for (const auto& row : refused) EXPECT_FALSE(Wheel::PlanSpin(row[0], row[1], &tracks)) << row[0] << "/" << row[1];
  EXPECT_FALSE(Wheel::PlanSpin(1, 20, nullptr));
  // Tracks made by hand with values outside the ring. Path has to bound them itself, because its
  // cells are used as indexes into the ring's positions.
  const Wheel::STrack wild[] = {{0, 1000, 11}, {2, -5, 13}, {1, 21, 12}, {0, 0, 11}};
  for (const Wheel::STrack& track : wild) {
    for (int cell : Wheel::Path(track)) {
      ASSERT_GE(cell, 0);
      ASSERT_LT(cell, Wheel::kRingCells);
    }
  }
}

// The texts with the tables of the content and a kit that knows the keys.
class LuckyHouseGiftTextTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Quietly([&] { ASSERT_EQ(m_Tables.LoadAll(ZORVO_CONTENT_DIR "/"), 1); });
    // The record tables are set globally, so the former pointer is kept and put back in TearDown;
    // otherwise later tests would read m_Tables after it is gone.
    m_pKeptTables = RecordTables();
    SetRecordTables(&m_Tables);
    // The formats carry placeholders so that the computed days show up in the result, and the
    // currency names let the texts be compared in full.
    m_kit->texts["GAME_UI_LUCKYHOUSE_DES"] = "%d days";
    m_kit->texts["GAME_UI_ITEM_FMT_NAME_x_TIME_DAY"] = "%s (%d days)";
    m_kit->texts["GAME_UI_GLOBAL_LAB_COINS"] = "Coins";
    m_kit->texts["GAME_UI_GLOBAL_LAB_CREDIS"] = "Credits";
    m_kit->texts["GAME_UI_GLOBAL_LAB_POP"] = "Pops";
    m_kit->texts["GAME_UI_LUCKY_GIFTPOOL_DESC"] = "The whole pool";
  }
  void TearDown() override {
    SetRecordTables(m_pKeptTables);
    ScreensTest::TearDown();
  }
  CTableMng m_Tables;
  const CTableMng* m_pKeptTables = nullptr;
};

TEST_F(LuckyHouseGiftTextTest, EachKindOfGiftHasItsPictureSizeCountPrizeAndDescription) {
  // The count is multiplied for merchandise: 2 x 7 days gives 14 days and 2 x 3 units gives x6.
  // For coins, credits and pops the resource number is the amount, so 5000 with a count of 7 stays
  // x5000. The jackpot shows the pool's 1234 points as its prize. An unknown type or unknown
  // merchandise is not shown and has an empty description.
  const struct {
    const char* what;
    int32_t type, resId, cnt;
    bool shown;
    const char* picture;
    float wide, high;
    const char* ring;
    const char* prize;
    int quality;  // 0: a currency's own colour or none
    const char* description;
  } rows[] = {
      {"days, cnt 2 of 7", 0, 126001, 2, true, "merch_munition_plates.png", 80, 36, "14 days", "Lucky Charm (14 days)",
       4, "Lucky Charm (14 days)"},
      {"armour icon", 0, 126002, 1, true, "armor_vest.png", 60, 45, "x1", "Lucky Armor Kit x1", 5,
       "Lucky Armor Kit x1"},
      {"units 3 x cnt 2", 0, 126003, 2, true, "merch_munition_plates.png", 80, 36, "x6", "Lucky Grenades x6", 2,
       "Lucky Grenades x6"},
      {"coins, cnt ignored", 1, 5000, 7, true, "GameUI_icon_coins_packet_5.png", 50, 50, "x5000", "Coins x5000", 0,
       "Coins x5000"},
      {"credits", 2, 100, 1, true, "GameUI_icon_coins_gold_1.png", 50, 50, "x100", "Credits x100", 0, "Credits x100"},
      {"pops", 3, 20, 1, true, "GameUI_icon_pop.png", 55, 55, "x20", "Pops x20", 0, "Pops x20"},
      {"jackpot", 4, 0, 1, true, "GameUI_frame_lucky_super.png", 80, 60, "", "Credits x1234", 0, "The whole pool"},
      {"type 5", 5, 100021, 1, false, "", 0, 0, "", "", 0, ""},
      {"no such merchandise", 0, 999999, 1, false, "", 0, 0, "", "", 0, ""},
  };
  for (const auto& row : rows) {
    SLuckyHouseGiftLook look;
    std::string description;
    Quietly([&] {
      look = CLuckyHouseGiftText::Look(row.type, row.resId, row.cnt, 1234);
      description = CLuckyHouseGiftText::Describe(row.type, row.resId, row.cnt, 1234);
    });
    EXPECT_EQ(look.shown, row.shown) << row.what;
    EXPECT_EQ(description, row.description) << row.what;
    // The expected values of a hidden gift are placeholders, so there is nothing more to compare.
    if (!row.shown) continue;
    EXPECT_EQ(look.picture, row.picture) << row.what;
    EXPECT_FLOAT_EQ(look.ringSize.width, row.wide) << row.what;
    EXPECT_FLOAT_EQ(look.ringSize.height, row.high) << row.what;
    EXPECT_EQ(look.ringCount, row.ring) << row.what;
    EXPECT_EQ(look.prize, row.prize) << row.what;
    // A quality of 0 skips the colour, which the two checks after the loop cover for the jackpot
    // and for coins.
    if (row.quality > 0) {
      const cocos2d::ccColor3B colour = GetItemQualityColor(row.quality);
      EXPECT_TRUE(look.coloured && look.colour.r == colour.r && look.colour.g == colour.g && look.colour.b == colour.b)
          << row.what;
    }
  }
  EXPECT_FALSE(CLuckyHouseGiftText::Look(4, 0, 1, 0).coloured) << "the jackpot's label keeps its colour";
  EXPECT_EQ(CLuckyHouseGiftText::Look(1, 5000, 1, 0).colour.g, 200);
}

// A list as the request layer hands it over.
cocos2d::CCDictionary* LuckyListReply(const std::string& list) {
  // The list is wrapped in an object because the conversion yields a dictionary. The caller owns
  // the result and has to release it.
  CWireReader::JsonPtr reply = CWireReader::Parse("{\"list\":" + list + "}");
  return CGameHttpBase::ToCCDictionary(reply.get());
}

TEST(LuckyHouseWheelTest, ReplyListsKeepTheirOrderPlacesAndBoundedCounts) {
  // The second entry is a string, not an object. Skipping it moves the later ones up, so the gift
  // with the id "x" is found at index 2 and the jackpot at index 3.
  cocos2d::CCDictionary* reply = LuckyListReply(
      R"([{"gift_id":4,"gift_type":0,"res_id":126001,"cnt":2},"bad",{"gift_id":9,"gift_type":1,"res_id":500,"cnt":7},)"
      R"({"gift_id":"x","gift_type":0,"res_id":126003,"cnt":100000},{"gift_id":2,"gift_type":4,"user_prop_id":77}])");
  ASSERT_NE(reply, nullptr);
  // Borrowed from the reply, so it is good only until the release below; the lists read from it
  // hold their own records and are checked after that.
  const auto* list = dynamic_cast<cocos2d::CCArray*>(reply->objectForKey("list"));
  std::vector<SLuckyHouseGift> pool;
  std::vector<SLuckyHouseGift> top;
  std::vector<SLuckyHouseWonGift> won;
  Quietly([&] {
    pool = CLuckyHouseGiftList::ReadPool(list);
    top = CLuckyHouseGiftList::ReadTop(list);
    won = CLuckyHouseGiftList::ReadWon(list);
  });
  reply->release();
  ASSERT_EQ(pool.size(), 4u) << "the entry that is no object is skipped";
  EXPECT_EQ(pool[0].m_nGiftId, 4);
  EXPECT_EQ(pool[0].m_nCnt, 2);
  EXPECT_EQ(pool[1].m_nCnt, 1) << "cnt is read for merchandise only";
  // An id that is not a number becomes -1, and the count of 100000 in the same entry is cut to
  // kMaxCnt, so neither spoils the rest of the list.
  EXPECT_EQ(pool[2].m_nGiftId, -1);
  EXPECT_EQ(pool[2].m_nCnt, CLuckyHouseGiftList::kMaxCnt);
  for (const SLuckyHouseGift& gift : pool) EXPECT_EQ(gift.m_nPlace, SLuckyHouseGift::kPoolPlace);
  ASSERT_EQ(top.size(), 4u);
  // Places are given by position after the skipping, so the bad entry leaves no gap between 1 and
  // 2.
  EXPECT_EQ(top[0].m_nPlace, 1);
  EXPECT_EQ(top[1].m_nPlace, 2);
  EXPECT_EQ(top[2].m_nPlace, 3);
  ASSERT_EQ(won.size(), 4u);
  EXPECT_EQ(won[1].m_nCnt, 7) << "a won gift reads every field";
  EXPECT_EQ(won[3].m_nUserPropId, 77);
  // A missing user_prop_id reads as -1 while a missing res_id reads as 0, so the two defaults must
  // not be mixed up.
  EXPECT_EQ(won[0].m_nUserPropId, -1);
  EXPECT_EQ(won[3].m_nResId, 0);

  std::string many = "[";
  // 130 good entries exceed the limit, so the reader has to stop at kMaxEntries; the total shows
  // that the surplus is dropped and the list not refused.
  for (int i = 0; i < 130; ++i) many += std::string(i ? "," : "") + R"({"gift_id":1,"gift_type":1,"res_id":5})";
  reply = LuckyListReply(many + "]");
  Quietly([&] { won = CLuckyHouseGiftList::ReadWon(dynamic_cast<cocos2d::CCArray*>(reply->objectForKey("list"))); });
  reply->release();
  EXPECT_EQ(won.size(), CLuckyHouseGiftList::kMaxEntries);
}

TEST(LuckyHouseWheelTest, ThePassGiftArgumentsCarryTheListWhole) {
  std::vector<SLuckyHouseGift> gifts(2);
  // The fields in order are gift id, type, resource, count and place.
  gifts[0] = {7, 4, 0, 1, 1};
  gifts[1] = {3, 0, 126001, 2, 2};
  SScreenArgs args = PassGiftScreenArgs(1, gifts);
  EXPECT_EQ(args.values[0], 1);
  // The arguments carry the gifts as a flat row of numbers. One number too many does not make a
  // whole gift, so reading back must drop it and still return the two.
  args.ids.push_back(99);  // a part entry
  const std::vector<SLuckyHouseGift> back = PassGiftListFromArgs(args);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].m_nResId, 126001);
  EXPECT_EQ(back[1].m_nPlace, 2);
  EXPECT_EQ(back[0].m_nGiftType, 4);
}

}  // namespace
