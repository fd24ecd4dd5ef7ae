#include <gtest/gtest.h>

#include <memory>

#include "GameSystem/src/player/CBattleWorld.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "GameSystem/src/system/functions/SInteractPointRecord.h"
#include "ai/points/CBattleServices.h"
#include "ai/points/CInteractPointManager.h"
#include "ai/manager/CAIManager.h"
#include "ai/points/CTeachSystem.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/waves/CWaveSystem.h"

namespace {

// The battle world makes the AI manager, the waves, the interaction points
// and the tutorial state through the installed services, hands them the planted points, and the
// battle's neighbours find the tutorial state; without services it does
// without.
TEST(BattleServicesTest, TheBattleWorldMakesAndFeedsTheServicesSubsystems) {
  CBattleWorld world;
  SInteractPointRecord record;
  record.m_nWaypointId = 12;
  record.m_nType = 1;
  EXPECT_EQ(world.CreateSubsystem(IBattleSubsystem::kInteractPoints, nullptr), nullptr);
  world.AddInteractPoint(record);  // nowhere to go: dropped

  CBattleServices services;
  g_PlayerNeighbours.services = &services;
  std::unique_ptr<IBattleSubsystem> points(world.CreateSubsystem(IBattleSubsystem::kInteractPoints, nullptr));
  std::unique_ptr<IBattleSubsystem> teach(world.CreateSubsystem(IBattleSubsystem::kTutorial, nullptr));
  ASSERT_NE(CInteractPointManager::GetSingleton(), nullptr);
  EXPECT_EQ(points.get(), static_cast<IBattleSubsystem*>(CInteractPointManager::GetSingleton()));
  world.AddInteractPoint(record);
  EXPECT_EQ(CInteractPointManager::GetSingleton()->GetPointCount(), 1);
  EXPECT_NE(CInteractPointManager::GetSingleton()->FindPoint(12), nullptr);

  CBattleNeighbours neighbours(nullptr);
  EXPECT_EQ(neighbours.GetTeachSystem(), static_cast<ITeachSystem*>(CTeachSystem::GetSingleton()));
  // Training starts with the automatic fire on; a script turns it off.
  EXPECT_TRUE(neighbours.IsTutorialAimAssistOn());
  CTeachSystem::GetSingleton()->SetAimAssistRequest(0);
  EXPECT_FALSE(neighbours.IsTutorialAimAssistOn());
  // The AI manager makes monsters through the services' factory; the waves
  // run on the services' host.
  std::unique_ptr<IBattleSubsystem> monsters(world.CreateSubsystem(IBattleSubsystem::kAIManager, nullptr));
  std::unique_ptr<IBattleSubsystem> waves(world.CreateSubsystem(IBattleSubsystem::kWaves, nullptr));
  EXPECT_EQ(monsters.get(), static_cast<IBattleSubsystem*>(CAIManager::GetSingleton()));
  EXPECT_EQ(waves.get(), static_cast<IBattleSubsystem*>(CWaveSystem::GetSingleton()));
  EXPECT_EQ(neighbours.GetWaveSystem(), static_cast<IWaveSystem*>(CWaveSystem::GetSingleton()));
  monsters.reset();
  waves.reset();
  EXPECT_EQ(CAIManager::GetSingleton(), nullptr);

  points.reset();
  teach.reset();
  world.AddInteractPoint(record);  // the battle is over: dropped
  EXPECT_EQ(neighbours.GetTeachSystem(), nullptr);
  g_PlayerNeighbours.services = nullptr;
}

}  // namespace
