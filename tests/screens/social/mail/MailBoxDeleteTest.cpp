// Deleting mail against zorvo-server: nothing is sent without mail; delete
// all asks first and only its confirming button sends; the only mail
// deleted leaves an empty, cleared box and the toast; a mail gone on the
// server meanwhile gives the server's code and changes nothing; an
// unreachable server hides the overlay and says so.
#include <string>
#include <vector>

#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/social/mail/CGameUI_Scene_EMail_Player.h"
#include "screens/social/mail/CGameUI_Scene_EMail_System.h"
#include "tests/screens/social/mail/MailBoxBed.h"

namespace mail_box_test {

using Player = CGameUI_Scene_EMail_Player;
using System = CGameUI_Scene_EMail_System;

// Each test seeds the store before opening a box, because the box gets its list from the server as
// it opens. A delete is then started by tap or key, SettleRequests lets the answer arrive, and a
// short Run gives the scene time to show it. Results are checked on several sides: the box's own
// list and labels, the server's log through DeletesAsked, and the store itself.
class MailBoxDeleteTest : public MailBoxBed {
 protected:
  // Collects from the running scene in one go, so comparing the whole vector also fails on a
  // second, unexpected toast.
  static std::vector<std::string> Toasts() {
    std::vector<CGameUI_popMessage*> toasts;
    shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &toasts);
    std::vector<std::string> texts;
    for (CGameUI_popMessage* toast : toasts) texts.push_back(Text(toast->GetTextLabel()));
    return texts;
  }
  static bool WaitingShown() { return IsHttpWaitingShown(); }
};

TEST_F(MailBoxDeleteTest, AnEmptyBoxSendsNoDelete) {
  System* box = OpenBox<System>(kScreenMailSystem);
  ASSERT_NE(box, nullptr);
  TapNode(box->GetDeleteButton());
  // Tap and key both go out before the single count below, so zero covers both ways in.
  PressKey(9011);
  SettleRequests();
  EXPECT_EQ(DeletesAsked(), 0u);
  EXPECT_TRUE(box->GetMails().empty());
}

TEST_F(MailBoxDeleteTest, DeleteAllAsksAndOnlyItsConfirmingButtonDeletes) {
  AddNumberedMails(Mail::kChannelSystem, 3);
  System* box = OpenBox<System>(kScreenMailSystem);
  ASSERT_NE(box, nullptr);
  TapNode(box->GetDeleteAllButton());
  Run(0.3);
  CGameUI_messagebox* ask = TopBox();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->GetTag(), CMailBoxScene::kDeleteAllBoxTag);
  EXPECT_EQ(ask->GetButtonType(), 2);
  // -1 presses cancel. The requests are settled before counting, so a delete sent by mistake would
  // already be in the log.
  PressBoxButton(ask, -1);
  SettleRequests();
  EXPECT_EQ(DeletesAsked(), 0u);
  EXPECT_EQ(box->GetMails().size(), 3u);

  PressKey(9050);
  Run(0.3);
  PressBoxButton(TopBox(), 1);
  SettleRequests();
  Run(0.2);
  // The log count runs over the whole test, so exactly one also shows that the cancelled question
  // added nothing.
  EXPECT_EQ(DeletesAsked(), 1u);
  EXPECT_TRUE(box->GetMails().empty());
  EXPECT_TRUE(box->GetBodyCache().empty());
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Deleted"});
  // The limit of 10 is above the 3 seeded mails, so a mail left behind would be seen.
  Write([this](CDatabase& db) {
    EXPECT_TRUE(CMailStore(db).Box(m_nMine, kZone, Mail::kChannelSystem, 10).empty()) << "the delete-all flag sent";
    return true;
  });
}

TEST_F(MailBoxDeleteTest, DeletingTheOnlyMailLeavesAnEmptyClearedBox) {
  const std::vector<int64_t> ids = AddNumberedMails(Mail::kChannelUser, 1);
  Player* box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  // Proves a body was loaded first; otherwise the empty text checked later would mean nothing.
  ASSERT_EQ(box->GetBodyText(), "Body 0");
  TapNode(box->GetDeleteButton());
  SettleRequests();
  Run(0.2);
  EXPECT_FALSE(WaitingShown());
  EXPECT_TRUE(box->GetMails().empty());
  // The index stays 0 with no mails, so it is a valid row only while the list is not empty.
  EXPECT_EQ(box->GetSelectedIndex(), 0);
  EXPECT_EQ(box->GetBodyText(), "");
  EXPECT_EQ(Text(box->GetSenderLine()), "");
  EXPECT_EQ(Text(box->GetTitleLine()), "Title: ");
  EXPECT_EQ(Text(box->GetDateLine()), "Date: ");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Deleted"});
  // StoredMail gives id 0 when the store finds no such mail.
  EXPECT_EQ(StoredMail(ids[0]).id, 0) << "gone on the server";
}

TEST_F(MailBoxDeleteTest, DeletingTheBottomRowShowsTheFirstMail) {
  AddNumberedMails(Mail::kChannelUser, 3);
  Player* box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  // The newest mail is listed first, so rows 0, 1, 2 hold "Body 2", "Body 1", "Body 0"; two
  // presses go from row 0 to row 2.
  for (int i = 0; i < 2; ++i) PressKey(9006);
  SettleRequests();
  ASSERT_EQ(box->GetSelectedIndex(), 2);
  TapNode(box->GetDeleteButton());
  SettleRequests();
  Run(0.2);
  EXPECT_EQ(box->GetMails().size(), 2u);
  // Two rows remain, so the old index 2 would be past the end; the selection goes back to row 0,
  // "Body 2".
  EXPECT_EQ(box->GetSelectedIndex(), 0);
  EXPECT_EQ(box->GetBodyText(), "Body 2");
}

TEST_F(MailBoxDeleteTest, AMailGoneOnTheServerGivesItsCodeAndChangesNothing) {
  const std::vector<int64_t> ids = AddNumberedMails(Mail::kChannelUser, 2);
  Player* box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  Write([&](CDatabase& db) {
    // ids[1] was sent last, so it is row 0, the selected mail. Deleting it in the store leaves the
    // open box still listing both.
    CMailStore(db).Delete(ids[1]);
    return true;
  });
  TapNode(box->GetDeleteButton());
  SettleRequests();
  Run(0.2);
  EXPECT_FALSE(WaitingShown());
  ASSERT_NE(TopBox(), nullptr);
  EXPECT_EQ(Text(TopBox()->GetTitleLabel()), "Server error");
  EXPECT_EQ(Text(TopBox()->GetTextLabel()), CodeText(ApiNames::kCodeNotFound));
  EXPECT_EQ(box->GetMails().size(), 2u);
  EXPECT_EQ(box->GetBodyText(), "Body 1");
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(MailBoxDeleteTest, AnUnreachableServerHidesTheOverlayAndSaysSo) {
  AddNumberedMails(Mail::kChannelUser, 1);
  Player* box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  // Changed only after the box has loaded, so the delete is the request that fails.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  TapNode(box->GetDeleteButton());
  // Must be checked before SettleRequests, while the request is still unanswered.
  EXPECT_TRUE(WaitingShown());
  SettleRequests();
  Run(0.2);
  EXPECT_FALSE(WaitingShown());
  ASSERT_NE(TopBox(), nullptr);
  EXPECT_EQ(Text(TopBox()->GetTitleLabel()), "Login error");
  EXPECT_EQ(Text(TopBox()->GetTextLabel()), CodeText(ApiNames::kCodeNoReply));
  EXPECT_EQ(box->GetMails().size(), 1u);
}

}  // namespace mail_box_test
