/*
 * Drives a room manager directly, with no room session behind it, and checks what it answers
 * alone, how its two notice lists fill and empty, and where it passes the heart-beat tick. The
 * notice tests add entries, step time with RoomBattleUpdate and read the lists back newest first.
 * The manager also depends on two globals, g_GameSettings for the show time and g_GameNeighbours
 * for the server requests. Tests that change them put them back before they end, since the globals
 * outlive each test's own manager.
 */
#include "ai/room/CNetRoomManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

// Builds a notice with its own display time, so that a test can make a newer one run out before an
// older one.
SKillNotice Notice(int32_t victim, float seconds) {
  SKillNotice notice;
  notice.m_nVictimId = victim;
  notice.m_fDisplayTime = seconds;
  return notice;
}

TEST(NetRoomManagerTest, OutsideARoomThisDeviceHostsTheBattleAlone) {
  CNetRoomManager room;
  EXPECT_TRUE(room.IsHost());
  EXPECT_TRUE(room.IsLocalRoomOwner());
  EXPECT_TRUE(room.HasRoomManager());
  EXPECT_FALSE(room.HasClient());
  EXPECT_FALSE(room.IsSessionLoggedIn());
  EXPECT_FALSE(room.IsFriendlyFireOn());
  // The host player is the local player, a net id; there is none here (the
  // local PSID is no player's net id).
  EXPECT_EQ(room.GetHostNetId(), -1);
  // Seats are looked up by net id, so passing the PSID finds nobody, although GetLocalRoomPlayer
  // below does report seat 0 for the local player.
  EXPECT_EQ(room.GetPlayerSeat(static_cast<int32_t>(GetLocalPSID())), -1);
  EXPECT_EQ(room.GetPlayerSeat(-1), -1);
  EXPECT_EQ(room.GetPlayerIdByPSID(GetLocalPSID() + 1), -1);
  int32_t team = 0;
  int32_t seat = -1;
  ASSERT_TRUE(room.GetLocalRoomPlayer(&team, &seat));
  EXPECT_EQ(team, 2);
  EXPECT_EQ(seat, 0);
  room.SetLocalPlayerState(4);
  int32_t state = 0;
  ASSERT_TRUE(room.GetLocalPlayerState(&state));
  EXPECT_EQ(state, 4);
  // No level design is loaded: no rules, and nothing fails.
  EXPECT_EQ(room.CreateCompetitionRules(), 0);
  EXPECT_EQ(room.GetCompetitionRules(), nullptr);
}

// The list holds three, so victim 1 is pushed out when the fourth arrives. Victim 3 gets 1 second
// and the others 5, which makes the middle entry the first to go.
TEST(NetRoomManagerTest, KeepsTheThreeNewestKillNoticesUntilTheirTimeRunsOut) {
  CNetRoomManager room;
  for (int32_t victim = 1; victim <= 4; ++victim) room.AddKillNotice(Notice(victim, victim == 3 ? 1.0f : 5.0f));
  ASSERT_EQ(room.GetKillNotices().size(), 3u);
  EXPECT_EQ(room.GetKillNotices()[0].m_nVictimId, 4);
  EXPECT_EQ(room.GetKillNotices()[1].m_nVictimId, 3);
  EXPECT_EQ(room.GetKillNotices()[2].m_nVictimId, 2);

  // Notice 3 runs out first; the others keep their order.
  room.RoomBattleUpdate(2.0f, 2.0f);
  // Notice 4 went from 5 to 3 seconds, while notice 3 had only 1 and left.
  ASSERT_EQ(room.GetKillNotices().size(), 2u);
  EXPECT_EQ(room.GetKillNotices()[0].m_nVictimId, 4);
  EXPECT_EQ(room.GetKillNotices()[1].m_nVictimId, 2);
  // One leaves per frame: notice 2 waits behind notice 4 unaged.
  room.RoomBattleUpdate(3.5f, 3.5f);
  // The 3 seconds notice 4 had left are fewer than the step of 3.5.
  ASSERT_EQ(room.GetKillNotices().size(), 1u);
  EXPECT_EQ(room.GetKillNotices()[0].m_nVictimId, 2);
  // Notice 2 started with 5 seconds, so this step is enough to end it.
  room.RoomBattleUpdate(5.0f, 5.0f);
  EXPECT_TRUE(room.GetKillNotices().empty());

  room.AddKillNotice(Notice(9, 5.0f));
  // A reset drops notices whose time has not run out.
  room.ResetRoom();
  EXPECT_TRUE(room.GetKillNotices().empty());
}

TEST(NetRoomManagerTest, KeepsTheFourNewestBattleNoticesAsPlainTextForTheirShowTime) {
  g_GameSettings = SGameSettings();
  g_GameSettings.f_GameInfoString_ShowTime = 2.0f;
  CNetRoomManager room;
  // A null text adds no notice at all, not an empty one.
  room.AddBattleNotice(1, nullptr);
  EXPECT_TRUE(room.GetBattleNotices().empty());
  std::string text = "50% %s%n";
  room.AddBattleNotice(7, text.c_str());
  // Changes the caller's string after the call, so a notice that had kept only the pointer would
  // no longer show the old text.
  text = "changed";
  for (const char* later : {"b", "c", "d"}) room.AddBattleNotice(8, later);
  ASSERT_EQ(room.GetBattleNotices().size(), 4u);
  EXPECT_EQ(room.GetBattleNotices()[3].m_Text, "50% %s%n") << "a copy, as it came";
  EXPECT_EQ(room.GetBattleNotices()[3].m_nKind, 7);
  room.AddBattleNotice(9, "e");
  ASSERT_EQ(room.GetBattleNotices().size(), 4u);
  EXPECT_EQ(room.GetBattleNotices()[0].m_Text, "e");
  EXPECT_EQ(room.GetBattleNotices()[3].m_Text, "b");

  room.RoomBattleUpdate(1.5f, 1.5f);
  // Each had 2 seconds and has 0.5 left.
  EXPECT_EQ(room.GetBattleNotices().size(), 4u);
  // All four ran out in this step; they leave one per frame.
  for (size_t left : {3u, 2u, 1u, 0u}) {
    room.RoomBattleUpdate(0.6f, 0.6f);
    EXPECT_EQ(room.GetBattleNotices().size(), left);
  }
  room.AddBattleNotice(1, "f");
  room.EndRoomBattle();
  EXPECT_TRUE(room.GetBattleNotices().empty());
  g_GameSettings = SGameSettings();
}

// The frame's heart-beat tick reaches the game server's requests.
class CHeartRequests : public CRecordingRequests {
 public:
  using CRecordingRequests::CRecordingRequests;
  // Sums the ticks and adds nothing to the call list, so a list that stays empty shows that no
  // other recorded request was made.
  void TickOnlineHeartBeat(float dt) override { m_fTicked += dt; }
  float m_fTicked = 0.0f;
};

TEST(NetRoomManagerTest, HandsTheHeartBeatTickToTheGameServerRequests) {
  CallList calls;
  CHeartRequests requests(&calls);
  CNetRoomManager room;
  // This tick comes before the requests are set and is lost: the total below is 0.25 + 0.5,
  // without this 0.5.
  room.TickServerHeartbeat(0.5f);
  g_GameNeighbours.serverRequests = &requests;
  room.TickServerHeartbeat(0.25f);
  room.TickServerHeartbeat(0.5f);
  // The requests live on this test's stack, so the global pointer must not outlast them.
  g_GameNeighbours.serverRequests = nullptr;
  EXPECT_FLOAT_EQ(requests.m_fTicked, 0.75f);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
