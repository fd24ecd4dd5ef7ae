#pragma once
// A fighter on the depot map (the demo rooms in map units: three rooms in a
// row along +x joined by doors 2.4 m wide on the walls x = 10 m and 18 m),
// cooked into the physics world, with recording doubles for the battle,
// camera, interaction points and room around it. The fighter is built from
// the content's "p_1st_player.actor" into the map's scene and steps in
// frames of 1/30 s, in the player manager's order.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/camera/CSlowCameraSystem.h"
#include "GameSystem/src/player/camera/IPlayerCamera.h"
#include "GameSystem/src/player/IPlayerInteractPoints.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/support/CDeviceOnlyRenderHooks.h"
#include "VoEngine/support/MaterialTestEngine.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "support/Quietly.h"

// A device that builds buffers, textures and shaders without drawing, so
// the arms' meshes load.
class CPlayerRenderHooks : public CDeviceOnlyRenderHooks {
 public:
  Engine::CRenderSystem* CreateRenderDevice(int, int) override { return new CMaterialTestDevice(); }
  void DestroyRenderDevice(Engine::CRenderSystem* device) override { delete device; }
};

class CTestPlayerBattle : public IPlayerBattle {
 public:
  explicit CTestPlayerBattle(Engine::CSceneManager* scene) : m_pScene(scene) {}
  int LoadActorFile(CActor* actor, const char* file) override {
    m_Loads.push_back(file);
    if (!m_bActorFiles) return 0;
    actor->AttachToScene(m_pScene, nullptr);
    return actor->LoadFromFile((std::string(ZORVO_CONTENT_DIR "/") + file).c_str());
  }
  const CTableMng* GetTables() override { return m_pTables; }
  bool FindRoomPlayer(int64_t uid, SPlayerRoomRecord* out) override {
    if (uid == m_Record.m_nUid) {
      *out = m_Record;
      return true;
    }
    const auto other = m_OtherRecords.find(uid);
    if (other == m_OtherRecords.end()) return false;
    *out = other->second;
    return true;
  }
  bool IsRealTimeOnlineMode() override { return m_bRealTime; }
  float GetTimeScale() override { return m_fTimeScale; }
  // Easings are noted as "time 0.25 1" and "grey 0.2 0.0006".
  void EaseTimeScale(float target, float seconds) override {
    m_Easings.push_back("time " + Num(target) + " " + Num(seconds));
  }
  void EaseGreyScreen(float target, float seconds) override {
    m_Easings.push_back("grey " + Num(target) + " " + Num(seconds));
  }
  bool IsMovementLocked() override { return m_bMoveLocked; }
  bool IsLookLocked() override { return false; }
  bool IsKillCameraRunning() override { return CSlowCameraSystem::IsShowRunning(); }
  float GetDipScale() override { return 2.0f; }
  void GetMoveLimits(int32_t* walk, int32_t* run) override {
    *walk = 30;
    *run = 60;
  }
  int GetInputMode() override { return kInputTouch; }
  // One radian for 100 points of drag.
  void TouchDeltaToAngles(float dx, float dy, float* dPitch, float* dYaw) override {
    *dPitch = dy * 0.01f;
    *dYaw = dx * 0.01f;
  }
  void PlaySound2D(const char* name) override { m_Sounds.push_back(name); }
  // Looping sounds: starts and stops by name, moves counted.
  uint64_t StartLoopSound(const char* name, const float*) override {
    m_LoopEvents.push_back(std::string("start ") + name);
    m_LoopNames[++m_uNextLoop] = name;
    return m_uNextLoop;
  }
  void MoveLoopSound(uint64_t, const float*) override { ++m_nLoopMoves; }
  void StopLoopSound(uint64_t handle) override { m_LoopEvents.push_back("stop " + m_LoopNames[handle]); }
  int LoopEvents(const std::string& event) const {
    int n = 0;
    for (const std::string& e : m_LoopEvents) n += e == event ? 1 : 0;
    return n;
  }
  void Print(const char* text) override { m_Lines.push_back(text); }

  bool Printed(const std::string& text) const {
    for (const std::string& line : m_Lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  Engine::CSceneManager* m_pScene;
  SPlayerRoomRecord m_Record;
  // The room's other players by uid.
  std::map<int64_t, SPlayerRoomRecord> m_OtherRecords;
  const CTableMng* m_pTables = nullptr;
  bool m_bActorFiles = true;
  bool m_bRealTime = false;
  bool m_bMoveLocked = false;
  float m_fTimeScale = 1.0f;
  std::vector<std::string> m_Easings;
  std::vector<std::string> m_Loads;
  std::vector<std::string> m_Sounds;
  std::vector<std::string> m_LoopEvents;
  std::map<uint64_t, std::string> m_LoopNames;
  uint64_t m_uNextLoop = 0;
  int m_nLoopMoves = 0;
  std::vector<std::string> m_Lines;
};

// Hung below an actor's dummy it is where the dummy is; detached it keeps
// that place and moves and turns freely.
class CTestPlayerCamera : public IPlayerCamera {
 public:
  void AttachBelow(CActor* actor, uint32_t dummy) override {
    m_pActor = actor;
    m_uDummy = dummy;
  }
  void Detach() override {
    GetWorldPosition(m_afFree);
    m_pActor = nullptr;
  }
  bool IsFollowingTrack() override { return false; }
  void SetZoom(float, float) override {}
  bool GetWorldPosition(float* out) override {
    if (m_pActor != nullptr) return m_pActor->GetDummyWorldPosition(m_uDummy, out) != 0;
    for (int k = 0; k < 3; ++k) out[k] = m_afFree[k];
    return true;
  }
  void MoveFreeTo(const float* point) override {
    if (m_pActor != nullptr) return;
    for (int k = 0; k < 3; ++k) m_afFree[k] = point[k];
  }
  void LookFreeAt(const float* point) override {
    if (m_pActor != nullptr) return;
    for (int k = 0; k < 3; ++k) m_afLookAt[k] = point[k];
  }
  CActor* m_pActor = nullptr;
  uint32_t m_uDummy = 0;
  float m_afFree[3] = {};
  float m_afLookAt[3] = {};
};

// Points whose zone is a box around the start; users as set.
class CTestInteractPoints : public IPlayerInteractPoints {
 public:
  const SPlayerInteractPoint* FindFreePointAt(const float* position) override {
    for (SPlayerInteractPoint& point : m_Points) {
      if (point.m_nUser == -1 && IsInZone(point, position)) return &point;
    }
    return nullptr;
  }
  const SPlayerInteractPoint* FindPoint(int32_t id) override {
    for (SPlayerInteractPoint& point : m_Points) {
      if (point.m_nId == id) return &point;
    }
    return nullptr;
  }
  bool IsInZone(const SPlayerInteractPoint& point, const float* position) override {
    return std::fabs(position[0] - point.m_afStart[0]) <= 64.0f && std::fabs(position[2] - point.m_afStart[2]) <= 64.0f;
  }
  bool IsPointInUse(int32_t id) override {
    const SPlayerInteractPoint* point = FindPoint(id);
    return point != nullptr && point->m_nUser != -1;
  }
  void SetPointUser(int32_t user, int32_t id) override {
    m_Users.push_back({user, id});
    for (SPlayerInteractPoint& point : m_Points) {
      if (point.m_nId == id) point.m_nUser = user;
    }
  }
  std::vector<SPlayerInteractPoint> m_Points;
  std::vector<std::pair<int32_t, int32_t>> m_Users;
};

class PlayerOnDepot : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;
  static constexpr float kMetre = 64.0f;

  void SetUp() override {
    g_GameSettings = SGameSettings();
    g_FormulaConstants = SFormulaConstants();
    // Speeds in metres per second, accelerations in metres per second
    // squared; lengths and gravity in world units.
    g_GameSettings.f_VTwalk = 2.0f;
    g_GameSettings.f_VTrun = 5.0f;
    g_GameSettings.f_VTsprint = 7.0f;
    g_GameSettings.f_VTwalk_Crouch = 1.0f;
    g_GameSettings.f_VTrun_Crouch = 2.5f;
    g_GameSettings.f_A1 = g_GameSettings.f_A1_Crouch = 20.0f;
    g_GameSettings.f_A2 = g_GameSettings.f_A2_Crouch = -20.0f;
    g_GameSettings.f_VTHighScale = 1.05f;
    g_GameSettings.f_VTLowScale = 0.95f;
    g_GameSettings.f_FreeJumpMoveSpeed_Y = 4.0f * kMetre;
    g_GameSettings.m_vGlobalGravity = physx::PxVec3(0.0f, -9.8f * kMetre, 0.0f);
    g_GameSettings.m_vJumpGravity = g_GameSettings.m_vGlobalGravity;

    Quietly([&] {
      Engine::GetEngine()->SetRenderHooks(&m_renderHooks);
      Engine::GetEngine()->SetResourceHooks(&m_resourceHooks);
      Engine::GetEngine()->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16);
      Engine::GetEngine()->LoadResourcePath(ZORVO_CONTENT_DIR);
    });
    ASSERT_EQ(InitPhysX(), 0);
    int loaded = 0;
    Quietly([&] { loaded = m_map.LoadFromFile(ZORVO_CONTENT_DIR "/depot.bmap3d"); });
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(CreatePxScene(), 0);
    ASSERT_EQ(m_map.CookPhysics(GetPxPhysics(), GetPxCooking(), GetPxScene()), 1);
    ASSERT_EQ(GetCRIDTable()->Build(), 0);
    g_PlayerNeighbours = SPlayerNeighbours{&m_battle, &m_camera, &m_points};
    g_GameNeighbours = SGameNeighbours();
    g_GameNeighbours.room = &m_room;
    m_battle.m_Record.m_nUid = 77;
    m_battle.m_Record.m_nSlot = 3;
    m_battle.m_Record.m_nTeam = 1;
  }

  void TearDown() override {
    // The move-held flag is the module's: no test leaves it set.
    if (m_player != nullptr) m_player->StopMoving(false);
    m_player.reset();
    CActorPlayer::SetLocalPlayer(nullptr);
    ShutdownPhysX();
    GetCRIDTable()->Clear();
    Quietly([] {
      Engine::GetEngine()->UnloadResources();
      Engine::GetEngine()->Shutdown();
      Engine::GetEngine()->SetRenderHooks(nullptr);
      Engine::GetEngine()->SetResourceHooks(nullptr);
    });
    g_PlayerNeighbours = SPlayerNeighbours();
    g_GameNeighbours = SGameNeighbours();
    g_GameSettings = SGameSettings();
    g_FormulaConstants = SFormulaConstants();
  }

  // A person standing at (x, 0, z) metres facing +z.
  static SPlayerInit PersonAt(float x, float z) {
    SPlayerInit init;
    init.m_nUid = 77;
    init.m_afRevivePosition[0] = x * kMetre;
    init.m_afRevivePosition[2] = z * kMetre;
    return init;
  }
  static SGunInit UsableGun(uint32_t id) {
    SGunInit gun;
    gun.m_dwEquipID = id;
    gun.m_bUsable = 1;
    return gun;
  }
  // The person carries the guns; pack 0 holds those of the indexes given
  // (255: none) as primary and secondary.
  static void GiveGuns(SPlayerInit* init, std::vector<SGunInit> guns, uint8_t primary, uint8_t secondary) {
    init->m_Equip.m_Guns = std::move(guns);
    SPlayerBag* bag = init->m_Equip.GetOrCreateBag(0);
    bag->m_abyWeaponIndex[0] = primary;
    bag->m_abyWeaponIndex[1] = secondary;
  }
  // Builds the person as the local player; 0 when built.
  int32_t Build(const SPlayerInit& init) {
    m_player = std::make_unique<CActorPlayer>();
    int32_t status = 0;
    m_log = Quietly([&] { status = m_player->Build(&init); });
    CActorPlayer::SetLocalPlayer(m_player.get());
    return status;
  }
  int32_t Build(float x, float z) { return Build(PersonAt(x, z)); }

  // One battle frame in the player manager's order.
  void Frame() {
    m_player->UpdateBody();
    m_player->UpdateLifeState(kFrame);
    m_player->Update(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until the test holds (at most n); the frames taken.
  template <class Test>
  int FramesUntil(int n, Test test) {
    for (int i = 1; i <= n; ++i) {
      Frame();
      if (test()) return i;
    }
    return -1;
  }

  physx::PxCapsuleController& Capsule() { return *m_player->GetCapsuleController(); }
  double FootY() { return Capsule().getFootPosition().y; }

  CPlayerRenderHooks m_renderHooks;
  Engine::CResourceSystemHooks m_resourceHooks;
  Engine::CBspSceneManager m_map;
  CallList m_calls;
  CRecordingRoom m_room{&m_calls};
  CTestPlayerBattle m_battle{&m_map};
  CTestPlayerCamera m_camera;
  CTestInteractPoints m_points;
  std::unique_ptr<CActorPlayer> m_player;
  std::string m_log;
};
