// The welcome mails: the settings read and refused, and what a player's
// first entry into a zone plants in his boxes (once, with the senders'
// full uids and their nicknames from the accounts).
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "net/wire/CWireReader.h"
#include "server/CServerConfig.h"
#include "server/rules/CWelcomeMailSettings.h"
#include "server/support/EnteredGuestFixture.h"
#include "support/CServerContentCopy.h"
#include "support/TempFolder.h"

namespace {

// The content's welcome senders: seed players past 2^32.
constexpr int64_t kWelcomeVanguard = 8589934593LL;
// This is 2^33 + 2, so a uid cut to 32 bits anywhere on the way would come back as 2 and fail the
// comparisons below.
constexpr int64_t kWelcomeNightjar = 8589934594LL;
constexpr int64_t kWelcomeNowMs = 1700000000000LL;

// The check is EXPECT rather than ASSERT because gtest's fatal asserts need a function returning
// void. Callers pass .get() of the temporary straight to Parse: the tree lives until that full
// expression ends, so no pointer into it may be kept afterwards.
CWireReader::JsonPtr WelcomeRoot(const std::string& json) {
  CWireReader::JsonPtr root = CWireReader::Parse(json);
  EXPECT_TRUE(root) << json;
  return root;
}

// json-c renders numbers as text too, so a field compares the same whether the server wrote 1 or
// "1". The result is a copy and outlives the tree that holds the row.
std::string WelcomeText(json_object* row, const char* key) {
  json_object* value = nullptr;
  return json_object_object_get_ex(row, key, &value) ? json_object_get_string(value) : "(none)";
}

// "sender_uid/sender_nickname/mail_type/subject/read" of each row.
std::string WelcomeRows(const CServerClient::SReply& reply) {
  CWireReader::JsonPtr json = CWireReader::Parse(reply.json);
  json_object* list = nullptr;
  // "(no list)" keeps a reply without the list apart from one whose list is empty, which gives "".
  // The tests of empty boxes rely on that difference.
  if (!json_object_object_get_ex(json.get(), "mail_list", &list)) return "(no list)";
  std::string rows;
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    json_object* row = json_object_array_get_idx(list, i);
    for (const char* key : {"sender_uid", "sender_nickname", "mail_type", "subject", "read"}) {
      // "read" is the last key, so it closes the row with ";" while the others add "/": a system
      // mail becomes "0/Zorvo Command/0/Welcome to Zorvo/0;".
      rows += WelcomeText(row, key) + (std::strcmp(key, "read") == 0 ? ";" : "/");
    }
  }
  return rows;
}

// "sys,user,req" of the reply's unread counters.
std::string WelcomeUnread(const CServerClient::SReply& reply) {
  CWireReader::JsonPtr json = CWireReader::Parse(reply.json);
  json_object* counts = nullptr;
  if (!json_object_object_get_ex(json.get(), "mail_unread", &counts)) return "(no counts)";
  return WelcomeText(counts, "sys_cnt") + "," + WelcomeText(counts, "user_cnt") + "," +
         WelcomeText(counts, "req_cnt");
}

class WelcomeMailsTest : public EnteredGuestFixture {
 protected:
  CServerClient::SReply Box(const char* channel) {
    // The fields go to Call without the braces of the object, unlike the bodies that
    // WelcomeContentTest passes to its client.
    return Call("mail/list", std::string(R"("mail_channel":")") + channel + "\"");
  }
};

TEST(WelcomeMailSettingsTest, TheContentWelcomesInEveryBox) {
  CServerConfig config;
  std::string error;
  ASSERT_TRUE(config.Load(std::string(ZORVO_SERVER_CONTENT) + "/" + CServerConfig::kFileName, error)) << error;
  const std::vector<CWelcomeMailSettings::SMail>& mails = config.welcomeMails.mails;
  // Fatal, because the lines below index up to mails[2]. The order matters as well: the refused
  // start further down expects the application to be reported at index 2.
  ASSERT_EQ(mails.size(), 3u);
  EXPECT_EQ(mails[0].channel, "sys");
  EXPECT_EQ(mails[0].senderUid, 0);
  EXPECT_EQ(mails[0].senderName, "Zorvo Command");
  EXPECT_EQ(mails[1].channel, "user");
  EXPECT_EQ(mails[1].senderUid, kWelcomeVanguard);
  EXPECT_EQ(mails[2].channel, "req");
  EXPECT_EQ(mails[2].senderUid, kWelcomeNightjar);
  EXPECT_EQ(mails[2].mailType, 1);
}

TEST(WelcomeMailSettingsTest, AbsentIsNoneAndEveryBadMailIsRefusedByName) {
  CWelcomeMailSettings settings;
  std::string error;
  ASSERT_TRUE(settings.Parse(WelcomeRoot("{}").get(), error)) << error;
  EXPECT_TRUE(settings.mails.empty());
  // The shortest accepted forms: an application needs a type but no body, and a player's mail
  // needs no type.
  ASSERT_TRUE(settings.Parse(WelcomeRoot(R"({"welcome_mails":[)"
                                         R"({"mail_channel":"req","sender_uid":9,"mail_type":4,"subject":"s"},)"
                                         R"({"mail_channel":"user","sender_uid":7,"subject":"s","body":"b"}]})")
                                 .get(),
                             error))
      << error;
  ASSERT_EQ(settings.mails.size(), 2u);
  EXPECT_EQ(settings.mails[0].mailType, 4);
  EXPECT_EQ(settings.mails[1].body, "b");

  std::string many;
  // The <= makes one mail more than kMaxMails. Each of them is valid by itself, so only the length
  // of the list can be the reason for the refusal.
  for (size_t i = 0; i <= CWelcomeMailSettings::kMaxMails; ++i) {
    many += std::string(i == 0 ? "" : ",") + R"({"mail_channel":"sys","sender_name":"n","subject":"s"})";
  }
  // Ends in a comma, so that a case adds just the fields it is about to an otherwise valid system
  // mail.
  const std::string sys = R"("mail_channel":"sys","sender_name":"Command",)";
  // Each case pairs a bad value with a part of the message it must cause. The lengths sit one past
  // their limits (61 for 60, 1001 for 1000), uid 0 is one below the lowest allowed, and "5" in
  // quotes shows that a number written as text is refused.
  const struct {
    std::string mails;
    const char* says;
  } cases[] = {
      {"{}", "must be a list of at most 20"},
      {"[" + many + "]", "must be a list of at most 20"},
      {"[7]", "[0]: must be an object"},
      {R"([{"mail_channel":"all","sender_name":"n","subject":"s"}])", "\"mail_channel\" must be"},
      {R"([{"sender_name":"n","subject":"s"}])", "\"mail_channel\" must be"},
      {"[{" + sys + R"("body":"no subject"}])", "needs a \"subject\""},
      {"[{" + sys + R"("subject":")" + std::string(61, 's') + "\"}]", "\"subject\" must be a text of at most 60"},
      {"[{" + sys + R"("subject":"s","body":")" + std::string(1001, 'b') + "\"}]",
       "\"body\" must be a text of at most 1000"},
      {"[{" + sys + R"("subject":"s","sender_uid":5}])", "a system mail names a \"sender_name\""},
      {R"([{"mail_channel":"sys","subject":"s"}])", "a system mail names a \"sender_name\""},
      {R"([{"mail_channel":"user","subject":"s"}])", "a player's mail names a \"sender_uid\""},
      {R"([{"mail_channel":"user","sender_uid":5,"sender_name":"n","subject":"s"}])",
       "a player's mail names a \"sender_uid\""},
      {R"([{"mail_channel":"user","sender_uid":0,"subject":"s"}])", "\"sender_uid\" must be an integer from 1"},
      {R"([{"mail_channel":"user","sender_uid":"5","subject":"s"}])", "\"sender_uid\" must be an integer"},
      {R"([{"mail_channel":"user","sender_uid":5,"subject":"s","mail_type":1}])",
       "only an application has a \"mail_type\""},
      {R"([{"mail_channel":"req","sender_uid":5,"subject":"s"}])", "\"mail_type\" must be 1, 3 or 4"},
      {R"([{"mail_channel":"req","sender_uid":5,"subject":"s","mail_type":2}])", "\"mail_type\" must be 1, 3 or 4"},
  };
  for (const auto& test : cases) {
    const std::string json = R"({"welcome_mails":)" + test.mails + "}";
    // Cleared so that the message of the case before cannot satisfy the searches below.
    error.clear();
    EXPECT_FALSE(settings.Parse(WelcomeRoot(json).get(), error)) << json;
    EXPECT_NE(error.find(test.says), std::string::npos) << json << " said: " << error;
    // Whatever the fault, the message must also name the setting it was found in.
    EXPECT_NE(error.find("\"welcome_mails\""), std::string::npos) << error;
  }
}

TEST_F(WelcomeMailsTest, FirstEntryPlantsThemOnceWithFullSenderUids) {
  // This already enters the zone: the next test reads its mail with no further call. The
  // server/enter below is therefore a repeat, and planting on every entry would make its counters
  // 2,2,2.
  EnterGuest("device-welcome", kWelcomeNowMs);
  // The entry's record counts them, and so does every later reply.
  EXPECT_EQ(WelcomeUnread(Call("server/enter", R"("client_type":"1")")), "1,1,1");
  const std::string vanguard = std::to_string(kWelcomeVanguard);
  const std::string nightjar = std::to_string(kWelcomeNightjar);
  const struct {
    const char* channel;
    std::string rows;
  } boxes[] = {
      {"sys", "0/Zorvo Command/0/Welcome to Zorvo/0;"},
      {"user", vanguard + "/Vanguard/0/Good to have you/0;"},
      {"req", nightjar + "/Nightjar/1/Friend request/0;"},
  };
  // Listing a box does not mark its mail as read: the last column stays 0 and the counters stay
  // 1,1,1 through all three boxes.
  for (const auto& box : boxes) {
    CServerClient::SReply list = Box(box.channel);
    ASSERT_EQ(list.code, 0) << box.channel;
    EXPECT_EQ(WelcomeRows(list), box.rows) << box.channel;
    EXPECT_EQ(WelcomeUnread(list), "1,1,1") << box.channel;
  }
  CWireReader::JsonPtr sent = CWireReader::Parse(Box("user").json);
  // The row is borrowed from `sent`, which has to stay alive while the row is used.
  json_object* row = json_object_array_get_idx(json_object_object_get(sent.get(), "mail_list"), 0);
  // The clock runs in milliseconds but mails carry seconds: 1700000000000 becomes 1700000000.
  EXPECT_EQ(WelcomeText(row, "send_time"), std::to_string(kWelcomeNowMs / 1000));
}

TEST_F(WelcomeMailsTest, TheWelcomeApplicationIsAnsweredLikeAnyOther) {
  EnterGuest("device-welcome-agree", kWelcomeNowMs);
  CWireReader::JsonPtr list = CWireReader::Parse(Box("req").json);
  json_object* row = json_object_array_get_idx(json_object_object_get(list.get(), "mail_list"), 0);
  // An empty box gives a null row, and the test must stop here instead of going on without a mail
  // id.
  ASSERT_NE(row, nullptr);
  // The server gives out the id, so it is taken from the list and used for both calls that follow.
  const std::string id = WelcomeText(row, "mail_id");
  EXPECT_EQ(Call("mail/detail", R"("mail_channel":"req","mail_id":")" + id + "\"").code, 0);
  ASSERT_EQ(Call("mail/confirm_req", R"("mail_id":")" + id + R"(","result":"1")").code, 0);
  CWireReader::JsonPtr friends = CWireReader::Parse(Call("relation/get_list", R"("relation_type":"1")").json);
  // The whole reply is searched as text, so the check holds wherever in the relation list the
  // sender's uid stands.
  EXPECT_NE(std::string(json_object_to_json_string(friends.get())).find(std::to_string(kWelcomeNightjar)),
            std::string::npos);
}

// A server started from the game's content with `from` in its settings
// replaced by `to`.
class WelcomeContentTest : public ::testing::Test {
 protected:
  // Has to run before Start, which hands the folder of this copy to the server.
  void ContentWith(const std::string& from, const std::string& to) {
    std::string error;
    ASSERT_TRUE(m_Content.Make(ZORVO_SERVER_CONTENT, from, to, &error)) << error;
  }
  // Returns the outcome instead of asserting it, because one test expects the start to be refused.
  bool Start(std::string& error) {
    m_pServer = std::make_unique<CGameServer>([this](const std::string& line) {
      // The lock lets the server write lines from its own threads while a test reads them through
      // Log.
      std::lock_guard<std::mutex> hold(m_LogLock);
      m_Log += line + "\n";
    });
    return m_pServer->Start(TestServerSettings(m_Data / "data", m_Content.Folder()), error);
  }
  // Returns a copy, since m_Log may grow again as soon as the lock is released.
  std::string Log() {
    std::lock_guard<std::mutex> hold(m_LogLock);
    return m_Log;
  }
  CServerClient& Client() { return *m_pClient; }
  // Registers a guest and enters zone 1 (the reply kept); the opening of
  // a body signed as him.
  std::string EnterNewGuest(const std::string& device) {
    // Needs a successful Start, as the port and the secret come from the running server.
    m_pClient = std::make_unique<CServerClient>(m_pServer->HttpPort(), m_pServer->Config().secret);
    // Set before the guest registers, so that both his account and his entry fall at the fixed
    // time.
    m_pServer->Clock().Set(kWelcomeNowMs);
    CServerClient::SReply guest = RegisterGuest(Client(), device);
    EXPECT_EQ(guest.code, 0);
    m_strGuestUid = guest.fields["uid"];
    // The object is left open on purpose: callers append their fields and the closing brace, as in
    // ,"mail_channel":"user"}.
    const std::string signedBy =
        R"({"uid":")" + m_strGuestUid + R"(","login_token":")" + guest.fields["login_token"] + "\"";
    m_Entry = Client().Call(ZonePath("server/enter"), signedBy + R"(,"client_type":"1"})");
    EXPECT_EQ(m_Entry.code, 0);
    return signedBy;
  }

  // Members are destroyed in reverse order: the client goes first, then the server, and only then
  // the log, its lock and the folders. Keep the server declared after them, because its log
  // callback uses m_Log and m_LogLock until it is gone.
  CServerContentCopy m_Content;
  TempFolder m_Data{"welcome-data"};
  std::mutex m_LogLock;
  std::string m_Log;
  std::unique_ptr<CGameServer> m_pServer;
  std::unique_ptr<CServerClient> m_pClient;
  CServerClient::SReply m_Entry;
  std::string m_strGuestUid;
};

TEST_F(WelcomeContentTest, ABadWelcomeMailRefusesTheStart) {
  // Only the application has a type in the settings, so this edit makes the third mail bad, which
  // the message counts as [2].
  ContentWith(R"("mail_type": 1,)", R"("mail_type": 2,)");
  std::string error;
  EXPECT_FALSE(Start(error));
  EXPECT_NE(error.find("\"welcome_mails\"[2]: an application's \"mail_type\" must be 1, 3 or 4"), std::string::npos)
      << error;
}

TEST_F(WelcomeContentTest, AMailWhoseSenderHasNoAccountIsLeftOut) {
  // 777 is a well-formed uid, so the settings load and the server starts. The missing account
  // shows only when a guest enters.
  ContentWith(R"("sender_uid": 8589934593,)", R"("sender_uid": 777,)");
  std::string error;
  ASSERT_TRUE(Start(error)) << error;
  const std::string signedBy = EnterNewGuest("device-welcome-missing");
  // Only the mail from the missing sender is dropped; the system mail and the application still
  // arrive.
  EXPECT_EQ(WelcomeUnread(m_Entry), "1,0,1");
  EXPECT_EQ(WelcomeRows(Client().Call(ZonePath("mail/list"), signedBy + R"(,"mail_channel":"user"})")), "");
  EXPECT_NE(Log().find("welcome mail of sender 777 to uid " + m_strGuestUid + " left out: no such account"),
            std::string::npos)
      << Log();
}

TEST_F(WelcomeContentTest, SettingsWithoutTheListLeaveNewBoxesEmpty) {
  std::string error;
  ASSERT_TRUE(m_Content.MakeWithoutWelcomeMails(ZORVO_SERVER_CONTENT, &error)) << error;
  ASSERT_TRUE(Start(error)) << error;
  EXPECT_TRUE(m_pServer->Config().welcomeMails.mails.empty());
  const std::string signedBy = EnterNewGuest("device-welcome-off");
  EXPECT_EQ(WelcomeUnread(m_Entry), "0,0,0");
  // Each box must still answer with a list, only an empty one: "(no list)" would fail here.
  for (const char* channel : {"sys", "user", "req"}) {
    EXPECT_EQ(WelcomeRows(Client().Call(ZonePath("mail/list"), signedBy + R"(,"mail_channel":")" + channel + "\"}")),
              "")
        << channel;
  }
}

}  // namespace
