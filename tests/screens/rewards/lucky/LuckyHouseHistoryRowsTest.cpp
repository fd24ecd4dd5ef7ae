// The winners' rows read from a history reply as the request layer hands
// it over: places and counts from the first top prize of the same type
// and "res_id", entries that are not objects skipped, missing keys at their
// reset values, out-of-range numbers refused, at most the server's kept
// number of rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "screens/rewards/lucky/SLuckyHouseHistory.h"
#include "tests/screens/rewards/lucky/PassGiftEntries.h"

namespace {

using lucky_main_test::PassGift;

// The reply's "history_list" as the request keeps it (released by the
// returned reply); null when the reply has none.
struct SHistoryRowsReply {
  explicit SHistoryRowsReply(const std::string& json) {
    CWireReader::JsonPtr parsed = CWireReader::Parse(json);
    reply = CGameHttpBase::ToCCDictionary(parsed.get());
  }
  ~SHistoryRowsReply() {
    if (reply != nullptr) reply->release();
  }
  const cocos2d::CCArray* List() const {
    return reply != nullptr ? dynamic_cast<cocos2d::CCArray*>(reply->objectForKey("history_list")) : nullptr;
  }
  cocos2d::CCDictionary* reply = nullptr;
};

std::string HistoryRowsOf(const std::vector<SLuckyHouseHistory>& rows) {
  std::string text;
  for (const SLuckyHouseHistory& row : rows) {
    text += row.m_strNickname + "/" + row.m_strTitle + "/" + row.m_strAvatarUrl + " " +
            std::to_string(row.m_nGiftType) + ":" + std::to_string(row.m_nPrizeId) + " x" +
            std::to_string(row.m_nCount) + " @" + std::to_string(row.m_nPlace) + "\n";
  }
  return text;
}

}  // namespace

TEST(LuckyHouseHistoryRowsTest, RowsTakePlacesAndCountsFromTheFirstTopPrizeOfTheirTypeAndResId) {
  const std::vector<SLuckyHouseGift> pass = {PassGift(0, 100600, 2, 1), PassGift(1, 500, 1, 2),
                                             PassGift(2, 500, 1, 3), PassGift(4, 0, 1, 1)};
  struct SCase {
    const char* entry;
    const char* row;
  };
  const SCase cases[] = {
      {R"({"nickname":"A","user_title":"T","avatar_url":"http://x/a.png","res_id":"100600","gift_type":"0"})",
       "A/T/http://x/a.png 0:100600 x2 @1\n"},
      {R"({"nickname":"B","res_id":"100500","gift_type":"0"})", "B// 0:100500 x1 @3\n"},  // not a top prize
      {R"({"nickname":"C","res_id":"500","gift_type":"1"})", "C// 1:500 x1 @2\n"},
      {R"({"nickname":"D","res_id":"500","gift_type":"2"})", "D// 2:500 x1 @3\n"},  // credits, not the coins
      {R"({"nickname":"E","res_id":"0","gift_type":"4"})", "E// 4:0 x1 @3\n"},      // a jackpot keeps its reset
      {R"({"nickname":"F","res_id":"100600","gift_type":"9"})", "F// 9:100600 x1 @3\n"},
      {R"({"res_id":"99999999999","gift_type":"x"})", "// 0:0 x1 @3\n"},  // refused numbers stay at reset
      {R"({})", "// 0:0 x1 @3\n"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.entry);
    SHistoryRowsReply reply(std::string(R"({"history_list":[)") + c.entry + "]}");
    EXPECT_EQ(HistoryRowsOf(SLuckyHouseHistory::ReadList(reply.List(), pass)), c.row);
  }
}

TEST(LuckyHouseHistoryRowsTest, OddListsGiveTheRowsTheyCanAndNoMore) {
  const std::vector<SLuckyHouseGift> none;
  EXPECT_TRUE(SLuckyHouseHistory::ReadList(nullptr, none).empty());
  SHistoryRowsReply mixed(R"({"history_list":["text",{"nickname":"A"},[1],{"nickname":"B"}]})");
  EXPECT_EQ(HistoryRowsOf(SLuckyHouseHistory::ReadList(mixed.List(), none)), "A// 0:0 x1 @3\nB// 0:0 x1 @3\n");

  std::string many = R"({"history_list":[)";
  for (unsigned i = 0; i < ApiNames::Event::kMaxHistory + 5; ++i) many += std::string(i ? "," : "") + R"({"nickname":"N"})";
  SHistoryRowsReply capped(many + "]}");
  EXPECT_EQ(SLuckyHouseHistory::ReadList(capped.List(), none).size(), ApiNames::Event::kMaxHistory);

  SHistoryRowsReply longName(R"({"history_list":[{"nickname":")" + std::string(400, 'n') + R"("}]})");
  const std::vector<SLuckyHouseHistory> rows = SLuckyHouseHistory::ReadList(longName.List(), none);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].m_strNickname.size(), SLuckyHouseHistory::kMaxNameBytes);
}
