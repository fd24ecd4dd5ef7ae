// The battle report through the real director over the depot battle of a
// logged-in guest: the death screen's revive with a held or a bought
// revive kit, the way out by mode (scene change before the battle is
// left), and a won campaign's sequence of toasts, stamp and count into the
// player bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/save/SWebSaveItemInfo.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios/CShellPlatformBridge.h"
#include "ios_gl/report/CReportBattleBed.h"
#include "platform/services/COpenURL.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_RollFrame.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/report/RateMeDecision.h"

namespace report_test {

namespace {

using Report = CGameUI_Scene_BattleReport_Result;

// The caller owns the new object until it is added to a parent, which then takes the reference
// over.
json_object* ReportTestInt(int64_t value) { return json_object_new_int64(value); }

// My record holding `kits` revive kits and `credits` credits.
void ReportTestHolding(json_object* record, int kits, int credits) {
  // The role is edited in place, so its other fields keep their values.
  json_object* role = json_object_object_get(record, ApiNames::Record::kRoleInfo);
  json_object_object_add(role, ApiNames::Record::kPoint, ReportTestInt(credits));
  // Without kits the item list is left as it is, instead of gaining an entry with a count of 0.
  if (kits == 0) return;
  json_object* item = json_object_new_object();
  json_object_object_add(item, ApiNames::Record::kUpid, ReportTestInt(9100));
  // The id comes from the game's settings, the same place the tests read it from when they look
  // for the kit.
  json_object_object_add(item, ApiNames::Record::kRid, ReportTestInt(g_GameSettings.n_FAD_MerchID));
  json_object_object_add(item, ApiNames::Record::kCnt, ReportTestInt(kits));
  json_object_array_add(json_object_object_get(record, ApiNames::Record::kItemList), item);
}

class BattleReportTest : public CReportBattleBed {
 protected:
  // The fighter dies where he stands; the death screen comes up.
  Report* DieAndWaitForDeathScreen() {
    CActorPlayer* fighter = m_pBattle->Fighter();
    EXPECT_NE(fighter, nullptr);
    // EXPECT_NE does not stop the helper, and an ASSERT cannot be used in a function that returns
    // a value. The null is returned by hand, and the tests assert on it.
    if (fighter == nullptr) return nullptr;
    // Noted before the hit, since the checks after a revival need the place where he stood.
    // Indices 0 and 2 are the ground plane; the height at index 1 is left out.
    m_afDiedAt[0] = fighter->GetPositionRef()[0];
    m_afDiedAt[1] = fighter->GetPositionRef()[2];
    SDamagePara hit;
    // One hit of 10000 without any flags has to be enough to kill, since no second one follows.
    hit.m_fDamage = 1.0e4f;
    hit.m_dwFlags = 0;
    hit.m_nHitPart = SDamagePara::kHitTrunk;
    hit.m_nAttackerLevel = 1;
    fighter->TakeDamage(hit);
    Report* report = nullptr;
    RunUntil([&] {
      report = RunningReport();
      // Waits for the last step and for the requests to end, so that a tap right afterwards finds
      // the buttons ready.
      return report != nullptr && report->GetStep() == Report::kStepFinal && NoneInFlight();
    });
    return report;
  }
  // Where the fighter stood, as position component 0 followed by component 2. A test compares
  // element 1 with index 2 of the new position.
  float m_afDiedAt[2] = {};
};

TEST_F(BattleReportTest, TheDeathScreenRevivesInPlaceWithAHeldKit) {
  // One kit and no credits, so the revival can be paid for by the kit alone.
  EnterEdited([](json_object* record) { ReportTestHolding(record, 1, 0); });
  ASSERT_EQ(Mine()->GetItemCount(g_GameSettings.n_FAD_MerchID), 1);
  Report* report = DieAndWaitForDeathScreen();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->getTag(), Report::kLayerTag);
  EXPECT_EQ(report->GetMode(), CGameSystem::kModeCampaign);
  EXPECT_TRUE(report->IsDead());
  ASSERT_NE(report->GetExitButton(), nullptr);
  EXPECT_TRUE(report->GetExitButton()->isVisible());
  EXPECT_TRUE(ShowsText(report->GetContinueButton(), GetUITextByKey("GAME_UI_REPORT_BTN_REVIVE")));
  EXPECT_TRUE(m_pBattle->System().IsPaused());

  Tap(report->GetContinueButton());
  // The report leaves the screen once the revival is done, so its absence is the signal to look at
  // the fighter.
  ASSERT_TRUE(RunUntil([] { return RunningReport() == nullptr; }, 120));
  CActorPlayer* fighter = m_pBattle->Fighter();
  ASSERT_NE(fighter, nullptr);
  EXPECT_FALSE(fighter->IsDead());
  EXPECT_EQ(fighter->GetStatistics().m_nRevives, 1);
  // Where he fell, on the ground plane.
  EXPECT_NEAR(fighter->GetPositionRef()[0], m_afDiedAt[0], 1.0f);
  EXPECT_NEAR(fighter->GetPositionRef()[2], m_afDiedAt[1], 1.0f);
  // Looks up the entry itself and not just a count: the used kit stays in the record as an entry
  // with nothing available, which a missing entry would not show.
  const SWebSaveItemInfo* kit = nullptr;
  for (const SWebSaveItemInfo& prop : Mine()->m_Props) {
    if (prop.m_nMerchandiseId == g_GameSettings.n_FAD_MerchID) kit = &prop;
  }
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->GetAvailable(), 0) << "the kit counts as used";
  EXPECT_FALSE(m_pBattle->System().IsPaused());
  EXPECT_TRUE(IsInBattle());
}

TEST_F(BattleReportTest, WithoutAKitTheBuyBoxBuysOneAndRevives) {
  // No kit but 500 credits, so the continue button has to go through the purchase.
  EnterEdited([](json_object* record) { ReportTestHolding(record, 0, 500); });
  Report* report = DieAndWaitForDeathScreen();
  ASSERT_NE(report, nullptr);
  Tap(report->GetContinueButton());
  std::vector<CGameUI_messagebox*> boxes;
  CollectOfKind(report, &boxes);
  // Exactly one box may be open. Its tag then tells that it is the offer to buy a kit and not some
  // other message.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes.front()->GetTag(), Report::kBuyReviveBoxTag);
  Tap(boxes.front()->GetButton(1));
  // Allows 600 steps instead of the 120 given to a held kit, because the purchase has to reach the
  // server and come back first.
  ASSERT_TRUE(RunUntil([] { return RunningReport() == nullptr; }, 600));
  EXPECT_FALSE(m_pBattle->Fighter()->IsDead());
  // My record's balance is the server's after the purchase.
  RunUntil(&CReportBattleBed::NoneInFlight, 600);
  // Shows that something was charged. The equality below would also hold if both balances had
  // stayed at 500.
  EXPECT_LT(Mine()->m_Role.GetCredits(), 500);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), m_pStored->RoleInt(ApiNames::Record::kPoint));
}

// The tag of a row whose continue revives: the report gone, no screen built.
constexpr int kReportTestBackInBattle = -100;

// The mode and result are what the report opens with. The current mode is set on the game system
// after that, and the tag names the screen that continue should lead to. The last field tells
// whether the battle is left on the way.
struct SReportRoutingRow {
  int mode;
  int result;
  int currentMode;
  int network;
  int tag;
  bool leavesBattle;
};

TEST_F(BattleReportTest, ContinueOpensTheNextScreenByModeBeforeTheBattleIsLeft) {
  // Kits for the death screens that revive.
  EnterEdited([](json_object* record) { ReportTestHolding(record, 5, 0); });
  // Rows that differ in one value show what that value decides. A report of mode 101 with result 1
  // leads to the lottery with the battle kept, but to the campaign lobby once the current mode is
  // 0. Mode 0 leads to the offline lobby or the cover depending on the network. Result 0 is a
  // death screen, which revives in 101 and 302 but not in 301 and 203.
  const SReportRoutingRow rows[] = {
      {101, 2, 101, 1, kCampaignLobbyTag, true}, {101, 1, 101, 1, kLotteryTag, false},
      {101, 1, 0, 1, kCampaignLobbyTag, true},   {201, 1, 201, 1, kWinnerTag, false},
      {202, 2, 202, 1, kWinnerTag, false},       {301, 3, 301, 1, kWinnerTag, false},
      {203, 1, 203, 1, kArenaLobbyTag, true},    {302, 1, 302, 1, kCoopChartTag, false},
      {0, 1, 0, 0, kOfflineLobbyTag, true},      {0, 1, 0, 1, kCoverTag, true},
      {101, 0, 101, 1, kReportTestBackInBattle, false}, {302, 0, 302, 1, kReportTestBackInBattle, false},
      {301, 0, 301, 1, kWinnerTag, false},       {203, 0, 203, 1, kArenaLobbyTag, true}};
  for (const SReportRoutingRow& row : rows) {
    SCOPED_TRACE("mode " + std::to_string(row.mode) + " result " + std::to_string(row.result) + " current " +
                 std::to_string(row.currentMode) + " network " + std::to_string(row.network));
    // Each row starts in a battle of its own mode, since the row before may have left the battle
    // or put another screen over it.
    ASSERT_NO_FATAL_FAILURE(ResetToBattle(row.mode));
    g_ReportBedNetwork = row.network;
    Report* report = OpenReport(row.mode, row.result);
    ASSERT_NE(report, nullptr);
    // Changed only after the report is open: it keeps the mode it was opened with, while the
    // system already reports another.
    m_pBattle->System().SetGameMode(row.currentMode);
    ASSERT_TRUE(IsControlUsable(report->GetContinueButton()));
    Tap(report->GetContinueButton());
    // A revival builds no screen, so these rows check that the report went away and the battle
    // runs on, then skip the checks of a new scene.
    if (row.tag == kReportTestBackInBattle) {
      EXPECT_TRUE(RunUntil([] { return RunningReport() == nullptr; }, 120));
      EXPECT_TRUE(BuiltInBattle().empty());
      EXPECT_FALSE(m_pBattle->System().IsPaused());
      EXPECT_TRUE(IsInBattle());
      continue;
    }
    EXPECT_TRUE(RunUntil([&] { return RunningTag() == row.tag; }, 120)) << RunningTag();
    // The list holds one flag for each screen built, true if the battle was still on at that
    // moment. A size of 1 also rules out a second scene change.
    ASSERT_EQ(BuiltInBattle().size(), 1u);
    EXPECT_TRUE(BuiltInBattle().front()) << "the scene is built before the battle is left";
    EXPECT_EQ(IsInBattle(), !row.leavesBattle);
    // Out of the battle nothing of it is left to go back to; otherwise the
    // battle's scene stays under the report's successor.
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), row.leavesBattle ? 1u : 2u);
  }
}

TEST_F(BattleReportTest, ADeathScreenOfModeZeroHasNoExitAndItsContinueLeavesTheBattle) {
  // The two rows differ in the network alone, which decides between the cover and the offline
  // lobby.
  const struct {
    int network;
    int tag;
  } rows[] = {{1, kCoverTag}, {0, kOfflineLobbyTag}};
  for (const auto& row : rows) {
    SCOPED_TRACE("network " + std::to_string(row.network));
    ASSERT_NO_FATAL_FAILURE(ResetToBattle(CGameSystem::kModeSinglePlayerOffline));
    g_ReportBedNetwork = row.network;
    Report* report = OpenReport(CGameSystem::kModeSinglePlayerOffline, 0);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->IsDead());
    // There is no separate exit here, so the continue button takes that part and carries the exit
    // text, as checked below.
    EXPECT_EQ(report->GetExitButton(), nullptr);
    std::vector<GameUI_customBtn*> buttons;
    CollectOfKind(report, &buttons);
    // Goes through all the buttons, so a revive offered anywhere on the report would be found, not
    // just on the continue button.
    for (GameUI_customBtn* button : buttons) {
      EXPECT_FALSE(ShowsText(button, GetUITextByKey("GAME_UI_REPORT_BTN_REVIVE")));
    }
    ASSERT_TRUE(IsControlUsable(report->GetContinueButton()));
    EXPECT_TRUE(ShowsText(report->GetContinueButton(), GetUITextByKey("GAME_UI_REPORT_BTN_EXIT")));
    Tap(report->GetContinueButton());
    EXPECT_TRUE(RunUntil([&] { return RunningTag() == row.tag; }, 120)) << RunningTag();
    ASSERT_EQ(BuiltInBattle().size(), 1u);
    EXPECT_TRUE(BuiltInBattle().front()) << "the scene is built before the battle is left";
    EXPECT_FALSE(IsInBattle());
  }
}

TEST_F(BattleReportTest, KeyMainDoesNothingOnADeathScreenOf101_203Or302AndAContinues) {
  EnterEdited([](json_object* record) { ReportTestHolding(record, 5, 0); });
  // The arena mode is the one of the three whose death screen cannot revive. There continue builds
  // one screen and leaves the battle.
  const struct {
    int mode;
    bool revives;
  } rows[] = {{CGameSystem::kModeCampaign, true},
              {CGameSystem::kModeArenaCooperation, false},
              {CGameSystem::kModeMultiPlayerCooperation, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE("mode " + std::to_string(row.mode));
    ASSERT_NO_FATAL_FAILURE(ResetToBattle(row.mode));
    Report* report = OpenReport(row.mode, 0);
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(IsControlUsable(report->GetContinueButton()));
    report->OnKeyDown(CUIKeyEvent::create(Report::kKeyMain));
    // Two steps give a wrongly accepted key the time to show an effect before the report is
    // checked.
    m_pBattle->Step();
    m_pBattle->Step();
    EXPECT_EQ(RunningReport(), report);
    EXPECT_TRUE(IsControlUsable(report->GetContinueButton()));
    EXPECT_TRUE(BuiltInBattle().empty());
    report->OnKeyDown(CUIKeyEvent::create(Report::kKeyContinue));
    EXPECT_TRUE(RunUntil([] { return RunningReport() == nullptr; }, 120));
    // Zero screens for a revival, one for the way out of the arena. The check next to it tells
    // whether the battle is still on.
    EXPECT_EQ(BuiltInBattle().size(), row.revives ? 0u : 1u);
    EXPECT_EQ(IsInBattle(), row.revives);
  }
}

TEST_F(BattleReportTest, AWonCampaignTostsItsBonusesStampsTheRatingAndCountsIntoTheBar) {
  CActorPlayer* fighter = m_pBattle->Fighter();
  ASSERT_NE(fighter, nullptr);
  SBattleStatistics& st = fighter->GetStatistics();
  // Enough is set for several bonuses to have something to announce and for a rating to be
  // stamped, so the sequence runs through its toasts, the stamp and the count.
  st.m_nTimeExp = 30;
  st.m_nKillExp = 10;
  st.m_nExpSkillValue = 20;
  st.m_nExpSkillBonus = 10;
  st.m_nRewardCoins = 5;
  st.m_nPop = 2;
  st.m_nCoins = 7;
  st.m_nGrade = 5;
  // The record must not cross a rank during the count. A rank pop-up holds it for four seconds, or
  // 240 frames, and the check for about 60 transfer frames would fail.
  SetMidRankExperience(50);
  // The record already holds the totals after the battle. The report counts its shown figures up
  // to them, so these are the values the count must end on.
  const int64_t expAfter = Mine()->m_Role.GetExp();
  const int32_t coinsAfter = Mine()->m_Role.GetCoins();
  OpenBattleReport(CGameSystem::kModeCampaign, 1);
  std::vector<int> toastTags;
  cocos2d::CCSprite* stamp = nullptr;
  int transferFrames = 0;
  // The counting loop: how often it came on, the transfer frames it was off.
  int loopStarts = 0;
  int silentTransferFrames = 0;
  bool loopWasOn = false;
  Report* report = nullptr;
  // The check runs after each step and doubles as a recorder: the toasts, the stamp and the sound
  // come and go, so they are noted while they show and compared after the last step.
  RunUntil([&] {
    report = RunningReport();
    if (report == nullptr) return false;
    std::vector<CGameUI_popMessage*> toasts;
    CollectOfKind(report, &toasts);
    // A toast of the sequence carries its step as its tag.
    if (!toasts.empty() && !report->IsReady() && (toastTags.empty() || toastTags.back() != report->GetStep())) {
      toastTags.push_back(report->GetStep());
    }
    if (report->GetStep() == Report::kStepTransfer) {
      ++transferFrames;
      // Compared with zero at the end: the loop has to sound in every frame of the transfer,
      // including the first.
      if (!IsCountingSoundPlaying()) ++silentTransferFrames;
    }
    // Counts a start only when the sound goes from off to on. A loop that broke off and came back
    // would give 2.
    if (IsCountingSoundPlaying() && !loopWasOn) ++loopStarts;
    loopWasOn = IsCountingSoundPlaying();
    // Found by its z-order among the report's sprites and remembered at once, since it need not
    // still be there at the end. Later the pointer is only compared with null.
    if (stamp == nullptr && report->GetStep() == Report::kStepRatingStamp) {
      std::vector<cocos2d::CCSprite*> sprites = ChildrenOfKind<cocos2d::CCSprite>(report);
      for (cocos2d::CCSprite* sprite : sprites) {
        if (sprite->getZOrder() == Report::kStampZOrder) stamp = sprite;
      }
    }
    return report->GetStep() == Report::kStepFinal;
  });
  ASSERT_NE(report, nullptr);
  ASSERT_GE(toastTags.size(), 2u);
  // Step 3 has to be among the toasts noted, with step 4 directly after it. Any toast between them
  // would fail the test.
  const auto three = std::find(toastTags.begin(), toastTags.end(), 3);
  ASSERT_NE(three, toastTags.end());
  ASSERT_NE(three + 1, toastTags.end());
  EXPECT_EQ(*(three + 1), 4);
  EXPECT_NE(stamp, nullptr);
  EXPECT_TRUE(report->GetRatingIcon() != nullptr && report->GetRatingIcon()->isVisible());
  // 50 experience: one second of frames.
  EXPECT_NEAR(transferFrames, 60, 2);
  // One loop over the whole count, off once it is done.
  EXPECT_EQ(loopStarts, 1);
  EXPECT_EQ(silentTransferFrames, 0);
  EXPECT_FALSE(IsCountingSoundPlaying());
  // The shown figures must end exactly on the record's totals, with no remainder lost to the
  // counting by frames.
  EXPECT_EQ(report->GetTransfer().GetShownExp(), expAfter);
  EXPECT_EQ(report->GetTransfer().GetShownCoins(), coinsAfter);
  EXPECT_EQ(std::string(report->GetTitleLabel()->getString()), GetUITextByKey("GAME_UI_REPORT_TITLE_WIN"));
  const cocos2d::ccColor3B green = report->GetTitleLabel()->getColor();
  EXPECT_EQ(green.r, 100);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.b, 100);
}

TEST_F(BattleReportTest, EachRankTheCountCrossesShowsItsPopUpAndHoldsTheCountFourSeconds) {
  CActorPlayer* fighter = m_pBattle->Fighter();
  ASSERT_NE(fighter, nullptr);
  SBattleStatistics& st = fighter->GetStatistics();
  // Clears what the battle has gathered so far, so that the 270 set below is all the experience
  // the report counts.
  st.Reset();
  // From 90 to 360: rank 2 at 100, rank 3 at 350.
  st.m_nTimeExp = 270;
  // The record holds the total after the battle, so the count starts at 360 - 270 = 90, just below
  // the second rank.
  Mine()->m_Role.SetExp(360);
  const int maxRank = g_GameSettings.n_PlayerMaxRankLevel;
  // Makes sure that the tables still put two ranks between 90 and 360. If they changed, the
  // pop-ups expected below would be wrong for a reason outside the report.
  ASSERT_EQ(GetRankByExp(RecordTables(), 90, maxRank) + 2, GetRankByExp(RecordTables(), 360, maxRank));
  OpenBattleReport(CGameSystem::kModeCampaign, 1);
  // Counts the frames of the transfer step, the holds included. At 60 frames a second, 2.7 s of
  // counting make 162 and two holds of four seconds make 480, 642 in all.
  int frames = 0;
  std::vector<std::string> rankUps;
  Report* report = nullptr;
  RunUntil(
      [&] {
        report = RunningReport();
        if (report == nullptr) return false;
        if (report->GetStep() == Report::kStepTransfer) {
          ++frames;
          std::vector<CGameUI_popMessage*> toasts;
          CollectOfKind(report, &toasts);
          // Told apart by their texts: a later toast may take a freed one's place.
          for (CGameUI_popMessage* toast : toasts) {
            std::string text;
            // Joins all the lines of a toast into one key, so that two rank pop-ups differ as soon
            // as one of their lines does.
            for (const std::string& line : shell_test::LabelTextsUnder(toast)) text += line + "\n";
            if (std::find(rankUps.begin(), rankUps.end(), text) == rankUps.end()) rankUps.push_back(text);
          }
        }
        return report->GetStep() == Report::kStepFinal;
      },
      2400);
  ASSERT_NE(report, nullptr);
  // 2.7 s of count and 4 s for each rank.
  EXPECT_NEAR(frames, 162 + 480, 2);
  EXPECT_EQ(rankUps.size(), 2u);
  EXPECT_EQ(report->GetTransfer().GetShownExp(), 360);
}

TEST_F(BattleReportTest, ModeZeroAndALostBattleGoStraightToTheButtons) {
  const struct {
    int mode;
    int result;
  } rows[] = {{CGameSystem::kModeSinglePlayerOffline, 1}, {CGameSystem::kModeCampaign, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE("mode " + std::to_string(row.mode) + " result " + std::to_string(row.result));
    ASSERT_NO_FATAL_FAILURE(ResetToBattle(row.mode));
    // Bonuses that would toast, a rating that would stamp.
    SBattleStatistics& st = m_pBattle->Fighter()->GetStatistics();
    st.m_nTimeExp = 30;
    st.m_nExpSkillValue = 20;
    st.m_nExpSkillBonus = 10;
    st.m_nRewardCoins = 5;
    st.m_nPop = 2;
    st.m_nGrade = 5;
    OpenBattleReport(row.mode, row.result);
    // The distinct steps in the order they came. Anything other than 0 and the final step would
    // mean that part of the sequence ran.
    std::vector<int> steps;
    bool toasted = false;
    bool counted = false;
    Report* report = nullptr;
    RunUntil([&] {
      report = RunningReport();
      if (report == nullptr) return false;
      if (steps.empty() || steps.back() != report->GetStep()) steps.push_back(report->GetStep());
      std::vector<CGameUI_popMessage*> toasts;
      CollectOfKind(report, &toasts);
      // Once set it stays set, so a toast that is gone again before the last step still counts.
      toasted = toasted || !toasts.empty();
      counted = counted || IsCountingSoundPlaying();
      return report->GetStep() == Report::kStepFinal && NoneInFlight();
    });
    ASSERT_NE(report, nullptr);
    for (int step : steps) EXPECT_TRUE(step == 0 || step == Report::kStepFinal) << step;
    EXPECT_FALSE(toasted);
    EXPECT_FALSE(counted);
    EXPECT_TRUE(IsControlUsable(report->GetContinueButton()));
    // The rating icon may be missing or merely hidden; either is right as long as it does not
    // show.
    EXPECT_EQ(report->GetRatingIcon() != nullptr && report->GetRatingIcon()->isVisible(), false);
  }
}

// The battle without its local player while the report shows.
class CReportTestNoLocalPlayer {
 public:
  // Takes the local player away for the life of the object. The destructor puts him back even when
  // a failed ASSERT leaves the test early, so the fixture's teardown finds him again.
  CReportTestNoLocalPlayer() : m_pKept(CActorPlayer::GetLocalPlayer()) { CActorPlayer::SetLocalPlayer(nullptr); }
  ~CReportTestNoLocalPlayer() { CActorPlayer::SetLocalPlayer(m_pKept); }

 private:
  // Only remembered, not owned: the fighter lives on in the battle meanwhile.
  CActorPlayer* m_pKept;
};

TEST_F(BattleReportTest, WithoutALocalPlayerTheReportHidesTheOverlayAndShowsItsButtons) {
  // Has to stand before the report is opened, as the report must find no player from its first
  // step on.
  CReportTestNoLocalPlayer gone;
  OpenBattleReport(CGameSystem::kModeCampaign, 1);
  Report* report = nullptr;
  bool toasted = false;
  RunUntil([&] {
    report = RunningReport();
    if (report == nullptr) return false;
    std::vector<CGameUI_popMessage*> toasts;
    CollectOfKind(report, &toasts);
    toasted = toasted || !toasts.empty();
    return report->GetStep() == Report::kStepFinal && NoneInFlight();
  });
  ASSERT_NE(report, nullptr);
  // The result of RunUntil is not looked at, so this tells a finished report from one that was
  // still on its way when the time ran out.
  EXPECT_EQ(report->GetStep(), Report::kStepFinal);
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_FALSE(toasted);
  EXPECT_TRUE(IsControlUsable(report->GetContinueButton()));
  // The panel's figures need the player's statistics.
  EXPECT_EQ(report->GetKillsLabel(), nullptr);
}

TEST_F(BattleReportTest, ThePanelShowsTheRankOfMyRecordsExperience) {
  const int maxRank = g_GameSettings.n_PlayerMaxRankLevel;
  // Doubles from 1 until the rank is at least 3. With that rank starting at 350, 256 is still too
  // little and 512 ends the loop. The bound of 2 to the power of 40 ends it for a table without
  // such a rank, and the ASSERT below then fails.
  int64_t experience = 1;
  while (GetRankByExp(RecordTables(), experience, maxRank) < 3 && experience < (int64_t{1} << 40)) experience *= 2;
  Mine()->m_Role.SetExp(experience);
  const int rank = GetRankByExp(RecordTables(), experience, maxRank);
  ASSERT_GE(rank, 3);
  // Opened as a lost battle, which goes straight to its last step, so no count moves the figures
  // while the rank is read.
  OpenBattleReport(CGameSystem::kModeCampaign, 2);
  Report* report = nullptr;
  RunUntil([&] {
    report = RunningReport();
    return report != nullptr && report->GetStep() == Report::kStepFinal;
  });
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(LabelText(report->GetRankLabel()), std::to_string(rank));
}

// The shell's platform bridge in place for a test, the addresses it opens
// recorded instead of reaching the desktop; the rate-me state back at 0.
struct CReportTestShellPlatform {
  // The launcher keeps a pointer to this object, so the object must stay in place until the
  // destructor has removed the launcher.
  CReportTestShellPlatform() : kept(g_GameNeighbours.platform) {
    g_GameNeighbours.platform = &bridge;
    platform::COpenURL::SetLauncher([this](const std::string& url) {
      // Notes the address and answers true, which tells the caller that the page was opened.
      opened.push_back(url);
      return true;
    });
  }
  ~CReportTestShellPlatform() {
    // The launcher goes first, since it writes into the list that dies with this object. The
    // earlier bridge comes back before this one is destroyed.
    platform::COpenURL::SetLauncher(nullptr);
    g_GameNeighbours.platform = kept;
    // The test writes the option file too, so the 0 is saved and not just set in memory. A later
    // test that loads the file starts from a fresh state.
    g_GameOption.SetHintCounter(SGameOption::kHintRateGame, 0);
    g_GameOption.SaveOptionFile();
  }
  CShellPlatformBridge bridge;
  // The bridge that was in place before. It is not owned, just put back at the end.
  IGamePlatformBridge* kept;
  std::vector<std::string> opened;
};

TEST_F(BattleReportTest, RateMeAcceptedOpensTheStorePageAndIsSavedDeclinedMovesOnUnsaved) {
  // A player of the third prompt's level, on the shell's own platform
  // bridge; the desktop's opener is the test's.
  EnterEdited([](json_object* record) { CStoredRecord::SetRole(record, ApiNames::Record::kLevel, 14); });
  // The prompt depends on the player's level, so the test stops here if the settings ask for more
  // than the 14 given above.
  ASSERT_GE(Mine()->m_Role.GetLevel(), g_GameSettings.n_RateMeRankLevel2);
  CReportTestShellPlatform shell;
  std::vector<std::string>& opened = shell.opened;
  // Accepting moves state 0 to kRateMeRated both in memory and in the file. Declining moves state
  // 2 to kRateMeRandom in memory, while the file still holds 2.
  const struct {
    int32_t state;
    bool accept;
    int32_t after;
    int32_t saved;
  } rows[] = {{0, true, kRateMeRated, kRateMeRated}, {2, false, kRateMeRandom, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE("state " + std::to_string(row.state) + (row.accept ? " accepted" : " declined"));
    ASSERT_NO_FATAL_FAILURE(ResetToBattle(CGameSystem::kModeCampaign));
    opened.clear();
    g_GameOption.SetHintCounter(SGameOption::kHintRateGame, row.state);
    // Saved before the report opens, so the file holds a known value. The declined row depends on
    // it, as its 2 must still be there afterwards.
    ASSERT_NE(g_GameOption.SaveOptionFile(), 0);
    OpenBattleReport(CGameSystem::kModeCampaign, 1);
    CGameUI_messagebox* box = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      Report* report = RunningReport();
      std::vector<CGameUI_messagebox*> boxes;
      if (report != nullptr) CollectOfKind(report, &boxes);
      box = boxes.empty() ? nullptr : boxes.front();
      // The tag is checked as well, so another message box on the report does not end the wait.
      return box != nullptr && box->GetTag() == Report::kRateMeBoxTag;
    }));
    // Button 1 accepts. To decline, button 0 is used, or button -1 if the box has no button 0.
    cocos2d::extension::CCControlButton* button =
        row.accept ? box->GetButton(1) : (box->GetButton(0) != nullptr ? box->GetButton(0) : box->GetButton(-1));
    Tap(button);
    // Either answer must let the sequence go on to its last step, not leave it waiting behind the
    // closed box.
    ASSERT_TRUE(RunUntil([] { return RunningReport() != nullptr && RunningReport()->GetStep() == Report::kStepFinal; }));
    EXPECT_EQ(opened, row.accept ? std::vector<std::string>{shell.bridge.GetCoverPageUrl()} : std::vector<std::string>{});
    EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintRateGame), row.after);
    // What the option file holds.
    g_GameOption.SetHintCounter(SGameOption::kHintRateGame, -7);
    ASSERT_NE(CSaveFileSystem::GetSingleton()->Load(CSaveFileSystem::kTypeOption), 0);
    EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintRateGame), row.saved);
  }
}

// A node's box in window points.
cocos2d::CCRect WorldBox(cocos2d::CCNode* node) {
  // A bounding box is given in the parent's space, so the parent converts its origin. A node
  // without a parent is taken as already placed in the window. The size is carried over as it is,
  // which fits as long as no ancestor scales or turns the node.
  const cocos2d::CCRect box = node->boundingBox();
  cocos2d::CCNode* parent = node->getParent();
  const cocos2d::CCPoint at = parent != nullptr ? parent->convertToWorldSpace(box.origin) : box.origin;
  return cocos2d::CCRect(at.x, at.y, box.size.width, box.size.height);
}

// Overlapping by more than a rounding.
bool Overlap(const cocos2d::CCRect& a, const cocos2d::CCRect& b) {
  // Each side needs more than half a point in common. A box ending at 100 and one starting at 99.6
  // still count as apart, since 100.1 is not below 100. One starting at 99 overlaps.
  return a.getMinX() + 0.5f < b.getMaxX() && b.getMinX() + 0.5f < a.getMaxX() && a.getMinY() + 0.5f < b.getMaxY() &&
         b.getMinY() + 0.5f < a.getMaxY();
}

// The report's own labels: not those of its buttons and cards, nor the
// rolling line's.
void ReportLabels(cocos2d::CCNode* node, std::vector<cocos2d::CCLabelTTF*>* out) {
  // Returning here drops the whole branch, so labels inside a button, a card or the rolling line
  // are skipped along with those under a hidden node.
  if (node == nullptr || !node->isVisible() || dynamic_cast<cocos2d::extension::CCControl*>(node) != nullptr ||
      dynamic_cast<GameUI_RollFrame*>(node) != nullptr) {
    return;
  }
  if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node)) out->push_back(label);
  cocos2d::CCArray* children = node->getChildren();
  // A node that never had a child has no array at all, so the pointer is checked before its count.
  for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
    ReportLabels(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
  }
}

// The death screen's offer cards, buttons and texts stand apart, left of
// the scene's right frame (the revive kit's texts within it), and inside
// the window.
TEST_F(BattleReportTest, TheDeathScreensPartsStandApartInsideTheWindow) {
  // A held kit makes the screen show the kit's texts as well, so they take part in the checks.
  EnterEdited([](json_object* record) { ReportTestHolding(record, 1, 0); });
  Report* report = DieAndWaitForDeathScreen();
  ASSERT_NE(report, nullptr);
  const float width = static_cast<float>(m_pBattle->GetWidth());
  // The right frame takes 240 units, scaled like the rest of the interface. Cards and buttons must
  // end at or before this line.
  const float frameLeft = width - 240.0f * GetUIScale();
  std::vector<cocos2d::CCRect> parts;
  for (int offer = 0; offer < 2; ++offer) {
    ASSERT_TRUE(IsControlUsable(report->GetOfferButton(offer))) << "offer " << offer;
    parts.push_back(WorldBox(report->GetOfferButton(offer)));
  }
  parts.push_back(WorldBox(report->GetExitButton()));
  parts.push_back(WorldBox(report->GetContinueButton()));
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_GE(parts[i].getMinX(), 0.0f) << i;
    EXPECT_LE(parts[i].getMaxX(), frameLeft) << i;
    // Starting at i + 1 compares each pair once: two cards and two buttons give six pairs.
    for (size_t k = i + 1; k < parts.size(); ++k) EXPECT_FALSE(Overlap(parts[i], parts[k])) << i << " " << k;
  }
  std::vector<cocos2d::CCLabelTTF*> labels;
  ReportLabels(report, &labels);
  // Guards against an empty pass: if the search found hardly any labels, the loop below would have
  // nothing to fail on.
  ASSERT_GT(labels.size(), 10u);
  for (cocos2d::CCLabelTTF* label : labels) {
    const cocos2d::CCRect box = WorldBox(label);
    const std::string text = LabelText(label);
    // An empty label shows nothing, so its place does not matter.
    if (text.empty()) continue;
    EXPECT_GE(box.getMinX(), -0.5f) << text;
    // Labels are held to the window's width and not to the frame's left edge, because the kit's
    // texts may stand inside the frame. Half a point is allowed for rounding.
    EXPECT_LE(box.getMaxX(), width + 0.5f) << text;
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_FALSE(Overlap(parts[i], box)) << text << " over " << i;
  }
}

}  // namespace
}  // namespace report_test
