// The friend panel against zorvo-server: an empty tab asks for its list
// once and shows the whole uids; the focus by row count; the nickname
// filter; the search's outcomes and the application it sends; the slide's
// timings with the owner's keys; picks by mode, my own row and a Look button
// half out of the list.
#include <string>
#include <vector>

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "net/requests/relation/CGameHttp_Build_Relation.h"
#include "net/requests/server/CGameHttp_Server_SearchUid.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "server/store/CAccountStore.h"
#include "server/store/CMailStore.h"
#include "tests/screens/social/friends/FriendPanelBed.h"
#include "tests/screens/support/CPortraitServer.h"

namespace friend_panel_test {

namespace Mail = ApiNames::Mail;

// Plays the friend panel with taps, typed text, keys and timed frames, then checks both ends: the
// panel's rows, focus and position, and the server's request log and stored mail. Relations are
// put either in the client's record with AddRecordFriends or in the server's store with
// SeedRelation, and that choice decides whether a tab has rows at once or must ask for them.
// Requests are shared instances that keep their last values. Counts are therefore taken before an
// action and compared after requests have settled and frames have run.
class FriendPanelTest : public FriendPanelBed {
 protected:
  // Reads the box straight from the store, so nobody has to log in as the receiver. At most 100
  // mails of the request channel come back.
  std::vector<CMailStore::SMail> ApplicationsOf(int64_t uid) {
    std::vector<CMailStore::SMail> box;
    Write([&](CDatabase& db) {
      box = CMailStore(db).Box(uid, kZone, Mail::kChannelRequest, 100);
      return true;
    });
    return box;
  }
  static std::string MyNickname() {
    SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
    return role != nullptr ? role->m_sNickname : std::string();
  }
  // The typed text searched through the search button.
  void Search(const std::string& text) {
    // Sets the text directly, without the keyboard. The frames after the settling give the panel
    // time to put up its box or toast.
    m_pPanel->GetTextBox()->setString(text.c_str());
    TapNode(m_pPanel->GetSearchButton());
    Frame(1.0 / 60);
    SettleRequests();
    Run(0.2);
  }
  std::string TopBoxText() { return mail_box_test::MailBoxBed::Text(TopBox() != nullptr ? TopBox()->GetTextLabel() : nullptr); }
  // Ends only when no box is left, so it relies on button 1 closing each box it is pressed on.
  void CloseBoxes() {
    while (TopBox() != nullptr) PressBoxButton(TopBox(), 1);
  }
};

TEST_F(FriendPanelTest, AnEmptyTabAsksOnceAndShowsItsRowsWithWholeUids) {
  // The friend is known only to the client's record and the enemies only to the server's store, so
  // one tab starts filled and the other empty.
  AddRecordFriends({"Scout"});
  for (int64_t enemy : {kVanguard, kNightjar, kHalberd}) SeedRelation(enemy, Relation::kEnemy);
  std::vector<SWebSaveRelationInfo> enemies;
  Mine()->GetRelations(Relation::kEnemy, &enemies);
  ASSERT_TRUE(enemies.empty());
  ASSERT_NE(BuildPanel(CGameUI_friend_layer::kModeOpenCard, false), nullptr);
  OpenAndSettle();
  // Taken after the opening has settled, so that only requests caused by the tab taps below are
  // counted.
  const size_t asked = ListsAsked();
  EXPECT_EQ(RowNames(m_pPanel), std::vector<std::string>{"Scout"}) << "a listed tab is not asked for";

  // GetTab counts positions from 0, while GetCurrentTab gives the relation type: position 1 is the
  // enemies' tab.
  TapNode(m_pPanel->GetTab(1));
  Frame(1.0 / 60);
  SettleRequests();
  Run(0.1);
  EXPECT_EQ(ListsAsked(), asked + 1);
  EXPECT_EQ(CGameHttp_Get_Relation_List::GetSharedInstance()->GetRelationType(), Relation::kEnemy);
  EXPECT_EQ(m_pPanel->GetCurrentTab(), Relation::kEnemy);
  ASSERT_EQ(m_pPanel->GetRows().size(), 3u);
  std::vector<int64_t> uids;
  for (const SWebSaveRelationInfo& row : m_pPanel->GetRows()) {
    EXPECT_EQ(row.m_nType, Relation::kEnemy);
    uids.push_back(row.m_nUid);
  }
  // The uids are 2^33 + 1, + 2 and + 3. Cut to 32 bits they would arrive as 1, 2 and 3.
  EXPECT_EQ(uids, (std::vector<int64_t>{kVanguard, kNightjar, kHalberd}));
  EXPECT_EQ(m_pPanel->GetFocusedRow(), 1);
  EXPECT_EQ(m_pPanel->GetList()->GetChosenIndex(), 1);
  EXPECT_TRUE(m_pPanel->GetTabMark(1)->isVisible());
  EXPECT_FALSE(m_pPanel->GetTabMark(0)->isVisible());

  // The same tab again: the first answer has put the three enemies in the record, so no second
  // request may go out.
  TapNode(m_pPanel->GetTab(1));
  Frame(1.0 / 60);
  SettleRequests();
  EXPECT_EQ(ListsAsked(), asked + 1) << "the record holds the tab now";
}

TEST_F(FriendPanelTest, TheFocusedRowFollowsTheRowCount) {
  ASSERT_NE(BuildPanel(CGameUI_friend_layer::kModeOpenCard, false), nullptr);
  // The expected focus is half the row count rounded down, at most 3: 5 rows give 2, 6 give 3, and
  // 9 would give 4 but stay at 3.
  const struct {
    int rows;
    int focused;
  } cases[] = {{1, 0}, {5, 2}, {6, 3}, {9, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    // The record is carried from case to case, so the previous rows must go before the next count
    // is set up.
    ClearRecordRelations();
    AddRecordFriends(std::vector<std::string>(static_cast<size_t>(c.rows), "Row"));
    // The panel is built once for all cases; selecting its tab again makes it take up the changed
    // record.
    m_pPanel->SelectTab(Relation::kFriend);
    Frame(1.0 / 60);
    ASSERT_EQ(m_pPanel->GetRows().size(), static_cast<size_t>(c.rows));
    EXPECT_EQ(m_pPanel->GetFocusedRow(), c.focused);
    EXPECT_EQ(m_pPanel->GetList()->GetChosenIndex(), c.focused);
  }
}

TEST_F(FriendPanelTest, TypingKeepsTheNamesHoldingItAndClearingShowsAll) {
  const std::vector<std::string> names = {"Cabby", "xAbx", "abe", "Zed", "grab"};
  AddRecordFriends(names);
  m_kit->realTextBoxes = true;
  ASSERT_NE(BuildPanel(CGameUI_friend_layer::kModeOpenCard, false), nullptr);
  OpenAndSettle();
  ASSERT_NE(m_pPanel->GetTextBox(), nullptr);
  m_pPanel->GetTextBox()->AttachIME();
  // The text goes through the input dispatcher as typing does, so it reaches the box attached just
  // above. The 2 is the length in bytes.
  cocos2d::CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("ab", 2);
  Frame(1.0 / 60);
  // The match minds case: "xAbx" holds "Ab" but not "ab" and drops out. The names left keep their
  // order.
  EXPECT_EQ(RowNames(m_pPanel), (std::vector<std::string>{"Cabby", "abe", "grab"}));
  // Filtering puts the focus on the first row; the rule by row count would give 3 / 2 = 1.
  EXPECT_EQ(m_pPanel->GetFocusedRow(), 0);
  // One delete for each typed letter, leaving an empty filter that lets every name through.
  cocos2d::CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  cocos2d::CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  Frame(1.0 / 60);
  EXPECT_EQ(RowNames(m_pPanel), names);
  m_pPanel->GetTextBox()->DetachIME();
}

TEST_F(FriendPanelTest, SearchingShowsWhatItFoundAndAppliesToAnotherPlayer) {
  SeedRelation(kVanguard, Relation::kEnemy);
  Write([this](CDatabase& db) {
    CAccountStore(db).SetProfile(m_nMine, "Corporal", "");
    return true;
  });
  // SetProfile changed only the server's store. Entering again brings the nickname to the client,
  // where the own-name case below needs it.
  Enter();
  SettleRequests();
  ASSERT_EQ(MyNickname(), "Corporal");
  AddRecordFriends({"Scout"});
  ASSERT_NE(BuildPanel(CGameUI_friend_layer::kModeOpenCard, false), nullptr);
  OpenAndSettle();
  // Whether a player counts as already listed depends on the tab shown, so the cases run on the
  // enemies' tab, where Vanguard is a row.
  TapNode(m_pPanel->GetTab(1));
  Frame(1.0 / 60);
  SettleRequests();
  ASSERT_EQ(m_pPanel->GetRows().size(), 1u);

  // A null typed text stands for my own nickname, known only at run time. The last number is how
  // many searches reach the server: an empty name is stopped before any is sent.
  const struct {
    const char* typed;
    const char* shown;
    size_t searches;
  } cases[] = {
      {"", "Type a name", 0},
      {"NoSuchSoldier", "Nobody has it", 1},
      {nullptr, "That is you", 1},
      {"Vanguard", "Already listed", 1},
  };
  for (const auto& c : cases) {
    const std::string typed = c.typed != nullptr ? c.typed : MyNickname();
    SCOPED_TRACE(typed);
    const size_t searches = SearchesAsked();
    const size_t applies = AppliesAsked();
    Search(typed);
    EXPECT_EQ(TopBoxText(), c.shown);
    EXPECT_EQ(SearchesAsked(), searches + c.searches);
    // Each of these outcomes ends with a box; none may go on to send an application.
    EXPECT_EQ(AppliesAsked(), applies);
    EXPECT_FALSE(IsHttpWaitingShown());
    CloseBoxes();
  }
  EXPECT_TRUE(ApplicationsOf(kVanguard).empty());

  // On the friends tab Vanguard is nobody's row: he gets the application.
  TapNode(m_pPanel->GetTab(0));
  Frame(1.0 / 60);
  const size_t applies = AppliesAsked();
  // The same name that was refused on the enemies' tab now passes, since this tab lists only
  // Scout.
  Search("Vanguard");
  EXPECT_EQ(AppliesAsked(), applies + 1);
  EXPECT_EQ(CGameHttp_Server_SearchUid::GetSharedInstance()->GetSearchUid(), kVanguard);
  std::vector<CGameUI_popMessage*> toasts;
  shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &toasts);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(Text(toasts[0]->GetTextLabel()), "Request sent");
  const std::vector<CMailStore::SMail> box = ApplicationsOf(kVanguard);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].sender, m_nMine);
  EXPECT_EQ(box[0].relationType, Relation::kFriend);
  // The bed's text "Dear %s, %s asks: %s" is filled in this order: the receiver's name, mine, then
  // the request's words.
  EXPECT_EQ(box[0].body, "Dear Vanguard, Corporal asks: Friend request");
}

TEST_F(FriendPanelTest, ABusySearchOfAnotherOwnerIsNotTakenAndOursGoesNext) {
  AddRecordFriends({"Scout"});
  ASSERT_NE(BuildPanel(CGameUI_friend_layer::kModeOpenCard, false), nullptr);
  OpenAndSettle();
  CGameHttp_Server_SearchUid* search = CGameHttp_Server_SearchUid::GetSharedInstance();
  // Another screen's search, on its way as ours is asked for. Counted
  // before it goes: the server may log it before the next line runs.
  const size_t searches = SearchesAsked();
  // Only the address matters: it gives the request an owner that is not the panel.
  int other = 0;
  search->SetSearchNickname("Nightjar");
  search->SetOwner(&other);
  // The same event name as the panel's own search, so the owner alone tells whose reply it is.
  search->SetSuccessNotification(CGameUI_friend_layer::kSearchEvent);
  ASSERT_TRUE(search->Send());
  m_pPanel->GetTextBox()->setString("NoSuchSoldier");
  // Called directly instead of tapped, so no frame runs in between that could deliver the first
  // reply.
  m_pPanel->OnSearchButton();
  EXPECT_TRUE(IsHttpWaitingShown());
  // Two rounds are needed: the first brings the other owner's reply, the frames after it let the
  // waiting search go out, and the second round brings ours.
  SettleRequests();
  Run(0.1);
  SettleRequests();
  Run(0.1);
  EXPECT_EQ(SearchesAsked(), searches + 2) << "theirs, then ours";
  EXPECT_EQ(search->GetSearchNickname(), "NoSuchSoldier");
  ASSERT_EQ(Boxes().size(), 1u) << "the other's reply is not ours to show";
  EXPECT_EQ(TopBoxText(), "Nobody has it");
}

TEST_F(FriendPanelTest, AnApplicationSignedWithMyTokenForAnotherUidIsRefused) {
  const int64_t mine = g_AccountInfo.m_nUid;
  // Only the uid is switched; the rest of the account, its token included, stays mine.
  g_AccountInfo.m_nUid = kNightjar;
  CGameHttp_Build_Relation* add = CGameHttp_Build_Relation::GetSharedInstance();
  add->SetRelationType(Relation::kFriend);
  add->SetTargetUid(kHalberd);
  add->SetMailBody("Forged");
  // The sending itself is expected to succeed. The refusal shows in the reply's code and in the
  // empty box of the target.
  EXPECT_TRUE(GameServerBed::SendAndDeliver(add));
  // The account is global, so it is put back before anything else can send under the wrong uid.
  g_AccountInfo.m_nUid = mine;
  EXPECT_EQ(add->GetCode(), ApiNames::kCodeBadToken);
  EXPECT_TRUE(ApplicationsOf(kHalberd).empty());
}

TEST_F(FriendPanelTest, TheSlideTakesTheOwnersKeysAndGivesThemBackWhenItHasGone) {
  DrawWholeFrames();
  AddRecordFriends({"Scout", "Ranger"});
  CClosedLog closed;
  ASSERT_NE(BuildPanel(CGameUI_friend_layer::kModeHandToOwner, false, &closed), nullptr);
  const cocos2d::CCPoint shown = m_pPanel->GetShownPosition();
  const float w = m_pPanel->getContentSize().width;
  m_pPanel->Open();
  // Open moves the panel at once to one full width right of its resting place, before any frame
  // has run.
  EXPECT_FLOAT_EQ(m_pPanel->getPositionX(), shown.x + w) << "from the right";
  // The two runs bracket the slide in: still moving after 2.2 seconds, at rest by 2.3.
  Run(2.2);
  EXPECT_GT(m_pPanel->numberOfRunningActions(), 0u);
  Run(0.1);
  EXPECT_EQ(m_pPanel->numberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(m_pPanel->getPositionX(), shown.x);
  EXPECT_FLOAT_EQ(m_pPanel->getPositionY(), shown.y);
  Frame(1.0 / 60);
  // The panel is anchored at its bottom right corner, so this samples 3 points inside the right
  // edge, on the frame picture the bed paints teal.
  const SPixel frame = Pixel(static_cast<int>(shown.x - 3), static_cast<int>(shown.y + 52 * GetUIScale()));
  EXPECT_NEAR(frame.r, kFriendFrameTeal[0], 8);
  EXPECT_NEAR(frame.g, kFriendFrameTeal[1], 8);
  EXPECT_NEAR(frame.b, kFriendFrameTeal[2], 8);

  KeyDown(9006);
  Frame(1.0 / 60);
  EXPECT_TRUE(m_pHost->downs.empty()) << "the panel has the keys";
  // Two rows start with the focus on 2 / 2 = 1, which is already the last row, and the key leaves
  // it there.
  EXPECT_EQ(m_pPanel->GetFocusedRow(), 1);

  KeyDown(9041);
  KeyUp(9041);
  Frame(1.0 / 60);
  EXPECT_FALSE(m_pPanel->IsOpen());
  // The owner hears of the close as the slide out begins, not when it ends. True means cancelled.
  EXPECT_EQ(closed.closes, std::vector<bool>{true});
  EXPECT_EQ(m_pPanel->GetChosenUid(), -1) << "nothing was picked";
  // The slide out is bracketed too, counting the single frames: still visible after about 0.97
  // seconds, hidden by about 1.08.
  Run(0.95);
  EXPECT_TRUE(m_pPanel->isVisible());
  KeyDown(9002);
  Frame(1.0 / 60);
  EXPECT_TRUE(m_pHost->downs.empty()) << "not before the slide has ended";
  Run(0.1);
  EXPECT_FALSE(m_pPanel->isVisible());
  KeyDown(9002);
  Frame(1.0 / 60);
  // Exactly one key: the one pressed during the slide was swallowed and is not handed on late.
  EXPECT_EQ(m_pHost->downs, std::vector<int>{9002});
  EXPECT_EQ(closed.closes.size(), 1u);
  Frame(1.0 / 60);
  const SPixel gone = Pixel(static_cast<int>(shown.x - 3), static_cast<int>(shown.y + 52 * GetUIScale()));
  // Asks only that the colour has changed, so it does not depend on what lies behind the panel.
  EXPECT_FALSE(gone.r == frame.r && gone.g == frame.g && gone.b == frame.b);
}

TEST_F(FriendPanelTest, OpeningAgainDuringTheSlideOutComesInAgainAndKeepsTheKeys) {
  AddRecordFriends({"Scout"});
  ASSERT_NE(BuildPanel(CGameUI_friend_layer::kModeOpenCard, false), nullptr);
  OpenAndSettle();
  m_pPanel->Close();
  // Half a second falls inside the slide out, which takes about one second.
  Run(0.5);
  m_pPanel->Open();
  // The new slide starts from the far right again, not from where the panel had got to.
  EXPECT_FLOAT_EQ(m_pPanel->getPositionX(), m_pPanel->GetShownPosition().x + m_pPanel->getContentSize().width);
  // Long enough for the abandoned slide out to have ended as well. If its ending still ran, the
  // panel would be hidden and the keys back with the host.
  Run(2.3);
  EXPECT_TRUE(m_pPanel->isVisible());
  EXPECT_FLOAT_EQ(m_pPanel->getPositionX(), m_pPanel->GetShownPosition().x);
  PressKey(9002);
  EXPECT_TRUE(m_pHost->downs.empty());
}

TEST_F(FriendPanelTest, APickDoesWhatTheModeSaysAndMyOwnRowDoesNothing) {
  // The last case opens no screen, so there the pick shows only in the delegate's call and the
  // chosen uid and name.
  const struct {
    int mode;
    bool openChat;
    std::vector<std::string> opened;
  } cases[] = {
      {CGameUI_friend_layer::kModeOpenCard, false, {kScreenUserInfo}},
      {CGameUI_friend_layer::kModeHandToOwner, true, {kScreenChat}},
      {CGameUI_friend_layer::kModeHandToOwner, false, {}},
  };
  for (const auto& c : cases) {
    // Puts the mode in the tens and the chat flag in the units, so a failure names its case.
    SCOPED_TRACE(c.mode * 10 + c.openChat);
    ClearRecordRelations();
    // Two calls, because one call numbers its uids upwards from the first; here each row needs a
    // uid of its own choosing.
    AddRecordFriends({"Me"}, m_nMine);
    AddRecordFriends({"Vanguard"}, kVanguard);
    // The log of opened screens is shared by the cases and would otherwise still hold the last
    // one's entry.
    MailOpened().clear();
    CClosedLog closed;
    ASSERT_NE(BuildPanel(c.mode, c.openChat, &closed), nullptr);
    OpenAndSettle();
    ASSERT_EQ(RowNames(m_pPanel), (std::vector<std::string>{"Me", "Vanguard"}));

    TapRow(0);
    // Gives the tap time to act, so that the empty results mean nothing happens rather than
    // nothing has happened yet.
    Run(0.6);
    EXPECT_TRUE(MailOpened().empty()) << "my own row";
    EXPECT_TRUE(m_pPanel->IsOpen());
    EXPECT_TRUE(closed.closes.empty());

    TapRow(1);
    Run(0.6);
    EXPECT_EQ(OpenedNames(), c.opened);
    EXPECT_FALSE(m_pPanel->IsOpen());
    // False tells the owner that the panel closed on a pick and not by cancelling.
    EXPECT_EQ(closed.closes, std::vector<bool>{false});
    EXPECT_EQ(m_pPanel->GetChosenUid(), kVanguard);
    EXPECT_EQ(m_pPanel->GetChosenNickname(), "Vanguard");
    // Guards the index below, as one case leaves the log empty.
    if (!MailOpened().empty()) {
      const SScreenArgs& args = MailOpened()[0].args;
      EXPECT_EQ(args.id, kVanguard);
      if (c.openChat) {
        EXPECT_EQ(args.text, "Vanguard");
        EXPECT_EQ(args.values[0], 1);
      }
    }
  }
}

TEST_F(FriendPanelTest, ALookButtonHalfOutOfTheListDoesNothing) {
  AddRecordFriends({"A", "B", "C", "D", "E", "F", "G", "H", "I"});
  ASSERT_NE(BuildPanel(CGameUI_friend_layer::kModeOpenCard, false), nullptr);
  OpenAndSettle();
  // Scrolled by half a row, as a drag would leave it.
  cocos2d::extension::CCTableView* table = m_pPanel->GetList()->GetTableView();
  const float half = m_pPanel->GetList()->GetFittedCellSize().height / 2;
  // Shifts the content by half a row without animation, so that a row lies across the list's top
  // edge.
  table->setContentOffset(cocos2d::CCPoint(table->getContentOffset().x, table->getContentOffset().y + half), false);
  Frame(1.0 / 60);
  const float listTop =
      m_pPanel->GetList()->convertToWorldSpace(cocos2d::CCPoint(0, m_pPanel->GetList()->getContentSize().height)).y;
  GameUI_customBtn* straddling = nullptr;
  for (const auto& look : m_pPanel->GetLookButtons()) {
    const float bottom = look.first->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y;
    const float top = look.first->convertToWorldSpace(cocos2d::CCPoint(0, look.first->getContentSize().height)).y;
    // Both edges are compared in world coordinates: the wanted button starts below the list's top
    // and ends above it.
    if (bottom < listTop && top > listTop) straddling = look.first;
  }
  ASSERT_NE(straddling, nullptr);
  const cocos2d::CCPoint outside =
      straddling->convertToWorldSpace(cocos2d::CCPoint(straddling->getContentSize().width / 2, 0));
  // Two points above the list's edge, in the middle of the button's width: over the part that
  // sticks out, which must not react.
  Tap(outside.x, listTop + 2);
  Frame(1.0 / 60);
  Run(0.6);
  EXPECT_TRUE(MailOpened().empty());
  EXPECT_TRUE(m_pPanel->IsOpen());
}

TEST_F(FriendPanelTest, KeysOnAnEmptyListMoveTheFocusOffAndBack) {
  ASSERT_NE(BuildPanel(CGameUI_friend_layer::kModeOpenCard, false), nullptr);
  OpenAndSettle();
  ASSERT_TRUE(m_pPanel->GetRows().empty());
  PressKey(9006);
  // With no rows the last index is 0 - 1 = -1, and the focus is expected there.
  EXPECT_EQ(m_pPanel->GetFocusedRow(), -1);
  // With the focus on no row, this key must neither open a card nor close the panel.
  PressKey(9010);
  EXPECT_TRUE(m_pPanel->IsOpen());
  EXPECT_TRUE(MailOpened().empty());
  PressKey(9002);
  // The focus returns to 0 although row 0 does not exist, so a focus of 0 does not prove that
  // there is a row.
  EXPECT_EQ(m_pPanel->GetFocusedRow(), 0);
  // Right steps the tabs round.
  for (int32_t expected : {2, 3, 4, 1}) {
    // Starting from type 1, four presses go through 2, 3 and 4 and wrap to 1. Each empty tab may
    // ask for its list, hence the settling.
    PressKey(9000);
    SettleRequests();
    EXPECT_EQ(m_pPanel->GetCurrentTab(), expected);
  }
  // The opposite step wraps as well, from 1 back to 4.
  PressKey(9004);
  SettleRequests();
  EXPECT_EQ(m_pPanel->GetCurrentTab(), 4);
}

}  // namespace friend_panel_test

namespace friend_panel_test {

TEST_F(FriendPanelTest, RowsShowOtherPlayersTextsCleanedAndAvatarsOnlyOverHttp) {
  CPortraitServer avatars;
  const std::string avatar =
      avatars.Serve(m_folder.path(), "friend_avatar.png", "size 16 16\nrect 0 0 16 16 0 200 90 255\n");
  // Format signs in a name must come out as typed, and the word "cheater" as stars. The bytes ff
  // and fe are not valid UTF-8, and each turns into one replacement character. The long title, 300
  // letters and a three-byte character, is cut to 259 letters.
  const struct {
    std::string nickname;
    std::string title;
    std::string url;
    std::string shownName;
    std::string shownTitle;
  } rows[] = {
      {"%s%n", "a cheater", avatar, "%s%n", "a ***"},
      {"Bad\xff\xfeName", std::string(300, 'x') + "\xe4\xb8\xad", "file:///etc/passwd", "Bad\xef\xbf\xbd\xef\xbf\xbdName",
       std::string(259, 'x')},
  };
  for (size_t i = 0; i < 2; ++i) {
    SWebSaveRelationInfo relation;
    relation.m_nType = Relation::kFriend;
    relation.m_nUid = kVanguard + static_cast<int64_t>(i) * 7;
    relation.m_sNickname = rows[i].nickname;
    relation.m_sTitle = rows[i].title;
    relation.m_sAvatarUrl = rows[i].url;
    Mine()->AddRelation(relation);
  }
  ASSERT_NE(BuildPanel(CGameUI_friend_layer::kModeOpenCard, false), nullptr);
  OpenAndSettle();
  std::vector<CGameUI_PlayerInfo*> cards;
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    std::vector<CGameUI_PlayerInfo*> found;
    shell_test::CollectOfKind(m_pPanel->GetList()->GetCellNode(row), &found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(Text(found[0]->GetNameLabel()), rows[row].shownName);
    EXPECT_EQ(Text(found[0]->GetTitleLabel()), rows[row].shownTitle);
    cards.push_back(found[0]);
  }
  // Runs frames until the first portrait has its picture; the second must not even start a
  // download.
  EXPECT_TRUE(CPortraitServer::Settle(cards[0]->GetPortrait(), [this] { Frame(1.0 / 60); }));
  EXPECT_FALSE(cards[1]->GetPortrait()->IsDownloading()) << "a file address is refused";
  // The loop below would pass on an empty list, so at least one request is required first.
  ASSERT_FALSE(avatars.Requests().empty());
  for (const std::string& request : avatars.Requests()) EXPECT_NE(request.find("/friend_avatar.png"), std::string::npos);
}

}  // namespace friend_panel_test

