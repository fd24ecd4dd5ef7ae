// Pausing the game silences the battle: every fighter's looping sounds stop
// through the logic-to-UI bridge and the battle's neighbours, and start
// again once the battle runs on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/room/CBattleNeighbours.h"
#include "screens/framework/bridge/CGameUIBridge.h"

namespace {

// The fighters' way to the sound layer: their looping sounds by handle.
class CLoopingSounds : public IPlayerBattle {
 public:
  // The test is about looping sounds only, so the other hooks do nothing and answer with neutral
  // values; both scales are 1 so that they change nothing.
  int LoadActorFile(CActor*, const char*) override { return 0; }
  const CTableMng* GetTables() override { return nullptr; }
  bool FindRoomPlayer(int64_t, SPlayerRoomRecord*) override { return false; }
  bool IsRealTimeOnlineMode() override { return false; }
  float GetTimeScale() override { return 1.0f; }
  bool IsMovementLocked() override { return false; }
  bool IsLookLocked() override { return false; }
  bool IsKillCameraRunning() override { return false; }
  float GetDipScale() override { return 1.0f; }
  void GetMoveLimits(int32_t* walk, int32_t* run) override { *walk = *run = 0; }
  int GetInputMode() override { return 0; }
  void TouchDeltaToAngles(float, float, float* pitch, float* yaw) override { *pitch = *yaw = 0.0f; }
  void PlaySound2D(const char*) override {}
  void Print(const char*) override {}
  // Handles count up from 1 and are not reused, so two fighters playing the same sound still have
  // two entries.
  uint64_t StartLoopSound(const char* name, const float*) override {
    m_Playing[++m_uLast] = name;
    return m_uLast;
  }
  void StopLoopSound(uint64_t handle) override { m_Playing.erase(handle); }

  std::map<uint64_t, std::string> m_Playing;
  uint64_t m_uLast = 0;
};

TEST(PauseStopsFighterSoundsTest, PausingTheGameStopsEveryFightersLoopingSounds) {
  CLoopingSounds sounds;
  // The hooks are set before any fighter exists, because starting a step sound already goes
  // through them.
  g_PlayerNeighbours.battle = &sounds;
  CGameUIBridge ui;
  CBattleNeighbours battle(nullptr);
  g_GameNeighbours.ui = &ui;
  g_GameNeighbours.battle = &battle;
  {
    // The inner block destroys the fighters and the game system while the sounds and neighbours
    // they may call are still in place.
    CPlayerManager players;
    std::vector<CActorPlayer*> fighters;
    for (int32_t netId : {7, 8}) {
      // The manager takes ownership; the pointer kept in the list is only for driving the fighter
      // and ends with the manager.
      CActorPlayer* fighter = players.AddAIPlayer(netId, std::make_unique<CActorPlayer>());
      ASSERT_NE(fighter, nullptr);
      // One runs and one sprints, so two different movements that loop a sound are covered.
      fighter->SetMoveState(netId == 7 ? CActorPlayer::kMoveRun : CActorPlayer::kMoveSprint);
      fighter->UpdateStepSounds();
      fighters.push_back(fighter);
    }
    ASSERT_EQ(sounds.m_Playing.size(), 2u);

    CGameSystem system;
    system.Pause();
    // The stop travels from the game system through the bridge and the battle neighbours to each
    // fighter, whose StopLoopSound erases its entry here.
    EXPECT_TRUE(sounds.m_Playing.empty());
    // The battle's next frames start them again.
    for (CActorPlayer* fighter : fighters) fighter->UpdateStepSounds();
    // The earlier entries were erased, so the count returns to 2 only through new StartLoopSound
    // calls.
    EXPECT_EQ(sounds.m_Playing.size(), 2u);
  }
  // These globals point at locals of this test and must not outlive them.
  g_GameNeighbours.battle = nullptr;
  g_GameNeighbours.ui = nullptr;
  g_PlayerNeighbours.battle = nullptr;
}

}  // namespace
