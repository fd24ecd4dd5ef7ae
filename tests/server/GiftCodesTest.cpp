// Gift codes against the running server: a currency code given in the
// exchange's transaction, once per account, and a use limit that counts
// accounts and gives nothing past it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "server/support/EnteredGuestFixture.h"
#include "support/TempFolder.h"

namespace {

class GiftCodesTest : public EnteredGuestFixture {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // The shipped content, with one coin code limited to a single account.
    for (const fs::directory_entry& entry : fs::directory_iterator(ZORVO_SERVER_CONTENT)) {
      if (entry.path().filename() != "server.json") {
        fs::create_symlink(entry.path(), fs::path(m_Content.path()) / entry.path().filename());
      }
    }
    std::ifstream in(std::string(ZORVO_SERVER_CONTENT) + "/server.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string settings = text.str();
    const std::string list = "\"gift_codes\": [";
    const size_t at = settings.find(list);
    ASSERT_NE(at, std::string::npos);
    settings.insert(at + list.size(),
                    R"({"code_num": "ONE-ONLY", "res_id": 100860, "gift_type": 0, "gift_cnt": 300, "limit": 1}, )");
    std::ofstream(m_Content.path() + "/server.json") << settings;
    m_strContent = m_Content.path();
    ServerFixture::SetUp();
  }

  TempFolder m_Content{"gift-code-content"};
};

TEST_F(GiftCodesTest, ACodeIsTakenOncePerAccountAndNotPastItsLimit) {
  EnterGuest("device-code-a", 1765800000000LL);
  const std::string firstUid = m_Uid;
  const std::string firstToken = m_Token;
  CServerClient::SReply first = Call("prop/group_exchange", R"("code_num":"ONE-ONLY")");
  ASSERT_EQ(first.code, 0);
  EXPECT_EQ(first.fields["res_id"], "100860");
  const int64_t coins = std::stoll(first.fields["user_gold"]);
  // Again on the same account: taken already, nothing more given.
  EXPECT_EQ(Call("prop/group_exchange", R"("code_num":"ONE-ONLY")").code, 5007);

  EnterGuest("device-code-b", 1765800060000LL);
  const std::string stored = StoredBody();
  EXPECT_EQ(Call("prop/group_exchange", R"("code_num":"ONE-ONLY")").code, 5005);
  EXPECT_EQ(StoredBody(), stored);
  // Unknown and unlimited codes are judged as before.
  EXPECT_EQ(Call("prop/group_exchange", R"("code_num":"one-only")").code, 5006);
  CServerClient::SReply coinsCode = Call("prop/group_exchange", R"("code_num":"ZORVO-COINS")");
  ASSERT_EQ(coinsCode.code, 0);

  m_Uid = firstUid;
  m_Token = firstToken;
  CServerClient::SReply again = Call("prop/group_exchange", R"("code_num":"ZORVO-COINS")");
  ASSERT_EQ(again.code, 0);
  EXPECT_EQ(std::stoll(again.fields["user_gold"]), coins + 300);
}

}  // namespace
