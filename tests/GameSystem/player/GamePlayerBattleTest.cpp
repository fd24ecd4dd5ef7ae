// The fighter's battle seam over a game system of the test's own.
#include <cstdio>

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/player/CGamePlayerBattle.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/system/GameSystemFixture.h"

namespace {

using GamePlayerBattle = GameSystemTest;

TEST_F(GamePlayerBattle, AnswersFromTheGameSystem) {
  CGamePlayerBattle battle(m_system.get());
  EXPECT_EQ(battle.GetTables(), m_system->GetTableMng());
  EXPECT_FLOAT_EQ(battle.GetTimeScale(), 1.0f);
  EXPECT_FALSE(battle.IsRealTimeOnlineMode());
  Quietly([&] { m_system->SetGameMode(CGameSystem::kModeMultiPlayerVS); });
  EXPECT_TRUE(battle.IsRealTimeOnlineMode());
  const SDevParams* device = m_system->GetDevParams();
  EXPECT_FLOAT_EQ(battle.GetDipScale(), device != nullptr && device->dipScale != 0.0f ? device->dipScale : 1.0f);
  // The phone class takes the phone limits.
  int32_t walk = 0;
  int32_t run = 0;
  battle.GetMoveLimits(&walk, &run);
  const CUICfgSystem::SOperation defaults;
  const CUICfgSystem* ui = m_system->GetUICfgSystem();
  EXPECT_EQ(walk, ui != nullptr ? ui->m_Operation.n_MoveUI_Lwalk_Phone : defaults.n_MoveUI_Lwalk_Phone);
  EXPECT_EQ(run, ui != nullptr ? ui->m_Operation.n_MoveUI_Lrun_Phone : defaults.n_MoveUI_Lrun_Phone);
  battle.Print("Error in CActorPlayer::Build()\n");
  EXPECT_TRUE(ConsoleHas("Error in CActorPlayer::Build()"));
  // Without files the actor cannot load.
  CActor actor;
  EXPECT_EQ(Quietly([&] { EXPECT_EQ(battle.LoadActorFile(&actor, "p_1st_player.actor"), 0); }).empty(), false);
}

TEST_F(GamePlayerBattle, TheLocalPersonTakesTheRoomsSeatAndTeam) {
  InstallAll();
  CGamePlayerBattle battle(m_system.get());
  const CWebSaveSystem* store = GetWebSaveSystem();
  ASSERT_NE(store, nullptr);
  m_room.m_bLocalRoomPlayer = true;
  m_room.m_nLocalSeat = 4;
  m_room.m_nLocalTeam = 1;
  SPlayerRoomRecord record;
  ASSERT_TRUE(battle.FindRoomPlayer(store->GetMyUid(), &record));
  EXPECT_EQ(record.m_nSlot, 4);
  EXPECT_EQ(record.m_nTeam, 1);
  EXPECT_FALSE(battle.FindRoomPlayer(store->GetMyUid() + 1, &record));
  // Another player of the room: its mirror takes that player's own seat (so
  // its runtime id), team and names, not the local ones.
  SPlayerRoomRecord other;
  other.m_nUid = store->GetMyUid() + 1;
  other.m_nSlot = 7;
  other.m_nTeam = 2;
  std::snprintf(other.m_szNickname, sizeof other.m_szNickname, "Osprey");
  m_room.m_RoomRecords[other.m_nUid] = other;
  ASSERT_TRUE(battle.FindRoomPlayer(other.m_nUid, &record));
  EXPECT_EQ(record.m_nUid, other.m_nUid);
  EXPECT_EQ(record.m_nSlot, 7);
  EXPECT_EQ(record.m_nTeam, 2);
  EXPECT_STREQ(record.m_szNickname, "Osprey");
}

}  // namespace
