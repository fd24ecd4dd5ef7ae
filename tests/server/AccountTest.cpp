// Accounts through the running server: registration, the three logins, the
// name check, the limits, and what the database file keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/support/ApiPaths.h"
#include "server/support/ServerFixture.h"

namespace {

// 2^32 + 1: a uid cut to 32 bits anywhere on the way would come back as 1 and fail the lower-bound
// check.
constexpr long long kFirstUid = 4294967297LL;

// Adds two helpers to the server fixture: one sends a password change, which several tests use to
// probe a token, and one reads a file out of the server's data folder.
class AccountTest : public ServerFixture {
 protected:
  // Joins the body as plain text with no JSON escaping, so a quote or backslash in an argument
  // would break the request. Hands back the whole reply and leaves the code to the caller.
  CServerClient::SReply ChangePassword(const std::string& uid, const std::string& token, const std::string& from,
                                       const std::string& to) {
    return Client().Call(ApiPath("account/change_password"), R"({"uid":")" + uid + R"(","login_token":")" + token +
                                                                 R"(","old_password":")" + from + R"(","new_password":")" +
                                                                 to + R"("})");
  }
  // Binary mode keeps the bytes as they lie on disk. A file that isn't there gives an empty
  // string, not a failure, so a caller needs a check of its own that something was read.
  std::string FileBytes(const std::string& name) {
    std::ifstream file(DataFolder() + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
};

// Codes told apart here: 5009 for a name already taken, 5008 for a field that is out of bounds or
// of an unknown kind.
TEST_F(AccountTest, RegistrationGivesUidsPastThirtyTwoBitsAndRefusesTakenNames) {
  CServerClient::SReply guest = RegisterGuest(Client(), "device-a");
  ASSERT_EQ(guest.code, 0);
  EXPECT_GE(std::stoll(guest.fields["uid"]), kFirstUid);
  EXPECT_EQ(guest.fields["login_token"].size(), 32u);
  EXPECT_EQ(guest.fields["info_level"], "0");
  EXPECT_EQ(guest.json.find("\"extend_info\":{}") != std::string::npos, true);
  CServerClient::SReply named = RegisterNamed(Client(), "alice", "pw-alice");
  ASSERT_EQ(named.code, 0);
  EXPECT_EQ(named.fields["user_name"], "alice");
  // Guests and named accounts draw from one uid sequence, so the account registered right after
  // the guest gets the next number.
  EXPECT_EQ(std::stoll(named.fields["uid"]), std::stoll(guest.fields["uid"]) + 1);
  EXPECT_EQ(RegisterNamed(Client(), "alice", "other").code, 5009);
  // The name the server made up for the guest is taken as well: chosen and generated names share
  // one namespace.
  EXPECT_EQ(RegisterNamed(Client(), guest.fields["user_name"], "other").code, 5009);
  // Name and password lengths; an unknown account type.
  EXPECT_EQ(RegisterNamed(Client(), std::string(101, 'n'), "pw").code, 5008);
  // 21 characters is too long for a password while the name "bob" is fine, so the refusal can come
  // from the password alone. The next line does the same with an empty one.
  EXPECT_EQ(RegisterNamed(Client(), "bob", std::string(21, 'p')).code, 5008);
  EXPECT_EQ(RegisterNamed(Client(), "bob", "").code, 5008);
  EXPECT_EQ(Client().Call(ApiPath("account/register"), R"({"account_type":"2","user_name":"c","password":"p"})").code, 5008);
  EXPECT_EQ(RegisterGuest(Client(), "").code, 5008);
}

// Follows one account through its tokens: registration gives the first, a front login replaces it,
// a back login hands the same one back, and a password change needs the current one.
TEST_F(AccountTest, FrontLoginRotatesTheTokenAndBackLoginKeepsIt) {
  CServerClient::SReply named = RegisterNamed(Client(), "carol", "pw-carol");
  ASSERT_EQ(named.code, 0);
  const std::string uid = named.fields["uid"];
  EXPECT_EQ(FrontLogin(Client(), 1, "carol", "wrong", "dev").code, 5009);
  // Asking for a guest login (type 0) with a named account's name is refused with the guest code
  // 3013, not the wrong-password code 5009.
  EXPECT_EQ(FrontLogin(Client(), 0, "carol", "", "dev").code, 3013);
  CServerClient::SReply front = FrontLogin(Client(), 1, "carol", "pw-carol", "dev");
  ASSERT_EQ(front.code, 0);
  EXPECT_EQ(front.fields["uid"], uid);
  EXPECT_EQ(front.fields["account_type"], "1");
  EXPECT_NE(front.json.find(R"("extend_info":{"user_title":"","nickname":"","avatar_url":""})"), std::string::npos);
  const std::string token = front.fields["login_token"];
  EXPECT_NE(token, named.fields["login_token"]);
  // The old token is gone; the new one works.
  EXPECT_EQ(ChangePassword(uid, named.fields["login_token"], "pw-carol", "pw-new").code, 3);
  EXPECT_EQ(BackLogin(Client(), "carol", named.fields["login_token"]).code, 3);
  CServerClient::SReply back = BackLogin(Client(), "carol", token);
  ASSERT_EQ(back.code, 0);
  EXPECT_EQ(back.fields["login_token"], token);
  EXPECT_EQ(back.fields["uid"], uid);
  // A valid token isn't enough, the old password must match too. The refusal changes nothing: the
  // next line still succeeds with the same token and "pw-carol".
  EXPECT_EQ(ChangePassword(uid, token, "wrong", "pw-new").code, 5009);
  EXPECT_EQ(ChangePassword(uid, token, "pw-carol", "pw-new").code, 0);
  // Both sides of the change are tried: the old password must stop working and the new one must
  // start.
  EXPECT_EQ(FrontLogin(Client(), 1, "carol", "pw-carol", "dev").code, 5009);
  EXPECT_EQ(FrontLogin(Client(), 1, "carol", "pw-new", "dev").code, 0);
}

// A guest has no password, so the device id given at registration decides. A wrong device and an
// unknown name get the same 3013, and the guest's name used as a named login (type 1) gets 5009.
TEST_F(AccountTest, GuestLogsInOnlyFromItsDevice) {
  CServerClient::SReply guest = RegisterGuest(Client(), "device-g");
  ASSERT_EQ(guest.code, 0);
  const std::string name = guest.fields["user_name"];
  EXPECT_EQ(FrontLogin(Client(), 0, name, "", "device-other").code, 3013);
  EXPECT_EQ(FrontLogin(Client(), 0, "no-such-guest", "", "device-g").code, 3013);
  EXPECT_EQ(FrontLogin(Client(), 1, name, "", "device-g").code, 5009);
  CServerClient::SReply login = FrontLogin(Client(), 0, name, "", "device-g");
  ASSERT_EQ(login.code, 0);
  EXPECT_EQ(login.fields["uid"], guest.fields["uid"]);
  EXPECT_EQ(login.fields["account_type"], "0");
}

TEST_F(AccountTest, NameChecksAndFailedLoginsAreLimited) {
  // A fixed clock makes the limits depend on the Advance calls below and not on how fast the test
  // runs.
  Server().Clock().Set(1700000000000LL);
  ASSERT_EQ(RegisterNamed(Client(), "dave", "pw-dave").code, 0);
  auto check = [this](const std::string& name) {
    return Client().Call(ApiPath("account/chk_username"), R"({"user_name":")" + name + R"(","device_unique_id":"d"})").code;
  };
  // Checks count together whatever name they ask for: "dave" once and "erin" four times make five
  // that pass, and the sixth gets 5010.
  EXPECT_EQ(check("dave"), 5009);
  EXPECT_EQ(check("erin"), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(check("erin"), 0);
  EXPECT_EQ(check("erin"), 5010);
  // Just over a second later the name checks are open again.
  Server().Clock().Advance(1001);
  EXPECT_EQ(check("erin"), 0);

  // A new device id for each wrong password keeps any one device's count low, so the hold that
  // follows must come from the name.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(FrontLogin(Client(), 1, "dave", "wrong", "dev-" + std::to_string(i)).code, 5009);
  // The name is held for ten minutes whatever the device, even with the right password.
  EXPECT_EQ(FrontLogin(Client(), 1, "dave", "pw-dave", "dev-new").code, 5010);
  // Brings the clock to 599 seconds after the failures, still inside the hold; the 2000 ms further
  // on make it 601, just past it. The login passing then also shows that the refused tries in
  // between didn't start the ten minutes again.
  Server().Clock().Advance(10 * 60 * 1000 - 1000);
  EXPECT_EQ(FrontLogin(Client(), 1, "dave", "pw-dave", "dev-new").code, 5010);
  Server().Clock().Advance(2000);
  EXPECT_EQ(FrontLogin(Client(), 1, "dave", "pw-dave", "dev-new").code, 0);
  // Ten failures from one device hold that device for other names too.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(BackLogin(Client(), "name-" + std::to_string(i), "bad").code, 3);
  EXPECT_EQ(FrontLogin(Client(), 1, "dave", "pw-dave", "dev").code, 5010);
}

// Searches the raw database bytes for the plain password and for both tokens, the one from
// registration and the one that replaced it.
TEST_F(AccountTest, DatabaseKeepsNeitherPasswordsNorTokens) {
  CServerClient::SReply named = RegisterNamed(Client(), "frank", "Pw-Frank-17");
  ASSERT_EQ(named.code, 0);
  CServerClient::SReply front = FrontLogin(Client(), 1, "frank", "Pw-Frank-17", "dev");
  ASSERT_EQ(front.code, 0);
  // The server is stopped first so that the files no longer change while they are read.
  StopServer();
  // Rows may still lie in SQLite's write-ahead log and not yet in the main file, so both are
  // searched.
  std::string bytes = FileBytes("zorvo.db") + FileBytes("zorvo.db-wal");
  // Finding the name proves that the account's bytes were really read; without it the searches
  // below would pass on empty files.
  ASSERT_NE(bytes.find("frank"), std::string::npos);
  EXPECT_EQ(bytes.find("Pw-Frank-17"), std::string::npos);
  EXPECT_EQ(bytes.find(front.fields["login_token"]), std::string::npos);
  EXPECT_EQ(bytes.find(named.fields["login_token"]), std::string::npos);
  // The hash names the rounds it took.
  EXPECT_NE(bytes.find(std::to_string(kTestPasswordIterations) + "$"), std::string::npos);
}

// Names, passwords, tokens and the uid sequence must all come back from disk.
TEST_F(AccountTest, AccountsSurviveARestart) {
  CServerClient::SReply named = RegisterNamed(Client(), "gina", "pw-gina");
  CServerClient::SReply guest = RegisterGuest(Client(), "device-r");
  ASSERT_EQ(named.code, 0);
  ASSERT_EQ(guest.code, 0);
  StopServer();
  StartServer();
  CServerClient::SReply front = FrontLogin(Client(), 1, "gina", "pw-gina", "dev");
  ASSERT_EQ(front.code, 0);
  EXPECT_EQ(front.fields["uid"], named.fields["uid"]);
  // The guest's token was issued before the restart and still logs in, so tokens are not held in
  // memory alone.
  EXPECT_EQ(BackLogin(Client(), guest.fields["user_name"], guest.fields["login_token"]).code, 0);
  // Uids go on from where they were.
  CServerClient::SReply next = RegisterGuest(Client(), "device-s");
  EXPECT_EQ(std::stoll(next.fields["uid"]), std::stoll(guest.fields["uid"]) + 1);
}

// Makes the server handle registration, both logins, a password change and a failed login, then
// searches its log for what those requests carried.
TEST_F(AccountTest, LogHoldsNoTokenPasswordOrSecret) {
  CServerClient::SReply named = RegisterNamed(Client(), "hugo", "Pw-Hugo-99");
  CServerClient::SReply front = FrontLogin(Client(), 1, "hugo", "Pw-Hugo-99", "dev");
  CServerClient::SReply back = BackLogin(Client(), "hugo", front.fields["login_token"]);
  ChangePassword(front.fields["uid"], front.fields["login_token"], "Pw-Hugo-99", "Pw-Hugo-00");
  FrontLogin(Client(), 1, "hugo", "Pw-Wrong-11", "dev");
  ASSERT_EQ(back.code, 0);
  std::string log = Log();
  // Shows that the log does record these requests, so the searches below don't pass on an empty
  // log.
  EXPECT_NE(log.find("account/front_login uid=" + front.fields["uid"] + " code=0"), std::string::npos) << log;
  for (const std::string& secret : {named.fields["login_token"], front.fields["login_token"], std::string("Pw-Hugo-99"),
                                    std::string("Pw-Hugo-00"), std::string("Pw-Wrong-11"), Client().Secret()}) {
    // An empty string is found at position 0, so a token missing from a reply fails here instead
    // of passing unnoticed.
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
