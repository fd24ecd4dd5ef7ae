// The online-gift tab through the director against zorvo-server in this
// process (see OnlineGiftLayerBed.h): the countdown, the wait for the
// server's heart-beat confirmation, the claim by key and the reward it
// brings, the last gift, midnight, a hidden tab and the failures.
#include <algorithm>

#include "cocos2d/sprites/CCSprite.h"
#include "screens/rewards/notice/CNoticeGiftTabs.h"
#include "screens/rewards/notice/OnlineGiftClock.h"
#include "tests/screens/rewards/notice/OnlineGiftLayerBed.h"

namespace online_gift_test {

namespace {

// The tab refreshes once a second and the server clock moves in fractions, so the second on show
// is only known to within a few. Callers list every text they accept.
bool OnlineLabelIsOneOf(cocos2d::CCLabelTTF* label, std::initializer_list<const char*> texts) {
  const std::string shown = LabelText(label);
  return std::any_of(texts.begin(), texts.end(), [&](const char* text) { return shown == text; });
}

}  // namespace

class OnlineGiftLayerTest : public OnlineGiftLayerBed {};

// Follows one gift from countdown to claim. Two conditions must both hold before the button
// appears: the local clock has passed 600 s, and the server has confirmed 20 beats of 30 s. The
// battle separates them, so the state where only time has passed can be seen.
TEST_F(OnlineGiftLayerTest, CountsDownThenPulsesOnceTheServerConfirmedAndTheKeyClaimsTheGift) {
  DrawWholeFrames();
  Seed(0, 0);
  COnlineGiftLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetNextGiftInterval(), 600);
  EXPECT_TRUE(CountingDown(layer));
  EXPECT_TRUE(OnlineLabelIsOneOf(layer->GetTimeLabel(), {"9:59", "9:58", "9:57"})) << LabelText(layer->GetTimeLabel());
  // The gift's picture is drawn in its own colour.
  const cocos2d::CCPoint middle = MiddleOf(layer->GetGiftPicture());
  // The picture is one solid colour, so its middle pixel stands for all of it. A swap of red and
  // blue would turn 20 into 160, far beyond the tolerance of 12.
  const SPixel pixel = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  EXPECT_NEAR(pixel.r, kOnlineGiftRgb[0], 12);
  EXPECT_NEAR(pixel.g, kOnlineGiftRgb[1], 12);
  EXPECT_NEAR(pixel.b, kOnlineGiftRgb[2], 12);

  // Time passed, 19 beats confirmed of the 20 needed (the last one held
  // back in a battle): not yet.
  Pass(570);
  // Open ran 1.5 s and the last pass 570 s, so this one ends at 602.5 s. The 20th beat falls due
  // at 600 s, inside the battle, and is not reported.
  Pass(31, true);
  Pass(0.5, true);
  EXPECT_EQ(Heart()->GetConfirmedBeats(), 19);
  EXPECT_TRUE(NothingShown(layer));
  EXPECT_FALSE(IsOnlineGiftWaiting(Mine(), GetServerTime()));
  // With the gift unconfirmed the key must not reach the server, even though the countdown is
  // over.
  PressA();
  Pass(0.5);
  EXPECT_EQ(ClaimsAsked(), 0u);

  // Out of the battle the held beat is reported and answered. The pass is also longer than the
  // tab's one-second update, which has to run before the button appears.
  Pass(1.5);
  EXPECT_EQ(Heart()->GetConfirmedBeats(), 20);
  EXPECT_TRUE(Ready(layer));
  EXPECT_TRUE(IsOnlineGiftWaiting(Mine(), GetServerTime()));
  EXPECT_TRUE(CNoticeGiftTabs().IsOnlineGiftWaiting()) << "what the tool bar reads";
  EXPECT_FALSE(Shown(layer->GetTimeLabel()));

  const int32_t coins = Mine()->m_Role.GetCoins();
  PressA();
  ASSERT_TRUE(Answered(Claim()));
  Pass(0.5);
  EXPECT_EQ(ClaimsAsked(), 1u);
  EXPECT_EQ(Claim()->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + 100);
  EXPECT_EQ(m_pStored->RoleInt(Record::kGold), coins + 100);
  // A claim moves several values together: the step taken, the day's seconds, the confirmed beats
  // and the start of the clock. If the 20 old beats stayed, they would count towards the 60 that
  // the 1800 s step needs.
  EXPECT_EQ(Daily(SWebSaveRoleInfo::kOnlineLastGiftSeconds), 600);
  EXPECT_EQ(Daily(SWebSaveRoleInfo::kOnlineSeconds), 0);
  EXPECT_EQ(layer->GetNextGiftInterval(), 1800);
  EXPECT_EQ(layer->GetCountedSeconds(), 0);
  EXPECT_EQ(Heart()->GetConfirmedBeats(), 0);
  EXPECT_NEAR(COnlineClock::StartedAt(), GetServerTime(), 1);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back()->GetTag(), COnlineGiftLayer::kReplyBoxTag);
  EXPECT_EQ(BoxTitle(), "Won");
  EXPECT_TRUE(ShowsText(Boxes().back(), "Coins x100"));

  // The next step counts down from its own interval.
  Pass(1.5);
  EXPECT_TRUE(CountingDown(layer));
  EXPECT_TRUE(OnlineLabelIsOneOf(layer->GetTimeLabel(), {"29:59", "29:58", "29:57"}))
      << LabelText(layer->GetTimeLabel());
}

TEST_F(OnlineGiftLayerTest, AfterTheLastGiftTheButtonStaysHidden) {
  // 1,800 s counted by the server already: the last step needs no beat.
  Seed(1800, 600);
  COnlineGiftLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetNextGiftInterval(), 1800);
  // No beat is needed, but the remainder must still be negative. The 1.5 s that Open lets pass
  // takes it from 0 to -1.
  EXPECT_TRUE(Ready(layer));
  TapNode(layer->GetClaimButton());
  ASSERT_TRUE(Answered(Claim()));
  Pass(0.5);
  EXPECT_EQ(Claim()->GetCode(), ApiNames::kCodeOk);
  EXPECT_TRUE(ShowsText(Boxes().back(), "Pop x5"));
  EXPECT_EQ(Daily(SWebSaveRoleInfo::kOnlineLastGiftSeconds), 1800);
  EXPECT_EQ(layer->GetNextGiftInterval(), 0);
  // Twenty more minutes with beats running bring nothing, since the ladder has no step above 1800
  // s.
  Pass(1200);
  EXPECT_TRUE(NothingShown(layer));
  EXPECT_FALSE(IsOnlineGiftWaiting(Mine(), GetServerTime()));
  // Called directly, past the hidden button: the request itself has to stop when no gift is left,
  // so the log still holds one claim.
  layer->RequestOnlineGift();
  Pass(0.5);
  EXPECT_EQ(ClaimsAsked(), 1u);
}

// Starts 30 s before midnight with both day values set and the tab on the second step, so each
// reset shows as a change. Clearing the last gift is what takes the ladder back to 600 s.
TEST_F(OnlineGiftLayerTest, CrossingMidnightClearsBothDayValuesAndStartsFromTheFirstGift) {
  const int64_t beforeMidnight = kOnlineNow + 14 * 3600 - 30;  // 23:59:30
  Seed(300, 600, beforeMidnight);
  COnlineGiftLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetNextGiftInterval(), 1800);
  EXPECT_EQ(layer->GetCountedSeconds(), 300);
  // Set to a value other than zero, otherwise the check for 0 after midnight would prove nothing.
  Heart()->SetConfirmedBeats(4);
  // In a battle, so that no heart reply of the old day lands meanwhile.
  Pass(40, true);
  EXPECT_EQ(Daily(SWebSaveRoleInfo::kOnlineSeconds), 0);
  EXPECT_EQ(Daily(SWebSaveRoleInfo::kOnlineLastGiftSeconds), 0);
  EXPECT_EQ(layer->GetNextGiftInterval(), 600);
  EXPECT_EQ(layer->GetCountedSeconds(), 0);
  EXPECT_EQ(Heart()->GetConfirmedBeats(), 0);
  // The clock restarts at the update that notices the new day, which may come a little after
  // midnight, hence a range and not an exact time.
  EXPECT_GE(COnlineClock::StartedAt(), beforeMidnight + 30);
  EXPECT_LE(COnlineClock::StartedAt(), GetServerTime());
  EXPECT_TRUE(CountingDown(layer));
}

TEST_F(OnlineGiftLayerTest, AHiddenTabStaysHiddenAndShowingItRevealsItAtOnce) {
  Seed(0, 0);
  COnlineGiftLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  layer->Hide();
  // Long enough for the gift to become ready while hidden. The tab's updates must not bring the
  // button or the time back.
  Pass(602);
  EXPECT_TRUE(layer->IsHidden());
  EXPECT_FALSE(IsControlUsable(layer->GetClaimButton()));
  EXPECT_FALSE(Shown(layer->GetTimeLabel()));
  EXPECT_FALSE(Shown(layer->GetGiftPicture()));
  PressA();
  Pass(0.5);
  EXPECT_EQ(ClaimsAsked(), 0u);

  layer->Show();
  EXPECT_TRUE(Shown(layer->GetGiftPicture()));
  // The picture returns with Show itself; the button is checked after one more of the
  // once-a-second updates.
  Pass(1.25);
  EXPECT_TRUE(Ready(layer));
}

TEST_F(OnlineGiftLayerTest, ARefusalAndALostClaimEachShowTheirBoxAndKeepTheDay) {
  Seed(0, 0);
  COnlineGiftLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  // Asked early: the server refuses.
  layer->RequestOnlineGift();
  ASSERT_TRUE(Answered(Claim()));
  Pass(0.5);
  EXPECT_EQ(Claim()->GetCode(), ApiNames::kCodeWrongState);
  EXPECT_EQ(BoxTitle(), "Tips");
  EXPECT_EQ(layer->GetNextGiftInterval(), 600);
  EXPECT_EQ(Daily(SWebSaveRoleInfo::kOnlineLastGiftSeconds), 0);

  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  // The box of the refusal may still be open, so the wait is for one more box than before.
  // Otherwise the title read next could be the old one.
  const size_t boxes = Boxes().size();
  layer->RequestOnlineGift();
  PumpUntil([&] { return Boxes().size() > boxes; });
  EXPECT_EQ(BoxTitle(), "Timed out");
  EXPECT_EQ(layer->GetNextGiftInterval(), 600);
}

// The ladder only gives coins and pops, so the fixture answers in the server's place to bring the
// other kinds. The requests are made directly, without waiting for a gift to be ready.
TEST_F(OnlineGiftLayerTest, EveryGiftKindShowsItsRewardAndAReplyWithoutAGiftChangesNothing) {
  Seed(0, 0);
  COnlineGiftLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  struct SCase {
    const char* gift;
    const char* text;
  };
  const SCase cases[] = {
      {"{\"gift_type\":4,\"cnt\":7,\"gift_sign\":600}", "Credits x7"},
      {"{\"gift_type\":3,\"cnt\":40,\"gift_sign\":600}", "EXP x40"},
      {"{\"gift_type\":1,\"cnt\":3,\"gift_sign\":600}", "Pop x3"},
  };
  for (const SCase& c : cases) {
    // Back to the first step for each case, so the interval of 1800 afterwards comes from this
    // reply and not from the one before.
    Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineLastGiftSeconds] = 0;
    AnswerClaim(std::string(",\"gift_info\":") + c.gift);
    layer->RequestOnlineGift();
    ASSERT_TRUE(Answered(Claim()));
    Pass(0.5);
    EXPECT_TRUE(ShowsText(Boxes().back(), c.text)) << c.text;
    EXPECT_EQ(layer->GetNextGiftInterval(), 1800) << c.text;
  }

  // No gift record: an error box, the day's values as they were.
  Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineLastGiftSeconds] = 600;
  Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds] = 90;
  // The reply has code 0, so the code alone must not count as a gift received. The 600 and 90 set
  // above would show any reset.
  AnswerClaim("");
  layer->RequestOnlineGift();
  ASSERT_TRUE(Answered(Claim()));
  Pass(0.5);
  EXPECT_EQ(BoxTitle(), "Tips");
  EXPECT_EQ(Daily(SWebSaveRoleInfo::kOnlineLastGiftSeconds), 600);
  EXPECT_EQ(Daily(SWebSaveRoleInfo::kOnlineSeconds), 90);
  EXPECT_EQ(layer->GetNextGiftInterval(), 1800);
}

}  // namespace online_gift_test
