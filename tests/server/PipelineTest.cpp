// The request pipeline over a real socket: each refusal gives its status or
// code and stores nothing; bodies come from coreutils, not from our codec.
#include <gtest/gtest.h>
#include <zlib.h>

#include "net/wire/CWireCodec.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestPipeline.h"
#include "server/store/CStoreError.h"
#include "server/store/CDatabase.h"
#include "server/support/ApiPaths.h"
#include "server/support/ServerFixture.h"
#include "support/ShellSigner.h"

namespace {

// Unpacks a gzip body in a single call, with zlib itself, so the server's packing is checked from
// outside. The text must fit in 64 KiB; one that is longer, cut off or damaged gives an empty
// string, which then fails the caller's comparison.
std::string Inflated(const std::string& gzipped) {
  z_stream stream{};
  // 15 is the largest window and the added 16 makes zlib accept a gzip header only, so a bare zlib
  // stream would fail.
  inflateInit2(&stream, 15 + 16);
  std::string out(64 * 1024, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzipped.data()));
  stream.avail_in = static_cast<uInt>(gzipped.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  int result = inflate(&stream, Z_FINISH);
  // Cuts the buffer to the bytes really written; without this the padding of zeros would stay in
  // the result.
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return result == Z_STREAM_END ? out : std::string();
}

// Adds nothing to the server fixture but a suite name.
class PipelineTest : public ServerFixture {};

TEST_F(PipelineTest, EachRefusalAnswersAsItShouldAndStoresNothing) {
  // A real account, so that the two token cases can each be wrong in one thing only: a good uid
  // with a wrong token, and a good token with an unknown uid.
  CServerClient::SReply named = RegisterNamed(Client(), "pipeline", "secret1");
  ASSERT_EQ(named.code, 0);
  const std::string secret = Client().Secret();
  const std::string uid = named.fields["uid"];
  std::string flipped = ShellSignedBody(R"({"game_type":"1001"})", secret);
  // The last character becomes another digit whatever it was: '0' turns into '1' and anything else
  // into '0'.
  flipped.back() = flipped.back() == '0' ? '1' : '0';
  // `status` is the HTTP status. `code` is the reply's own code, with -1 where the answer is
  // refused before there is a reply to read. In the cases with status 200, code 1 stands for a
  // body of the wrong shape, 4 for an unknown path or zone, 3 for a failed login check and 5008
  // for a value out of range, such as 9223372036854775808, one past the largest signed 64-bit
  // number.
  struct SCase {
    const char* name;
    std::string path;
    std::string body;
    const char* method;
    long status;
    int code;
  } cases[] = {
      {"unsigned", ApiPath("account/register"), R"({"account_type":"0","device_unique_id":"x"})", "POST", 403, -1},
      {"flipped digest", BootPath("server/game_info"), flipped, "POST", 403, -1},
      {"300 KiB", ApiPath("account/register"), std::string(300 * 1024, 'a'), "POST", 413, -1},
      {"array", ApiPath("account/register"), ShellSignedBody("[]", secret), "POST", 200, 1},
      {"object uid", ApiPath("account/chk_username"), ShellSignedBody(R"({"uid":{},"user_name":"a"})", secret), "POST", 200, 1},
      {"list of texts", ApiPath("account/chk_username"), ShellSignedBody(R"({"rows":["a"],"user_name":"a"})", secret), "POST", 200, 1},
      {"true", ApiPath("account/chk_username"), ShellSignedBody(R"({"user_name":true})", secret), "POST", 200, 1},
      {"uid 12abc", ApiPath("account/register"),
       ShellSignedBody(R"({"uid":"12abc","account_type":"0","device_unique_id":"x"})", secret), "POST", 200, 5008},
      {"uid past 64 bits", ApiPath("account/register"),
       ShellSignedBody(R"({"uid":"9223372036854775808","account_type":"0","device_unique_id":"x"})", secret), "POST", 200,
       5008},
      {"unknown path", ApiPath("account/no_such"), ShellSignedBody("{}", secret), "POST", 200, 4},
      {"known path, wrong base", BootPath("account/register"),
       ShellSignedBody(R"({"account_type":"0","device_unique_id":"x"})", secret), "POST", 200, 4},
      {"bootstrap path under the API base", ApiPath("server/game_info"), ShellSignedBody(R"({"game_type":"1001"})", secret),
       "POST", 200, 4},
      {"unknown zone", "/z/9/api/v1/account/register", ShellSignedBody("{}", secret), "POST", 200, 4},
      {"wrong token", ApiPath("account/change_password"),
       ShellSignedBody(R"({"uid":")" + uid + R"(","login_token":"00000000000000000000000000000000","old_password":"secret1","new_password":"x"})",
                       secret),
       "POST", 200, 3},
      {"no such uid", ApiPath("account/change_password"),
       ShellSignedBody(R"({"uid":"7","login_token":")" + named.fields["login_token"] + R"(","old_password":"secret1","new_password":"x"})",
                       secret),
       "POST", 200, 3},
      {"GET", ApiPath("account/register"), "", "GET", 405, -1},
      {"wrong game type", BootPath("server/game_info"), ShellSignedBody(R"({"game_type":"1002"})", secret), "POST", 200, 5008},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, so a row that one case stored is reported under that case's name
    // and not under the later ones.
    std::string before = Rows();
    CServerClient::SRaw raw = Client().Send(c.path, c.body, c.method);
    EXPECT_EQ(raw.status, c.status);
    if (c.status == 403) {
      EXPECT_EQ(raw.body, "bad signature");
    }
    // Only these answers have a reply body to decode; the others end at their HTTP status.
    if (c.code >= 0) {
      CServerClient::SReply reply = Client().Read(raw);
      EXPECT_EQ(reply.code, c.code);
      // A refusal carries nothing but its code and message.
      EXPECT_EQ(reply.fields.size(), 2u);
    }
    EXPECT_EQ(Rows(), before);
  }
  // The same client still gets through afterwards.
  EXPECT_EQ(Client().Call(BootPath("server/game_info"), R"({"game_type":"1001"})").code, 0);
}

TEST_F(PipelineTest, ShellSignedRequestIsAnsweredWithTheApiBase) {
  CServerClient::SReply reply =
      Client().Read(Client().Send(BootPath("server/game_info"), ShellSignedBody(R"({"game_type":"1001"})", Client().Secret())));
  ASSERT_EQ(reply.code, 0);
  // The address carries the port the server really listens on.
  EXPECT_EQ(reply.fields["http_api_adr"], "http://127.0.0.1:" + std::to_string(Server().HttpPort()) + "/a");
}

// The pipeline with handlers of the test's own over the real store.
class PipelineHandlersTest : public ServerFixture {
 protected:
  // Runs a request through a pipeline of its own without a socket, over the running server's
  // settings and store but with the test's handler table. The body is signed with the server's
  // secret, since the signature is checked here too.
  SHttpAnswer Post(const std::string& apiPath, const std::string& json, bool gzip = false) {
    SHttpRequest request;
    request.method = "POST";
    request.path = ZonePath(apiPath);
    request.body = CWireCodec::Encode(json, Server().Config().secret);
    request.acceptsGzip = gzip;
    CServerLog log([](const std::string&) {});
    CRequestPipeline pipeline(Server().Config(), m_Table, Server().Store(), log);
    return pipeline.Handle(request);
  }
  void AddWriter(const std::string& path, int code, bool fail) {
    CHandlerTable::SEntry entry;
    // No account is asked for, so an empty body {} reaches the handler.
    entry.needsAccount = false;
    // Both values are captured by copy because the handler runs after this function has returned.
    entry.handler = [code, fail](SRequestContext& request) {
      // The row is written before the outcome is decided, so a refusal and a failure each have
      // something to undo.
      request.db->Query("INSERT INTO counter (name, next) VALUES ('test', 1)").Run();
      if (fail) throw CStoreError("disk gone");
      // Makes the reply large enough to be packed, and one repeated letter packs well.
      request.reply.Set("pad", std::string(3000, 'p'));
      return code;
    };
    m_Table.Add(path, entry);
  }
  CHandlerTable m_Table;
};

// One handler body ends in three ways: it returns a refusal, throws a store error or returns 0.
// The row it inserted must survive only the last.
TEST_F(PipelineHandlersTest, OnlyACommittedSuccessKeepsWhatTheHandlerWrote) {
  AddWriter("test/refuse", 5008, false);
  AddWriter("test/fail", 0, true);
  AddWriter("test/keep", 0, false);
  std::string empty = Rows();
  SHttpAnswer refused = Post("test/refuse", "{}");
  EXPECT_EQ(refused.code, 5008);
  EXPECT_EQ(Rows(), empty);
  SHttpAnswer failed = Post("test/fail", "{}");
  // A store error becomes status 500 with an empty body, so the client gets no code to act on.
  EXPECT_EQ(failed.status, 500);
  EXPECT_TRUE(failed.body.empty());
  EXPECT_EQ(Rows(), empty);
  SHttpAnswer kept = Post("test/keep", "{}");
  EXPECT_EQ(kept.code, 0);
  EXPECT_NE(Rows(), empty);
}

TEST_F(PipelineHandlersTest, LargeRepliesAreGzippedOnlyWhenAccepted) {
  AddWriter("test/keep", 0, false);
  SHttpAnswer plain = Post("test/keep", "{}");
  ASSERT_EQ(plain.code, 0);
  EXPECT_FALSE(plain.gzipped);
  // Clears the row of the first call, so the second runs from the same state and its reply can be
  // compared with the first byte for byte.
  Server().Store().Connection().Exec("DELETE FROM counter");
  SHttpAnswer packed = Post("test/keep", "{}", true);
  ASSERT_TRUE(packed.gzipped);
  EXPECT_LT(packed.body.size(), plain.body.size());
  // Unpacked, the body must equal the plain one exactly: gzip is only a wrapping and changes
  // nothing inside.
  EXPECT_EQ(Inflated(packed.body), plain.body);
  // Small replies go as they are even when gzip is accepted.
  SHttpAnswer small = Post("test/none", "{}", true);
  // No handler has this path, so the reply is a short refusal with code 4.
  EXPECT_EQ(small.code, 4);
  EXPECT_FALSE(small.gzipped);
}

}  // namespace
