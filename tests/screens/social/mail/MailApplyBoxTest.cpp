// The application box against zorvo-server, with applications sent by
// other guests through "relation/add": unanswered ones show only agree and
// disagree; agreeing makes us friends on the server and swaps in the
// delete buttons; delete all keeps the unanswered; disagreeing answers too;
// the title comes from the relation asked, never from the body; a failed
// answer says so and keeps the answer buttons; keys act only on usable
// buttons.
#include <string>
#include <vector>

#include "net/requests/CGameHttp_Account_Register.h"
#include "net/requests/mail/CGameHttp_Mail_UserReqConfirm.h"
#include "net/requests/relation/CGameHttp_Build_Relation.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/social/mail/CGameUI_Scene_EMail_Apply.h"
#include "server/store/CRelationStore.h"
#include "tests/screens/social/mail/MailBoxBed.h"

namespace mail_box_test {

using Apply = CGameUI_Scene_EMail_Apply;
namespace Relation = ApiNames::Relation;

class MailApplyBoxTest : public MailBoxBed {
 protected:
  void SetUp() override {
    MailBoxBed::SetUp();
    if (HasFatalFailure()) return;
    m_Mine = CGameHttp_Account_Register::GetSharedInstance()->GetLoginValues();
    ASSERT_EQ(m_Mine.m_nUid, m_nMine);
  }

  // A new guest entered in the zone asks me for the relation with the body;
  // then I am logged in again. His uid.
  int64_t ApplyFromNewGuest(const std::string& device, int32_t type, const std::string& body) {
    LogInGuest(device, &GameServerBed::SendAndDeliver);
    const int64_t uid = g_AccountInfo.m_nUid;
    Enter();
    CGameHttp_Build_Relation* add = CGameHttp_Build_Relation::GetSharedInstance();
    add->SetRelationType(type);
    add->SetTargetUid(m_nMine);
    add->SetMailBody(body);
    EXPECT_TRUE(GameServerBed::SendAndDeliver(add));
    EXPECT_EQ(add->GetCode(), ApiNames::kCodeOk) << add->GetMsg();
    LogBackIn(m_strDevice, m_Mine, &GameServerBed::SendAndDeliver);
    Enter();
    return uid;
  }
  bool Friends(int64_t a, int64_t b) {
    bool both = false;
    Write([&](CDatabase& db) {
      CRelationStore relations(db);
      both = relations.Has(kZone, a, b, Relation::kFriend) && relations.Has(kZone, b, a, Relation::kFriend);
      return true;
    });
    return both;
  }
  static bool Usable(GameUI_customBtn* button) {
    return button != nullptr && button->isVisible() && button->isEnabled();
  }
  // Agree, disagree, delete, delete all: which are shown and usable.
  static std::vector<bool> Buttons(Apply* box) {
    return {Usable(box->GetAgreeButton()), Usable(box->GetDisagreeButton()), Usable(box->GetDeleteButton()),
            Usable(box->GetDeleteAllButton())};
  }
  static CGameHttp_Mail_UserReqConfirm* Confirm() { return CGameHttp_Mail_UserReqConfirm::GetSharedInstance(); }
  size_t ConfirmsSent() { return LogCount("mail/confirm_req uid=" + std::to_string(m_nMine)); }

  SLoginValues m_Mine;
};

const std::vector<bool> kAnswerButtons = {true, true, false, false};
const std::vector<bool> kDeleteButtons = {false, false, true, true};

TEST_F(MailApplyBoxTest, AgreeingMakesFriendsDeleteAllKeepsTheOpenOnesAndDisagreeingAnswersToo) {
  const int64_t first = ApplyFromNewGuest("device-applicant-1", Relation::kFriend, "Be my friend");
  ApplyFromNewGuest("device-applicant-2", Relation::kFriend, "Me too");
  ApplyFromNewGuest("device-applicant-3", Relation::kFriend, "And me");
  Apply* box = OpenBox<Apply>(kScreenMailApply);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetMails().size(), 3u);
  EXPECT_EQ(Buttons(box), kAnswerButtons);
  for (int i = 0; i < 2; ++i) {
    PressKey(9006);
    SettleRequests();
    EXPECT_EQ(Buttons(box), kAnswerButtons) << "row " << i + 1;
  }
  ASSERT_EQ(box->GetMails()[2].m_nSenderUid, first) << "the oldest last";

  // The oldest agreed to.
  TapNode(box->GetAgreeButton());
  SettleRequests();
  Run(0.2);
  EXPECT_EQ(Confirm()->GetResult(), 1);
  EXPECT_EQ(Confirm()->GetMailId(), box->GetMails()[2].m_nMailId);
  ASSERT_NE(TopBox(), nullptr);
  EXPECT_EQ(Text(TopBox()->GetTitleLabel()), "Tips");
  EXPECT_EQ(Text(TopBox()->GetTextLabel()), "You agreed");
  EXPECT_EQ(Buttons(box), kDeleteButtons);
  EXPECT_TRUE(Friends(m_nMine, first));
  PressBoxButton(TopBox(), 1);

  // 9010 on an answered application does nothing of its own.
  const size_t confirms = ConfirmsSent();
  PressKey(9010);
  SettleRequests();
  EXPECT_EQ(ConfirmsSent(), confirms);

  // Delete all: the answered one goes, the two open ones stay.
  PressKey(9050);
  Run(0.3);
  PressBoxButton(TopBox(), 1);
  SettleRequests();
  Run(0.2);
  ASSERT_EQ(box->GetMails().size(), 2u);
  for (const SMailApplication& mail : box->GetMails()) EXPECT_NE(mail.m_nSenderUid, first);
  EXPECT_EQ(Buttons(box), kAnswerButtons);

  // 9011 on an open application disagrees (once the toast, which takes
  // the keys while it shows, is gone).
  SettleToasts();
  PressKey(9011);
  SettleRequests();
  Run(0.2);
  EXPECT_EQ(Confirm()->GetResult(), 2);
  ASSERT_NE(TopBox(), nullptr);
  EXPECT_EQ(Text(TopBox()->GetTextLabel()), "You refused");
  EXPECT_EQ(box->GetMails()[box->GetSelectedIndex()].m_nResult, 1);
  EXPECT_EQ(Buttons(box), kDeleteButtons);
}

TEST_F(MailApplyBoxTest, TheTitleComesFromTheRelationAskedNeverFromTheBody) {
  AddMails({SSeedMail{Mail::kChannelRequest, "Hire me", "I want to be your Friend request for credits", false,
                      Relation::kBodyguard, 0},
            SSeedMail{Mail::kChannelRequest, "Vanguard", "Hello", false, Relation::kFriend, 0}});
  Apply* box = OpenBox<Apply>(kScreenMailApply);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Text(box->GetTitleLine()), "Title: Friend request") << "a friendship, by its mail type";
  PressKey(9006);
  SettleRequests();
  Run(0.2);
  EXPECT_EQ(Text(box->GetTitleLine()), "Title: Hire me") << "a hire keeps its subject";
  EXPECT_EQ(box->GetBodyText(), "I want to be your Friend request for credits");
}

TEST_F(MailApplyBoxTest, AFailedAnswerSaysSoAndKeepsTheAnswerButtons) {
  ApplyFromNewGuest("device-applicant-4", Relation::kFriend, "Be my friend");
  Apply* box = OpenBox<Apply>(kScreenMailApply);
  ASSERT_NE(box, nullptr);
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  TapNode(box->GetAgreeButton());
  SettleRequests();
  Run(0.2);
  ASSERT_NE(TopBox(), nullptr);
  EXPECT_EQ(Text(TopBox()->GetTitleLabel()), "Login error");
  EXPECT_EQ(Text(TopBox()->GetTextLabel()), CodeText(ApiNames::kCodeNoReply));
  EXPECT_EQ(box->GetMails()[0].m_nResult, 0);
  EXPECT_EQ(Buttons(box), kAnswerButtons);
}

}  // namespace mail_box_test
