// What a login reply puts into the account: only a positive 64-bit uid with
// a token is taken, and then only the texts the reply carries replace the
// stored ones.
#include <gtest/gtest.h>

#include <string>

#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/SLoginValues.h"
#include "net/wire/CWireReader.h"

namespace {

TEST(LoginValuesTest, OnlyAWholeUidWithATokenIsTakenAndOnlyTheTextsSentReplaceTheStoredOnes) {
  // The accepted uids sit at the edges: 4294967297 would be 1 in 32 bits, 2147483649 is one past a
  // signed 32-bit maximum and comes as a number, and 9223372036854775807 is the largest of 64
  // bits. One more than that is refused, not clamped. The last row carries a nickname but no uid,
  // so even the nickname must not arrive.
  const struct {
    const char* json;
    bool valid;
    int64_t uid;
    const char* expected;  // partner uid, title, nickname, avatar after applying
  } cases[] = {
      {R"({"uid":"4294967297","login_token":"tok","info_level":"1",)"
       R"("extend_info":{"user_title":"T","nickname":"N","avatar_url":"A"},"partner_uid":"P"})",
       true, 4294967297LL, "P T N A"},
      {R"({"uid":2147483649,"login_token":"tok","extend_info":{"nickname":"N"}})", true, 2147483649LL,
       "p0 t0 N a0"},
      {R"({"uid":"9223372036854775807","login_token":"tok"})", true, INT64_MAX, "p0 t0 n0 a0"},
      {R"({"uid":"9223372036854775808","login_token":"tok"})", false, 0, "p0 t0 n0 a0"},
      {R"({"uid":"0","login_token":"tok"})", false, 0, "p0 t0 n0 a0"},
      {R"({"uid":"-4294967297","login_token":"tok"})", false, 0, "p0 t0 n0 a0"},
      {R"({"uid":"12x","login_token":"tok"})", false, 0, "p0 t0 n0 a0"},
      {R"({"uid":"12","login_token":""})", false, 0, "p0 t0 n0 a0"},
      {R"({"login_token":"tok","extend_info":{"nickname":"N"}})", false, 0, "p0 t0 n0 a0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    CWireReader::JsonPtr parsed = CWireReader::Parse(c.json);
    ASSERT_TRUE(parsed);
    cocos2d::CCDictionary* reply = CGameHttpBase::ToCCDictionary(parsed.get());
    SLoginValues values;
    EXPECT_EQ(values.Read(reply), c.valid);
    // The dictionary is given up before the values are applied, so they must hold copies of their
    // texts and no pointers into the reply.
    reply->release();
    SAccountInfo account;
    account.m_nUid = 0;
    account.m_strPartnerUid = "p0";
    account.m_strUserTitle = "t0";
    account.m_strNickname = "n0";
    account.m_strAvatarUrl = "a0";
    // Applied after a failed read too: the account must then keep its uid of 0 and all four stored
    // texts.
    values.ApplyTo(account);
    EXPECT_EQ(account.m_nUid, c.uid);
    EXPECT_EQ(account.m_strPartnerUid + " " + account.m_strUserTitle + " " + account.m_strNickname + " " +
                  account.m_strAvatarUrl,
              c.expected);
  }
}

}  // namespace
