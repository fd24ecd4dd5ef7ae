// Chat through the client's own requests and the game's seam against the
// real server, with two players: private lines reach their receiver once,
// world shouts are free for the day's count and then cost credits on both
// sides, lines are masked and bounded, and refusals change nothing.
#include <json-c/json.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/records/chat/CChatDialogView.h"
#include "GameSystem/src/records/chat/SChatCache.h"
#include "RecordRequestBed.h"
#include "net/requests/chat/CGameHttp_Chat_FullList.h"
#include "net/requests/chat/CGameHttp_Chat_NewList.h"
#include "net/requests/chat/CGameHttp_Chat_Send.h"

namespace {

namespace Chat = ApiNames::Chat;
// 4294967297 has one bit above the low 32, so cut to 32 bits it would read 1. A uid this large
// shows a narrowing anywhere on its way through request, store or reply.
constexpr int64_t kFirstUidAbove32Bits = (int64_t{1} << 32) + 1;
// "chat" and "config_info" of the content's settings.
constexpr int32_t kFreeShouts = 3;
// With 7 credits one paid shout leaves 2, too few for a second; 4 credits do not cover even the
// first.
constexpr int32_t kShoutPrice = 5;

// What g_AccountInfo needs to act as a player. Me() copies the pair out and Become() writes it
// back, so a test can switch players without logging in again.
struct SWho {
  int64_t uid = 0;
  std::string token;
};

}  // namespace

class ChatRequestsTest : public RecordRequestBed {
 protected:
  // The base logs in the first player, so m_A can be taken only after it. It must also be taken
  // before OtherPlayer(), whose login overwrites g_AccountInfo.
  void SetUp() override {
    RecordRequestBed::SetUp();
    // A fatal assertion in the base leaves only the base's SetUp, so the failure has to be looked
    // for here before the login is used.
    if (HasFailure()) return;
    GetChatCache().Reset();
    m_A = Me();
  }
  // The chat cache outlives the fixture. It is emptied on both sides of a test so that pending
  // lines, history and the loaded flag do not carry over.
  void TearDown() override {
    GetChatCache().Reset();
    RecordRequestBed::TearDown();
  }

  static SWho Me() { return {g_AccountInfo.m_nUid, g_AccountInfo.m_strLoginToken}; }
  // Acts as that player from now on, entered into zone 1.
  void Become(const SWho& who) {
    // Both fields are set before Enter(), because the entry is made with the uid and token found
    // in g_AccountInfo.
    g_AccountInfo.m_nUid = who.uid;
    g_AccountInfo.m_strLoginToken = who.token;
    Enter();
  }
  // A second player, logged in and entered; the first acts again after.
  SWho OtherPlayer(const char* device) {
    // The login replaces the first player in g_AccountInfo, so Me() on the way out reads the new
    // guest. Become(m_A) then has to restore the first player before returning.
    LogInGuest(device, SendAndDeliver);
    Enter();
    SWho other = Me();
    Become(m_A);
    return other;
  }
  // The reply has come but is not yet dispatched.
  static void AwaitReply(CGameHttpBase* request) {
    // Waits at most 20000 turns of 2 ms, some 40 seconds, and does not dispatch, so the caller can
    // look at the state between arrival and dispatch. The assertion below ends this helper, not
    // the test that called it.
    for (int i = 0; i < 20000 && request->IsInFlight(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_FALSE(request->IsInFlight());
  }
  // One second on, so that the next line is not too soon.
  void NextSecond() { Server().Clock().Advance(1000); }

  // Sends a line through the seam; the reply's code.
  int SendLine(int32_t type, int64_t target, const std::string& body) {
    // The callback writes to a local by reference, so it has to run inside Deliver(). Its success
    // flag is ignored because refused lines complete too; the caller judges by the returned code.
    bool completed = false;
    m_Requests.ChatSend(type, target, body, [&completed](bool) { completed = true; });
    EXPECT_TRUE(Deliver(CGameHttp_Chat_Send::GetSharedInstance()));
    EXPECT_TRUE(completed);
    return CGameHttp_Chat_Send::GetSharedInstance()->GetCode();
  }
  // The new lines through the seam (mode 1).
  bool NewLines(std::vector<SChatMessage>* globals, std::vector<SChatMessage>* privates) {
    // Stays false when the callback reports failure or does not come. The callback replaces both
    // vectors, so lines from an earlier call do not mix in.
    bool ok = false;
    m_Requests.ChatNewList(CGameHttp_Chat_NewList::kModeDialog,
                           [&](bool success, const std::vector<SChatMessage>& g, const std::vector<SChatMessage>& p) {
                             ok = success;
                             *globals = g;
                             *privates = p;
                           });
    EXPECT_TRUE(Deliver(CGameHttp_Chat_NewList::GetSharedInstance()));
    return ok;
  }
  // Meant for lists that should succeed: a refusal fails the test inside the callback. Codes of
  // refused lists are checked on the request itself.
  std::vector<SChatMessage> FullList(int32_t type, int64_t partner) {
    std::vector<SChatMessage> lines;
    m_Requests.ChatFullList(type, partner, [&lines](bool success, const std::vector<SChatMessage>& messages) {
      EXPECT_TRUE(success);
      lines = messages;
    });
    EXPECT_TRUE(Deliver(CGameHttp_Chat_FullList::GetSharedInstance()));
    return lines;
  }
  // Writes to the server's store, past the client. Adding a key that exists replaces its value. A
  // failed assertion in the lambda leaves the lambda, not the test.
  void SetStoredShouts(int64_t freeLeft, int64_t credits) {
    EditStoredRecord([&](json_object* record) {
      json_object* role = nullptr;
      ASSERT_TRUE(json_object_object_get_ex(record, ApiNames::Record::kRoleInfo, &role));
      json_object_object_add(role, Chat::kGlobalDayCnt, json_object_new_int64(freeLeft));
      json_object_object_add(role, ApiNames::Record::kPoint, json_object_new_int64(credits));
    });
  }
  // The client's own count of free shouts left, to be compared with the stored kGlobalDayCnt.
  int32_t MyShouts() { return Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kGlobalChats]; }

  SWho m_A;
};

TEST_F(ChatRequestsTest, APrivateLineReachesItsReceiverOnceWithTheWholeSenderUid) {
  ASSERT_GE(m_A.uid, kFirstUidAbove32Bits) << "accounts are numbered from 2^32 + 1";
  const SWho b = OtherPlayer("device-chat-b");
  ASSERT_NE(b.uid, m_A.uid);
  ASSERT_EQ(SendLine(Chat::kTypePrivate, b.uid, "meet at the depot"), 0);

  // B's chat cache polls: the line waits once, written in dispatch.
  Become(b);
  // Moves one second past the poll interval so that the poll is due. The send time is checked
  // against the same shift: with an interval of 30, a line sent at 1000 is read at 1031, and 1031
  // - 30 - 1 gives 1000.
  Server().Clock().Advance((SChatCache::GetPollInterval() + 1) * 1000LL);
  GetChatCache().PollNewList();
  AwaitReply(CGameHttp_Chat_NewList::GetSharedInstance());
  EXPECT_TRUE(GetChatCache().GetPendingPrivate().empty()) << "nothing written before dispatch";
  DispatchAllHttpResponses();
  ASSERT_EQ(GetChatCache().GetPendingPrivate().size(), 1u);
  // A copy, so that the id can still be compared after the later requests.
  const SChatMessage line = GetChatCache().GetPendingPrivate()[0];
  EXPECT_EQ(line.m_nSenderUid, m_A.uid) << "the uid arrives whole";
  EXPECT_EQ(line.m_sBody, "meet at the depot");
  EXPECT_EQ(line.m_nSendTime, Server().Clock().NowSeconds() - SChatCache::GetPollInterval() - 1);

  std::vector<SChatMessage> globals;
  std::vector<SChatMessage> privates;
  ASSERT_TRUE(NewLines(&globals, &privates));
  EXPECT_TRUE(privates.empty()) << "the cursor moved past it";

  // The full list does not depend on the cursor, so the line that the new list no longer gives is
  // still found here, under the same id.
  const std::vector<SChatMessage> conversation = FullList(Chat::kTypePrivate, m_A.uid);
  ASSERT_EQ(conversation.size(), 1u);
  EXPECT_EQ(conversation[0].m_nChatId, line.m_nChatId);
}

TEST_F(ChatRequestsTest, WorldShoutsAreFreeWhileTheDaysAllowanceLastsThenCostCreditsOnBothSides) {
  EXPECT_EQ(MyShouts(), kFreeShouts) << "a new player enters with the day's free shouts";
  // Seven credits make the two phases distinct: the balance stays 7 through the free shouts and
  // drops to 2 with the paid one.
  SetStoredShouts(kFreeShouts, 7);
  for (int32_t shout = 1; shout <= kFreeShouts; ++shout) {
    // Without the step the server would answer the next line with kCodeTooFrequent.
    NextSecond();
    ASSERT_EQ(SendLine(Chat::kTypeWorld, 0, "shout " + std::to_string(shout)), 0);
    // Shouts 1, 2 and 3 leave 2, 1 and 0, on the client here and in the store below.
    EXPECT_EQ(MyShouts(), kFreeShouts - shout) << "the free shouts left";
    EXPECT_EQ(StoredRoleInt(Chat::kGlobalDayCnt), kFreeShouts - shout);
    EXPECT_EQ(Mine()->m_Role.GetCredits(), 7) << "a free shout";
  }
  NextSecond();
  ASSERT_EQ(SendLine(Chat::kTypeWorld, 0, "paid shout"), 0);
  EXPECT_EQ(StoredRoleInt(ApiNames::Record::kPoint), 7 - kShoutPrice);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 7 - kShoutPrice) << "my balance is the server's";
  EXPECT_EQ(MyShouts(), 0);

  // The world channel holds the four shouts, oldest first, in my cache.
  GetChatCache().RequestFullList();
  // The reply is in but not dispatched, so the cache must still look untouched; the same checks
  // turn round after the dispatch.
  AwaitReply(CGameHttp_Chat_FullList::GetSharedInstance());
  EXPECT_FALSE(GetChatCache().IsFullListLoaded()) << "set in dispatch only";
  EXPECT_TRUE(GetChatCache().GetHistory().empty());
  DispatchAllHttpResponses();
  ASSERT_TRUE(GetChatCache().IsFullListLoaded());
  const std::vector<SChatMessage>& history = GetChatCache().GetHistory();
  ASSERT_EQ(history.size(), 4u);
  EXPECT_EQ(history.front().m_sBody, "shout 1");
  EXPECT_EQ(history.back().m_sBody, "paid shout");
  EXPECT_EQ(history.back().m_nSenderUid, m_A.uid);

  // A new local day brings the free shouts back.
  Server().Clock().Advance(CRecordClock::kDaySeconds * 1000LL);
  // Only 2 credits are left, less than the price, so this shout can pass only as a free one. It
  // leaves 2 free shouts and the balance as it was.
  ASSERT_EQ(SendLine(Chat::kTypeWorld, 0, "a new day"), 0);
  EXPECT_EQ(StoredRoleInt(Chat::kGlobalDayCnt), kFreeShouts - 1);
  EXPECT_EQ(MyShouts(), kFreeShouts - 1);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 7 - kShoutPrice);
}

TEST_F(ChatRequestsTest, ForbiddenWordsAreMaskedAndTheLongestLineFits) {
  // The six letters of the forbidden word become three stars, so a masked line may be shorter than
  // the one sent.
  ASSERT_EQ(SendLine(Chat::kTypeWorld, 0, "that aimbot again"), 0);
  NextSecond();
  // A body of exactly the limit is kept whole; the body of 501 bytes is refused in
  // RefusedLinesChangeNothing.
  ASSERT_EQ(SendLine(Chat::kTypeWorld, 0, std::string(Chat::kMaxBodyBytes, 'x')), 0);
  const std::vector<SChatMessage> lines = FullList(Chat::kTypeWorld, 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].m_sBody, "that *** again");
  EXPECT_EQ(lines[1].m_sBody.size(), Chat::kMaxBodyBytes);
}

TEST_F(ChatRequestsTest, RefusedLinesChangeNothing) {
  const SWho b = OtherPlayer("device-chat-b2");
  struct SCase {
    const char* what;
    int32_t type;
    int64_t target;  // -1: myself
    std::string body;
    int64_t freeLeft;
    int64_t credits;
    bool sentJustBefore;
    int expected;
  };
  // No free shouts are left in any row, so a world line taken by mistake would show as a charge.
  // Fifty credits keep the balance from being the reason, except in the row with 4 credits against
  // a price of 5. The byte C3 opens a two-byte UTF-8 character that never ends.
  const SCase cases[] = {
      {"a body of 501 bytes", Chat::kTypeWorld, 0, std::string(501, 'y'), 0, 50, false, ApiNames::kCodeInvalidArgument},
      {"an empty body", Chat::kTypeWorld, 0, "", 0, 50, false, ApiNames::kCodeInvalidArgument},
      {"a broken character", Chat::kTypeWorld, 0, "bad \xC3", 0, 50, false, ApiNames::kCodeInvalidArgument},
      {"a second line within a second", Chat::kTypeWorld, 0, "again", 0, 50, true, ApiNames::kCodeTooFrequent},
      {"a private line to myself", Chat::kTypePrivate, -1, "hi me", 0, 50, false, ApiNames::kCodeInvalidArgument},
      {"a private line to nobody", Chat::kTypePrivate, b.uid + 1000, "hi", 0, 50, false, ApiNames::kCodeNotFound},
      {"a shout short of credits", Chat::kTypeWorld, 0, "loud", 0, kShoutPrice - 1, false,
       ApiNames::kCodeCreditsShort},
      {"an unknown chat type", 3, 0, "hi", 0, 50, false, ApiNames::kCodeInvalidArgument},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Keeps a line sent in the row before from turning this row's answer into kCodeTooFrequent.
    NextSecond();
    SetStoredShouts(c.freeLeft, c.credits);
    if (c.sentJustBefore) {
      // A private line starts the one-second wait without adding to the world channel, which must
      // be empty at the end.
      ASSERT_EQ(SendLine(Chat::kTypePrivate, b.uid, "first"), 0);
    }
    // Taken after the set-up and the first line, so the comparison covers the refused line alone.
    const std::string before = StoredBody();
    const int32_t credits = Mine()->m_Role.GetCredits();
    EXPECT_EQ(SendLine(c.type, c.target == -1 ? m_A.uid : c.target, c.body), c.expected);
    EXPECT_EQ(StoredBody(), before);
    EXPECT_EQ(Mine()->m_Role.GetCredits(), credits);
  }
  EXPECT_TRUE(FullList(Chat::kTypeWorld, 0).empty()) << "no refused shout was kept";
}

TEST_F(ChatRequestsTest, RefusedListsNameWhatIsWrong) {
  CGameHttp_Chat_FullList* full = CGameHttp_Chat_FullList::GetSharedInstance();
  const struct {
    const char* what;
    int32_t type;
    int64_t partner;  // -1: myself
    int expected;
  } cases[] = {
      {"an unknown chat type", 9, 0, ApiNames::kCodeInvalidArgument},
      {"a conversation with myself", Chat::kTypePrivate, -1, ApiNames::kCodeInvalidArgument},
      {"a conversation with nobody", Chat::kTypePrivate, m_A.uid + 1000, ApiNames::kCodeNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set on the request directly, without the seam, so that Send() gives the refusal's code.
    full->Set(c.type, c.partner == -1 ? m_A.uid : c.partner);
    EXPECT_EQ(Send(full), c.expected);
    EXPECT_TRUE(full->GetMessages().empty());
  }
  // The chat cache asks for the world channel again once the request
  // caches are cleared.
  GetChatCache().SetFullListLoaded(true);
  ClearAllHttpRequestCaches();
  EXPECT_FALSE(GetChatCache().IsFullListLoaded());
}

TEST_F(ChatRequestsTest, TheChatDialogSendsToThePartnerItAskedFor) {
  const SWho b = OtherPlayer("device-chat-b3");
  CChatDialogView dialog;
  // SendLine() takes no receiver: the dialog has to remember the partner from this call. That the
  // line went to B shows when B reads the new list below.
  dialog.RequestPrivateConversation(b.uid);
  ASSERT_TRUE(Deliver(CGameHttp_Chat_FullList::GetSharedInstance()));
  ASSERT_EQ(CGameHttp_Chat_FullList::GetSharedInstance()->GetCode(), 0);
  bool sent = false;
  dialog.SendLine(Chat::kTypePrivate, "over here", [&sent](bool success) { sent = success; });
  ASSERT_TRUE(Deliver(CGameHttp_Chat_Send::GetSharedInstance()));
  EXPECT_TRUE(sent);
  // Starts true, so false afterwards proves that the callback ran, and ran with a refusal, without
  // any reply being delivered.
  bool emptySent = true;
  dialog.SendLine(Chat::kTypeWorld, "", [&emptySent](bool success) { emptySent = success; });
  EXPECT_FALSE(emptySent) << "an empty line is not sent";

  Become(b);
  std::vector<SChatMessage> globals;
  std::vector<SChatMessage> privates;
  ASSERT_TRUE(NewLines(&globals, &privates));
  ASSERT_EQ(privates.size(), 1u);
  EXPECT_EQ(privates[0].m_sBody, "over here");
  EXPECT_EQ(privates[0].m_nSenderUid, m_A.uid);
  EXPECT_TRUE(globals.empty());
}
