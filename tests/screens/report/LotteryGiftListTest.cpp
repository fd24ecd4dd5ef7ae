// The lottery's cards as a fight gift's reply lists them: one per card and
// at most nine, a bad entry keeping its card empty; and the won gift moved
// onto the chosen card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/wire/CWireReader.h"
#include "screens/report/SLotteryGift.h"
#include "tests/support/Quietly.h"

namespace {

// The reply's "gift_list" as the request layer hands it over.
std::vector<SLotteryGift> LotteryGiftsOf(const std::string& list) {
  CWireReader::JsonPtr reply = CWireReader::Parse("{\"gift_list\":" + list + "}");
  cocos2d::CCDictionary* dictionary = CGameHttpBase::ToCCDictionary(reply.get());
  EXPECT_NE(dictionary, nullptr);
  std::vector<SLotteryGift> gifts;
  Quietly([&] {
    gifts = SLotteryGift::FromGiftList(dynamic_cast<cocos2d::CCArray*>(dictionary->objectForKey("gift_list")));
  });
  dictionary->release();
  return gifts;
}

std::vector<int32_t> LotteryIds(const std::vector<SLotteryGift>& gifts) {
  std::vector<int32_t> ids;
  for (const SLotteryGift& gift : gifts) ids.push_back(gift.m_nMerchandiseId);
  return ids;
}

TEST(LotteryGiftListTest, EachCardKeepsItsPlaceAndALongerListIsCutToNine) {
  std::string twelve;
  for (int i = 0; i < 12; ++i) {
    twelve += (i ? "," : "") + std::string("{\"draw_type\":\"") + std::to_string(1 + i % 3) + "\",\"res_id\":\"" +
              std::to_string(100 + i) + "\"}";
  }
  const std::vector<SLotteryGift> cut = LotteryGiftsOf("[" + twelve + "]");
  EXPECT_EQ(LotteryIds(cut), (std::vector<int32_t>{100, 101, 102, 103, 104, 105, 106, 107, 108}));
  EXPECT_EQ(cut[4].m_nDrawType, 2);

  const std::vector<SLotteryGift> damaged =
      LotteryGiftsOf(R"([{"draw_type":"3","res_id":"7"},"x",{"res_id":"9.5"},{"res_id":"99999999999"},[1],{"res_id":"8"}])");
  EXPECT_EQ(LotteryIds(damaged), (std::vector<int32_t>{7, 0, 0, 0, 0, 8}));
  EXPECT_EQ(damaged[0].m_nDrawType, 3);
  EXPECT_TRUE(LotteryGiftsOf("[]").empty());
  EXPECT_TRUE(SLotteryGift::FromGiftList(nullptr).empty());
}

TEST(LotteryGiftListTest, TheWonGiftTradesPlacesWithTheChosenCardOnlyWhenItIsElsewhere) {
  const struct {
    std::vector<int32_t> ids;
    int index;
    int32_t won;
    std::vector<int32_t> after;
  } cases[] = {
      {{1, 2, 3, 2}, 1, 2, {1, 2, 3, 2}},   // already there
      {{5, 1, 5, 3}, 3, 5, {3, 1, 5, 5}},   // the first that holds it moves
      {{4, 4, 4}, 0, 9, {4, 4, 4}},         // held by none
      {{4, 9}, 2, 9, {4, 9}},               // a card beyond the list
      {{4, 9}, -1, 9, {4, 9}},
      {{}, 0, 9, {}},
  };
  for (const auto& test : cases) {
    std::vector<SLotteryGift> gifts;
    for (int32_t id : test.ids) gifts.push_back({1, id});
    SLotteryGift::PlaceWonGiftAt(&gifts, test.index, test.won);
    EXPECT_EQ(LotteryIds(gifts), test.after) << test.index << " " << test.won;
  }
}

}  // namespace
