// The chat dialog against zorvo-server in this process: a guest logged in
// (uid above 2^32) and other guests registered through the real requests,
// their lines put in the server's chat store, the dialog on the real
// director of a 960 x 640 window, the friend panel the test double.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/chat/SChatCache.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/chat/CGameHttp_Chat_FullList.h"
#include "net/requests/chat/CGameHttp_Chat_Send.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/social/chat/CGameUI_Dialog_Chat.h"
#include "screens/social/chat/ChatScreens.h"
#include "server/store/CChatStore.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/MenuSceneDoubles.h"

namespace chat_dialog_test {

using Chat = CGameUI_Dialog_Chat;
using shell_test::CollectOfKind;

// The pixel scan in the bubble test accepts a channel within 20. These two differ by 240 in red
// and 80 in green, so one bubble can't be taken for the other.
constexpr unsigned char kChatMineGreen[3] = {0, 220, 0};
constexpr unsigned char kChatPartnerOrange[3] = {240, 140, 0};

// Tests put other players' lines straight into the server's store and let the dialog fetch them by
// polling, while my own lines go through the dialog's send button. One check can therefore compare
// what the dialog shows, what the client cached and what the server kept. Requests are answered
// only when a helper delivers them, so a test can also look at the dialog before the reply.
class ChatDialogTest : public shell_test::GuestServerTest {
 protected:
  // Set in the constructor because gtest runs SetUp after it. The device name is used again in
  // SetUp to log back in as me.
  ChatDialogTest() {
    m_wide = 960;
    m_high = 640;
    m_strDevice = "device-chat-1";
  }

  void SetUp() override {
    GuestServerTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // lines below would run without a working login.
    if (HasFatalFailure()) return;
    m_Mine = CGameHttp_Account_Register::GetSharedInstance()->GetLoginValues();
    m_nMine = m_Mine.m_nUid;
    // Above 4294967296 a uid no longer fits in 32 bits, so code that cut it short would fail the
    // uid comparisons in the tests.
    ASSERT_GT(m_nMine, int64_t(1) << 32);
    m_nBob = RegisterGuest("device-chat-bob");
    m_nCarol = RegisterGuest("device-chat-carol");
    // Carol is still the logged in guest at this point. Without this, what the dialog sends would
    // be hers and the counts kept for m_nMine would miss it.
    LogBackIn(m_strDevice, m_Mine, &GameServerBed::SendAndDeliver);
    Enter();
    SettleRequests();
    // Held still from here: sends a second apart only where a test says.
    m_Server.Server().Clock().Advance(0);
    // The cache and the remembered channel outlive a dialog. Left over from an earlier test, they
    // could add rows or open a channel other than the world one the first test expects.
    GetChatCache().Reset();
    Chat::ResetRememberedChannel();
    SetMenuNeighbours(&m_Neighbours);
    RegisterChatScreens();
    for (const char* bubble : {"GameUI_frame_chat_right_bubble_bottom.png", "GameUI_frame_chat_right_bubble_front.png"}) {
      WriteSolid(bubble, kChatMineGreen);
    }
    for (const char* bubble : {"GameUI_frame_chat_left_bubble_bottom.png", "GameUI_frame_chat_left_bubble_front.png"}) {
      WriteSolid(bubble, kChatPartnerOrange);
    }
    // Short formats with the number or name in a known place, so that one free shout reads "Free
    // 1" and a price of 5 reads "Need 5 credits". Texts not set here are expected to show as their
    // own key.
    for (const auto& text : {std::pair<const char*, const char*>{"GAME_UI_CHAT_SHOUT", "Free %d"},
                             {"GAME_UI_CHAR_REPLY_LOW_CREDITS", "Need %d credits"},
                             {"GAME_UI_CHAR_REPLY_COST", "Cost %d"},
                             {"GAME_UI_CHAR_SAIDTO", "To %s"},
                             {"GAME_UI_CHAT_NEW_MESSAGE", "New Message"}}) {
      m_kit->texts[text.first] = text.second;
    }
  }
  // The neighbours pointer refers to a member of this fixture, so it must be cleared before the
  // fixture is destroyed.
  void TearDown() override {
    SetMenuNeighbours(nullptr);
    Chat::ResetRememberedChannel();
    GetChatCache().Reset();
    GuestServerTest::TearDown();
  }

  // A new guest registered and entered; then the logins go on. His uid.
  int64_t RegisterGuest(const std::string& device) {
    // Logging in replaces g_AccountInfo, which is where the new uid is read from. The check is an
    // EXPECT because gtest's ASSERT can't be used in a function that returns a value.
    LogInGuest(device, &GameServerBed::SendAndDeliver);
    const int64_t uid = g_AccountInfo.m_nUid;
    EXPECT_GT(uid, int64_t(1) << 32);
    Enter();
    return uid;
  }
  // Runs the work as one store write and requires it to commit. The ASSERT leaves only this
  // helper, so after a failed write the calling test still goes on.
  void Store(const std::function<void(CChatStore&)>& work) {
    std::string error;
    ASSERT_EQ(m_Server.Server().Store().Write(
                  [&](CDatabase& db) {
                    CChatStore chat(db);
                    work(chat);
                    return true;
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }
  // Stamped with the server clock's present second. The line doesn't pass through the dialog,
  // which learns of it only with its next request.
  void WorldLine(int64_t sender, const std::string& name, const std::string& body) {
    Store([&](CChatStore& chat) { chat.AddWorld(kZone, sender, name, body, m_Server.Server().Clock().NowSeconds()); });
  }
  // The receiver is always me; only the sender varies.
  void PrivateLine(int64_t sender, const std::string& name, const std::string& body) {
    Store([&](CChatStore& chat) { chat.AddPrivate(kZone, sender, m_nMine, name, body, m_Server.Server().Clock().NowSeconds()); });
  }
  // Changes the stored role, enters again through the server and then checks that the client took
  // over both numbers, so a test doesn't start from values that never arrived.
  void SetShouts(int32_t free, int32_t credits) {
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, ApiNames::Record::kRoleInfo);
      ASSERT_NE(role, nullptr);
      json_object_object_add(role, ApiNames::Chat::kGlobalDayCnt, json_object_new_int(free));
      json_object_object_add(role, ApiNames::Record::kPoint, json_object_new_int(credits));
    });
    ASSERT_EQ(GetFreeWorldShoutsLeft(), free);
    ASSERT_EQ(GLI_GetPlayerAttrInfo()->GetCredits(), credits);
  }

  // Requests made on opening are answered before this returns, so counts and rows read afterwards
  // include them. A missing dialog is reported here but still returned, and callers must check for
  // null.
  Chat* Open(const SScreenArgs& args = SScreenArgs()) {
    Chat* dialog = ShowScreen<Chat>(kScreenChat, args);
    EXPECT_NE(dialog, nullptr);
    SettleRequests();
    return dialog;
  }
  // Arguments for opening on a private conversation: with values[0] at 1 the tests find the dialog
  // on the private channel with this partner.
  SScreenArgs Partner(const std::string& name, int64_t uid) {
    SScreenArgs args;
    args.text = name;
    args.id = uid;
    args.values[0] = 1;
    return args;
  }
  // Frames for about `seconds` with replies delivered as they come.
  void RunDelivering(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 12 seconds gives 720 frames and a product falling
    // just under a whole number doesn't lose one.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      Frame(1.0 / 60);
      DispatchAllHttpResponses();
    }
    SettleRequests();
  }
  // One poll's worth of time, its reply delivered.
  void Poll() { RunDelivering(Chat::kPollSeconds + 0.1); }
  static std::string ChatInputText(Chat* dialog) { return dialog->GetChatInput()->getString(); }
  void TypeChat(Chat* dialog, const std::string& text) { dialog->GetChatInput()->setString(text.c_str()); }
  // The server clock stands still otherwise, so it is moved on first to keep successive sends
  // apart in time. On return the reply has been handled.
  void Send(Chat* dialog) {
    m_Server.Server().Clock().Advance(2000);
    dialog->OnSendButton();
    SettleRequests();
  }
  // Counts from the server's log for my uid, leaving out the other guests. The number keeps
  // growing, so tests take it before a step and compare the difference.
  size_t Sent(const char* path) { return LogCount(std::string(path) + " uid=" + std::to_string(m_nMine)); }
  // A missing label gives "?", so the comparison fails with a readable message and no null pointer
  // is followed.
  static std::string Text(cocos2d::CCLabelTTF* label) { return label != nullptr ? label->getString() : "?"; }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (CGameUI_messagebox* box : Boxes()) texts.push_back(Text(box->GetTextLabel()));
    return texts;
  }
  // isVisible tells only the node's own flag, not its parents'. A null node counts as hidden, so
  // an EXPECT_FALSE on this also passes when the node doesn't exist.
  static bool Shown(cocos2d::CCNode* node) { return node != nullptr && node->isVisible(); }
  // The label texts of the table's row.
  static std::vector<std::string> RowTexts(Chat* dialog, unsigned int row) {
    std::vector<cocos2d::CCLabelTTF*> labels;
    CollectOfKind(dialog->GetTable()->cellAtIndex(row), &labels);
    std::vector<std::string> texts;
    for (cocos2d::CCLabelTTF* label : labels) texts.push_back(label->getString());
    return texts;
  }
  // Reads the server's side, not the dialog's rows, so a test sees the body as it was finally
  // kept.
  std::vector<std::string> StoredWorldBodies() {
    std::vector<std::string> bodies;
    Store([&](CChatStore& chat) {
      for (const CChatStore::SLine& line : chat.World(kZone, 0, 100)) bodies.push_back(line.body);
    });
    return bodies;
  }

  SLoginValues m_Mine;
  int64_t m_nMine = 0;
  int64_t m_nBob = 0;
  int64_t m_nCarol = 0;
  screens_test::CTestMenuNeighbours m_Neighbours;
};

// The body consists of printf conversions: used as a format anywhere on the way, it would not come
// out as the same four characters.
TEST_F(ChatDialogTest, WorldPollsEveryFiveSecondsAndShowsOtherPlayersLinesAsSent) {
  Chat* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetChannel(), Chat::kChannelWorld);
  WorldLine(m_nBob, "Bob", "%s%n");
  const size_t before = Sent("chat/new_list");
  // With a poll every 5 seconds, 12 seconds hold the polls at 5 and 10 but not the one at 15,
  // hence two.
  RunDelivering(12);
  EXPECT_EQ(Sent("chat/new_list") - before, 2u);
  ASSERT_EQ(dialog->GetWorldRows().size(), 1u);
  EXPECT_EQ(dialog->GetWorldRows()[0].m_nSenderUid, m_nBob) << "the whole uid";
  ASSERT_FALSE(GetChatCache().GetHistory().empty());
  EXPECT_EQ(GetChatCache().GetHistory().back().m_sBody, "%s%n");
  EXPECT_EQ(RowTexts(dialog, 0), (std::vector<std::string>{"Bob:", "%s%n"}));
}

TEST_F(ChatDialogTest, ARefreshRendersNoUnchangedRowAgainAndShowsWhatChanged) {
  for (const char* body : {"first", "second", "third"}) WorldLine(m_nBob, "Bob", body);
  Chat* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Poll();
  ASSERT_EQ(dialog->GetWorldRows().size(), 3u);
  // The counter is shared by all labels, so it is read after the poll has drawn the three rows.
  // Any label rendered again by a refresh would raise it.
  const unsigned long before = cocos2d::CCLabelTTF::getRenderCount();
  for (int i = 0; i < 3; ++i) dialog->RefreshRows();
  EXPECT_EQ(cocos2d::CCLabelTTF::getRenderCount(), before);
  WorldLine(m_nCarol, "Carol", "fourth");
  Poll();
  ASSERT_EQ(dialog->GetWorldRows().size(), 4u);
  dialog->RefreshRows();
  const std::vector<std::vector<std::string>> rows = {
      {"Bob:", "first"}, {"Bob:", "second"}, {"Bob:", "third"}, {"Carol:", "fourth"}};
  for (unsigned int row = 0; row < rows.size(); ++row) EXPECT_EQ(RowTexts(dialog, row), rows[row]) << row;
}

TEST_F(ChatDialogTest, FreeShoutThenPaidButtonThenLowCreditsThenPaidShoutChargedByTheServer) {
  // Zeroed so that the 5 checked below can only come from entering the server again inside
  // SetShouts.
  g_RecordServerConfig.m_nChatShoutPrice = 0;
  // One free shout, and 4 credits, one short of the price of 5: the first send is free and a later
  // one must be refused.
  SetShouts(1, 4);
  EXPECT_EQ(g_RecordServerConfig.m_nChatShoutPrice, 5) << "the server entry's price";
  Chat* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->GetFreeShoutLabel()), "Free 1");
  TypeChat(dialog, "hello all");
  Send(dialog);
  EXPECT_EQ(CGameHttp_Chat_Send::GetSharedInstance()->GetCode(), 0);
  EXPECT_EQ(StoredWorldBodies(), (std::vector<std::string>{"hello all"}));
  EXPECT_EQ(GetFreeWorldShoutsLeft(), 0);
  EXPECT_EQ(Text(dialog->GetFreeShoutLabel()), "Free 0");
  EXPECT_TRUE(Shown(dialog->GetPaidSendButton()));
  EXPECT_FALSE(Shown(dialog->GetSendButton()));
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), "action_broadcast|free"),
            m_Reporting.events.end());
  EXPECT_EQ(ChatInputText(dialog), "");

  // Empty input is told first; then too few credits, with the price.
  Send(dialog);
  TypeChat(dialog, "again");
  // Taken after the empty send, so the comparison covers only the send refused for lack of
  // credits.
  const size_t sends = Sent("chat/send");
  Send(dialog);
  EXPECT_EQ(Sent("chat/send"), sends);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"GAME_UI_CHAT_SEND_NULL_CONTENT", "Need 5 credits"}));
}

TEST_F(ChatDialogTest, PaidShoutTakesTheBalanceOfTheReply) {
  SetShouts(0, 20);
  Chat* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  TypeChat(dialog, "paid line");
  Send(dialog);
  // 20 less the price of 5. The client's balance and the server's stored record are checked
  // separately, as they could drift apart.
  EXPECT_EQ(GLI_GetPlayerAttrInfo()->GetCredits(), 15);
  EXPECT_EQ(m_pStored->RoleInt(ApiNames::Record::kPoint), 15);
  std::vector<CGameUI_popMessage*> toasts;
  CollectOfKind(dialog, &toasts);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(Text(toasts[0]->GetTextLabel()), "Cost 5");
}

TEST_F(ChatDialogTest, ForbiddenWordsGoOutMasked) {
  // Three free shouts let the line go out with no credits.
  SetShouts(3, 0);
  Chat* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  TypeChat(dialog, "you griefer");
  Send(dialog);
  // The mask has a fixed look here: a word of seven letters becomes three asterisks.
  EXPECT_EQ(StoredWorldBodies(), (std::vector<std::string>{"you ***"}));
}

TEST_F(ChatDialogTest, PrivateOpensWithThePartnerShowsMineAtOnceAndAnswersOnce) {
  PrivateLine(m_nBob, "Bob", "old line");
  const size_t searches = Sent("server/search_uid");
  const size_t lists = Sent("chat/full_list");
  Chat* dialog = Open(Partner("Bob", m_nBob));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetChannel(), Chat::kChannelPrivate);
  EXPECT_EQ(dialog->GetMyChatUid(), m_nMine);
  EXPECT_EQ(Sent("server/search_uid"), searches) << "my uid is the login's";
  EXPECT_EQ(Sent("chat/full_list") - lists, 1u);
  EXPECT_EQ(CGameHttp_Chat_FullList::GetSharedInstance()->GetChatType(), 2);
  EXPECT_EQ(CGameHttp_Chat_FullList::GetSharedInstance()->GetSendUid(), m_nBob);
  ASSERT_EQ(dialog->GetShownRows().size(), 1u);

  TypeChat(dialog, "hi Bob");
  // The steps of Send are written out because that helper also settles the requests, and the row
  // must be seen before the answer.
  m_Server.Server().Clock().Advance(2000);
  dialog->OnSendButton();
  ASSERT_EQ(dialog->GetShownRows().size(), 2u) << "shown before the answer";
  // The row shown ahead of the reply carries chat id 0.
  EXPECT_EQ(dialog->GetShownRows()[1].m_nChatId, 0);
  EXPECT_EQ(dialog->GetShownRows()[1].m_nSenderUid, m_nMine);
  SettleRequests();

  // Bob answers; the poll and a reloaded conversation both hold it.
  PrivateLine(m_nBob, "Bob", "hi you");
  // Selecting the partner again and the poll can each bring the same line, so a count of 1 shows
  // that the two sources are merged without a duplicate.
  dialog->SelectPartner(0);
  Poll();
  const std::vector<SChatMessage>& shown = dialog->GetShownRows();
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const SChatMessage& m) { return m.m_sBody == "hi you"; }),
            1);
}

TEST_F(ChatDialogTest, StrangersJoinAfterTheAddedPartnersWithOneLabelAndAMarkerPerMessage) {
  Chat* dialog = Open(Partner("Bob", m_nBob));
  ASSERT_NE(dialog, nullptr);
  PrivateLine(m_nCarol, "Carol", "who are you");
  Poll();
  ASSERT_EQ(dialog->GetPartners().GetList().size(), 2u);
  EXPECT_EQ(dialog->GetPartners().GetList()[0].m_nUid, m_nBob);
  EXPECT_EQ(dialog->GetPartners().GetList()[1].m_nUid, m_nCarol);
  EXPECT_TRUE(Shown(dialog->GetNewMessageLabel()));
  PrivateLine(m_nCarol, "Carol", "hello?");
  PrivateLine(m_nCarol, "Carol", "anyone?");
  Poll();
  EXPECT_EQ(dialog->GetPartners().GetList().size(), 2u);
  std::vector<cocos2d::CCLabelTTF*> labels;
  CollectOfKind(dialog, &labels);
  EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                          [](cocos2d::CCLabelTTF* label) { return std::string(label->getString()) == "New Message"; }),
            1);
  cocos2d::CCNode* row = dialog->GetPicker()->GetCellNode(1);
  ASSERT_NE(row, nullptr);
  std::vector<cocos2d::CCSprite*> sprites;
  // CCLabelTTF derives from CCSprite, so the collected sprites include the row's labels. The cast
  // below leaves only the pictures.
  CollectOfKind(row, &sprites);
  EXPECT_EQ(std::count_if(sprites.begin(), sprites.end(),
                          [](cocos2d::CCSprite* sprite) { return dynamic_cast<cocos2d::CCLabelTTF*>(sprite) == nullptr; }),
            2);
  dialog->SelectPartner(1);
  EXPECT_FALSE(Shown(dialog->GetNewMessageLabel()));
}

TEST_F(ChatDialogTest, APanelClosedWithoutAPickAddsNobodyAndChoosingMyselfAsksNothing) {
  Chat* dialog = Open(Partner("Bob", m_nBob));
  ASSERT_NE(dialog, nullptr);
  auto* panel = dynamic_cast<screens_test::CTestFriendPanel*>(dialog->GetFriendPanel());
  ASSERT_NE(panel, nullptr);
  dialog->OnFriendsButton();
  EXPECT_TRUE(panel->IsOpen());
  // An empty name with uid -1 stands for closing the panel without a choice.
  panel->Choose("", -1);
  EXPECT_EQ(dialog->GetPartners().GetList().size(), 1u);
  const size_t lists = Sent("chat/full_list");
  dialog->OnFriendsButton();
  panel->Choose(Mine()->m_Role.m_sNickname, m_nMine);
  RunDelivering(10);
  // Ten seconds span two polls, so a dialog that kept asking for a conversation with myself would
  // exceed one request.
  EXPECT_LE(Sent("chat/full_list") - lists, 1u);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"GAME_UI_CHAT_CANNOT_CHATSELF"}));
  EXPECT_TRUE(dialog->GetShownRows().empty());
}

TEST_F(ChatDialogTest, AFailedPrivateLineLeavesTheConversationAndKeepsTheInput) {
  Chat* dialog = Open(Partner("Bob", m_nBob));
  ASSERT_NE(dialog, nullptr);
  const size_t before = dialog->GetConversation().size();
  // Stopped after the dialog has opened, so only the send fails. The row shown early must then be
  // taken back, returning the conversation to its former size.
  m_Server.Stop();
  TypeChat(dialog, "are you there");
  dialog->OnSendButton();
  SettleRequests();
  EXPECT_EQ(dialog->GetConversation().size(), before);
  EXPECT_EQ(ChatInputText(dialog), "are you there");
  std::vector<std::string> titles;
  for (CGameUI_messagebox* box : Boxes()) titles.push_back(Text(box->GetTitleLabel()));
  EXPECT_EQ(titles, (std::vector<std::string>{"GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE"}));
  char text[CUITexts::kBufferSize] = {};
  GetUITextById(text, sizeof text, -1);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{text}));
  // Only EXPECTs stand between the stop and this line, so a failed check there doesn't skip the
  // restart.
  m_Server.Start();
}

TEST_F(ChatDialogTest, SystemLinesReadBackGoldAndBubblesLieOnTheirSides) {
  DrawWholeFrames();
  // The server's store keeps players' lines only: the system line comes
  // with the world history the roll frame loaded.
  SChatMessage system;
  system.m_nChatId = 1;
  system.m_sBody = "Server restarts soon";
  GetChatCache().AppendHistory(system);
  Chat* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Run(0.1);
  ASSERT_EQ(dialog->GetWorldRows().size(), 1u);
  EXPECT_EQ(RowTexts(dialog, 0), (std::vector<std::string>{"Server restarts soon"}));
  // Gold text somewhere on the row; no name at its left end.
  cocos2d::CCNode* cell = dialog->GetTable()->cellAtIndex(0);
  ASSERT_NE(cell, nullptr);
  const cocos2d::CCPoint origin = cell->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  const float rowWidth = dialog->GetTable()->getViewSize().width;
  int gold = 0;
  int nameColoured = 0;
  for (int x = static_cast<int>(origin.x); x < static_cast<int>(origin.x + rowWidth); ++x) {
    for (int y = static_cast<int>(origin.y) + 5; y < static_cast<int>(origin.y) + 55; ++y) {
      const SPixel p = Pixel(x, y);
      // The partner bubble's orange has a green of 140 and falls outside this range, which needs
      // more than 180.
      if (p.r > 230 && p.g > 180 && p.g < 230 && p.b < 60) ++gold;
      if (p.r < 60 && p.g > 120 && p.g < 170 && p.b > 120 && p.b < 170) ++nameColoured;
    }
  }
  EXPECT_GT(gold, 10);
  EXPECT_EQ(nameColoured, 0) << "no name";

  // My bubble right of the table's middle, Bob's left of it.
  PrivateLine(m_nBob, "Bob", "left side");
  dialog->SwitchChannel(Chat::kChannelPrivate);
  dialog->SetPrivateTarget("Bob", m_nBob);
  SettleRequests();
  TypeChat(dialog, "right side");
  m_Server.Server().Clock().Advance(2000);
  dialog->OnSendButton();
  SettleRequests();
  Run(0.1);
  ASSERT_EQ(dialog->GetShownRows().size(), 2u);
  const float middle = dialog->GetTable()->convertToWorldSpace(cocos2d::CCPoint(rowWidth / 2, 0)).x;
  // Gives 1 when the colour lies only right of the middle, -1 when only left, and 0 when it is on
  // both sides, on neither, or the row has no cell. It scans a single line of pixels 30 above the
  // row's lower edge.
  auto bubbleSide = [&](unsigned int row, const unsigned char* rgb) {
    cocos2d::CCNode* bubbleRow = dialog->GetTable()->cellAtIndex(row);
    if (bubbleRow == nullptr) return 0;
    const cocos2d::CCPoint at = bubbleRow->convertToWorldSpace(cocos2d::CCPoint(0, 30));
    int left = 0;
    int right = 0;
    for (int x = static_cast<int>(at.x); x < static_cast<int>(at.x + rowWidth); ++x) {
      const SPixel p = Pixel(x, static_cast<int>(at.y));
      if (std::abs(p.r - rgb[0]) < 20 && std::abs(p.g - rgb[1]) < 20 && std::abs(p.b - rgb[2]) < 20) {
        (x < middle ? left : right)++;
      }
    }
    return right > 0 && left == 0 ? 1 : left > 0 && right == 0 ? -1 : 0;
  };
  EXPECT_EQ(bubbleSide(0, kChatPartnerOrange), -1);
  EXPECT_EQ(bubbleSide(1, kChatMineGreen), 1);
}

}  // namespace chat_dialog_test
