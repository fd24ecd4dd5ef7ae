// Cost of eight fighters' battle frames (body, life-state step with the
// combat step, update with the controller move) on the cooked depot map,
// each running back and forth with its first-person arms loaded, against
// the raw baseline in the same run: eight bare capsule controllers of the
// fighter's size making the same moves. The fighters' benchmark reports
// its time as a multiple of the baseline's ("x_bare", target at most 5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Actor/src/actor/CActor.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "bench/NamingDevice.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

constexpr int kFighters = 8;
constexpr float kMetre = 64.0f;
constexpr float kFrame = 1.0f / 30.0f;
// Frames each way before turning round.
constexpr int kLeg = 40;
constexpr float kHalfPi = 1.5707963f;

// The battle the fighters stand in: the content's actor files in the map's
// scene, one room record per fighter (seat = uid), no sound.
class CBenchBattle : public IPlayerBattle {
 public:
  // The scene is borrowed, so it must outlive this object. In BM_FighterFrames the depot is
  // declared before the battle and therefore destroyed after it.
  explicit CBenchBattle(Engine::CSceneManager* scene) : m_pScene(scene) {}
  // Attaches the actor to the map's scene before loading; the path is the content folder, a slash
  // and `file`, and the loader's result is passed back unchanged.
  int LoadActorFile(CActor* actor, const char* file) override {
    actor->AttachToScene(m_pScene, nullptr);
    return actor->LoadFromFile((std::string(ZORVO_CONTENT_DIR "/") + file).c_str());
  }
  const CTableMng* GetTables() override { return nullptr; }
  // Every uid is found, so building a fighter cannot fail for want of a room record. All share
  // team 1.
  bool FindRoomPlayer(int64_t uid, SPlayerRoomRecord* out) override {
    out->m_nUid = uid;
    out->m_nSlot = static_cast<int32_t>(uid);
    out->m_nTeam = 1;
    return true;
  }
  bool IsRealTimeOnlineMode() override { return false; }
  float GetTimeScale() override { return 1.0f; }
  bool IsMovementLocked() override { return false; }
  bool IsLookLocked() override { return false; }
  bool IsKillCameraRunning() override { return false; }
  float GetDipScale() override { return 1.0f; }
  void GetMoveLimits(int32_t* walk, int32_t* run) override {
    *walk = 30;
    *run = 60;
  }
  int GetInputMode() override { return kInputTouch; }
  // Vertical drag turns pitch and horizontal drag turns yaw, each at 0.01 per unit: a dx of 50
  // gives a yaw change of 0.5.
  void TouchDeltaToAngles(float dx, float dy, float* dPitch, float* dYaw) override {
    *dPitch = dy * 0.01f;
    *dYaw = dx * 0.01f;
  }
  void PlaySound2D(const char*) override {}
  void Print(const char*) override {}

 private:
  Engine::CSceneManager* m_pScene;
};

// The depot map cooked into the physics world, with the engine around it.
struct SDepot {
  // The engine holds plain pointers to both hooks objects, so they live as members here and the
  // destructor detaches them before they go.
  CNamingDeviceHooks renderHooks;
  Engine::CResourceSystemHooks resourceHooks;
  Engine::CBspSceneManager map;
  bool ready = false;

  SDepot() {
    // Both settings globals are reset first, so each set-up starts from the same defaults whatever
    // ran earlier in the process.
    g_GameSettings = SGameSettings();
    g_FormulaConstants = SFormulaConstants();
    // Speeds are in metres per second, while gravity below is already in map units: -9.8 * 64 =
    // -627.2.
    g_GameSettings.f_VTwalk = 2.0f;
    g_GameSettings.f_VTrun = 5.0f;
    g_GameSettings.f_VTsprint = 7.0f;
    g_GameSettings.f_A1 = g_GameSettings.f_A1_Crouch = 20.0f;
    g_GameSettings.f_A2 = g_GameSettings.f_A2_Crouch = -20.0f;
    g_GameSettings.m_vGlobalGravity = physx::PxVec3(0.0f, -9.8f * kMetre, 0.0f);
    g_GameSettings.m_vJumpGravity = g_GameSettings.m_vGlobalGravity;
    Engine::CEngine* engine = Engine::GetEngine();
    engine->SetRenderHooks(&renderHooks);
    engine->SetResourceHooks(&resourceHooks);
    engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16);
    engine->LoadResourcePath(ZORVO_CONTENT_DIR);
    // Success is 0 for the physics calls and the CRID table but 1 for the map calls. Cooking needs
    // the physics, the cooking object and the scene, so it comes last. An early return leaves
    // `ready` false.
    if (InitPhysX() != 0 || map.LoadFromFile(ZORVO_CONTENT_DIR "/depot.bmap3d") != 1 || CreatePxScene() != 0) return;
    if (map.CookPhysics(GetPxPhysics(), GetPxCooking(), GetPxScene()) != 1 || GetCRIDTable()->Build() != 0) return;
    ready = true;
  }
  // Runs after a failed set-up too, since the constructor returns normally even then. The hooks
  // are detached only once the engine has shut down.
  ~SDepot() {
    ShutdownPhysX();
    GetCRIDTable()->Clear();
    Engine::CEngine* engine = Engine::GetEngine();
    engine->UnloadResources();
    engine->Shutdown();
    engine->SetRenderHooks(nullptr);
    engine->SetResourceHooks(nullptr);
  }
};

// Where fighter i starts, in map units: two rows of four in the first room.
void StartOf(int i, float* out) {
  out[0] = (3.0f + static_cast<float>(i % 4)) * kMetre;
  out[1] = 0.0f;
  out[2] = (static_cast<float>(i / 4) * 3.0f - 1.5f) * kMetre;
}

// The baseline's time per frame, for the fighters' multiple.
double g_BareSecondsPerFrame = 0.0;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The harness may call this several times with growing iteration counts; each call builds its own
// depot and overwrites the baseline, so the last call's figure is the one the fighters are
// measured against.
void BM_BareControllerMoves(benchmark::State& state) {
  SDepot depot;
  if (!depot.ready) {
    state.SkipWithError("the depot map could not be cooked");
    return;
  }
  std::vector<physx::PxController*> controllers;
  const float radius = g_GameSettings.f_Player_DeafultRadius;
  for (int i = 0; i < kFighters; ++i) {
    float start[3];
    StartOf(i, start);
    physx::PxCapsuleControllerDesc desc;
    desc.radius = radius;
    // A PhysX capsule's height leaves out its two round caps, hence the two radii taken off the
    // standing height.
    desc.height = g_GameSettings.f_Player_DeafultHight_Stand - 2.0f * radius;
    // The position is the capsule's centre: half the height plus one radius puts its foot at y =
    // 0, and 0.01 more keeps it just clear of the floor.
    desc.position = physx::PxExtendedVec3(start[0], 0.5 * desc.height + radius + 0.01, start[2]);
    desc.stepOffset = g_GameSettings.f_Player_StepOffset;
    desc.contactOffset = 0.1f;
    desc.material = GetPxDefaultMaterial();
    desc.callback = GetPxControllerHitReport();
    controllers.push_back(CreatePxController(desc));
  }
  const float run = g_GameSettings.f_VTrun * kMetre * kFrame;
  const float gravity = g_GameSettings.m_vGlobalGravity.y;
  std::vector<float> fall(kFighters, 0.0f);
  int frame = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Frames 0 to 39 go along +x, 40 to 79 back, and so on.
    const float sign = (frame++ / kLeg) % 2 == 0 ? 1.0f : -1.0f;
    for (int i = 0; i < kFighters; ++i) {
      // Distance fallen in one frame, v*t + g*t*t/2: from rest that is 0.5 * -627.2 / 900, about
      // -0.35 units, which keeps a standing capsule pressed to the floor.
      const float dy = fall[i] * kFrame + 0.5f * gravity * kFrame * kFrame;
      const physx::PxControllerFlags flags = controllers[static_cast<size_t>(i)]->move(
          physx::PxVec3(sign * run, dy, 0.0f), 0.001f, kFrame, physx::PxControllerFilters());
      // Touching ground clears the fall speed; in the air each frame adds about -20.9 units per
      // second.
      fall[i] = (flags & physx::PxControllerFlag::eCOLLISION_DOWN) != 0 ? 0.0f : fall[i] + gravity * kFrame;
      benchmark::DoNotOptimize(flags);
    }
  }
  g_BareSecondsPerFrame = SecondsSince(start) / static_cast<double>(state.iterations());
  // Controllers must go before the depot's destructor shuts PhysX down.
  for (physx::PxController* controller : controllers) controller->release();
}

void BM_FighterFrames(benchmark::State& state) {
  SDepot depot;
  if (!depot.ready) {
    state.SkipWithError("the depot map could not be cooked");
    return;
  }
  CBenchBattle battle(&depot.map);
  g_PlayerNeighbours = SPlayerNeighbours();
  g_PlayerNeighbours.battle = &battle;
  std::vector<std::unique_ptr<CActorPlayer>> fighters;
  for (int i = 0; i < kFighters; ++i) {
    SPlayerInit init;
    // The uid doubles as the room slot through FindRoomPlayer, so each fighter gets its own.
    init.m_nUid = i;
    StartOf(i, init.m_afRevivePosition);
    auto fighter = std::make_unique<CActorPlayer>();
    if (fighter->Build(&init) != 0) {
      state.SkipWithError("a fighter could not be built");
      return;
    }
    fighters.push_back(std::move(fighter));
  }
  CActorPlayer::SetLocalPlayer(fighters[0].get());
  // On the ground first.
  for (int f = 0; f < 10; ++f) {
    for (auto& fighter : fighters) {
      fighter->UpdateBody();
      fighter->UpdateLifeState(kFrame);
      fighter->Update(kFrame);
    }
  }
  int frame = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The movement axes stay the same in every frame; flipping the yaw by half a turn is what
    // reverses the run.
    const float yaw = (frame++ / kLeg) % 2 == 0 ? kHalfPi : -kHalfPi;
    for (auto& fighter : fighters) {
      fighter->SetLookAngles(0.0f, yaw);
      fighter->MoveByAxes(0.0f, -1.0f);
      fighter->UpdateBody();
      fighter->UpdateLifeState(kFrame);
      fighter->Update(kFrame);
    }
  }
  const double perFrame = SecondsSince(start) / static_cast<double>(state.iterations());
  // Without a baseline from this process, as when a filter picks only this benchmark, the counter
  // is left out rather than dividing by zero.
  if (g_BareSecondsPerFrame > 0.0) state.counters["x_bare"] = perFrame / g_BareSecondsPerFrame;
  for (auto& fighter : fighters) fighter->StopMoving(false);
  // Cleared before the fighters are destroyed, so the local player never points at a dead one. The
  // fighters in turn go while the battle and the depot still exist.
  CActorPlayer::SetLocalPlayer(nullptr);
  fighters.clear();
  g_PlayerNeighbours = SPlayerNeighbours();
}

}  // namespace

// Benchmarks run in order of registration, so the baseline must be registered before the fighters
// that divide by it.
BENCHMARK(BM_BareControllerMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FighterFrames)->Unit(benchmark::kMicrosecond);
