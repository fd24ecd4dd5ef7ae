// "player/lvl_down_gift" through the running server: the reply names the
// gift it gave ("gift_info", with the new user item id for an item) beside
// the new balances, so that the client adds nothing of its own.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <string>

#include "net/wire/CWireReader.h"
#include "server/support/EnteredGuestFixture.h"
#include "support/CServerContentCopy.h"

namespace {

// The gift as the shipped settings spell it, matched as text: spacing and order of the keys count.
// When the gift in server.json changes, this line must change with it.
constexpr const char* kDownReplyShipped = "\"download_gift\": {\"gift_type\": 102, \"gift_cnt\": 30}";
constexpr int64_t kDownReplyMedkit = 100021;

class DownloadGiftReplyTest : public EnteredGuestFixture {
 protected:
  // The order matters: the changed settings must be on disk and named in m_strContent before the
  // fixture's SetUp starts the server on them, and the guest can enter only after that.
  void Serve(const std::string& gift) {
    std::string error;
    ASSERT_TRUE(m_Content.Make(ZORVO_SERVER_CONTENT, kDownReplyShipped, "\"download_gift\": " + gift, &error))
        << error;
    m_strContent = m_Content.Folder();
    ServerFixture::SetUp();
    EnterGuest("device-download-reply", 1765800000000LL, R"("client_type":"1","game_lvl":"2")");
  }
  // Left empty because gtest runs it before the test body, when the gift is not known yet. Each
  // test calls Serve first instead.
  void SetUp() override {}

  // INT64_MIN stands for a missing key, so a member that is there with the value 0, like the gift
  // type of coins, can be told from one that was not sent.
  static int64_t Member(json_object* object, const char* key) {
    json_object* value = nullptr;
    return json_object_object_get_ex(object, key, &value) ? json_object_get_int64(value) : INT64_MIN;
  }

  CServerContentCopy m_Content;
};

TEST_F(DownloadGiftReplyTest, CoinsComeAsTheGiftRecordAndTheNewBalance) {
  Serve("{\"gift_type\": 101, \"gift_cnt\": 500}");
  CServerClient::SReply reply = Call("player/lvl_down_gift", "");
  ASSERT_EQ(reply.code, 0);
  CWireReader::JsonPtr json = CWireReader::Parse(reply.json);
  json_object* gift = json_object_object_get(json.get(), "gift_info");
  ASSERT_NE(gift, nullptr);
  // The reply numbers its gift types differently from the settings: 101 in the settings comes back
  // as 0, and 201 in the test below as 2.
  EXPECT_EQ(Member(gift, "gift_type"), 0);
  EXPECT_EQ(Member(gift, "cnt"), 500);
  EXPECT_EQ(Member(gift, "user_prop_id"), INT64_MIN) << "coins have no item id";
  EXPECT_NE(Member(json.get(), "user_gold"), INT64_MIN);
  EXPECT_EQ(Call("player/lvl_down_gift", "").code, 5007) << "once";
}

TEST_F(DownloadGiftReplyTest, AnItemComesWithTheUserItemIdItWasStoredUnder) {
  Serve("{\"gift_type\": 201, \"gift_cnt\": 1, \"res_id\": " + std::to_string(kDownReplyMedkit) + "}");
  CServerClient::SReply reply = Call("player/lvl_down_gift", "");
  ASSERT_EQ(reply.code, 0);
  CWireReader::JsonPtr json = CWireReader::Parse(reply.json);
  json_object* gift = json_object_object_get(json.get(), "gift_info");
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(Member(gift, "gift_type"), 2);
  EXPECT_EQ(Member(gift, "res_id"), kDownReplyMedkit);
  const int64_t userItemId = Member(gift, "user_prop_id");
  ASSERT_GT(userItemId, 0);
  // Read from the stored record and not from the reply, so the id the client was told is compared
  // with what was really kept.
  CWireReader::JsonPtr stored = CWireReader::Parse(StoredBody());
  json_object* items = json_object_object_get(stored.get(), "item_list");
  // Matches are counted instead of stopping at the first, so an item stored twice under the same
  // id fails the test too.
  int found = 0;
  for (size_t i = 0; items != nullptr && i < json_object_array_length(items); ++i) {
    json_object* item = json_object_array_get_idx(items, i);
    found += Member(item, "upid") == userItemId && Member(item, "rid") == kDownReplyMedkit ? 1 : 0;
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
