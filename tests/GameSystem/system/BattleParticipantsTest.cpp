/*
 * Runs CGameState and the player records against recording doubles, to check how the local player,
 * AI copies, the HUD and support units enter a battle. The world, room, request, HUD and record
 * battle doubles write into one call list, so a comparison with the whole list also fixes the
 * order of calls between systems. Tests clear that list between steps so that later checks see
 * only new calls. Server requests wait until a test completes them, which lets frames run in
 * between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/system/BattleWorldDoubles.h"
#include "GameSystem/system/GameSystemFixture.h"

namespace {

// The battle state over a running game system, its player records in the
// system's own store.
class BattleParticipantsTest : public GameSystemTest {
 protected:
  // The calls are cleared last, so that the lines made by installing, starting and filling the
  // store do not show up in a test's exact comparison.
  void SetUp() override {
    GameSystemTest::SetUp();
    InstallAll();
    g_GameNeighbours.battleWorld = &m_world;
    g_GameNeighbours.serverRequests = &m_requests;
    StartRunning();
    m_pStore = m_system->GetWebSaveSystem();
    m_pStore->Init();
    m_calls.clear();
  }
  // Requests still waiting are answered with a refusal while the game system exists, before the
  // base class takes it down.
  void TearDown() override {
    m_requests.CompleteAll(false);
    m_system->SetGameMode(CGameSystem::kModeInvalid);
    GameSystemTest::TearDown();
  }

  CRecordingBattleWorld m_world{&m_calls};
  CRecordingRequests m_requests{&m_calls};
  CWebSaveSystem* m_pStore = nullptr;
};

TEST_F(BattleParticipantsTest, OfflineTheLocalPlayerIsTheGuest) {
  m_system->SetGameMode(CGameSystem::kModeSinglePlayerOffline);
  // The guest record lives under kNoUserUid and supplies the bag id 70 expected below.
  m_pStore->GetPlayerDataPtr(CWebSaveSystem::kNoUserUid)->SetBag(0, 70, 900, 0, 0, 0, 0, 0, 0);
  m_room.m_bLocalRoomPlayer = true;
  m_room.m_nLocalTeam = 2;
  m_room.m_nLocalSeat = 3;
  CGameState state;
  state.CreateLocalPlayer();
  // The order matters: the revive point is chosen from team 2 and seat 3 before the player is
  // created, and the room hears of the player only afterwards. The uid 4294967295 is 2^32 - 1,
  // which is -1 seen as an unsigned 32-bit number.
  EXPECT_EQ(m_calls, (CallList{"world ChooseRevivePoint 2 3", "world CreatePlayer 4294967295 2",
                               "room AnnouncePlayerAdded 4294967295", "room SetLocalPlayerState 4"}));
  ASSERT_EQ(m_world.m_Players.size(), 1u);
  const SPlayerInit& init = m_world.m_Players[0];
  EXPECT_EQ(init.m_nBagId, 70);
  EXPECT_EQ(init.m_nStartWeapon, 0) << "no weapon to choose: the primary slot";
  EXPECT_FLOAT_EQ(init.m_afRevivePosition[2], 3.0f);
  EXPECT_FLOAT_EQ(init.m_fReviveFacing, 0.5f);
  EXPECT_FLOAT_EQ(init.m_fHP, 100.0f);
  EXPECT_EQ(init.m_nSessionId, -1);
}

TEST_F(BattleParticipantsTest, NoRecordNoPlayer) {
  // An empty store makes CreateLocalPlayer stop with one console line before it creates anything
  // in the world.
  m_pStore->Shutdown();  // not even the guest record
  CGameState state;
  m_console.m_Lines.clear();
  state.CreateLocalPlayer();
  EXPECT_TRUE(m_world.m_Players.empty());
  EXPECT_EQ(m_console.m_Lines, (std::vector<std::string>{"Failed : 初始化角色数据错误，导致创建LocalPlayer 失败!!\n"}));
  SPlayerInit init;
  EXPECT_EQ(state.FillPlayerInit(&init, 12345), 0);
}

TEST_F(BattleParticipantsTest, AnAICopyOfAWideUidFightsOnTheOtherSideUnlessItProtects) {
  // Both uids lie above 2^32. Cut to 32 bits they would become 5 and 6, and neither the records
  // nor the room players would be found under them.
  const int64_t protector = (int64_t{1} << 32) + 5;
  const int64_t enemy = (int64_t{1} << 32) + 6;
  m_pStore->AddPlayerData(protector, false);
  m_pStore->AddPlayerData(enemy, false);
  // The flag marks a protector: the copy with true joins the local player's team 1, the one with
  // false gets team 2.
  m_room.m_RoomPlayers[protector] = true;
  m_room.m_RoomPlayers[enemy] = false;
  m_world.m_bLocalPlayer = true;
  m_world.m_nLocalTeam = 1;
  CGameState state;
  state.CreateAIPlayer(protector);
  state.CreateAIPlayer(enemy);
  // The two copies differ in the team sent to the room, while both ask for a revive point with 2
  // and with -1 in the place of the seat.
  EXPECT_EQ(m_calls, (CallList{"room FindRoomPlayer 4294967301", "room SetRoomPlayerTeam 4294967301 1",
                               "world ChooseRevivePoint 2 -1", "world CreatePlayer 4294967301 41",
                               "room AnnouncePlayerAdded 4294967301", "room FindRoomPlayer 4294967302",
                               "room SetRoomPlayerTeam 4294967302 2", "world ChooseRevivePoint 2 -1",
                               "world CreatePlayer 4294967302 41", "room AnnouncePlayerAdded 4294967302"}));
  ASSERT_EQ(m_world.m_Players.size(), 2u);
  EXPECT_EQ(m_world.m_Players[0].m_nUid, protector);
  // An AI copy has no session of its own and carries that of the local machine.
  EXPECT_EQ(m_world.m_Players[0].m_nSessionId, static_cast<int32_t>(GetLocalPSID()));
  // Without a local player every copy is on team 2; a local player on
  // team 2 puts them on team 1.
  m_world.m_bLocalPlayer = false;
  m_calls.clear();
  state.CreateAIPlayer(enemy);
  EXPECT_EQ(CallsStartingWith("room SetRoomPlayerTeam"), (CallList{"room SetRoomPlayerTeam 4294967302 2"}));
  m_world.m_bLocalPlayer = true;
  m_world.m_nLocalTeam = 2;
  m_calls.clear();
  state.CreateAIPlayer(enemy);
  EXPECT_EQ(CallsStartingWith("world ChooseRevivePoint"), (CallList{"world ChooseRevivePoint 1 -1"}));
  m_calls.clear();
  m_console.m_Lines.clear();
  // The store has no record for 77, so the copy fails before any call to the world.
  state.CreateAIPlayer(77);
  EXPECT_TRUE(CallsStartingWith("world ").empty());
  EXPECT_EQ(m_console.m_Lines, (std::vector<std::string>{"Failed : 初始化角色数据错误，导致创建AIPlayer 失败!!\n"}));
}

TEST_F(BattleParticipantsTest, TheCampaignHudHasTwentyEightElementsInOrder) {
  m_system->SetGameMode(CGameSystem::kModeCampaign);
  CGameState state;
  state.SetupHUD();
  const CallList made = CallsStartingWith("hud CreateHudElement ");
  ASSERT_EQ(made.size(), 28u);
  EXPECT_EQ(made.front(), "hud CreateHudElement ScreenEffectUI");
  // The rage element sits in the middle of the list, so its place is checked along with its
  // neighbour. In the arena mode it alone accounts for the drop from 28 to 27.
  EXPECT_EQ(made[6], "hud CreateHudElement RageUI");
  EXPECT_EQ(made[7], "hud CreateHudElement FireUI");
  EXPECT_EQ(made.back(), "hud CreateHudElement WaveNumHintUI");
  m_calls.clear();
  m_system->SetGameMode(CGameSystem::kModeArenaVS);
  state.SetupHUD();
  EXPECT_EQ(CallsStartingWith("hud CreateHudElement ").size(), 27u);
  EXPECT_TRUE(CallsStartingWith("hud CreateHudElement RageUI").empty());
  m_calls.clear();
  m_system->SetGameMode(CGameSystem::kModeSinglePlayerOffline);
  state.SetupHUD();
  EXPECT_EQ(CallsStartingWith("hud CreateHudElement RageUI").size(), 1u);
}

TEST_F(BattleParticipantsTest, FramesGoOnWhileTheStaminaIsAskedAndTheLevelLoadsOnlyOnSuccess) {
  CTableMng tables;
  TableTestFiles files;
  // The third row is the data: level 1001, the same id the room is set to below.
  const std::string path =
      files.WriteRows("LevelTable.txt", WideRows(60, {{{0, "LevelID"}}, {{0, "1"}}, {{0, "1001"}, {3, "101"}}}));
  ASSERT_EQ(tables.AddTable("LevelTable.txt", new CExcelLevel(0, path.c_str(), nullptr)), 1);
  SetRecordTables(&tables);
  m_system->SetGameMode(CGameSystem::kModeCampaign);
  m_pStore->AddPlayerData(9, true);
  m_pStore->GetMyOnlinePlayerDataPtr()->m_Role.m_nPower = 50;
  m_room.m_nRoomLevel = 1001;
  // This only sends the stamina request; the level is not sent to the room until the answer
  // arrives.
  EAI_OnLoadLevel(true);
  ASSERT_EQ(m_requests.Waiting(), 1u);
  const double before = m_system->GetGameTime();
  // Five frames of 0.1 seconds must move the game time by 0.5, which shows that waiting for the
  // server does not hold up the game.
  for (int frame = 0; frame < 5; ++frame) m_system->Update(0.1f);
  EXPECT_NEAR(m_system->GetGameTime(), before + 0.5, 1e-6);
  EXPECT_TRUE(CallsStartingWith("room SendLoadLevelToAll").empty());
  m_requests.CompleteAll(true);
  EXPECT_EQ(CallsStartingWith("room SendLoadLevelToAll").size(), 1u);
  // Asked again and refused: nothing loads.
  m_calls.clear();
  EAI_OnLoadLevel(true);
  m_system->Update(0.1f);
  m_requests.CompleteAll(false);
  EXPECT_TRUE(CallsStartingWith("room SendLoadLevelToAll").empty());
  EXPECT_TRUE(CallsStartingWith("ui OpenLevelLoadingScene").empty());
  // The global table pointer is reset because the tables are local to this test and end with it.
  SetRecordTables(nullptr);
}

TEST_F(BattleParticipantsTest, ASupportUnitIsCalledBesideItsPlayerInABattle) {
  TableTestFiles files;
  CTableMng tables;
  RecordCatalogue::Load(&files, &tables);
  SetRecordTables(&tables);
  CRecordingRecordBattle battle(&m_calls);
  battle.m_Spot.m_bLocalPlayer = true;
  // The owner id 77 differs from the player's uid 9 on purpose: the spot is looked up by uid,
  // while the unit is created and older ones retired by owner id.
  battle.m_Spot.m_nOwnerId = 77;
  g_GameNeighbours.recordBattle = &battle;
  m_system->SetGameMode(CGameSystem::kModeCampaign);
  m_pStore->AddPlayerData(9, true);
  SWebSavePlayerData* mine = m_pStore->GetMyOnlinePlayerDataPtr();
  mine->m_Role.m_nUid = 9;
  ASSERT_TRUE(mine->m_Quests.AddQuest(4001, 0));  // goal 702: call a unit of type 1
  SWebSaveConsumableInfo unit;
  unit.SetResID(800);
  unit.SetCount(1);
  mine->SetUAVRecord(unit);
  // The constant is above the largest int32_t, so it is written as unsigned and cast to the
  // negative value that CallUnitInBattle returns.
  const int32_t fail = static_cast<int32_t>(0x80004005u);
  EXPECT_EQ(mine->CallUnitInBattle(1), fail) << "no battle";
  ASSERT_EQ(m_system->EnterBattleState(new CTestState()), 1);
  m_calls.clear();
  EXPECT_EQ(mine->CallUnitInBattle(1), 0);
  // The spot is found first, then the quest target is reported, and only after the new unit is
  // created are the owner's units retired.
  EXPECT_EQ(m_calls, (CallList{"battle FindSupportUnitSpot 9", "server UpdateTaskTarget 702",
                               "battle CreateSupportUnit 10510 77", "battle RetireOwnedSupportUnits 1 77 50331664"}));
  EXPECT_EQ(mine->m_Quests.FindQuest(4001)->GetPending(), 1);
  EXPECT_EQ(mine->GetUAVCount(1), 1) << "the call does not use the unit up";
  // The spot and the AI manager are switched off one at a time and back on, so that each failure
  // has a single cause.
  battle.m_bSpot = false;
  EXPECT_EQ(mine->CallUnitInBattle(1), fail);
  battle.m_bSpot = true;
  battle.m_bAIManager = false;
  EXPECT_EQ(mine->CallUnitInBattle(1), fail);
  battle.m_bAIManager = true;
  battle.m_nCreatedId = -1;
  EXPECT_EQ(mine->CallUnitInBattle(1), fail);
  EXPECT_EQ(mine->CallUnitInBattle(3), fail) << "no unit of the type";
  SetRecordTables(nullptr);
}

}  // namespace
