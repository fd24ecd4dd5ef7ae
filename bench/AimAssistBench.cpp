// Cost of one aim-assist frame (the acquisition, the hover scan and the
// crosshair's target and position) over 20 monsters and 7 fighters standing
// in a fan before the shooter, against the raw baseline in the same run:
// the bare WorldToScreen projections of the four target dummies of the same
// 27 objects. The frame's benchmark reports its time as a multiple of the
// baseline's ("x_bare", target at most 2), both in this thread's processor
// time and timed in alternating blocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/SLivingObjInit.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/object/GameObjType.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "bench/NamingDevice.h"
#include "bench/ThreadSeconds.h"

namespace {

constexpr int kMonsters = 20;
constexpr int kFighters = 7;
constexpr uint32_t kDummies[4] = {kKeyword_Target_Head, kKeyword_Target_Body, kKeyword_Target_Leg_L,
                                  kKeyword_Target_Leg_R};

class CBenchLiving : public CLivingObj {
 public:
  explicit CBenchLiving(uint8_t type) : m_nType(type) {}
  uint8_t GetType() override { return m_nType; }

 private:
  uint8_t m_nType;
};

// The battle's candidates are the bench's objects.
class CBenchNeighbours : public CBattleNeighbours {
 public:
  CBenchNeighbours() : CBattleNeighbours(nullptr) {}
  void GetMonsters(std::vector<CLivingObj*>* out) override { out->insert(out->end(), monsters.begin(), monsters.end()); }
  void GetRemotePlayers(std::vector<CLivingObj*>* out) override {
    out->insert(out->end(), fighters.begin(), fighters.end());
  }
  void GetAIPlayers(std::vector<CLivingObj*>*) override {}
  CLivingObj* GetMonsterOwner(CLivingObj*) override { return nullptr; }
  // The bench's monsters are plain living objects: their points are drawn.
  EAimPoints GetAimPointsOf(CLivingObj*) override { return kAimPointsDrawn; }
  std::vector<CLivingObj*> monsters;
  std::vector<CLivingObj*> fighters;
};

// The shooter at the origin, eye 64 up, looking, aiming and reaching along
// +x; the hover scan on.
class CBenchAimSystem : public CAimSystem {
 public:
  void ReadView(SAimView* view) override {
    *view = SAimView();
    view->m_pShooter = shooter;
    view->m_nShooterId = static_cast<int32_t>(shooter->GetCRID());
    view->m_nShooterTeam = 2;
    view->m_afFacing[0] = view->m_afAimDirection[0] = 1.0f;
    view->m_afFacing[2] = view->m_afAimDirection[2] = 0.0f;
    view->m_afEye[1] = view->m_afAimOrigin[1] = 64.0f;
    view->m_bHasWeapon = true;
    view->m_afAutoAimDistance[0] = view->m_afAutoAimDistance[1] = 4000.0f;
    view->m_pCamera = camera;
    view->m_nScreenWidth = 960;
    view->m_nScreenHeight = 640;
    view->m_bDebugAssist = true;
  }
  CLivingObj* shooter = nullptr;
  Engine::CCamera3D* camera = nullptr;
};

// The engine, the runtime-id table, the shooter's camera and the 27
// objects, each with a 40 x 120 x 40 hit box and the four target dummies,
// in a fan 8 to 20 m ahead.
struct SFan {
  CNamingDeviceHooks renderHooks;
  Engine::CResourceSystemHooks resourceHooks;
  Engine::CBspSceneManager scene;
  Engine::CCamera3D camera;
  // The offline room gives monsters their seat's runtime ids.
  CNetRoomManager room;
  CBenchNeighbours neighbours;
  std::vector<std::unique_ptr<CBenchLiving>> objects;
  std::unique_ptr<CBenchLiving> shooter;
  bool ready = false;

  SFan() {
    g_GameSettings = SGameSettings();
    g_GameSettings.b_GunSightAutoTurn = 0;
    Engine::CEngine* engine = Engine::GetEngine();
    engine->SetRenderHooks(&renderHooks);
    engine->SetResourceHooks(&resourceHooks);
    engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16);
    if (GetCRIDTable()->Build() != 0) return;
    g_GameNeighbours = SGameNeighbours();
    g_GameNeighbours.battle = &neighbours;
    g_GameNeighbours.room = &room;
    camera.SetViewport(0, 0, 960, 640);
    camera.SetPerspective(60.0f, 1.5f, 1.0f, 100000.0f);
    camera.SetPosition(0.0f, 64.0f, 0.0f);
    camera.SetDirection(1.0f, 0.0f, 0.0f);
    camera.Update();
    if (Make(GAMEOBJ_TYPE_PLAYER, 2) == nullptr) return;
    for (int i = 0; i < kMonsters + kFighters; ++i) {
      const bool monster = i < kMonsters;
      CBenchLiving* object = Make(monster ? GAMEOBJ_TYPE_MONSTER : GAMEOBJ_TYPE_NET_PLAYER, monster ? 0 : 1);
      if (object == nullptr) return;
      const float angle = (static_cast<float>(i) / (kMonsters + kFighters - 1) - 0.5f) * 1.2f;
      const float distance = 512.0f + 24.0f * static_cast<float>(i);
      const float at[3] = {distance * std::cos(angle), 0.0f, distance * std::sin(angle)};
      Place(object, at);
      (monster ? neighbours.monsters : neighbours.fighters).push_back(object);
    }
    ready = true;
  }
  ~SFan() {
    objects.clear();
    shooter.reset();
    g_GameNeighbours = SGameNeighbours();
    GetCRIDTable()->Clear();
    Engine::CEngine* engine = Engine::GetEngine();
    engine->Shutdown();
    engine->SetRenderHooks(nullptr);
    engine->SetResourceHooks(nullptr);
  }

  CBenchLiving* Make(uint8_t type, int team) {
    auto object = std::make_unique<CBenchLiving>(type);
    SLivingObjInit init;
    init.m_fHP = init.m_fMaxHP = 100.0f;
    // People take the ids they are given.
    const CRID id = type == GAMEOBJ_TYPE_MONSTER ? kNoCRID : CRID(kCRIDHostBase + 1 + objects.size());
    if (object->Build(&init, id) != 0) return nullptr;
    object->SetTeam(team);
    CBenchLiving* made = object.get();
    if (type == GAMEOBJ_TYPE_PLAYER) {
      shooter = std::move(object);
    } else {
      objects.push_back(std::move(object));
    }
    return made;
  }

  void Place(CBenchLiving* object, const float* at) {
    object->AttachToScene(&scene, nullptr);
    const float one[3] = {1.0f, 1.0f, 1.0f};
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    const float noTurn[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const uint32_t root = Engine::HashName("root");
    object->AddDummyPoint(root, -1, one, zero, noTurn);
    object->AddPhyBox(Engine::HashName("body"), root, 40.0f, 120.0f, 40.0f, 0, 1);
    const float points[4][3] = {{0.0f, 100.0f, 0.0f}, {0.0f, 60.0f, 0.0f}, {0.0f, 20.0f, -10.0f}, {0.0f, 20.0f, 10.0f}};
    for (int d = 0; d < 4; ++d) object->AddDummyPoint(kDummies[d], -1, one, points[d], noTurn);
    object->SetPosition(at);
    object->Update(0.0f);
  }
};

// The baseline's frame: each object's four dummies read and projected.
void BareFrame(const std::vector<CLivingObj*>& objects, const Engine::CCamera3D& camera) {
  for (CLivingObj* object : objects) {
    for (uint32_t key : kDummies) {
      float point[3];
      float screen[2];
      object->GetDummyWorldPosition(key, point);
      camera.WorldToScreen(screen, point);
      benchmark::DoNotOptimize(screen);
    }
  }
}

std::vector<CLivingObj*> AllObjects(const SFan& fan) {
  std::vector<CLivingObj*> all(fan.neighbours.monsters);
  all.insert(all.end(), fan.neighbours.fighters.begin(), fan.neighbours.fighters.end());
  return all;
}

void BM_BareDummyProjections(benchmark::State& state) {
  SFan fan;
  if (!fan.ready) {
    state.SkipWithError("the objects could not be built");
    return;
  }
  const std::vector<CLivingObj*> all = AllObjects(fan);
  for (auto _ : state) BareFrame(all, fan.camera);
}

// One aim-assist frame, timed against the baseline's frame in alternating
// blocks of the same run, so that a change of the machine's load while it
// runs falls on both alike.
void BM_AimAssistFrame(benchmark::State& state) {
  SFan fan;
  if (!fan.ready) {
    state.SkipWithError("the objects could not be built");
    return;
  }
  CBenchAimSystem aim;
  aim.shooter = fan.shooter.get();
  aim.camera = &fan.camera;
  aim.Init();
  aim.AcquireTarget();
  if (aim.GetLockedTarget().m_nObjectId == -1 || aim.GetAimedTarget(true) == nullptr) {
    state.SkipWithError("nothing was locked or aimed at");
    return;
  }
  const std::vector<CLivingObj*> all = AllObjects(fan);
  constexpr int kBlock = 32;
  double frameSeconds = 0.0;
  double bareSeconds = 0.0;
  int inBlock = 0;
  double blockStart = ThreadSeconds();
  for (auto _ : state) {
    // A new battle frame: nothing worked out in the last one is kept.
    aim.Update(1.0f / 30.0f);
    aim.AcquireTarget();
    aim.SetEnabled(0);
    float point[3];
    benchmark::DoNotOptimize(aim.GetAssistPoint(point));
    benchmark::DoNotOptimize(aim.GetAimedTarget(true));
    aim.UpdateCrosshair();
    if (++inBlock < kBlock) continue;
    state.PauseTiming();
    const double bareStart = ThreadSeconds();
    frameSeconds += bareStart - blockStart;
    for (int i = 0; i < kBlock; ++i) BareFrame(all, fan.camera);
    blockStart = ThreadSeconds();
    bareSeconds += blockStart - bareStart;
    inBlock = 0;
    state.ResumeTiming();
  }
  if (bareSeconds > 0.0) {
    state.counters["x_bare"] = frameSeconds / bareSeconds;
    state.counters["bare_us"] = 1e6 * bareSeconds / static_cast<double>(state.iterations() - inBlock);
  }
}

}  // namespace

BENCHMARK(BM_BareDummyProjections)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimAssistFrame)->Unit(benchmark::kMicrosecond);
