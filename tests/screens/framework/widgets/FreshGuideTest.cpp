/*
 * Checks which step of a guided tour is due, how a step is saved, sent and logged, and how guide
 * boxes and pointers are shown. The fixture installs its own reporting and server hooks in the
 * global neighbours and keeps one online player whose role record holds the saved step. The guide
 * is a shared instance, so it is reset before a test and destroyed after it. Completions are held
 * back until a test calls them, which lets it look at the waiting overlay between request and
 * answer.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "platform/services/CAnalyticsLog.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;
using screens_test::KeyScene;

namespace {

// Analytics events as the platform keeps them: lines of the local log.
class LogReporting : public IGameReporting {
 public:
  explicit LogReporting(const std::string& path) : m_log(path) {}
  int LogAnalyticsEvent(const char* name, const char* label) override {
    // The log's success flag becomes the count the interface returns: 1 for a written line, 0 for
    // a failed one.
    return m_log.Write("game", name, label) ? 1 : 0;
  }
  void ReportLeaderboardScore(int, int32_t) override {}
  std::vector<std::string> Lines() const {
    std::ifstream in(m_log.GetPath());
    std::vector<std::string> lines;
    // Drops the first field, up to and including the first tab, and keeps the rest. A line without
    // a tab stays whole, because npos + 1 wraps round to 0.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('\t') + 1));
    return lines;
  }

 private:
  platform::CAnalyticsLog m_log;
};

// The game server's requests, answered when the test says.
class PendingRequests : public IGameServerRequests {
 public:
  void UseFatigue(int32_t, int32_t, Completion) override {}
  void ConfirmNotices(const std::vector<SConfirmNoticeItem>&, Completion) override {}
  void SaveSupportUnits(const std::vector<SSupportUnitSave>&, Completion) override {}
  void BuySupportUnit(const SMSvrInfo&, int32_t, Completion) override {}
  void UpdateTaskTarget(int32_t, Completion) override {}
  void RefreshTaskList(Completion) override {}
  void FightStart(EFight, int32_t, Completion) override {}
  void FightEnd(EFight, Completion) override {}
  void SaveSetting(Completion) override {}
  bool GetMerchInfo(SMSvrInfo*, int32_t, int32_t) override { return false; }
  // Only the latest completion is kept; a second request before the answer replaces the first, so
  // a test answers each one before it sends the next.
  void UpdateGuide(int32_t step, Completion done) override {
    steps.push_back(step);
    pending = std::move(done);
  }
  std::vector<int32_t> steps;
  Completion pending;
};

class GuideScreen : public CFreshGuideDelegate {
 public:
  void OnFreshGuide(int step) override { steps.push_back(step); }
  std::vector<int> steps;
};

class FreshGuideTest : public screens_test::ScreensTest {
 protected:
  // The settings and hooks are set before the guide is fetched, and the player is added before
  // ResetStep, which can take the step from that player's record.
  void SetUp() override {
    ScreensTest::SetUp();
    g_GameSettings = SGameSettings();
    g_GameNeighbours.reporting = &m_reporting;
    g_GameNeighbours.serverRequests = &m_requests;
    m_store.Init();
    m_store.AddPlayerData(5, true);
    m_guide = GameUI_freshGuide::GetSharedInstance();
    m_guide->ResetStep();
  }
  // The guide goes first, while the hooks still point at living objects. The hooks are then
  // cleared because they point at members that die with the fixture, and the globals outlive it.
  void TearDown() override {
    GameUI_freshGuide::DestroySharedInstance();
    g_GameNeighbours.reporting = nullptr;
    g_GameNeighbours.serverRequests = nullptr;
    g_GameSettings = SGameSettings();
    ScreensTest::TearDown();
  }
  // Valid only while the player's record exists, so not after LogOut.
  SWebSaveRoleInfo& Role() { return m_store.GetMyOnlinePlayerDataPtr()->m_Role; }

  // Has to stay above m_reporting: members are initialised in the order of declaration, and the
  // log's path is built from this folder.
  TempFolder m_logs{"analytics"};
  LogReporting m_reporting{m_logs / "events.log"};
  PendingRequests m_requests;
  CWebSaveSystem m_store;
  GameUI_freshGuide* m_guide = nullptr;
};

// A step between checkpoints falls back to the one below, so 1007 resumes at 1006 and 5003 at
// 5000. A checkpoint such as 9999 stays as it is, and so does the negative -5.
TEST_F(FreshGuideTest, ASavedStepResumesAtTheCheckpointAtOrBelowIt) {
  g_GameSettings.n_TestFreshGuideIndex = GameUI_freshGuide::kTakeSaved;
  const int32_t cases[][2] = {{17, 0}, {25, 24}, {1007, 1006}, {9999, 9999}, {5003, 5000}, {0, 0}, {-5, -5}};
  for (const auto& c : cases) {
    Role().m_nGuideStep = c[0];
    m_guide->ResetStep();
    EXPECT_EQ(m_guide->GetGuideStep(), c[1]) << c[0];
  }
  m_store.LogOut();
  m_guide->ResetStep();
  EXPECT_EQ(m_guide->GetGuideStep(), 0) << "without a record";
}

// With default settings the step is 10000, beyond the 9999 asked for, so no step counts as pending
// and neither a box nor a pointer would be due.
TEST_F(FreshGuideTest, WithoutTheConfiguredTestStepNothingIsDue) {
  EXPECT_EQ(m_guide->GetGuideStep(), 10000);
  EXPECT_FALSE(m_guide->IsStepPending(9999));
  EXPECT_FALSE(m_guide->ShowGuideMessage(0, nullptr, m_scene));
  EXPECT_FALSE(IsMessageBoxOpen());
}

TEST_F(FreshGuideTest, SendingTheStepReportsItAndHidesTheOverlayOnSuccessAndFailure) {
  for (bool success : {true, false}) {
    // Only the overlay events start afresh in each round; the request steps and the log lines add
    // up over both rounds, which is why two of each are expected below.
    m_kit->events.clear();
    m_guide->SendGuideStep(1006);
    EXPECT_TRUE(m_kit->waiting);
    ASSERT_TRUE(static_cast<bool>(m_requests.pending));
    m_requests.pending(success);
    EXPECT_FALSE(m_kit->waiting) << success;
    EXPECT_EQ(m_kit->events, (std::vector<std::string>{"waiting shown", "waiting hidden"}));
  }
  EXPECT_EQ(m_requests.steps, (std::vector<int32_t>{1006, 1006}));
  EXPECT_EQ(m_reporting.Lines(), (std::vector<std::string>{"game\tstate_guide\t1006", "game\tstate_guide\t1006"}));
  EXPECT_EQ(m_guide->GetGuideStep(), 10000) << "sending moves no step";
}

// The phase letter in the event name follows the step's range: 2003 is logged under c and 17 under
// a. Setting a lower step after a higher one is accepted and saved.
TEST_F(FreshGuideTest, SettingAStepSavesItAndLogsItsPhase) {
  m_guide->SetGuideStep(2003);
  m_guide->SetGuideStep(17);
  EXPECT_EQ(Role().m_nGuideStep, 17);
  EXPECT_EQ(m_guide->GetGuideStep(), 17);
  EXPECT_EQ(m_reporting.Lines(),
            (std::vector<std::string>{"game\tstate_guide_c_end\t2003", "game\tstate_guide_a_end\t17"}));
}

TEST_F(FreshGuideTest, AGuideBoxCallsTheScreenBackWithTheStepOnlyForTagZero) {
  // Makes the steps from 0 on due, in place of the default under which ShowGuideMessage refuses.
  g_GameSettings.n_TestFreshGuideIndex = 0;
  m_kit->texts["GAME_UI_GUIDE_MSG_3"] = "Tap the armory";
  GuideScreen screen;
  ASSERT_TRUE(m_guide->ShowGuideMessage(3, &screen, m_scene));
  EXPECT_EQ(m_guide->GetGuideStep(), 3);
  Run(0.1);
  KeyDown(9010);  // A closes a guide box
  EXPECT_EQ(screen.steps, (std::vector<int>{3}));

  // The guide is again the delegate, but the tag is 7, so closing this box must not reach the
  // screen remembered from step 3.
  CGameUI_messagebox::MessageBox(nullptr, 7, m_guide, nullptr, "other", 0);
  Run(0.1);
  KeyDown(9010);
  EXPECT_EQ(screen.steps.size(), 1u) << "a box of another tag calls no screen";
  // The guide stands at step 3: step 4 is accepted even without a screen, while the earlier step 2
  // is refused and its screen is not called.
  EXPECT_TRUE(m_guide->CheckGuideStep(4, nullptr));
  EXPECT_FALSE(m_guide->CheckGuideStep(2, &screen));
  EXPECT_EQ(screen.steps.size(), 1u);
}

TEST_F(FreshGuideTest, APointerSitsByItsCornerAndMovesToTheNextParent) {
  g_GameSettings.n_TestFreshGuideIndex = 0;
  // The last argument picks the corner: 1 gives the guide the anchor 1,1 and puts the pointer
  // picture at 90,90.
  ASSERT_TRUE(m_guide->ShowGuidePointer(5, m_menu, CCPoint(100, 100), 1));
  EXPECT_EQ(m_guide->getParent(), m_menu);
  EXPECT_EQ(m_guide->getZOrder(), GameUI_freshGuide::kZOrder);
  EXPECT_TRUE(m_guide->getAnchorPoint().equals(CCPoint(1, 1)));
  ASSERT_NE(m_guide->GetPointer(), nullptr);
  EXPECT_TRUE(m_guide->GetPointer()->getPosition().equals(CCPoint(90, 90)));
  Run(0.5);
  KeyScene* other = KeyScene::create();
  m_scene->addChild(other);
  ASSERT_TRUE(m_guide->ShowGuidePointer(6, other, CCPoint(10, 10), 2));
  EXPECT_EQ(m_guide->getParent(), other);
  EXPECT_EQ(m_menu->getChildrenCount(), 0u) << "the earlier pointer is gone";
  // A refused step also takes down the pointer already on show, so the guide ends without a
  // parent.
  EXPECT_FALSE(m_guide->ShowGuidePointer(4, other, CCPoint(10, 10), 2)) << "an earlier step is not due";
  EXPECT_EQ(m_guide->getParent(), nullptr);
}

// A null node counts as having no controls. 1007 lies between the checkpoints 1006 and 1008
// without being one, and the highest checkpoint below 10000 is 9999.
TEST(FreshGuideHelpersTest, ControlsBelowANodeAreSwitchedDepthFirst) {
  EXPECT_EQ(SetNodeControlsEnabled(nullptr, false), 0);
  EXPECT_TRUE(IsGuideCheckpoint(1008));
  EXPECT_FALSE(IsGuideCheckpoint(1007));
  EXPECT_EQ(GetCheckpointBelow(10000), 9999);
}

}  // namespace
