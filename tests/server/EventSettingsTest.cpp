// The settings' "capsule_toy" and "lucky_house": the content's prizes are
// goods a draw can give, draws land on their weights, and settings that
// would make a draw unsound keep the server from starting.
#include <gtest/gtest.h>

#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "server/CServerConfig.h"
#include "server/handlers/event/CEventDraws.h"
#include "server/rules/CEventSettings.h"
#include "server/rules/CGameRules.h"

namespace {

// Checks the event settings at three points: the content as loaded, a weighted pick from a
// hand-made list, and the refusal of bad values. The first test loads the config and then the
// rules, because it looks up the prizes of the one in the tables of the other. A failed load ends
// that test at once, since the later checks read what the loads filled. The other two tests need
// no content and work on lists and JSON texts of their own.
TEST(EventSettingsTest, EveryPrizeOfTheContentIsGoodsADrawGivesOrAnAmount) {
  CServerConfig config;
  CGameRules rules;
  std::string error;
  ASSERT_TRUE(config.Load(std::string(ZORVO_SERVER_CONTENT) + "/" + CServerConfig::kFileName, error)) << error;
  ASSERT_TRUE(rules.Load(ZORVO_SERVER_CONTENT, error)) << error;
  const CEventSettings& events = config.events;
  ASSERT_FALSE(events.capsule.gifts.empty());
  ASSERT_FALSE(events.lucky.junior.empty());
  ASSERT_FALSE(events.lucky.senior.empty());
  EXPECT_EQ(CEventSettings::TopGifts(events.lucky.senior).size(), 3u);
  for (const auto* gifts : {&events.capsule.gifts, &events.lucky.junior, &events.lucky.senior}) {
    for (const CEventSettings::SGift& gift : *gifts) {
      // Other gift types are amounts rather than goods, so their resId is not looked up in the
      // table.
      if (gift.giftType != ApiNames::Event::kGiftMerchandise) continue;
      SMerchandiseDesc row;
      // Has to succeed before the type is checked, as this call is what fills row.
      ASSERT_EQ(FillMerchandiseDesc(&rules.Tables(), gift.resId, &row), kTableOk) << gift.resId;
      EXPECT_TRUE(CEventDraws::IsDrawable(row.m_nType)) << gift.resId;
    }
  }
}

// The weights 1, 5 and 2 split the rolls 0 to 7 into 0, 1 to 5, and 6 to 7. The rows probe the
// ends of these spans, where an off-by-one comparison would pick the neighbour. No two weights are
// equal, so the weight alone tells which gift was picked.
TEST(EventSettingsTest, ARollLandsOnTheGiftItsWeightCovers) {
  std::vector<CEventSettings::SGift> gifts(3);
  gifts[0].weight = 1;
  gifts[1].weight = 5;
  gifts[2].weight = 2;
  gifts[1].giftId = 2;
  gifts[2].giftId = 3;
  ASSERT_EQ(CEventSettings::TotalWeight(gifts), 8);
  const struct {
    int64_t roll;
    int32_t weight;
  } rows[] = {{0, 1}, {1, 5}, {5, 5}, {6, 2}, {7, 2}};
  for (const auto& row : rows) EXPECT_EQ(CEventSettings::Pick(gifts, row.roll).weight, row.weight) << row.roll;
}

// The error has to contain the row's second string, so a refusal for some other reason does not
// pass.
TEST(EventSettingsTest, UnsoundSettingsAreRefusedWithTheirKey) {
  const struct {
    const char* json;
    const char* named;
  } rows[] = {
      {R"({"capsule_toy":[]})", "capsule_toy"},
      {R"({"capsule_toy":{"price":0}})", "price"},
      {R"({"capsule_toy":{"interval_seconds":0}})", "interval_seconds"},
      {R"({"capsule_toy":{"gifts":[{"res_id":0}]}})", "res_id"},
      {R"({"capsule_toy":{"gifts":[{"res_id":5,"gift_type":1}]}})", "gift_type"},
      {R"({"capsule_toy":{"gifts":[{"res_id":5,"weight":0}]}})", "weight"},
      {R"({"lucky_house":{"junior_gifts":[{"gift_type":4}]}})", "jackpot"},
      {R"({"lucky_house":{"senior_gifts":[{"gift_type":5,"res_id":1}]}})", "gift_type"},
      {R"({"lucky_house":{"pool_share_percent":101}})", "pool_share_percent"},
      {R"({"lucky_house":{"senior_gifts":[{"res_id":1,"top":1},{"res_id":2,"top":1}]}})", "top place"},
      {R"({"lucky_house":{"senior_gifts":[{"res_id":1,"cnt":100}]}})", "cnt"},
  };
  for (const auto& row : rows) {
    // Malformed JSON stops the test here, so a typo in a row cannot count as a refusal by Parse.
    CWireReader::JsonPtr root = CWireReader::Parse(row.json);
    ASSERT_TRUE(root) << row.json;
    CEventSettings settings;
    std::string error;
    EXPECT_FALSE(settings.Parse(root.get(), error)) << row.json;
    EXPECT_NE(error.find(row.named), std::string::npos) << error;
  }
}

}  // namespace
