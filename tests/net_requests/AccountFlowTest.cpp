// The logins and the account panels' requests against the real server: what
// reaches g_AccountInfo and my record, that uids past 32 bits survive every
// step, and that each refusal comes with its code and leaves the stored
// account as it was.
#include <string>

#include "GameServerBed.h"
#include "GuestLogin.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "net/http/COnlineClock.h"
#include "net/requests/CGameHttp_Account_BackLogin.h"
#include "net/requests/CGameHttp_Account_ChangePwd.h"
#include "net/requests/CGameHttp_Account_ChangeUserTitle.h"
#include "net/requests/CGameHttp_Account_ChkUserName.h"
#include "net/requests/CGameHttp_Account_FrontLogin.h"
#include "net/requests/CGameHttp_Account_GetInviteCode.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "net/requests/CGameHttp_Account_RndNickname.h"
#include "net/requests/CGameHttp_Account_UpdateAvatar.h"
#include "net/requests/CGameHttp_Account_UpdateInfo.h"
#include "net/requests/CGameHttp_Account_UseInviteCode.h"
#include "net/requests/CGameHttp_Parnter_BackLogin.h"
#include "net/requests/CGameHttp_Parnter_Login.h"
#include "net/requests/CGameHttp_Player_SyncAvatar.h"
#include "net/wire/ApiNames.h"
#include "server/handlers/account/CCredentials.h"
#include "server/store/CAccountStore.h"
#include "server/store/CDatabase.h"

namespace {

// 2^32 + 1, the first uid a new store hands out. Cut to 32 bits it would read as 1.
constexpr int64_t kFirstUid = 4294967297LL;
// 2^31 + 1, which still fits an unsigned 32-bit value but would read as -2147483647 in a signed
// one.
constexpr int64_t kSeededUid = 2147483649LL;

class AccountFlowTest : public GameServerBed {
 protected:
  void SetUp() override {
    GameServerBed::SetUp();
    // Both addresses come from the server that the base SetUp brings up, so they can be filled in
    // only after it.
    g_AccountInfo.m_strApiBaseUrl = BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = ZoneUrl(1);
  }
  void TearDown() override {
    GameServerBed::TearDown();
    // g_AccountInfo is global and outlives the test, so the profile strings are emptied here to
    // keep them out of the next one.
    g_AccountInfo.m_strNickname.clear();
    g_AccountInfo.m_strUserTitle.clear();
    g_AccountInfo.m_strAvatarUrl.clear();
  }

  // A guest account of this device, registered and logged in: its values are
  // in g_AccountInfo.
  SLoginValues GuestLoggedIn(const std::string& device) { return LogInGuest(device, SendAndDeliver); }

  // Returns the server's code, 0 for success. A refusal is still a delivered reply, so the EXPECT
  // fails only when the exchange itself did not work.
  int Send(CGameHttpBase* request) {
    EXPECT_TRUE(SendAndDeliver(request));
    return request->GetCode();
  }

  // Every column of the rows that belong to the account, as text.
  std::string Stored(int64_t uid) {
    std::string rows;
    CDatabase& db = Server().Store().Connection();
    const struct {
      const char* sql;
      // The number of columns read from each row. With SELECT * it must follow the table's width,
      // or a new column would go uncompared.
      int columns;
    } tables[] = {{"SELECT * FROM account WHERE uid = ?1", 13},
                  {"SELECT * FROM invite WHERE uid = ?1", 3},
                  {"SELECT uid, zone_id, body FROM gift WHERE uid = ?1 ORDER BY id", 3}};
    for (const auto& table : tables) {
      CStatement& select = db.Query(table.sql).Bind(1, uid);
      while (select.Step()) {
        for (int column = 0; column < table.columns; ++column) {
          // NULL becomes "~" and an empty text stays empty, so a change from one to the other
          // shows in the comparison.
          rows += select.IsNull(column) ? "~|" : select.Text(column) + "|";
        }
        rows += "\n";
      }
    }
    return rows;
  }

  // One body per line in the order the gifts were made, and an empty string for an account without
  // gifts.
  std::string GiftBodies(int64_t uid) {
    std::string bodies;
    CStatement& select =
        Server().Store().Connection().Query("SELECT body FROM gift WHERE uid = ?1 ORDER BY id").Bind(1, uid);
    while (select.Step()) bodies += select.Text(0) + "\n";
    return bodies;
  }

  // Sets the uid that the next registration receives. INSERT OR REPLACE works whether or not the
  // counter row exists yet, and returning true from the lambda commits the write.
  void SeedCounter(int64_t next) {
    std::string error;
    ASSERT_EQ(Server().Store().Write(
                  [&](CDatabase& db) {
                    db.Query("INSERT OR REPLACE INTO counter (name, next) VALUES ('uid', ?1)").Bind(1, next).Run();
                    return true;
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }
};

TEST_F(AccountFlowTest, GuestRegistrationAndBackLoginFillTheAccountAndEndTheLastSession) {
  // The entered flag and the clock are set by hand so that the request's resetting of both can be
  // seen.
  g_bServerEntered = 1;
  COnlineClock::Start(1000);
  CGameHttp_Account_Register* reg = CGameHttp_Account_Register::GetSharedInstance();
  reg->SetDeviceUniqueId("device-1");
  reg->SetAccountType(0);
  reg->SetUserName("");
  reg->SetPassword("");
  ASSERT_EQ(Send(reg), 0);
  EXPECT_EQ(g_bServerEntered, 0);
  EXPECT_FALSE(COnlineClock::IsRunning());
  const SLoginValues registered = reg->GetLoginValues();
  ASSERT_TRUE(registered.m_bValid);
  EXPECT_EQ(registered.m_nUid, kFirstUid);
  // The server names a guest after its uid, so the full 64-bit number has to appear in the name.
  EXPECT_EQ(registered.m_strUserName, "guest_4294967297");
  EXPECT_EQ(registered.m_strLoginToken.size(), 32u);
  // Registration keeps its values for the panel.
  EXPECT_EQ(g_AccountInfo.m_nUid, 0);

  CGameHttp_Account_BackLogin* back = CGameHttp_Account_BackLogin::GetSharedInstance();
  back->SetDeviceUniqueId("device-1");
  back->SetAccountType(0);
  back->SetUserName(registered.m_strUserName);
  back->SetLoginToken(registered.m_strLoginToken);
  // The back login, unlike the registration, writes its values into g_AccountInfo itself.
  ASSERT_EQ(Send(back), 0);
  EXPECT_EQ(g_AccountInfo.m_nUid, kFirstUid);
  EXPECT_EQ(g_AccountInfo.m_strLoginToken, registered.m_strLoginToken);
  // The level is 0 while the account has no profile; the second back login below finds 1 after
  // UpdateInfo has stored one.
  EXPECT_EQ(g_AccountInfo.m_nInfoLevel, 0);

  // The profile, then a new back login reads it back.
  CGameHttp_Account_UpdateInfo* info = CGameHttp_Account_UpdateInfo::GetSharedInstance();
  info->SetUid(g_AccountInfo.m_nUid);
  info->SetLoginToken(g_AccountInfo.m_strLoginToken);
  info->SetUserTitle("Sergeant");
  info->SetNickname("Ace");
  info->SetAvatarId(3);
  info->SetAvatarUrl("");
  ASSERT_EQ(Send(info), 0);
  CGameHttp_Account_ChangeUserTitle* title = CGameHttp_Account_ChangeUserTitle::GetSharedInstance();
  title->SetUid(g_AccountInfo.m_nUid);
  title->SetLoginToken(g_AccountInfo.m_strLoginToken);
  title->SetUserTitle("Captain");
  ASSERT_EQ(Send(title), 0);
  g_bServerEntered = 1;
  // Sent again with the fields set earlier: the first back login kept the token, so it is still
  // accepted.
  ASSERT_EQ(Send(back), 0);
  EXPECT_EQ(g_bServerEntered, 0);
  EXPECT_EQ(g_AccountInfo.m_nInfoLevel, 1);
  EXPECT_EQ(g_AccountInfo.m_strNickname, "Ace");
  // The later title request replaced "Sergeant" and left the nickname alone.
  EXPECT_EQ(g_AccountInfo.m_strUserTitle, "Captain");
}

TEST_F(AccountFlowTest, BuildingALoginEndsTheOnlineTimeAndButForThePartnerLoginsTheEntry) {
  // The request objects are shared and may still hold values from elsewhere. That does not matter
  // here, because the resets happen when a request is built, whatever the server answers.
  const struct {
    CGameHttpBase* request;
    uint8_t enteredAfter;
  } cases[] = {
      {CGameHttp_Account_FrontLogin::GetSharedInstance(), 0},
      {CGameHttp_Account_BackLogin::GetSharedInstance(), 0},
      {CGameHttp_Account_Register::GetSharedInstance(), 0},
      {CGameHttp_Parnter_Login::GetSharedInstance(), 1},
      {CGameHttp_Parnter_BackLogin::GetSharedInstance(), 1},
  };
  for (const auto& c : cases) {
    // Set again on each turn, since the case before has stopped the clock and may have cleared the
    // flag.
    g_bServerEntered = 1;
    COnlineClock::Start(1000);
    // Refused or not, the request was built.
    ASSERT_TRUE(SendAndDeliver(c.request));
    EXPECT_EQ(g_bServerEntered, c.enteredAfter) << c.request->GetCode();
    EXPECT_FALSE(COnlineClock::IsRunning());
  }
}

// Uids past 31 and past 32 bits, from a registration and from a seeded
// account: the login's value, g_AccountInfo, and the uid the next request
// sends (the server takes it only with that account's token).
enum EUidSource { FRESH, SEEDED_COUNTER, SEEDED_ACCOUNT };

// Runs the account fixture once for each source of a wide uid, each time with a fixture of its
// own.
class WideUidTest : public AccountFlowTest, public ::testing::WithParamInterface<EUidSource> {};

TEST_P(WideUidTest, WideUidsSurviveLoginAndTheNextRequest) {
  // A fresh store starts at 2^32 + 1. The two seeded cases use 2^31 + 1, either through the
  // counter or through an account inserted directly.
  const int64_t uid = GetParam() == FRESH ? kFirstUid : kSeededUid;
  if (GetParam() == SEEDED_COUNTER) SeedCounter(kSeededUid);
  if (GetParam() == SEEDED_ACCOUNT) {
    std::string error;
    ASSERT_EQ(Server().Store().Write(
                  [&](CDatabase& db) {
                    CAccountStore::SAccount account;
                    account.uid = kSeededUid;
                    account.kind = CAccountStore::NAMED;
                    account.userName = "seeded";
                    CCredentials::HashPassword("pw-seeded", account.pwSalt, account.pwHash, kTestPasswordIterations);
                    // Only the digest of this token is stored and the token itself is dropped, so
                    // the test has to log in with the password.
                    account.tokenDigest = CCredentials::TokenDigest(CCredentials::NewToken());
                    CAccountStore(db).Insert(account, 0);
                    // The counter moves one past the inserted uid, so that a later registration
                    // would not be given the same one.
                    db.Query("INSERT INTO counter (name, next) VALUES ('uid', ?1)").Bind(1, kSeededUid + 1).Run();
                    return true;
                  },
                  error),
              CStore::COMMITTED)
        << error;
    CGameHttp_Account_FrontLogin* front = CGameHttp_Account_FrontLogin::GetSharedInstance();
    front->SetDeviceUniqueId("device-w");
    // Type 1 is an account with a name and password; the guest logins in these tests use type 0.
    front->SetAccountType(1);
    front->SetUserName("seeded");
    front->SetPassword("pw-seeded");
    ASSERT_EQ(Send(front), 0);
    // The panel stores what the login keeps.
    front->GetLoginValues().ApplyTo(g_AccountInfo);
  } else {
    GuestLoggedIn("device-w");
  }
  EXPECT_EQ(g_AccountInfo.m_nUid, uid);
  // No uid or token is set on this request here, so its success and the log line below show that
  // it carries those in g_AccountInfo.
  CGameHttp_Account_GetInviteCode* code = CGameHttp_Account_GetInviteCode::GetSharedInstance();
  ASSERT_EQ(Send(code), 0);
  // The log holds the uid as the server received it. A uid of 4294967297 cut to 32 bits would
  // appear as uid=1, and the search would fail.
  EXPECT_NE(Log().find("account/get_invite_code uid=" + std::to_string(uid) + " code=0"), std::string::npos) << Log();
  CGameHttp_Account_ChangeUserTitle* title = CGameHttp_Account_ChangeUserTitle::GetSharedInstance();
  title->SetUid(g_AccountInfo.m_nUid);
  title->SetLoginToken(g_AccountInfo.m_strLoginToken);
  title->SetUserTitle("Wide");
  ASSERT_EQ(Send(title), 0);
  CAccountStore::SAccount stored;
  // Read straight from the store, so the title is known to have reached the row with the wide uid
  // and not some other account.
  ASSERT_TRUE(CAccountStore(Server().Store().Connection()).FindByUid(uid, stored));
  EXPECT_EQ(stored.userTitle, "Wide");
}

INSTANTIATE_TEST_SUITE_P(Sources, WideUidTest, ::testing::Values(FRESH, SEEDED_COUNTER, SEEDED_ACCOUNT));

TEST_F(AccountFlowTest, PartnerLoginsNeedTheSessionAndThenTheAccountsToken) {
  // The settings' session, then one a test adds while the server runs.
  CGameHttp_Parnter_Login* login = CGameHttp_Parnter_Login::GetSharedInstance();
  login->SetPartnerUid("partner-1001");
  login->SetPartnerSession("demo-session-1001");
  ASSERT_EQ(Send(login), 0);
  EXPECT_EQ(g_AccountInfo.m_strPartnerUid, "partner-1001");
  // The login of partner-1001 made the first account, so partner-7 will get the next uid.
  const int64_t uid = kFirstUid + 1;
  Server().PartnerPlatform().AddSession("partner-7", "session-7");
  g_bServerEntered = 1;
  COnlineClock::Start(1000);
  login->SetDeviceUniqueId("device-p");
  login->SetChannelId("CHANNEL_TEST");
  login->SetPartnerUid("partner-7");
  login->SetPartnerSession("stale");
  // Cleared so that the uid left by the first partner cannot pass for a result of the refused
  // login.
  g_AccountInfo.m_nUid = 0;
  EXPECT_EQ(Send(login), ApiNames::kCodePartnerSessionInvalid);
  EXPECT_EQ(g_AccountInfo.m_nUid, 0);
  login->SetPartnerSession("session-7");
  ASSERT_EQ(Send(login), 0);
  EXPECT_FALSE(COnlineClock::IsRunning());
  // Partner logins leave the entered flag to the cover.
  EXPECT_EQ(g_bServerEntered, 1);
  EXPECT_EQ(g_AccountInfo.m_nUid, uid);
  EXPECT_EQ(g_AccountInfo.m_strPartnerUid, "partner-7");
  const std::string token = g_AccountInfo.m_strLoginToken;
  EXPECT_EQ(token.size(), 32u);

  // The same partner uid logs in to the same account with a new token.
  ASSERT_EQ(Send(login), 0);
  EXPECT_EQ(g_AccountInfo.m_nUid, uid);
  // Each partner login issues a new token and so ends the previous session, while the uid stays
  // the same.
  EXPECT_NE(g_AccountInfo.m_strLoginToken, token);
  const std::string current = g_AccountInfo.m_strLoginToken;

  const std::string before = Stored(uid);
  CGameHttp_Parnter_BackLogin* back = CGameHttp_Parnter_BackLogin::GetSharedInstance();
  back->SetDeviceUniqueId("device-p");
  back->SetPartnerUid("partner-7");
  // Tried in turn: the token replaced by the second login, no token, and a well-formed one that
  // was not issued to this account.
  for (const std::string& wrong : {token, std::string(), std::string("0123456789abcdef0123456789abcdef")}) {
    // The partner back login takes its token from g_AccountInfo, so the wrong ones are put there
    // and not on the request.
    g_AccountInfo.m_strLoginToken = wrong;
    EXPECT_EQ(Send(back), ApiNames::kCodePartnerSessionInvalid);
  }
  // The refusals left the row untouched, including the stored token digest, which is why the
  // current token still works below.
  EXPECT_EQ(Stored(uid), before);
  g_AccountInfo.m_strLoginToken = current;
  g_AccountInfo.m_nUid = 0;
  ASSERT_EQ(Send(back), 0);
  EXPECT_EQ(g_AccountInfo.m_nUid, uid);
  EXPECT_EQ(g_AccountInfo.m_strLoginToken, current);

  // Nor does the account's user name open it as a guest of the same device.
  CGameHttp_Account_FrontLogin* front = CGameHttp_Account_FrontLogin::GetSharedInstance();
  front->SetDeviceUniqueId("device-p");
  front->SetAccountType(0);
  // Partner accounts are named "partner_" plus their uid, so the name is easy to form. As a guest
  // login it must be refused even from the device that the account was opened on.
  front->SetUserName("partner_" + std::to_string(uid));
  EXPECT_EQ(Send(front), ApiNames::kCodeRefused3013);
}

TEST_F(AccountFlowTest, InviteCodesAreOnePerAccountAndUsedOnceWithBothRewardsAsGifts) {
  const int64_t owner = GuestLoggedIn("device-o").m_nUid;
  CGameHttp_Account_GetInviteCode* get = CGameHttp_Account_GetInviteCode::GetSharedInstance();
  ASSERT_EQ(Send(get), 0);
  const std::string ownerCode = get->GetInviteCode();
  EXPECT_EQ(ownerCode.size(), ApiNames::Account::kInviteCodeLength);
  // Asking again returns the code made the first time instead of a new one.
  ASSERT_EQ(Send(get), 0);
  EXPECT_EQ(get->GetInviteCode(), ownerCode);

  CGameHttp_Account_UseInviteCode* use = CGameHttp_Account_UseInviteCode::GetSharedInstance();
  use->SetUid(owner);
  use->SetLoginToken(g_AccountInfo.m_strLoginToken);
  // An account may not use its own code; the reply is the same as for an unknown code.
  use->SetInviteCode(ownerCode);
  std::string before = Stored(owner);
  EXPECT_EQ(Send(use), ApiNames::kCodeRefused201801);
  EXPECT_EQ(Stored(owner), before);

  const int64_t user = GuestLoggedIn("device-u").m_nUid;
  use->SetUid(user);
  use->SetLoginToken(g_AccountInfo.m_strLoginToken);
  before = Stored(user);
  // A code of the wrong letters, an empty one, and the right one with a letter added, which a
  // comparison by prefix would accept.
  for (const std::string& unknown : {std::string("AAAAAAAAAAAAAAAAAAA"), std::string(), ownerCode + "X"}) {
    use->SetInviteCode(unknown);
    EXPECT_EQ(Send(use), ApiNames::kCodeRefused201801);
  }
  EXPECT_EQ(Stored(user), before);
  use->SetInviteCode(ownerCode);
  ASSERT_EQ(Send(use), 0);
  // The raw literal cannot hold an escape, so the newline that GiftBodies adds comes from a second
  // literal joined to it. The two sides differ in title and rid.
  const std::string userGift = R"({"title":"Invitation accepted","cnt":"1","type":"201","rid":"100070"})" "\n";
  const std::string ownerGift = R"({"title":"Your invitation was used","cnt":"1","type":"201","rid":"100020"})" "\n";
  EXPECT_EQ(GiftBodies(user), userGift);
  EXPECT_EQ(GiftBodies(owner), ownerGift);

  // A second use, of the same code or another, grants nothing more.
  before = Stored(user) + Stored(owner);
  EXPECT_EQ(Send(use), ApiNames::kCodeRefused201803);
  const int64_t third = GuestLoggedIn("device-t").m_nUid;
  ASSERT_EQ(Send(get), 0);
  // The login of the third guest changed g_AccountInfo, so get returns that guest's code, while
  // use still carries the uid and token of the second. The refusal is therefore about the user
  // having used a code, not about the code.
  use->SetInviteCode(get->GetInviteCode());
  EXPECT_EQ(Send(use), ApiNames::kCodeRefused201803);
  EXPECT_EQ(Stored(user) + Stored(owner), before);
  EXPECT_EQ(GiftBodies(third), "");
}

TEST_F(AccountFlowTest, RefusedProfileChangesLeaveTheAccountAsItWas) {
  const int64_t first = GuestLoggedIn("device-1").m_nUid;
  CGameHttp_Account_UpdateInfo* info = CGameHttp_Account_UpdateInfo::GetSharedInstance();
  info->SetUid(first);
  info->SetLoginToken(g_AccountInfo.m_strLoginToken);
  info->SetUserTitle("");
  info->SetNickname("Taken");
  info->SetAvatarId(0);
  info->SetAvatarUrl("");
  // Gives the first account the nickname "Taken", which the second then tries to use.
  ASSERT_EQ(Send(info), 0);

  const int64_t uid = GuestLoggedIn("device-2").m_nUid;
  const std::string token = g_AccountInfo.m_strLoginToken;
  info->SetUid(uid);
  info->SetLoginToken(token);
  // Each row breaks one rule and is otherwise valid. The long texts have 21 characters, and the
  // avatar ids 6 and -1 lie just outside the range 0 to 5, whose ends are accepted elsewhere in
  // this test.
  const struct {
    const char* nickname;
    const char* title;
    int32_t avatarId;
    const char* avatarUrl;
    int code;
  } cases[] = {
      {"Taken", "", 0, "", ApiNames::kCodeNameTaken},
      {"", "", 0, "", ApiNames::kCodeInvalidArgument},
      {"123456789012345678901", "", 0, "", ApiNames::kCodeInvalidArgument},
      {"Free", "123456789012345678901", 0, "", ApiNames::kCodeInvalidArgument},
      {"Free", "", 6, "", ApiNames::kCodeInvalidArgument},
      {"Free", "", -1, "", ApiNames::kCodeInvalidArgument},
      {"Free", "", 0, "file:///etc/passwd", ApiNames::kCodeInvalidArgument},
  };
  const std::string before = Stored(uid);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nickname);
    info->SetNickname(c.nickname);
    info->SetUserTitle(c.title);
    info->SetAvatarId(c.avatarId);
    info->SetAvatarUrl(c.avatarUrl);
    EXPECT_EQ(Send(info), c.code);
    // Compared after each row, so a change that was half stored before the refusal is caught at
    // the row that caused it.
    EXPECT_EQ(Stored(uid), before);
  }
  CGameHttp_Account_ChangeUserTitle* title = CGameHttp_Account_ChangeUserTitle::GetSharedInstance();
  title->SetUid(uid);
  title->SetLoginToken(token);
  // The separate title request must refuse the same 21 characters as UpdateInfo does.
  title->SetUserTitle("123456789012345678901");
  EXPECT_EQ(Send(title), ApiNames::kCodeInvalidArgument);
  EXPECT_EQ(Stored(uid), before);

  // A random nickname is free, and the profile takes it.
  CGameHttp_Account_RndNickname* random = CGameHttp_Account_RndNickname::GetSharedInstance();
  ASSERT_EQ(Send(random), 0);
  const std::string nickname = random->GetNickname();
  EXPECT_FALSE(nickname.empty());
  EXPECT_LE(nickname.size(), ApiNames::Account::kMaxNickname);
  // The random name is merely proposed: nothing is stored until UpdateInfo sends it.
  EXPECT_EQ(Stored(uid), before);
  info->SetNickname(nickname);
  info->SetUserTitle("");
  info->SetAvatarId(5);
  info->SetAvatarUrl("");
  EXPECT_EQ(Send(info), 0);
}

TEST_F(AccountFlowTest, LoginCodesReachTheCallerAndChangeNothing) {
  const SLoginValues guest = GuestLoggedIn("device-g");
  CGameHttp_Account_FrontLogin* front = CGameHttp_Account_FrontLogin::GetSharedInstance();
  front->SetDeviceUniqueId("device-g");
  front->SetAccountType(0);
  // A guest name that does not exist. The same code comes back below for an existing guest on
  // another device, so the reply does not tell the two cases apart.
  front->SetUserName("guest_nobody");
  front->SetPassword("ignored");
  const std::string before = Stored(guest.m_nUid);
  EXPECT_EQ(Send(front), ApiNames::kCodeRefused3013);
  EXPECT_FALSE(front->GetLoginValues().m_bValid);
  // Another device's guest.
  front->SetUserName(guest.m_strUserName);
  front->SetDeviceUniqueId("device-other");
  EXPECT_EQ(Send(front), ApiNames::kCodeRefused3013);
  EXPECT_EQ(Stored(guest.m_nUid), before);
  front->SetDeviceUniqueId("device-g");
  // The password is still "ignored" and the login succeeds, so a guest is recognised by name and
  // device alone.
  ASSERT_EQ(Send(front), 0);
  EXPECT_EQ(front->GetLoginValues().m_nUid, guest.m_nUid);

  CGameHttp_Account_Register* reg = CGameHttp_Account_Register::GetSharedInstance();
  reg->SetDeviceUniqueId("device-n");
  reg->SetAccountType(1);
  reg->SetUserName("nora");
  reg->SetPassword("pw-nora");
  ASSERT_EQ(Send(reg), 0);
  const SLoginValues nora = reg->GetLoginValues();
  EXPECT_EQ(nora.m_strUserName, "nora");
  CGameHttp_Account_ChkUserName* check = CGameHttp_Account_ChkUserName::GetSharedInstance();
  check->SetUserName("nora");
  // The name check reports a used name through its code, with 0 for one that is free.
  EXPECT_EQ(Send(check), ApiNames::kCodeNameTaken);
  check->SetUserName("nobody-yet");
  EXPECT_EQ(Send(check), 0);

  CGameHttp_Account_ChangePwd* change = CGameHttp_Account_ChangePwd::GetSharedInstance();
  change->SetUid(nora.m_nUid);
  change->SetLoginToken(nora.m_strLoginToken);
  change->SetOldPassword("wrong");
  change->SetNewPassword("pw-new");
  const std::string noraBefore = Stored(nora.m_nUid);
  // A wrong old password comes back with the same code as a taken name, so a caller has to read
  // this code by the request it sent.
  EXPECT_EQ(Send(change), ApiNames::kCodeNameTaken);
  change->SetOldPassword("pw-nora");
  // The old password is right this time, so the refusal comes from the 21 characters of the new
  // one.
  change->SetNewPassword("123456789012345678901");
  EXPECT_EQ(Send(change), ApiNames::kCodeInvalidArgument);
  EXPECT_EQ(Stored(nora.m_nUid), noraBefore);
  change->SetNewPassword("pw-new");
  ASSERT_EQ(Send(change), 0);
  front->SetAccountType(1);
  front->SetUserName("nora");
  // Logging in with the new password shows that the change was stored and not just acknowledged.
  front->SetPassword("pw-new");
  EXPECT_EQ(Send(front), 0);
}

// Watches the portrait notification.
class CPortraitWatcher : public cocos2d::CCObject {
 public:
  // Matches the signature that the notification centre calls, and counts the calls without looking
  // at the object passed.
  void OnPortrait(cocos2d::CCObject*) { ++count; }
  int count = 0;
};

TEST_F(AccountFlowTest, ANewAvatarAddressGoesToMyRecordAndTellsThePortraits) {
  const int64_t uid = GuestLoggedIn("device-a").m_nUid;
  CWebSaveSystem records;
  records.Init();
  records.AddPlayerData(uid, true);
  // Refers into records, so it is valid only while that object lives and holds this player. The
  // update request is expected to change this same role.
  SWebSaveRoleInfo& role = records.GetMyOnlinePlayerDataPtr()->m_Role;
  role.SetAvatarUrl("https://old.example/a.png");
  CPortraitWatcher watcher;
  auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // The watcher is a local object, so it has to be removed from the shared centre before the test
  // ends.
  centre->addObserver(&watcher, callfuncO_selector(CPortraitWatcher::OnPortrait),
                      CGameHttp_Account_UpdateAvatar::kPortraitNotification, nullptr);

  CGameHttp_Account_UpdateAvatar* update = CGameHttp_Account_UpdateAvatar::GetSharedInstance();
  // The accepted address comes last: the rows before it expect the old address in the record and
  // the stored rows as they were at the start.
  const struct {
    std::string url;
    int code;
    const char* expected;
  } cases[] = {
      {"file:///etc/passwd", ApiNames::kCodeInvalidArgument, "https://old.example/a.png"},
      {"javascript:alert(1)", ApiNames::kCodeInvalidArgument, "https://old.example/a.png"},
      {"https://" + std::string(1016, 'a'), ApiNames::kCodeInvalidArgument, "https://old.example/a.png"},
      {"HTTPS://img.example/new.png", 0, "HTTPS://img.example/new.png"},
  };
  const std::string before = Stored(uid);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 40));
    update->Reset();
    update->SetUid(uid);
    update->SetLoginToken(g_AccountInfo.m_strLoginToken);
    update->SetAvatarId(0);
    update->SetAvatarUrl(c.url);
    EXPECT_EQ(Send(update), c.code);
    EXPECT_EQ(role.m_sAvatarUrl, c.expected);
    if (c.code != 0) {
      EXPECT_EQ(Stored(uid), before);
    }
  }
  // Four updates were sent and one was accepted, so one notification shows that refusals do not
  // tell the portraits.
  EXPECT_EQ(watcher.count, 1);
  centre->removeObserver(&watcher, CGameHttp_Account_UpdateAvatar::kPortraitNotification);

  // The zone's game server keeps the address too, with the same check.
  CGameHttp_Player_SyncAvatar* sync = CGameHttp_Player_SyncAvatar::GetSharedInstance();
  sync->SetUid(uid);
  sync->SetAvatarUrl("ftp://img.example/x.png");
  EXPECT_EQ(Send(sync), ApiNames::kCodeInvalidArgument);
  sync->SetAvatarUrl("http://img.example/sync.png");
  EXPECT_EQ(Send(sync), 0);
  // The sync goes to the zone's server, yet the address is found in the account row, where it
  // replaces the one stored by the update above.
  CAccountStore::SAccount stored;
  ASSERT_TRUE(CAccountStore(Server().Store().Connection()).FindByUid(uid, stored));
  EXPECT_EQ(stored.avatarUrl, "http://img.example/sync.png");
}

}  // namespace
