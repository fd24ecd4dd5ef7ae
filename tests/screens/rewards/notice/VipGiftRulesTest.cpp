// Whether a VIP gift waits, from the levels' records and the player's VIP
// level and day gift; the list as the reply gives it; the server's VIP
// gift settings. No GL.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/wire/CWireReader.h"
#include "screens/rewards/notice/SVipGiftInfo.h"
#include "server/rules/CGiftSettings.h"

namespace {

// Records of the levels, each taken (true) or not.
std::map<int32_t, SVipGiftInfo> VipRecordsOf(const std::map<int32_t, bool>& taken) {
  // The map key and vip_lvl are kept equal; gift types, counts and resource ids stay at their
  // defaults, as the waiting rule is tested on levels and taken flags alone.
  std::map<int32_t, SVipGiftInfo> gifts;
  for (const auto& level : taken) {
    SVipGiftInfo info;
    info.vip_lvl = level.first;
    info.lvlGiftTaken = level.second;
    gifts[level.first] = info;
  }
  return gifts;
}

TEST(VipGiftRulesTest, AGiftWaitsForAVipPlayerWithTheDayGiftOrALevelGiftUpToHisLevelUntaken) {
  // A gift waits when the level is above 0 and either the day gift is untaken or some record from
  // level 1 up to the player's level is untaken. A level without a record counts as nothing to
  // take.
  struct SCase {
    int32_t level;
    bool dayTaken;
    std::map<int32_t, bool> taken;
    bool waiting;
  };
  // The rows at 2147483647 cover the top of int32_t, where counting from 1 up to and including the
  // player's level would overflow. Level 1000 waits there only because a record for it exists.
  // Records at level 0 or below don't count, even untaken.
  const SCase cases[] = {
      {0, false, {{1, false}}, false},  // no VIP: nothing, whatever the list
      {-1, false, {}, false},
      {3, true, {{1, true}, {3, true}}, false},  // level 2 without a record
      {2, false, {{1, true}, {2, true}}, true},  // the day gift
      {1, false, {}, true},
      {3, true, {{2, false}}, true},
      {2, true, {{3, false}}, false},  // above the player's level
      {2, true, {{0, false}, {-5, false}}, false},
      {2147483647, true, {{1000, false}}, true},
      {2147483647, true, {}, false},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(EvaluateVipGiftWaiting(c.level, c.dayTaken, VipRecordsOf(c.taken)), c.waiting)
        << "level " << c.level << " day taken " << c.dayTaken;
  }
}

TEST(VipGiftRulesTest, TheListIsReadByLevelWithDefaultsAndJunkSkipped) {
  // Six entries give three levels: 7 and "x" aren't objects and are skipped, the two records of
  // level 3 share one key, and the record without a level falls under 0.
  CWireReader::JsonPtr json = CWireReader::Parse(
      R"({"vip_gift_list": [
        {"vip_lvl": 2, "lvl_gift_status": 0, "day_gift_type": 0, "day_gift_res_id": -1, "day_gift_cnt": 300,
         "lvl_gift_type": 2, "lvl_gift_res_id": 100021, "lvl_gift_cnt": 1},
        7, "x",
        {"vip_lvl": 3, "lvl_gift_status": 0},
        {"vip_lvl": 3, "lvl_gift_status": 1, "day_gift_cnt": "lots"},
        {"lvl_gift_status": 0}
      ]})");
  ASSERT_TRUE(json);
  cocos2d::CCDictionary* reply = CGameHttpBase::ToCCDictionary(json.get());
  ASSERT_NE(reply, nullptr);
  // The array belongs to the reply, so it may be used only until the release at the end.
  const auto* list = dynamic_cast<cocos2d::CCArray*>(reply->objectForKey("vip_gift_list"));
  const std::map<int32_t, SVipGiftInfo> gifts = ReadVipGiftInfos(list);
  ASSERT_EQ(gifts.size(), 3u);
  const SVipGiftInfo& two = gifts.at(2);
  EXPECT_FALSE(two.lvlGiftTaken);
  EXPECT_EQ(two.day_gift_type, 0);
  EXPECT_EQ(two.day_gift_cnt, 300);
  EXPECT_EQ(two.lvl_gift_res_id, 100021);
  EXPECT_EQ(two.lvl_gift_cnt, 1);
  // The later record of a level wins; a bad number keeps its default.
  EXPECT_TRUE(gifts.at(3).lvlGiftTaken);
  EXPECT_EQ(gifts.at(3).day_gift_cnt, 0);
  // The default type is -1 and not 0, because 0 is a real gift type, as level 2's day gift shows.
  EXPECT_EQ(gifts.at(3).lvl_gift_type, -1);
  // No level is level 0, which never counts.
  EXPECT_FALSE(gifts.at(0).lvlGiftTaken);
  reply->release();
}

TEST(VipGiftRulesTest, AListLongerThanTheGameHasLevelsIsCut) {
  std::string text = R"({"vip_gift_list": [)";
  // Each entry has a level of its own, so no two merge and a size of exactly kVipGiftMaxLevels can
  // only come from the cut.
  for (unsigned int i = 1; i <= kVipGiftMaxLevels + 5; ++i) {
    if (i > 1) text += ",";
    text += R"({"vip_lvl": )" + std::to_string(i) + "}";
  }
  text += "]}";
  CWireReader::JsonPtr json = CWireReader::Parse(text);
  ASSERT_TRUE(json);
  cocos2d::CCDictionary* reply = CGameHttpBase::ToCCDictionary(json.get());
  ASSERT_NE(reply, nullptr);
  const auto* list = dynamic_cast<cocos2d::CCArray*>(reply->objectForKey("vip_gift_list"));
  EXPECT_EQ(ReadVipGiftInfos(list).size(), kVipGiftMaxLevels);
  // A null list gives an empty map, which is also what a failed cast to CCArray leads to.
  EXPECT_TRUE(ReadVipGiftInfos(nullptr).empty());
  reply->release();
}

TEST(VipGiftRulesTest, TheServersVipGiftsAreRisingLevelsWithWholeGifts) {
  CGiftSettings settings;
  std::string error;
  // The parsed JSON is a temporary that ends with this statement, so the checks below read what
  // the settings hold themselves.
  ASSERT_TRUE(settings.Parse(CWireReader::Parse(R"({"gifts": {"vip_gifts": [
      {"vip_lvl": 2, "day_gift": {"gift_type": 0, "gift_cnt": 300}},
      {"vip_lvl": 3, "lvl_gift": {"gift_type": 2, "gift_cnt": 1, "res_id": 100021}}]}})")
                                 .get(),
                             error))
      << error;
  ASSERT_NE(settings.VipStepOf(2), nullptr);
  EXPECT_EQ(settings.VipStepOf(2)->dayGift.count, 300);
  // A gift left out of a step has type -1; the step itself still exists.
  EXPECT_EQ(settings.VipStepOf(2)->lvlGift.type, -1);
  EXPECT_EQ(settings.VipStepOf(3)->lvlGift.resId, 100021);
  EXPECT_EQ(settings.VipStepOf(4), nullptr);
  // In order: a list that is no array, level 0, no level at all, levels that fall from 3 to 2, a
  // type 2 gift without res_id, and an unknown gift type 9. Type 0 needs no res_id, as the
  // accepted settings above show.
  const char* bad[] = {
      R"({"gifts": {"vip_gifts": 1}})",
      R"({"gifts": {"vip_gifts": [{"vip_lvl": 0}]}})",
      R"({"gifts": {"vip_gifts": [{"day_gift": {"gift_type": 0, "gift_cnt": 1}}]}})",
      R"({"gifts": {"vip_gifts": [{"vip_lvl": 3}, {"vip_lvl": 2}]}})",
      R"({"gifts": {"vip_gifts": [{"vip_lvl": 2, "lvl_gift": {"gift_type": 2, "gift_cnt": 1}}]}})",
      R"({"gifts": {"vip_gifts": [{"vip_lvl": 2, "day_gift": {"gift_type": 9, "gift_cnt": 1}}]}})",
  };
  for (const char* text : bad) {
    CGiftSettings refused;
    // The string is shared by all passes; without clearing it, the message of an earlier text
    // could satisfy the search for "vip_gifts".
    error.clear();
    EXPECT_FALSE(refused.Parse(CWireReader::Parse(text).get(), error)) << text;
    EXPECT_NE(error.find("vip_gifts"), std::string::npos) << text << ": " << error;
    // A refusal keeps no part of the list, even when only the second entry breaks the order.
    EXPECT_TRUE(refused.vipGifts.empty());
  }
}

}  // namespace
