/*
 * Drives the request layer through a loopback server, from the send to the callback. The worker
 * carries out the transfer and settles the code; parsing, applying and callbacks wait until
 * DispatchAllHttpResponses runs on the calling thread. The tests therefore go in the order script
 * an answer, send, WaitDone, dispatch, and look at the state between those steps. Further tests
 * need no server: they cover how addresses are built from the account's bases, the warning for
 * plain http, and redaction in logs. The account, the shared config and the request instances are
 * global, so each test has to leave them as the next one expects.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "tests/GameSystem/system/GameNeighbourDoubles.h"
#include "tests/net_http/HttpTestBed.h"

namespace http_test {
namespace {

// Compresses in one call: deflateBound gives room for the worst case, so a single deflate with
// Z_FINISH completes the stream, and the buffer is then cut to the bytes written.
std::string GzipOf(const std::string& bytes) {
  z_stream stream{};
  // 15 is the 32 KB window, and adding 16 asks zlib for a gzip header and trailer in place of its
  // own.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

using TransportTest = HttpTest;

// Looks at the probe twice, after the transfer and after the dispatch, to show on which side of
// that line each step happens.
TEST_F(TransportTest, CodeZeroAppliesAtTheNextDispatchOnTheMainThread) {
  CHttpFixtureServer::SAnswer answer;
  std::string sent;
  answer.reply = [&sent](const std::string& body) {
    sent = OpenRequest(body);
    return SignedReply(0, [](CWireWriter& reply) { reply.Set("value", "applied"); });
  };
  m_Server.Answer("/api/v1/player/probe", answer);
  m_pProbe->SetSuccessCallback(&m_Receiver, callfuncO_selector(CReceiver::OnSuccess));
  ASSERT_TRUE(m_pProbe->Send());
  ASSERT_TRUE(WaitDone(m_pProbe));
  // The code is already known here, although the reply has not been delivered.
  EXPECT_EQ(m_pProbe->GetCode(), 0);
  EXPECT_EQ(m_pProbe->applies, 0) << "the worker applies nothing";
  EXPECT_EQ(m_pProbe->parses, 0) << "the worker parses into no game object";
  EXPECT_EQ(m_Receiver.successes, 0);

  DispatchAllHttpResponses();
  EXPECT_EQ(m_pProbe->applies, 1);
  EXPECT_EQ(m_pProbe->applied, "applied");
  EXPECT_EQ(m_pProbe->applyThread, std::this_thread::get_id());
  EXPECT_EQ(m_pProbe->parseThread, std::this_thread::get_id());
  EXPECT_EQ(m_Receiver.successes, 1);
  EXPECT_EQ(m_Receiver.last, m_pProbe);
  EXPECT_EQ(m_pProbe->GetMsg(), "m0");
  DispatchAllHttpResponses();
  EXPECT_EQ(m_pProbe->applies, 1) << "delivered once";

  // The class's fields, then the common ones; a 64-bit uid; every scalar text.
  const CWireReader::JsonPtr fields = CWireReader::Parse(sent);
  // OpenRequest gives an empty text when the signature does not fit, and that does not parse.
  ASSERT_TRUE(fields) << "the request was not signed with the secret";
  std::string text;
  ASSERT_TRUE(CWireReader::ReadText(fields.get(), "uid", text));
  // Larger than 32 bits hold: cut to 32 bits, this uid would read 410065409.
  EXPECT_EQ(text, "9000000001");
  ASSERT_TRUE(CWireReader::ReadText(fields.get(), "login_token", text));
  EXPECT_EQ(text, kToken);
  int64_t clientTime = 0;
  ASSERT_TRUE(CWireReader::ReadInt64(fields.get(), "client_time", clientTime));
  EXPECT_NEAR(static_cast<double>(clientTime), static_cast<double>(std::time(nullptr)), 30.0);
  // rfind from position 0 tests the start of the text. The probe's own "item" comes before the
  // common fields, and the uid is in quotes.
  EXPECT_EQ(sent.rfind("{\"item\":\"7\",\"uid\":\"9000000001\",\"login_token\":", 0), 0u) << sent;
}

// Each case breaks one thing, and all must end alike: code -1, one failure callback, a reason, and
// nothing parsed or applied.
TEST_F(TransportTest, EveryBrokenReplyEndsInFailureWithNothingApplied) {
  const std::string goodJson = "{\"code\":0,\"msg\":\"\",\"value\":\"x\"}";
  // A reply that would succeed. The transport cases reuse it, so that their failure comes from the
  // transport and not from the content.
  const std::string good = CWireCodec::Encode(goodJson, kSecret);
  auto body = [](const std::string& bytes) {
    CHttpFixtureServer::SAnswer answer;
    answer.body = bytes;
    return answer;
  };
  std::vector<std::pair<const char*, CHttpFixtureServer::SAnswer>> cases;
  cases.emplace_back("bad signature", body(CWireCodec::Encode(goodJson, kOtherSecret)));
  CHttpFixtureServer::SAnswer truncated = body(good);
  // Announces 40 bytes more than are sent, so the body ends too early.
  truncated.announcedLength = static_cast<long long>(good.size()) + 40;
  cases.emplace_back("truncated", truncated);
  // This case and the next three are signed with the right secret. They pass the signature check
  // and must fail on what the text holds.
  cases.emplace_back("non-JSON", body(CWireCodec::Encode("code=0&msg=", kSecret)));
  cases.emplace_back("array", body(CWireCodec::Encode("[0,\"\"]", kSecret)));
  cases.emplace_back("no code", body(CWireCodec::Encode("{\"msg\":\"\",\"value\":\"x\"}", kSecret)));
  // A negative code from the server is not passed on: the probe reports -1, not -5.
  cases.emplace_back("code -5", body(CWireCodec::Encode("{\"code\":-5,\"msg\":\"\",\"value\":\"x\"}", kSecret)));
  CHttpFixtureServer::SAnswer status500 = body(good);
  status500.getStatus = 500;
  cases.emplace_back("HTTP 500", status500);
  CHttpFixtureServer::SAnswer moved;
  // Written out raw to carry a redirect together with a good body, so neither the body nor the
  // target may be used.
  moved.raw = "HTTP/1.1 302 Found\r\nLocation: /api/v1/player/elsewhere\r\nContent-Length: " +
              std::to_string(good.size()) + "\r\nConnection: close\r\n\r\n" + good;
  cases.emplace_back("HTTP 302", moved);
  CHttpFixtureServer::SAnswer dropped;
  dropped.dropConnection = true;
  cases.emplace_back("dropped connection", dropped);
  CHttpFixtureServer::SAnswer late = body(good);
  // Twice the total time-out of 2000 ms that PointClientAt sets.
  late.delayMs = 4000;
  cases.emplace_back("past the 2 s time-out", late);
  // 10 << 20 is 10,485,760 zero bytes, which gzip shrinks to roughly 10 KB on the wire.
  cases.emplace_back("10 MB of zeros gzipped", body(GzipOf(std::string(10 << 20, '\0'))));
  m_Server.Answer("/api/v1/player/elsewhere", body(good));

  for (auto& c : cases) {
    SCOPED_TRACE(c.first);
    m_Server.Answer("/api/v1/player/probe", c.second);
    // The receiver and the probe serve all the cases, so their counts start again at zero for
    // each.
    m_Receiver.successes = m_Receiver.failures = 0;
    m_pProbe->Reset();
    const auto start = std::chrono::steady_clock::now();
    Exchange();
    // The 2 s time-out plus slack. WaitDone alone would let a transfer hang for up to 15 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(m_pProbe->GetCode(), -1);
    EXPECT_EQ(m_Receiver.failures, 1);
    EXPECT_EQ(m_Receiver.successes, 0);
    EXPECT_EQ(m_pProbe->parses + m_pProbe->applies, 0);
    EXPECT_FALSE(m_pProbe->GetFailReason().empty());
  }
  for (const std::string& request : m_Server.Requests()) EXPECT_NE(request, "POST /api/v1/player/elsewhere");
}

TEST_F(TransportTest, GzippedRepliesAreInflated) {
  CHttpFixtureServer::SAnswer zipped;
  // The signed text is compressed as a whole, so the client has to inflate before it checks the
  // signature.
  zipped.body = GzipOf(SignedReply(0, [](CWireWriter& reply) { reply.Set("value", std::string(100000, 'v')); }));
  m_Server.Answer("/api/v1/player/probe", zipped);
  Exchange();
  EXPECT_EQ(m_Receiver.successes, 1);
  EXPECT_EQ(m_pProbe->applied, std::string(100000, 'v'));
}

TEST_F(TransportTest, CallbacksAndNamesBelongToOneSend) {
  m_Server.Answer("/api/v1/player/probe", Signed(0));
  Exchange();
  ASSERT_EQ(m_Receiver.successes, 1);
  // The next send has no callback of its own: the first is not run again.
  ASSERT_TRUE(m_pProbe->Send());
  EXPECT_FALSE(m_pProbe->Send()) << "a busy request refuses a second send";
  ASSERT_TRUE(WaitDone(m_pProbe));
  // A request is busy in two stages, during the transfer and then until its reply is dispatched. A
  // send in the second stage would otherwise overwrite a reply nobody has read.
  EXPECT_FALSE(m_pProbe->Send()) << "an undispatched reply refuses a second send";
  DispatchAllHttpResponses();
  EXPECT_EQ(m_Receiver.successes, 1);
  // The second reply is applied although it had no callback to run.
  EXPECT_EQ(m_pProbe->applies, 2);
}

// Twenty request classes of their own.
template <int N>
class CTestHttp_Numbered : public CGameHttpBase {
 public:
  // N makes each instantiation a class of its own and so gives it a shared instance of its own,
  // while all of them use one path.
  static CTestHttp_Numbered* GetSharedInstance() { return SharedInstance<CTestHttp_Numbered>(); }
  const char* GetPath() const override { return "player/numbered"; }
  void ApplyResponse(cocos2d::CCDictionary*) override { order->push_back(N); }
  // Must be set before a reply is dispatched, since ApplyResponse writes through it unchecked.
  std::vector<int>* order = nullptr;
};

// Made in the sequence's order (a braced list runs left to right).
template <int... N>
std::vector<CGameHttpBase*> MakeNumbered(std::vector<int>* order, std::integer_sequence<int, N...>) {
  std::vector<CGameHttpBase*> made{CTestHttp_Numbered<N>::GetSharedInstance()...};
  // Expands to one assignment per class; the comma operator yields the 0 that fills the array,
  // which serves no other purpose.
  int ignored[] = {(CTestHttp_Numbered<N>::GetSharedInstance()->order = order, 0)...};
  (void)ignored;
  return made;
}

// Ten rounds of twenty requests. The numbers run downwards, so creation order cannot be mistaken
// for numeric order.
TEST_F(TransportTest, TwoHundredSendsDispatchOnceEachInCreationOrder) {
  m_Server.Answer("/api/v1/player/numbered", Signed(0));
  std::vector<int> order;
  const std::vector<CGameHttpBase*> made = MakeNumbered(
      &order, std::integer_sequence<int, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0>());
  const std::vector<int> creation = {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  for (int round = 0; round < 10; ++round) {
    order.clear();
    // Sent in a different order each round.
    for (int i = 0; i < 20; ++i) {
      // 7 and 20 share no factor, so i * 7 + round meets each index once: round 0 sends 0, 7, 14,
      // 1, 8 and so on.
      ASSERT_TRUE(made[static_cast<size_t>((i * 7 + round) % 20)]->Send());
    }
    for (CGameHttpBase* request : made) ASSERT_TRUE(WaitDone(request));
    DispatchAllHttpResponses();
    // A second dispatch in the same round would add numbers to the order if a reply were delivered
    // twice.
    DispatchAllHttpResponses();
    EXPECT_EQ(order, creation) << "round " << round;
  }
}

// Sends the probe under borrowed paths and reads the request line the server saw. The game info
// goes to the bootstrap base, the next four to the API base and the rest to the game server.
// "accounts/x" shows that a path which merely begins with "account" is not taken for an account
// request, and "server/enter" that "server/" alone does not lead to the bootstrap base.
TEST_F(TransportTest, RoutesEachPathToItsBase) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"server/game_info", "POST /boot/api/v1/server/game_info"},
      {"device/init", "POST /api-base/api/v1/device/init"},
      {"update/list", "POST /api-base/api/v1/update/list"},
      {"partner/login", "POST /api-base/api/v1/partner/login"},
      {"account/register", "POST /api-base/api/v1/account/register"},
      {"server/enter", "POST /api/v1/server/enter"},
      {"prop/shop_list", "POST /api/v1/prop/shop_list"},
      {"accounts/x", "POST /api/v1/accounts/x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    m_pProbe->path = c.path;
    // No answer is scripted for these paths; what counts is the request line, not how the exchange
    // ends.
    Exchange();
    ASSERT_FALSE(m_Server.Requests().empty());
    EXPECT_EQ(m_Server.Requests().back(), c.expected);
  }
}

// The config object is local, but the base is read from the global account, which is why the test
// clears it at the end. The rows show that the scheme is matched in either case and kept as
// written, that trailing slashes are dropped, and that other schemes or an empty base give no
// address.
TEST(GameHttpConfigTest, AddressesFromBases) {
  CGameHttpConfig config;
  const struct {
    const char* base;
    const char* expected;
  } cases[] = {
      {"https://h.example", "https://h.example/api/v1/server/enter"},
      {"https://h.example/", "https://h.example/api/v1/server/enter"},
      {"HTTPS://h.example/zone//", "HTTPS://h.example/zone/api/v1/server/enter"},
      {"file:///etc/passwd", ""},
      {"ftp://h.example", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    g_AccountInfo.m_strGameServerUrl = c.base;
    std::string why;
    EXPECT_EQ(config.UrlFor("server/enter", &why), c.expected) << c.base;
    // A reason is given exactly when there is no address.
    EXPECT_EQ(why.empty(), c.expected[0] != '\0');
  }
  g_AccountInfo.m_strGameServerUrl.clear();
}

// Two different paths on one base must give a single warning. The reason pointer may be null, as
// it is here.
TEST(GameHttpConfigTest, PlainHttpBaseWarnsOnce) {
  CGameHttpConfig config;
  g_AccountInfo.m_strGameServerUrl = "http://plain.example";
  testing::internal::CaptureStdout();
  config.UrlFor("server/enter", nullptr);
  config.UrlFor("prop/buy", nullptr);
  const std::string log = testing::internal::GetCapturedStdout();
  // Cleared before the check, so that the base is gone whatever the result.
  g_AccountInfo.m_strGameServerUrl.clear();
  size_t count = 0;
  for (size_t at = log.find("plain http"); at != std::string::npos; at = log.find("plain http", at + 1)) ++count;
  EXPECT_EQ(count, 1u) << log;
}

// Covers JSON members, form fields and a registered value in free text. Just the value is masked;
// names, spacing and neighbours such as the uid stay readable. Names like "old_password" count as
// secret too, and an unquoted value ends at "&" or a space.
TEST(HttpLogTest, RedactsSecretFieldsAndRegisteredSecrets) {
  RegisterLogSecret("sekrit-value-9");
  const struct {
    const char* line;
    const char* expected;
  } cases[] = {
      {"{\"login_token\":\"abc\",\"uid\":\"5\"}", "{\"login_token\":\"***\",\"uid\":\"5\"}"},
      {"user_name=bob&password=hunter2&x=1", "user_name=bob&password=***&x=1"},
      {"{\"old_password\": \"a\",\"new_password\":\"b\"}", "{\"old_password\": \"***\",\"new_password\":\"***\"}"},
      {"partner_session=s1 done", "partner_session=*** done"},
      {"token sekrit-value-9 leaked", "token *** leaked"},
      {"nothing secret", "nothing secret"},
  };
  for (const auto& c : cases) EXPECT_EQ(RedactForLog(c.line), c.expected);
}

// Records what the success callback sees of my record.
class CBalanceWatcher : public cocos2d::CCObject {
 public:
  // Writes the balances down at the moment of the callback, to show whether the reply's own have
  // been applied by then.
  void OnSuccess(cocos2d::CCObject*) {
    const SWebSaveRoleInfo& role = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr()->m_Role;
    calls->push_back("success " + std::to_string(role.GetCoins()) + " " + std::to_string(role.GetCredits()) + " " +
                     std::to_string(role.GetPop()));
  }
  CallList* calls = nullptr;
};

// The callback, the UI double and the test itself write to one list, so comparing that list checks
// the order as well as the values.
TEST_F(TransportTest, ACodeZeroReplysBalancesWinAfterTheCallbackAndOtherCodesChangeNothing) {
  CWebSaveSystem store;
  store.Init();
  // The record has to exist under the account's uid before a reply arrives, since both the
  // callback and the balances use it.
  store.AddPlayerData(g_AccountInfo.m_nUid, true);
  SWebSaveRoleInfo& role = store.GetMyOnlinePlayerDataPtr()->m_Role;
  CallList calls;
  CRecordingUI ui(&calls);
  // Points a global at a local object, so it is set back to null at the end of the test.
  g_GameNeighbours.ui = &ui;
  CBalanceWatcher watcher;
  watcher.calls = &calls;
  // In the first row the callback still sees 10 20 30, then the bar is refreshed, and the record
  // ends as 1200 35 7. Codes 1200 and 5001 run the success callback too but leave the record
  // alone. In the last row -5 is passed over, so the coins stay 10 while 35 and 7 are applied.
  const struct {
    int code;
    std::vector<std::string> expected;
    const char* gold;
  } cases[] = {
      {0, {"success 10 20 30", "ui RefreshPlayerBar", "record 1200 35 7"}, "1200"},
      {1200, {"success 10 20 30", "record 10 20 30"}, "1200"},
      {5001, {"success 10 20 30", "record 10 20 30"}, "1200"},
      {4, {"record 10 20 30"}, "1200"},  // in the background (no callback): only logged
      // A balance below 0 is damage, not a debt: the others still apply.
      {0, {"success 10 20 30", "ui RefreshPlayerBar", "record 10 35 7"}, "-5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Reset for each row, because a reply with code 0 changes the record.
    role.SetCoins(10);
    role.SetCredits(20);
    role.SetPop(30);
    calls.clear();
    const std::string gold = c.gold;
    m_Server.Answer("/api/v1/player/probe", Signed(c.code, [gold](CWireWriter& reply) {
                      // Two balances are sent as text and one as a JSON number; both forms must be
                      // read.
                      reply.Set("user_gold", gold).SetJsonInt("user_point", 35).Set("user_pops", "7");
                    }));
    // Set again for each row, since a callback lasts for one send.
    if (c.code != 4) m_pProbe->SetSuccessCallback(&watcher, callfuncO_selector(CBalanceWatcher::OnSuccess));
    ASSERT_TRUE(m_pProbe->Send());
    ASSERT_TRUE(WaitDone(m_pProbe));
    DispatchAllHttpResponses();
    calls.push_back("record " + std::to_string(role.GetCoins()) + " " + std::to_string(role.GetCredits()) + " " +
                    std::to_string(role.GetPop()));
    EXPECT_EQ(calls, c.expected);
  }
  g_GameNeighbours.ui = nullptr;
}

}  // namespace
}  // namespace http_test
