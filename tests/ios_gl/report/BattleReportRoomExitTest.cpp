// The battle report's exit from a real-time versus battle of a room run
// headless against the real server and its room server: the room is left
// first, then the real-time lobby is built while the battle is still on,
// and only then is the battle left.
#include <gtest/gtest.h>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/scene/CCLayer.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/report/CGameUI_Scene_BattleReport_Result.h"
#include "screens/report/ReportScreens.h"
#include "screens/stores/StoreScreens.h"
#include "tests/ios_gl/CRoomBattleTest.h"
#include "tests/screens/support/NodeFinders.h"

namespace report_room_exit_test {

namespace {

using Report = CGameUI_Scene_BattleReport_Result;

// Marks the layer of the lobby built by this test, so that the running scene can be recognised as
// that lobby.
constexpr int kRoomExitTestLobbyTag = 103;

// What the real-time lobby's builder saw.
struct SRoomExitTestSeen {
  // Counts the calls, so that a second scene change on the same exit would show.
  int builds = 0;
  // Starts at -2, the value that also stands for no client, so a builder that never ran cannot
  // pass for a normal exit.
  int32_t exitReason = -2;
  bool inBattle = false;
};
// Global because the builder is registered as a plain function, which cannot carry a pointer to
// the test.
SRoomExitTestSeen g_RoomExitTestSeen;

// The room client's recorded exit reason; -1 before any exit, -2 without a
// client.
int32_t RoomExitTestReason() {
  // The cast gives null both when there is no client and when the client is of another kind.
  // Either way the result is -2.
  const auto* client = dynamic_cast<CProxyServerClient*>(GetProxyServerClient());
  return client != nullptr ? client->GetExitReason() : -2;
}

// Records the room's and the battle's state at the moment it is called, before making the scene.
// These values show the order of the exit's steps, which could not be told afterwards, when all of
// them are done.
cocos2d::CCScene* RoomExitTestLobby(const SScreenArgs&) {
  ++g_RoomExitTestSeen.builds;
  g_RoomExitTestSeen.exitReason = RoomExitTestReason();
  g_RoomExitTestSeen.inBattle = IsInBattle();
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
  layer->setTag(kRoomExitTestLobbyTag);
  scene->addChild(layer);
  return scene;
}

// Searches the running scene, so it gives null until the report's scene has taken over.
Report* RoomExitTestReport() {
  std::vector<Report*> found;
  shell_test::CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &found);
  return found.empty() ? nullptr : found.front();
}

bool RoomExitTestLobbyRuns() {
  cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  // Looks at the scene's direct children, which is where the builder above puts the tagged layer.
  return scene != nullptr && scene->getChildByTag(kRoomExitTestLobbyTag) != nullptr;
}

class BattleReportRoomExitTest : public CRoomBattleTest {
 protected:
  void SetUp() override {
    CRoomBattleTest::SetUp();
    // The record outlives a test, so it goes back to its defaults before each one.
    g_RoomExitTestSeen = SRoomExitTestSeen();
  }
  void TearDown() override {
    // The shared player bar is released while the base fixture still stands. The buyer and the
    // price cache are cleared after it, and none of the three carries over into the next test.
    GameUI_playerBar::PurgeSharedPlayerBar();
    CRoomBattleTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }
};

TEST_F(BattleReportRoomExitTest, ExitLeavesTheRoomFirstThenChangesTheSceneThenLeavesTheBattle) {
  ASSERT_NO_FATAL_FAILURE(StartGame("device-report-room-exit"));
  ASSERT_NO_FATAL_FAILURE(EnterGameServer());
  ASSERT_NO_FATAL_FAILURE(JoinPeersRoom());
  // As the program registers them.
  RegisterReportScreens();
  InstallStoreBuyer();
  // The exit's scene change calls this builder, which records what it sees.
  RegisterScreenBuilder(kScreenLobbyRealTime, &RoomExitTestLobby);
  ASSERT_NO_FATAL_FAILURE(OpenRoomLevel());
  ASSERT_TRUE(Until([] { return InBattleScene() && CActorPlayer::GetLocalPlayer() != nullptr; })) << m_Server.Log();
  ASSERT_EQ(m_pBattle->System().GetGameMode(), CGameSystem::kModeMultiPlayerVS);
  ASSERT_TRUE(GLI_IsInRoom());
  // No exit is recorded yet, so the 0 checked below can come only from the exit under test.
  ASSERT_EQ(RoomExitTestReason(), -1);

  OpenBattleReport(CGameSystem::kModeMultiPlayerVS, 0);
  Report* report = nullptr;
  // The exit key is sent only once the sequence is over and the exit button can be used.
  ASSERT_TRUE(Until([&] {
    report = RoomExitTestReport();
    return report != nullptr && report->GetStep() == Report::kStepFinal && IsControlUsable(report->GetExitButton());
  }));
  report->OnKeyDown(CUIKeyEvent::create(Report::kKeyExit));
  ASSERT_TRUE(Until(RoomExitTestLobbyRuns)) << m_Server.Log();
  EXPECT_EQ(g_RoomExitTestSeen.builds, 1);
  // The reason went from -1 to 0 before the builder ran, so leaving the room came first.
  EXPECT_EQ(g_RoomExitTestSeen.exitReason, 0) << "the room is left before the lobby is built";
  EXPECT_TRUE(g_RoomExitTestSeen.inBattle) << "the lobby is built before the battle is left";
  EXPECT_FALSE(IsInBattle());
  // Waits instead of checking at once, because leaving takes an answer from the room server, while
  // the reason is already recorded when the lobby is built.
  EXPECT_TRUE(Until([] { return !GLI_IsInRoom(); })) << "the room server let us go";
}

}  // namespace
}  // namespace report_room_exit_test
