// The loading scene of a real-time room's level with the game running
// headless against the real server and its room server in this process:
// the level really loads, so the room's other member hears the load's end
// (room message 404) carrying the local session id, the game server gets
// the fight start, and code 0 enters the battle HUD scene.
#include <string>

#include "net/requests/fight/CGameHttp_MultiFightStart.h"
#include "tests/ios_gl/CRoomBattleTest.h"

namespace loading_room_battle_test {

constexpr uint16_t kLoadFinished = 404;

using LoadingRoomBattleTest = CRoomBattleTest;

TEST_F(LoadingRoomBattleTest, TheRoomsLevelLoadsTellsTheRoomAndEntersTheBattleOnCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartGame("device-loading-room"));
  ASSERT_NO_FATAL_FAILURE(EnterGameServer());
  ASSERT_NO_FATAL_FAILURE(JoinPeersRoom());
  ASSERT_NO_FATAL_FAILURE(OpenRoomLevel());
  ASSERT_TRUE(Until([&] { return m_Members.peer.Heard(kLoadFinished); })) << m_Server.Log();
  for (const screens_test::CRoomPeerSession::SHeard& message : m_Members.peer.heard) {
    if (message.id == kLoadFinished) {
      EXPECT_EQ(message.field, static_cast<int32_t>(GetLocalPSID()));
    }
  }
  EXPECT_EQ(CGameHttp_MultiFightStart::GetSharedInstance()->GetMapId(), kRoomLevel);
  ASSERT_TRUE(Until(InBattleScene)) << m_Server.Log();
  EXPECT_NE(m_Server.Log().find("multi/fight_start uid="), std::string::npos);
  EXPECT_EQ(CGameHttp_MultiFightStart::GetSharedInstance()->GetCode(), 0);
  bool reported = false;
  for (const std::string& event : m_Events.m_Lines) reported = reported || event == "state_rtmp_level_start|301,Touch";
  EXPECT_TRUE(reported);
}

}  // namespace loading_room_battle_test
