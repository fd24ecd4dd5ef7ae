// The capsule-toy dialog's modes, draws and their replies (see
// GashaponDialogBed.h for the machine and the clocks).
#include "tests/screens/rewards/capsule/GashaponDialogBed.h"

namespace gashapon_dialog_test {

// Plays the dialog against the server from seeded credits and a seeded last free draw. Seed comes
// before Open, because the machine's answer to Open's query picks free or paid mode from those
// times. A draw then goes out by button or key, Answered waits for its reply, and the blocker
// stays on the dialog until the show of prizes ends. Results are compared in three places: the
// dialog, the player's data in the game (Mine) and the server's stored record (m_pStored).
class GashaponDialogTest : public GashaponDialogBed {};

TEST_F(GashaponDialogTest, WhileTheHourRunsThePaidButtonsCountDownAndWhenItIsOverOnlyTheFreeOne) {
  Seed(1000, kGashaponNow - 100);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetPrice(), kGashaponPrice);
  // The price of 10 times the 1, 10 and 50 draws of the three buttons.
  EXPECT_EQ(dialog->GetCostLabel(0)->getString(), std::string("10"));
  EXPECT_EQ(dialog->GetCostLabel(1)->getString(), std::string("100"));
  EXPECT_EQ(dialog->GetCostLabel(2)->getString(), std::string("500"));
  EXPECT_TRUE(PaidMode(dialog));
  EXPECT_TRUE(dialog->GetCountdownLabel()->isVisible());
  // 3,498 s at the reply, ticking from the main view on; a clock skew.
  const float left = Dialog::GetFreeCountdown();
  EXPECT_LE(left, 3498);
  EXPECT_GE(left, 3498 - 2);
  // The accepted range, 3496 to 3498 s, is 0:58:16 to 0:58:18, so hours and minutes are fixed and
  // only the seconds may vary. They are printed without padding.
  const SGashaponClockParts parts = SplitGashaponCountdown(left);
  EXPECT_EQ(parts.hours, 0);
  EXPECT_EQ(parts.minutes, 58);
  EXPECT_EQ(dialog->GetCountdownLabel()->getString(),
            "Next 0:58:" + std::to_string(parts.seconds));
}

TEST_F(GashaponDialogTest, WhenTheCountdownRunsOutOnlyTheFreeButtonIsLeft) {
  // The last free draw was 3590 s ago, which leaves 10 s of the hour.
  Seed(1000, kGashaponNow - kGashaponHour + 10);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PaidMode(dialog));
  const float left = Dialog::GetFreeCountdown();
  EXPECT_NEAR(left, 8, 1.5);
  // Waits by the countdown just read, not by a fixed time, as opening the dialog takes a varying
  // part of it. The next 0.6 s crosses zero by about 0.1 s.
  Run(left - 0.5);
  EXPECT_TRUE(PaidMode(dialog)) << "half a second left";
  Run(0.6);
  EXPECT_TRUE(FreeMode(dialog));
  EXPECT_FALSE(dialog->GetCountdownLabel()->isVisible());
}

TEST_F(GashaponDialogTest, OpenedAfterTheIntervalTheFreeDrawIsOfferedAtOnce) {
  // 3605 s have passed, five more than the hour. Having no credits must not matter to the free
  // draw.
  Seed(0, kGashaponNow - kGashaponHour - 5);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(FreeMode(dialog));
  EXPECT_TRUE(Query()->IsFreeAvailable()) << "what the tool bar reads";
  // Paid keys fall through while their buttons are hidden.
  const size_t asked = DrawsAsked();
  KeyDown(Dialog::kOneKey);
  KeyUp(Dialog::kOneKey);
  Run(0.2);
  EXPECT_FALSE(Draw()->IsPending());
  // Nothing pending is not enough, since a request already answered is not pending either; the
  // server's log shows that none arrived.
  EXPECT_EQ(DrawsAsked(), asked);
}

TEST_F(GashaponDialogTest, FiftyDrawsNeedFiveHundredCreditsBeforeAnythingIsSent) {
  // One credit short of 50 draws at 10 each.
  Seed(499, kGashaponNow - 100);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const size_t asked = DrawsAsked();
  TapNode(dialog->GetDrawButton(2));
  Run(0.3);
  EXPECT_EQ(BoxText(false), "Not enough credits");
  EXPECT_FALSE(Draw()->IsPending());
  EXPECT_EQ(DrawsAsked(), asked);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 499);
  // Position 0 means the event begins with that name, so this checks that no spending was
  // reported.
  for (const std::string& event : m_Reporting.events) EXPECT_NE(event.find("action_expend_credits"), 0u) << event;
}

TEST_F(GashaponDialogTest, FiftyPaidDrawsLandInMyRecordWithTheServersIdsAndBalances) {
  // Exactly the cost, so the draw must be accepted and leave a balance of 0.
  Seed(500, kGashaponNow - 100);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  KeyDown(Dialog::kFiftyKey);
  KeyUp(Dialog::kFiftyKey);
  // One frame sends the request; the checks up to the wait for the reply look at the dialog while
  // the draw is still out.
  Frame(1.0 / 60);
  EXPECT_EQ(Draw()->GetDrawCount(), 50);
  EXPECT_EQ(Draw()->GetFreeDraw(), 0);
  EXPECT_EQ(m_Reporting.events.back(), "action_expend_credits|Gashapon=500");
  EXPECT_FALSE(Usable(dialog->GetDrawButton(2))) << "off while the draw is out";
  ASSERT_TRUE(Answered(Draw()));
  Frame(1.0 / 60);
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  EXPECT_EQ(dialog->GetDrawnCount(), 50);
  EXPECT_TRUE(Blocked(dialog));
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 0) << "the server's balance";
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 0);
  EXPECT_EQ(m_pStored->RoleInt(Record::kCapsuleToyFreeUseTime), kGashaponNow - 100) << "a paid draw";
  EXPECT_EQ(dialog->GetCreditsLabel()->getString(), std::string("0"));
  EXPECT_FALSE(Query()->IsFreeAvailable());
  EXPECT_FALSE(Query()->IsValid());
  // Prizes leave this list as they are toasted. Only one frame has passed since the reply, so all
  // 50 are still in it.
  EXPECT_EQ(dialog->GetDrawnPrizes().size(), 50u);
  // Props stack under their ids; a gun is a piece of its own.
  for (const Dialog::SDrawnPrize& prize : dialog->GetDrawnPrizes()) {
    // A gun is looked up by its own id alone, while a prop must match in both its id and its
    // merchandise.
    bool found = Mine()->FindGun(prize.userPropId) != nullptr;
    for (const SWebSaveItemInfo& prop : Mine()->m_Props) {
      found = found || (prop.m_nUserItemId == prize.userPropId && prop.m_nMerchandiseId == prize.resId);
    }
    EXPECT_TRUE(found) << prize.resId << " " << prize.userPropId;
  }
}

TEST_F(GashaponDialogTest, TenDrawsShowTenToastsAndGiveThePaidButtonsBackAfterTheLast) {
  Seed(1000, kGashaponNow - 100);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  TapNode(dialog->GetDrawButton(1));
  Frame(1.0 / 60);
  EXPECT_EQ(Draw()->GetDrawCount(), 10);
  ASSERT_TRUE(Answered(Draw()));
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  std::set<CGameUI_popMessage*> before;
  int shown = 0;
  int firstAt = -1;
  // Ten toasts 0.7 s apart, each of 4 s: the last ends after about 11 s.
  for (int frame = 0; frame < 60 * 12 && Blocked(dialog); ++frame) {
    Frame(1.0 / 60);
    const std::set<CGameUI_popMessage*> now = Toasts(dialog);
    for (CGameUI_popMessage* toast : now) {
      // A toast not present in the previous frame is a new one. The frame is noted only when the
      // count reaches 1, so firstAt keeps the first toast.
      if (before.count(toast) == 0 && ++shown == 1) firstAt = frame;
    }
    before = now;
    // Five seconds in, about seven of the ten toasts have started, so the show is still running.
    if (frame == 60 * 5) {
      EXPECT_FALSE(Usable(dialog->GetDrawButton(0))) << "no draw during the show";
    }
  }
  EXPECT_EQ(shown, 10);
  EXPECT_NEAR(firstAt, 0.7 * 60, 3) << "the first 0.7 s after the reply";
  Run(0.5);
  EXPECT_FALSE(Blocked(dialog));
  EXPECT_TRUE(PaidMode(dialog));
  EXPECT_EQ(dialog->GetDrawnPrizes().size(), 0u) << "every prize toasted";
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 900);
}

TEST_F(GashaponDialogTest, AFreeDrawCostsNothingAndASecondOneBeforeTheHourIsRefused) {
  Seed(0, kGashaponNow - kGashaponHour - 5);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(FreeMode(dialog));
  TapNode(dialog->GetFreeButton());
  Frame(1.0 / 60);
  EXPECT_EQ(Draw()->GetFreeDraw(), 1);
  EXPECT_EQ(Draw()->GetDrawCount(), 1);
  ASSERT_TRUE(Answered(Draw()));
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  EXPECT_EQ(dialog->GetDrawnCount(), 1);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 0);
  // The free draw moves the stored time to the server's present, which starts the next hour; a
  // paid draw leaves it alone.
  EXPECT_EQ(m_pStored->RoleInt(Record::kCapsuleToyFreeUseTime), kGashaponNow);
  EXPECT_FALSE(dialog->IsFreeAfterDraw());
  // One prize: its toast comes at 5 s and lasts 4 s.
  for (int frame = 0; frame < 60 * 10 && Blocked(dialog); ++frame) Frame(1.0 / 60);
  EXPECT_FALSE(Blocked(dialog));
  EXPECT_TRUE(PaidMode(dialog)) << "the next free draw is an hour away";

  // The dialog is told the free draw is due while the server says it is not.
  dialog->EnterFreeMode();
  const size_t asked = DrawsAsked();
  KeyDown(Dialog::kFreeKey);
  KeyUp(Dialog::kFreeKey);
  ASSERT_TRUE(Answered(Draw()));
  // The request did reach the server, so the refusal is the server's and not a check in the
  // dialog.
  EXPECT_EQ(DrawsAsked(), asked + 1);
  EXPECT_EQ(Draw()->GetCode(), ApiNames::kCodeWrongState);
  char text[CUITexts::kBufferSize] = {};
  // The reply's code serves as the text id, so the expected message is looked up in the same way.
  GetUITextById(text, sizeof text, ApiNames::kCodeWrongState);
  EXPECT_EQ(BoxText(false), text);
  EXPECT_EQ(BoxText(true), "System error");
  EXPECT_FALSE(Blocked(dialog));
  // The refusal makes the dialog query the machine again, and that answer undoes the forced free
  // mode.
  ASSERT_TRUE(Answered(Query()));
  Frame(1.0 / 60);
  EXPECT_TRUE(PaidMode(dialog)) << "asked again, the server's times choose the mode";
  EXPECT_TRUE(dialog->GetCountdownLabel()->isVisible());
}

TEST_F(GashaponDialogTest, ADrawWithNoPrizesEndsItsShowAndGivesTheButtonsBack) {
  Seed(1000, kGashaponNow - 100);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Only the draw is answered by the fixture, and only after the dialog has opened on the real
  // machine. The reply carries no prizes and no credit balance.
  AnswerSigned("capsule_toy_draw", EmptyMachine());
  TapNode(dialog->GetDrawButton(0));
  ASSERT_TRUE(Answered(Draw()));
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  EXPECT_EQ(dialog->GetDrawnCount(), 0);
  // With no toast to wait for, the length of the opening animation decides the end: still blocked
  // 0.3 s before it, free 0.3 s after.
  Run(Dialog::kOpenAnimationSeconds - 0.3);
  EXPECT_TRUE(Blocked(dialog)) << "the opening show runs";
  Run(0.6);
  EXPECT_FALSE(Blocked(dialog));
  EXPECT_TRUE(PaidMode(dialog));
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 1000) << "a reply without balances takes nothing";
}

TEST_F(GashaponDialogTest, ADrawThatFailsOnTheWayGivesTheButtonsBack) {
  Seed(1000, kGashaponNow - 100);
  Dialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Changed only after Open, so the machine's query succeeds and the draw alone fails to connect.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  m_kit->texts["GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE"] = "Connection error";
  TapNode(dialog->GetDrawButton(1));
  Frame(1.0 / 60);
  EXPECT_FALSE(Usable(dialog->GetDrawButton(1)));
  ASSERT_TRUE(Answered(Draw()));
  Run(0.3);
  EXPECT_EQ(BoxText(true), "Connection error");
  EXPECT_FALSE(Blocked(dialog));
  EXPECT_TRUE(PaidMode(dialog));
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 1000);
}

TEST_F(GashaponDialogTest, TheJumpMarkOpensTheDialog) {
  Seed(1000, kGashaponNow - 100);
  ASSERT_TRUE(Com_JumpToUI(506, -1));
  // Longer than the jump's fade, during which the running scene would be the transition and not
  // the dialog's own.
  Run(1.0);
  EXPECT_NE(RunningLayer<Dialog>(), nullptr);
}

}  // namespace gashapon_dialog_test
