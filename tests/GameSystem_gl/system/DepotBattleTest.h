#pragma once
// A test on the depot level's battle: a headless context of the size, the
// offline room and the battle's neighbours installed, the level loaded as a
// campaign battle and running. Settings and neighbours are restored after.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem_gl/system/DemoBattle.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/points/CBattleServices.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"

class DepotBattleTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  DepotBattleTest(int width, int height) : m_nWidth(width), m_nHeight(height) {}

  void SetUp() override {
    m_gl = StartDemoBattleGL(m_nWidth, m_nHeight);
    ASSERT_NE(m_gl, nullptr);
    g_GameNeighbours.room = &m_room;
    g_GameNeighbours.battle = &m_neighbours;
    BeforeLoad();
    std::string log;
    m_battle = CDemoBattle::Load(m_nWidth, m_nHeight, &log, CDemoBattle::kDepotLevel);
    ASSERT_NE(m_battle, nullptr) << log;
    m_battle->System().Resume();
  }
  // What the test installs before the level loads.
  virtual void BeforeLoad() {}
  void TearDown() override {
    m_battle.reset();
    g_GameSettings = m_settings;
    g_GameNeighbours = SGameNeighbours();
    g_PlayerNeighbours = SPlayerNeighbours();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_battle->System().Update(kFrame);
  }
  // The local record's loadout under another user id, driven by this
  // device, standing at the point (map units) facing the yaw.
  SPlayerInit InitAt(int64_t uid, const float* point, float yaw) {
    SPlayerInit init;
    const CWebSaveSystem* store = m_battle->System().GetWebSaveSystem();
    EXPECT_NE(store, nullptr);
    EXPECT_EQ(m_battle->State()->FillPlayerInit(&init, store->GetMyUid()), 1);
    init.m_nUid = uid;
    init.m_nSessionId = static_cast<int32_t>(GetLocalPSID());
    for (int i = 0; i < 3; ++i) init.m_afRevivePosition[i] = init.m_vStartPoint[i] = point[i];
    init.m_fReviveFacing = yaw;
    return init;
  }
  // The same, the distance ahead of the local fighter, facing him.
  SPlayerInit InitAhead(int64_t uid, float metres) {
    CActorPlayer* fighter = CActorPlayer::GetLocalPlayer();
    float look[3];
    fighter->GetViewDirection(look);
    const float* at = fighter->GetPositionRef();
    float point[3] = {at[0], at[1], at[2]};
    const float flat = std::sqrt(look[0] * look[0] + look[2] * look[2]);
    if (flat > 0.001f) {
      point[0] += look[0] / flat * metres * 64.0f;
      point[2] += look[2] / flat * metres * 64.0f;
    }
    return InitAt(uid, point, fighter->GetLookYaw() + 3.14159265f);
  }
  // On the ground.
  static float Distance(CLivingObj* a, CLivingObj* b) {
    const float dx = a->GetPositionRef()[0] - b->GetPositionRef()[0];
    const float dz = a->GetPositionRef()[2] - b->GetPositionRef()[2];
    return std::sqrt(dx * dx + dz * dz);
  }

  // The local record's loadout under another user id, driven by this
  // device, standing the distance ahead of the fighter and facing him.
  SPlayerInit InitAhead(CActorPlayer* fighter, int64_t uid, float metres) {
    constexpr float kMetre = 64.0f;
    SPlayerInit init;
    const CWebSaveSystem* store = m_battle->System().GetWebSaveSystem();
    EXPECT_NE(store, nullptr);
    EXPECT_EQ(m_battle->State()->FillPlayerInit(&init, store->GetMyUid()), 1);
    init.m_nUid = uid;
    init.m_nSessionId = static_cast<int32_t>(GetLocalPSID());
    float look[3];
    fighter->GetViewDirection(look);
    const float* at = fighter->GetPositionRef();
    const float flat = std::sqrt(look[0] * look[0] + look[2] * look[2]);
    for (int i = 0; i < 3; ++i) init.m_afRevivePosition[i] = at[i];
    if (flat > 0.001f) {
      init.m_afRevivePosition[0] += look[0] / flat * metres * kMetre;
      init.m_afRevivePosition[2] += look[2] / flat * metres * kMetre;
    }
    for (int i = 0; i < 3; ++i) init.m_vStartPoint[i] = init.m_afRevivePosition[i];
    init.m_fReviveFacing = fighter->GetLookYaw() + 3.14159265f;
    return init;
  }

  const int m_nWidth;
  const int m_nHeight;
  std::unique_ptr<CHeadlessGL> m_gl;
  SGameSettings m_settings = g_GameSettings;
  CNetRoomManager m_room;
  CBattleNeighbours m_neighbours{&m_room};
  std::unique_ptr<CDemoBattle> m_battle;
};

// The same battle with its services and the monsters' battle installed
// before the level loads, for monsters made by the AI manager.
class DepotMonsterBattleTest : public DepotBattleTest {
 protected:
  using DepotBattleTest::DepotBattleTest;
  void BeforeLoad() override {
    g_PlayerNeighbours.services = &m_services;
    SetMonsterBattle(&m_monsters);
  }
  void TearDown() override {
    DepotBattleTest::TearDown();
    SetMonsterBattle(nullptr);
  }

  CBattleServices m_services{&m_room};
  CMonsterBattle m_monsters{&m_room};
};
