// The chat cache and the chat dialog's view of it, with the server's chat
// requests as doubles that keep their completions and a manual server clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/records/chat/CChatDialogView.h"
#include "GameSystem/src/records/chat/SChatCache.h"
#include "GameSystem/src/system/functions/ProductTexts.h"

namespace {

// Stands in for the chat server: each request is logged as text in m_Sent and its completion is
// kept. A test thus decides when a reply arrives, in which order, whether it succeeds, and even
// whether its asker still exists.
class CChatRequests : public CRecordingRequests {
 public:
  using CRecordingRequests::CRecordingRequests;
  void ChatFullList(int32_t chatType, int64_t sendUid, ChatListDone done) override {
    m_Sent.push_back("full_list " + std::to_string(chatType) + " " + std::to_string(sendUid));
    m_FullDone.push_back(std::move(done));
  }
  void ChatNewList(int32_t mode, ChatNewListDone done) override {
    m_Sent.push_back("new_list " + std::to_string(mode));
    m_NewDone.push_back(std::move(done));
  }
  std::vector<std::string> m_Sent;
  std::vector<ChatListDone> m_FullDone;
  std::vector<ChatNewListDone> m_NewDone;
};

// The body follows from the id, such as "m7" for id 7, so different ids also have different texts.
SChatMessage Message(int32_t id, int64_t sender = 0) {
  SChatMessage message;
  message.m_nChatId = id;
  message.m_nSenderUid = sender;
  message.m_sBody = "m" + std::to_string(id);
  return message;
}

class ChatCacheTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // The double is put in place after the base set-up, so that it is the one the chat code calls
    // during the test.
    g_GameNeighbours.serverRequests = &m_chat;
    // The cache is one global object shared by all tests. It is emptied before and after each of
    // them so that no history, loaded flag or poll time carries over.
    GetChatCache().Reset();
  }
  void TearDown() override {
    GetChatCache().Reset();
    RecordTest::TearDown();
  }
  CChatRequests m_chat{&m_calls};
};

TEST_F(ChatCacheTest, PollingWaitsMoreThanTheInterval) {
  SChatCache& cache = GetChatCache();
  ASSERT_EQ(SChatCache::GetPollInterval(), 20);
  // The wait is counted from the reset in SetUp, since nothing has been polled yet. At 20 s the
  // poll is refused and at 21 s it goes out.
  m_clock.m_nNow += 20;
  cache.PollNewList();
  EXPECT_TRUE(m_chat.m_Sent.empty()) << "exactly the interval";
  m_clock.m_nNow += 1;
  cache.PollNewList();
  EXPECT_EQ(m_chat.m_Sent, (std::vector<std::string>{"new_list 0"}));
  // 41 s have passed since the reset but only 20 since the last request, and the latter decides.
  m_clock.m_nNow += 20;
  cache.PollNewList();
  EXPECT_EQ(m_chat.m_Sent.size(), 1u) << "the wait starts again";
}

TEST_F(ChatCacheTest, TheIntervalIsNeverBelowFifteenSeconds) {
  // A setting of 5 is raised to 15, while 30 is used as it stands.
  g_GameSettings.n_NewList_TimeID = 5;
  EXPECT_EQ(SChatCache::GetPollInterval(), 15);
  g_GameSettings.n_NewList_TimeID = 30;
  EXPECT_EQ(SChatCache::GetPollInterval(), 30);
}

TEST_F(ChatCacheTest, RepliesFillTheCacheAndTheHistoryKeepsTheNewest) {
  SChatCache& cache = GetChatCache();
  EXPECT_FALSE(cache.HasPendingMessages());
  cache.RequestFullList();
  // Only a loaded list stops a further request; one still on its way does not. Hence two
  // completions are waiting here.
  cache.RequestFullList();
  ASSERT_EQ(m_chat.m_FullDone.size(), 2u) << "asked twice before the reply";
  std::vector<SChatMessage> history;
  // The ids run from 0 to 249. Since the first one kept is 50, the oldest 50 were dropped and 200
  // remain.
  for (int i = 0; i < 250; ++i) history.push_back(Message(i));
  m_chat.m_FullDone[0](true, history);
  EXPECT_TRUE(cache.IsFullListLoaded());
  ASSERT_EQ(cache.GetHistory().size(), SChatCache::kMaxHistory);
  EXPECT_EQ(cache.GetHistory().front().m_nChatId, 50);
  cache.RequestFullList();
  EXPECT_EQ(m_chat.m_FullDone.size(), 2u) << "loaded: nothing asked";

  m_clock.m_nNow += 21;
  cache.PollNewList();
  ASSERT_EQ(m_chat.m_NewDone.size(), 1u);
  // The reply carries the global messages first and the private ones second, while
  // TakePendingMessages takes its private list first. The uid is 2^32 + 5, which would shrink to 5
  // in 32 bits.
  m_chat.m_NewDone[0](true, {}, {Message(900, 4294967301LL)});
  EXPECT_TRUE(cache.HasPendingMessages());
  std::vector<SChatMessage> privates;
  std::vector<SChatMessage> globals;
  // Taking the messages also empties the pending lists, so they are handed out once.
  cache.TakePendingMessages(&privates, &globals);
  ASSERT_EQ(privates.size(), 1u);
  EXPECT_EQ(privates[0].m_nSenderUid, 4294967301LL) << "uids keep their 64 bits";
  EXPECT_FALSE(cache.HasPendingMessages());
}

TEST_F(ChatCacheTest, AFailedReplyLeavesTheCacheAndCountsAsAPoll) {
  SChatCache& cache = GetChatCache();
  cache.RequestFullList();
  // The failed reply carries a message on purpose, to show that its content is ignored and the
  // list does not count as loaded.
  m_chat.m_FullDone[0](false, {Message(1)});
  EXPECT_FALSE(cache.IsFullListLoaded());
  EXPECT_TRUE(cache.GetHistory().empty());
  m_clock.m_nNow += 21;
  cache.PollNewList();
  m_chat.m_NewDone[0](false, {Message(2)}, {});
  EXPECT_FALSE(cache.HasPendingMessages());
  // A failure still sets the poll time, so the next attempt waits a full interval instead of
  // following at once.
  EXPECT_EQ(cache.GetLastPollTime(), m_clock.m_nNow);
}

TEST_F(ChatCacheTest, TheDialogCopiesExtendsAndAsksForPrivateConversations) {
  SChatCache& cache = GetChatCache();
  cache.ApplyGlobalFullList({Message(1), Message(2)});
  {
    CChatDialogView dialog;
    // Opening the dialog fills its global list from the two messages already in the cache, with no
    // request to the server.
    dialog.Open();
    EXPECT_EQ(dialog.GetGlobalList().size(), 2u);
    dialog.RequestNewMessages();
    // One reply feeds both sides: the open dialog and the cache each go from 2 to 3 messages.
    m_chat.m_NewDone.back()(true, {Message(3)}, {});
    EXPECT_EQ(dialog.GetGlobalList().size(), 3u);
    EXPECT_EQ(cache.GetHistory().size(), 3u);
    // Asking for a private conversation takes back the loaded state of the full list. It returns
    // only with OnPrivateConversationShown, not with the reply itself.
    dialog.RequestPrivateConversation(4294967301LL);
    EXPECT_FALSE(cache.IsFullListLoaded());
    EXPECT_EQ(m_chat.m_Sent.back(), "full_list 2 4294967301");
    m_chat.m_FullDone.back()(true, {Message(7, 4294967301LL)});
    EXPECT_EQ(dialog.GetPrivateList().size(), 1u);
    dialog.OnPrivateConversationShown();
    EXPECT_TRUE(cache.IsFullListLoaded());
    // This request is left unanswered until the block has ended the dialog's life. Its completion
    // must then work without touching the dialog.
    dialog.RequestNewMessages();
  }
  // The reply of a dialog that is gone still reaches the cache.
  m_chat.m_NewDone.back()(true, {Message(4)}, {});
  EXPECT_EQ(cache.GetHistory().size(), 4u);
}

// The dialog gathers its shown rows again only when this count moves: every
// change of the conversation moves it, a step that changes nothing does not.
TEST_F(ChatCacheTest, TheConversationCountsEachOfItsChanges) {
  constexpr int64_t kBob = 4294967301LL;
  CChatDialogView dialog;
  SChatMessage mine = Message(0, 4294967302LL);
  // RemoveOwnMessage finds a line by its text, so the body set here is what the later steps pass
  // to it.
  mine.m_sBody = "hi";
  struct SStep {
    const char* what;
    std::function<void()> step;
    bool changes;
  };
  // The steps build on one another and must keep this order. The conversation grows to 7, "hi" and
  // 8, known ids add nothing, the first removal takes "hi" out, the second finds none, and the
  // last step clears 7 and 8.
  const SStep steps[] = {
      {"the conversation's reply", [&] { m_chat.m_FullDone.back()(true, {Message(7, kBob)}); }, true},
      {"a line of mine", [&] { dialog.AppendOwnMessage(mine); }, true},
      {"a new line", [&] { dialog.MergePrivateMessages({Message(8, kBob)}); }, true},
      {"known lines only", [&] { dialog.MergePrivateMessages({Message(7, kBob), Message(8, kBob)}); }, false},
      {"my failed line", [&] { dialog.RemoveOwnMessage("hi"); }, true},
      {"no such line", [&] { dialog.RemoveOwnMessage("hi"); }, false},
      {"cleared", [&] { dialog.ClearPrivateList(); }, true},
  };
  // The first step answers this request, so it has to be made before the loop. The steps read the
  // last completion only when they run.
  ASSERT_TRUE(dialog.RequestPrivateConversation(kBob));
  for (const SStep& step : steps) {
    SCOPED_TRACE(step.what);
    const uint64_t before = dialog.GetPrivateChanges();
    step.step();
    EXPECT_EQ(dialog.GetPrivateChanges() != before, step.changes);
  }
  // An answer for an earlier partner changes nothing.
  ASSERT_TRUE(dialog.RequestPrivateConversation(kBob));
  ASSERT_TRUE(dialog.RequestPrivateConversation(kBob + 1));
  // The count is read after both requests, so only the late reply is measured. The last completion
  // but one belongs to kBob, while the dialog now shows kBob + 1.
  const uint64_t before = dialog.GetPrivateChanges();
  m_chat.m_FullDone[m_chat.m_FullDone.size() - 2](true, {Message(9, kBob)});
  EXPECT_EQ(dialog.GetPrivateChanges(), before);
}

TEST_F(ChatCacheTest, ThePartnerStoreIsTheBuildsPartnerChannel) {
  class CChannels : public CRecordingPlatform {
   public:
    const char* GetPartnerChannelName() override { return "PARTNER"; }
  } platform;
  g_GameNeighbours.platform = &platform;
  EXPECT_FALSE(Common_IsPartnerStoreChannel());
  platform.m_sChannel = "PARTNER";
  EXPECT_TRUE(Common_IsPartnerStoreChannel());
  // Without a platform the answer is no. Clearing the pointer also keeps it from outliving the
  // local object it pointed to.
  g_GameNeighbours.platform = nullptr;
  EXPECT_FALSE(Common_IsPartnerStoreChannel());
}

}  // namespace
