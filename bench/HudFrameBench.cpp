// Cost of one battle frame with the whole HUD in the depot battle (level
// 1007) over 16 players (bots, half of them on the local player's team) and
// the monsters of 50 asked for ("monsters" counts the ones there are, see
// DepotLevelBench.h): the game system's update with the HUD registry's step,
// its 3D pass and overlay with the registry's draw, and the director's frame
// of the battle scene with every widget the program sets, at steady values
// (the guarded objects' health is held full in both frames, so that their
// tags' texts stay).
// Against the baseline in the same run: the same frames (the same number,
// from the same start) of the same battle with no HUD installed and an
// empty scene in the director. "x_baseline" is the HUD frame's multiple of
// the baseline (target at most 2);
// "label_renders_per_frame" counts the labels' text renders over the timed
// frames (0 while no text changes). "update_us", "3d_overlay_us" and
// "director_us" split the frame: the registry steps in the first, draws in
// the second, the scene's widgets update and draw in the third. The engine
// draws through the naming device, the 2D framework through GL ES on a
// headless window. Times are the thread's processor time.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/world/CTaskObj.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/hud/CBattleHud.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/scene/BattleScreens.h"
#include "bench/BattleSceneBench.h"
#include "bench/DepotLevelBench.h"
#include "bench/FinishingView.h"
#include "bench/ThreadSeconds.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "platform/app/CManualClock.h"
#include "platform/app/CSdlWindow.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/CUIKit.h"

namespace {

constexpr int kMonsters = 50;
constexpr int kBots = 16;
constexpr int kWide = 960;
constexpr int kHigh = 640;
constexpr int kWarmUpFrames = 60;

// What must live before the level loads and go after the battle: the GL
// window, the clock, the UI kit over the built content and the HUD.
struct SHudParts {
  SHudParts() {
    m_window = platform::CSdlWindow::Create(kWide, kHigh, "HudFrameBench");
    platform::SetClock(&m_clock);
    SetUIKit(&m_kit);
  }
  ~SHudParts() {
    SetUIKit(nullptr);
    platform::SetClock(nullptr);
  }

  std::unique_ptr<platform::CSdlWindow> m_window;
  platform::CManualClock m_clock;
  CUIKit m_kit{ZORVO_CONTENT_DIR};
  CBattleHud m_hud;
  CGameUIBridge m_bridge;
};

class CHudFrameBattle : private SHudParts, public CDepotLevelBench {
 public:
  explicit CHudFrameBattle(bool withHud) : CDepotLevelBench(withHud ? &m_hud : nullptr) {
    if (!IsLoaded() || m_window == nullptr) return;
    // The HUD's look control would fire at whatever the crosshair meets:
    // both frames run the same battle, so the fighter holds his fire.
    g_GameOption.SetAutoFire(0);
    AddBotsAndMonsters(kBots, kMonsters);
    std::vector<CLivingObj*> objects;
    m_neighbours.GetMonsters(&objects);
    m_nMonsters = objects.size();
    objects.clear();
    m_neighbours.GetAIPlayers(&objects);
    m_nBots = objects.size();
    g_GameNeighbours.ui = &m_bridge;
    PrepareBattleScreens(new FinishingView(kWide, kHigh), ZORVO_CONTENT_DIR);
    cocos2d::CCScene* scene = nullptr;
    if (withHud) {
      scene = MakeBattleScene(&m_nWidgets);
      if (scene == nullptr || m_hud.GetRegistry() == nullptr) return;
      m_nElements = m_hud.GetRegistry()->GetElements().size();
    } else {
      scene = cocos2d::CCScene::create();
    }
    cocos2d::CCDirector::sharedDirector()->runWithScene(scene);
    m_bRunning = true;
    // Every widget's texts and pictures made, the battle settled.
    Silently([&] {
      for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    });
    m_bReady = m_nMonsters > 0 && m_nBots == kBots;
  }
  ~CHudFrameBattle() {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    if (m_bRunning) {
      while (director->getSceneCount() > 0) director->popScene();
      Frame();  // the purge
    }
    ReleaseBattleScreens(true);
    g_GameOption = m_options;
  }

  bool IsReady() const { return m_bReady; }
  // One battle frame: the update, the 3D pass and its overlay, the scene.
  // Each part's thread time is summed, for where the frame's time goes.
  void Frame() {
    const double start = ThreadSeconds();
    m_system->Update(kFrame);
    HoldTaskObjectsHealth();
    const double updated = ThreadSeconds();
    m_system->Render3D(kFrame, -1);
    m_system->DrawOverlay(kFrame, -1);
    const double drawn = ThreadSeconds();
    m_clock.AdvanceSeconds(kFrame);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
    m_PartSeconds[0] += updated - start;
    m_PartSeconds[1] += drawn - updated;
    m_PartSeconds[2] += ThreadSeconds() - drawn;
  }
  void StartTiming() {
    for (double& seconds : m_PartSeconds) seconds = 0.0;
  }
  void Report(benchmark::State& state) const {
    state.counters["monsters"] = static_cast<double>(m_nMonsters);
    state.counters["bots"] = static_cast<double>(m_nBots);
    const double frames = static_cast<double>(state.iterations());
    state.counters["update_us"] = m_PartSeconds[0] / frames * 1e6;
    state.counters["3d_overlay_us"] = m_PartSeconds[1] / frames * 1e6;
    state.counters["director_us"] = m_PartSeconds[2] / frames * 1e6;
  }
  size_t Widgets() const { return m_nWidgets; }
  // The monsters wear the guarded objects down; their tags' texts stay
  // steady with their health held full.
  static void HoldTaskObjectsHealth() {
    CTaskObjManager* manager = CTaskObjManager::GetSingleton();
    if (manager == nullptr) return;
    for (const auto& entry : manager->GetObjects()) {
      if (entry.second != nullptr && !entry.second->IsDead()) entry.second->SetHP(entry.second->GetMaxHP());
    }
  }
  size_t Elements() const { return m_nElements; }

 private:
  size_t m_nMonsters = 0;
  size_t m_nBots = 0;
  size_t m_nWidgets = 0;
  size_t m_nElements = 0;
  SGameOption m_options = g_GameOption;
  double m_PartSeconds[3] = {};
  bool m_bRunning = false;
  bool m_bReady = false;
};

double g_BaselineSecondsPerFrame = 0.0;

void BM_BattleFrameWithoutHud(benchmark::State& state) {
  CHudFrameBattle battle(false);
  if (!battle.IsReady()) {
    state.SkipWithError("the depot battle could not be loaded");
    return;
  }
  battle.StartTiming();
  const double start = ThreadSeconds();
  for (auto _ : state) battle.Frame();
  g_BaselineSecondsPerFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  battle.Report(state);
  state.counters["frame_us"] = g_BaselineSecondsPerFrame * 1e6;
}

void BM_BattleFrameWithHud(benchmark::State& state) {
  CHudFrameBattle battle(true);
  if (!battle.IsReady()) {
    state.SkipWithError("the depot battle or its battle scene could not be made");
    return;
  }
  battle.StartTiming();
  const unsigned long rendersBefore = cocos2d::CCLabelTTF::getRenderCount();
  const double start = ThreadSeconds();
  for (auto _ : state) battle.Frame();
  const double perFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  const unsigned long renders = cocos2d::CCLabelTTF::getRenderCount() - rendersBefore;
  battle.Report(state);
  state.counters["widgets"] = static_cast<double>(battle.Widgets());
  state.counters["hud_elements"] = static_cast<double>(battle.Elements());
  state.counters["frame_us"] = perFrame * 1e6;
  state.counters["label_renders_per_frame"] = static_cast<double>(renders) / static_cast<double>(state.iterations());
  if (g_BaselineSecondsPerFrame > 0.0) state.counters["x_baseline"] = perFrame / g_BaselineSecondsPerFrame;
}

// Both time the same span of their battle, whose own work changes as it goes
// on: a free count would give the faster baseline more and later frames.
constexpr int kTimedFrames = 300;
BENCHMARK(BM_BattleFrameWithoutHud)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);
BENCHMARK(BM_BattleFrameWithHud)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);

}  // namespace
