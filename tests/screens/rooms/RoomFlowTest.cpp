// The room flow against zorvo-server: quick join, creation on free room
// servers, level rotation, entry errors and the lost connection.
#include "tests/screens/rooms/RoomFlowBed.h"

namespace room_flow_test {

// The last room holds two, and its creator already has one place, so the virtual member added
// after listing fills it. The list reply still shows the place as free, which makes the flow try
// that room and be refused before it turns to the first.
TEST_F(RoomFlowTest, QuickJoinTriesTheLastListedRoomFirstAndAfterItsRefusalTheOther) {
  const uint32_t first = PeerRoom(Rooms(), 2, kLevelA, 12);
  const uint32_t last = PeerRoom(Rooms(), 3, kLevelB, 2);
  GameUI_netInterface::GetSharedInstance()->QuickJoin(kDeathmatch, -1);
  // Polls without running frames: the reply arrives but is not dispatched, so the flow cannot act
  // on the list before the place is taken. Pumping here would let the join win the race.
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  while (list->IsInFlight()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Somebody takes the last room's free place once it was listed.
  ASSERT_TRUE(Rooms().TestHooks().AddVirtualMember(last, 77));

  ExpectRunning("vs");
  // The logged 9 shows the last room was really asked. The session id below then shows where the
  // flow ended up, and the single opened scene that the refused try opened none.
  EXPECT_TRUE(Logged("error_rtmp|joinRoomCallBack(err=9)"));
  EXPECT_EQ(m_Client.GetSessionId(), first);
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kLevelA);
  EXPECT_TRUE(GameUI_netInterface::GetSharedInstance()->IsAutomatic());
  EXPECT_EQ(g_Opened, std::vector<std::string>{"vs"});
}

// The only peer room stands on the full server, which this server's list does not include, so the
// quick join finds nothing and falls back to creation.
TEST_F(RoomFlowTest, QuickJoinWithoutRoomsCreatesARoomWithADrawnLevelOnTheFreeServerTheRoomServerNames) {
  GameUI_netInterface::GetSharedInstance()->QuickJoin(kDeathmatch, -1);
  ExpectRunning("vs");
  EXPECT_NE(ServerLog().find("server/free_ps_list"), std::string::npos);
  EXPECT_TRUE(m_Client.IsInSession());
  EXPECT_TRUE(g_RoomInfo.IsLocalOwner());
  // The draw is random, so any of the three deathmatch levels passes; the team level would mean
  // the draw ignored the mode.
  const int32_t level = g_RoomInfo.m_nLevelId;
  EXPECT_TRUE(level == kLevelA || level == kLevelB || level == kLevelC) << level;
  EXPECT_NE(g_RoomInfo.m_uFlags & kRoomFlagLevelChoiceA, 0) << "the level was drawn: it rotates";
  EXPECT_EQ(g_RoomInfo.m_uFlags & kRoomFlagLevelChoiceB, 0) << "the mode was given";
  EXPECT_NE(g_RoomInfo.m_uFlags & kRoomFlagTeamBalance, 0);
  EXPECT_NE(g_RoomInfo.m_uFlags & kRoomFlagAimAssist, 0);
  // The game API lists the new room from the room server.
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  // The quick join used this same shared request, so its filters are set again before the list is
  // sent a second time.
  list->SetMapId(-1);
  list->SetJoinFilter(0);
  ASSERT_TRUE(list->SendWith(nullptr));
  ASSERT_TRUE(Deliver(list));
  ASSERT_EQ(list->GetRooms().size(), 1u);
  EXPECT_EQ(list->GetRooms()[0].m_nRoomId, m_Client.GetSessionId());
  EXPECT_EQ(list->GetRooms()[0].m_nPsPort, RoomPort());
}

TEST_F(RoomFlowTest, AFullRoomServerPassesTheCreationToTheNextFreeServer) {
  // Both servers are offered as free. The 11 in the log proves the full one was asked first;
  // without that check the test would also pass if the creation went straight to the server with
  // room.
  m_Directory.AddServer(CRoomServer::kHost, RoomPort());
  m_Directory.AddServer(CRoomServer::kHost, m_Full.Port());
  m_Server.Server().SetRoomDirectory(&m_Directory);
  GameUI_netInterface::GetSharedInstance()->CreateRoom(kDeathmatch, kLevelB, false);
  ExpectRunning("vs");
  EXPECT_TRUE(Logged("error_rtmp|createRoomCallBack(err=11)"));
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kLevelB);
  // Mode and level were both given, so neither rotation flag may be set.
  EXPECT_EQ(g_RoomInfo.m_uFlags & (kRoomFlagLevelChoiceA | kRoomFlagLevelChoiceB), 0);
}

TEST_F(RoomFlowTest, WithNoFreeServerLeftAnAutomaticCreationNotifiesAndAChosenOneShowsBox100) {
  m_Directory.AddServer(CRoomServer::kHost, m_Full.Port());
  m_Server.Server().SetRoomDirectory(&m_Directory);
  // Both rounds meet the same refusal and differ only in how it is told: one post and no box when
  // automatic, a box and no post when chosen.
  for (bool automatic : {true, false}) {
    // Logged searches all collected lines, so the first round's 11 would satisfy the second
    // round's wait at once.
    m_Events.m_Lines.clear();
    const int posts = PostsDuring("game_event_CreateRoomFaild_NoHaveFreePS", [&] {
      GameUI_netInterface::GetSharedInstance()->CreateRoom(kDeathmatch, kLevelA, automatic);
      // A fatal assertion inside a lambda leaves only the lambda, so after a timeout the checks
      // below still run.
      ASSERT_TRUE(PumpUntil([&] { return Logged("error_rtmp|createRoomCallBack(err=11)"); })) << ServerLog();
      Run(0.1);
    });
    EXPECT_EQ(posts, automatic ? 1 : 0);
    CGameUI_messagebox* box = OpenBox();
    if (automatic) {
      EXPECT_EQ(box, nullptr);
      continue;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTag(), GameUI_netInterface::kPlainBoxTag);
    EXPECT_STREQ(box->GetTitleLabel()->getString(), "Error 100");
    EXPECT_STREQ(box->GetTextLabel()->getString(), "GAME_UI_CREATEROOM_MSG_FAILED");
  }
  EXPECT_TRUE(g_Opened.empty());
}

TEST_F(RoomFlowTest, ACreationWithoutAnOpenModeOrLevelToDrawNotifiesAndSendsNothing) {
  struct Case {
    bool modesOpen;
    int mode;
    const char* log;
  } cases[] = {
      {false, -1, "error: <GameUI_netInterface> roll Competion Mode failed"},
      // A mode given whose levels are all closed.
      {true, 105, "error: <GameUI_netInterface> roll game level failed"},
  };
  // With every mode closed, a mode of -1 has nothing to draw from. In the second case the mode is
  // given, so the mode draw is passed and the level draw fails: no row of the level table has mode
  // 105.
  for (const Case& c : cases) {
    for (int32_t SGameSettings::*flag :
         {&SGameSettings::b_MP_CompetitionMode_DM_Open, &SGameSettings::b_MP_CompetitionMode_TDM_Open,
          &SGameSettings::b_MP_CompetitionMode_Conquer_Open, &SGameSettings::b_MP_CompetitionMode_CTF_Open,
          &SGameSettings::b_MP_CompetitionMode_DE_Open, &SGameSettings::b_MP_CompetitionMode_VIP_Open,
          &SGameSettings::b_MP_CompetitionMode_Infect_Open, &SGameSettings::b_MP_CompetitionMode_Protect_Open,
          &SGameSettings::b_MP_CompetitionMode_TeamKill_Open}) {
      // The condition groups as (open and not VIP) ? 1 : 0, so the first case clears all nine
      // flags and the second leaves just VIP closed.
      g_GameSettings.*flag = c.modesOpen && flag != &SGameSettings::b_MP_CompetitionMode_VIP_Open ? 1 : 0;
    }
    m_Console.lines.clear();
    // No frame runs inside the lambda, so the post must come from within CreateRoom itself, before
    // any request goes out.
    const int posts = PostsDuring("game_event_CreateRoomFaild_NoHaveValidLevel", [&] {
      GameUI_netInterface::GetSharedInstance()->CreateRoom(c.mode, -1, true);
    });
    EXPECT_EQ(posts, 1) << c.mode;
    EXPECT_FALSE(CGameHttp_freePSList::GetSharedInstance()->IsInFlight()) << c.mode;
    EXPECT_NE(ServerLog().find(c.log), std::string::npos) << ServerLog();
  }
  // Leaves time for a stray request to reach the server and its log before its absence is checked.
  Run(0.2);
  EXPECT_EQ(ServerLog().find("server/free_ps_list"), std::string::npos);
}

TEST_F(RoomFlowTest, TheOwnersRoomRotatesItsLevelsInTableOrderAfterEachMatch) {
  GameUI_netInterface* flow = GameUI_netInterface::GetSharedInstance();
  flow->CreateRoom(kDeathmatch, -1, false);
  ExpectRunning("vs");
  ASSERT_TRUE(g_RoomInfo.IsLocalOwner());
  // The room starts at a drawn level, so a fixed one is set to make the sequence predictable: from
  // B, -1 gives C, then wraps to A, then B.
  flow->ChangeRoomLevel(kLevelB);
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kLevelB);
  for (int32_t next : {kLevelC, kLevelA, kLevelB}) {
    flow->ChangeRoomLevel(-1);
    EXPECT_EQ(g_RoomInfo.m_nLevelId, next);
  }
  // The room server lists the room at its new level.
  ASSERT_TRUE(PumpUntil([&] {
    // The change reaches the room server over the connection, so its directory is polled while
    // frames run.
    const std::vector<IRoomDirectory::SRoom> rooms = Rooms().Directory().Rooms();
    return rooms.size() == 1 && rooms[0].mapId == kLevelB;
  }));
  // Without level rotation the room keeps its level.
  g_RoomInfo.m_uFlags = static_cast<uint16_t>(g_RoomInfo.m_uFlags & ~kRoomFlagLevelChoiceA);
  flow->ChangeRoomLevel(-1);
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kLevelB);
}

TEST_F(RoomFlowTest, WithModeRotationAModesLastLevelMovesOnToTheNextOpenModesFirst) {
  // Open: team deathmatch, then deathmatch (the versus order).
  for (int32_t SGameSettings::*flag : {&SGameSettings::b_MP_CompetitionMode_Conquer_Open,
                                       &SGameSettings::b_MP_CompetitionMode_CTF_Open,
                                       &SGameSettings::b_MP_CompetitionMode_DE_Open}) {
    g_GameSettings.*flag = 0;
  }
  GameUI_netInterface* flow = GameUI_netInterface::GetSharedInstance();
  flow->CreateRoom(-1, -1, false);
  ExpectRunning("vs");
  EXPECT_TRUE(flow->IsModeRandom());
  ASSERT_NE(g_RoomInfo.m_uFlags & kRoomFlagLevelChoiceB, 0);
  // Pins the start whatever mode and level were drawn. C is the last deathmatch level, so the next
  // step changes mode; the team mode has a single level, so the step after returns to deathmatch
  // at A, and then B follows within the mode.
  flow->ChangeRoomLevel(kLevelC);
  const struct {
    int32_t level;
    int mode;
  } steps[] = {{kTeamLevel, kTeamDeathmatch}, {kLevelA, kDeathmatch}, {kLevelB, kDeathmatch}};
  for (const auto& step : steps) {
    flow->ChangeRoomLevel(-1);
    EXPECT_EQ(g_RoomInfo.m_nLevelId, step.level);
    EXPECT_EQ(g_RoomInfo.m_eCompetitionMode, step.mode);
  }
}

TEST_F(RoomFlowTest, AListedRoomRefusedBeforeSendingShowsTheEntryErrorWhoseOkClosesTheAutoMatchDialog) {
  // A room of a level this device does not know.
  PeerRoom(Rooms(), 2, 9999, 12);
  CCScene* dialog = CCScene::create();
  cocos2d::CCDirector::sharedDirector()->pushScene(dialog);
  // The pushed scene runs from the next frame: before it, a quick reply's box
  // would go to the scene below.
  Frame(1.0 / 60);
  ASSERT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), dialog);
  // With the dialog marked open, OK on the entry error also pops the running scene, which brings
  // the bed's own scene back.
  SetAutoMatchDialogOpen(true);
  GameUI_netInterface::GetSharedInstance()->QuickJoin(kDeathmatch, -1);
  ASSERT_TRUE(PumpUntil([&] { return OpenBox() != nullptr; })) << ServerLog();
  CGameUI_messagebox* box = OpenBox();
  EXPECT_EQ(box->GetTag(), GameUI_netInterface::kEnterErrorBoxTag);
  EXPECT_STREQ(box->GetTitleLabel()->getString(), "Error 5");
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), dialog);
  TapFirstButton(box);
  Run(0.1);
  SetAutoMatchDialogOpen(false);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene) << "the dialog's scene was popped";
  EXPECT_TRUE(CGameHttp_roomList::GetSharedInstance()->GetRooms().empty()) << "the tried room is dropped";
  EXPECT_TRUE(g_Opened.empty());
}

TEST_F(RoomFlowTest, ALostRoomConnectionShowsBox100WhoseOkLeavesForANewCover) {
  GameUI_netInterface::GetSharedInstance()->CreateRoom(kDeathmatch, kLevelA, false);
  ExpectRunning("vs");
  // No peer joined this room server, so the last port belongs to the game's client.
  const std::vector<uint16_t> ports = Rooms().TestHooks().ConnectionPorts();
  ASSERT_FALSE(ports.empty());
  ASSERT_TRUE(Rooms().TestHooks().CloseConnection(ports.back(), true));
  ASSERT_TRUE(PumpUntil([&] { return !m_Client.IsConnected(); })) << ServerLog();
  // As the game system's frame reports the lost connection.
  NotifyUI_SocketDisconnected(1);
  ASSERT_TRUE(PumpUntil([&] { return OpenBox() != nullptr; })) << ServerLog();
  CGameUI_messagebox* box = OpenBox();
  EXPECT_EQ(box->GetTag(), GameUI_netInterface::kDisconnectBoxTag);
  EXPECT_STREQ(box->GetTitleLabel()->getString(), "Error 1");
  EXPECT_TRUE(Logged("error_rtmp|socketDisconnect(err=1)"));
  TapFirstButton(box);
  ExpectRunning("cover");
  EXPECT_FALSE(m_Client.IsConnected());
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(g_Opened, (std::vector<std::string>{"vs", "cover"}));
}

TEST_F(RoomFlowTest, AListedRoomIsEnteredWithThePlayersPasswordAndAMissingOneShowsTheEntryError) {
  const uint32_t room = PeerRoom(Rooms(), 2, kLevelA, 12);
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  list->SetCompetitionMode(-1);
  list->SetMapId(-1);
  list->SetPageIndex(1);
  list->SetPageSize(8);
  list->SetJoinFilter(1);
  ASSERT_TRUE(list->SendWith(nullptr));
  ASSERT_TRUE(Deliver(list));
  GameUI_netInterface* flow = GameUI_netInterface::GetSharedInstance();
  // One room is listed, so index 1 lies past the end and the error appears without a join.
  flow->EnterRoomFromList(1, nullptr);
  Run(0.1);
  CGameUI_messagebox* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), GameUI_netInterface::kEnterErrorBoxTag);
  EXPECT_STREQ(box->GetTitleLabel()->getString(), "Error 100");
  // Closed directly, so the box is gone before the valid entry at index 0.
  box->Close(1);
  Run(0.1);

  flow->EnterRoomFromList(0, "secret");
  ExpectRunning("vs");
  // A room picked from the list is not automatic, unlike one reached by quick join.
  EXPECT_FALSE(flow->IsAutomatic());
  EXPECT_EQ(m_Client.GetSessionId(), room);
}

}  // namespace room_flow_test
