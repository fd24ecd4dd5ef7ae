// Frames per second of a rendered battle frame at 960 x 640 on the headless
// GL ES context, as `zorvo --level 1007` draws it: the shell launched with
// its GL view, the depot battle (see DepotLevelBench.h) with 8 fighters
// (the local one and 7 bots) and 40 monsters kept fighting, the engine
// drawing through GL ES, installed as the shell's game so that the
// director's frame steps it and draws its 3D pass through the battle
// scene's post-processing node, under the battle scene with the HUD and
// every widget the program sets; each frame presented on the view's
// surface and waited for. Against the baseline on the same surface: a clear
// and a present, nothing else. "fps" and "fps_raw" are frames per second
// of wall time (the GL driver's threads count); "x_raw" is how many raw
// frames one battle frame costs.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "UI/src/hud/CBattleHud.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "bench/BattleSceneBench.h"
#include "bench/DepotLevelBench.h"
#include "bench/ShellBench.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/AppController.h"
#include "ios/CGameSystemEntry.h"
#include "ios/EAGLView.h"
#include "ios/GameEntryGlue.h"
#include "platform/CManualClock.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/util/CUIKit.h"
#include "screens/framework/bridge/GameUIBridge.h"

namespace {

constexpr int kBots = 7;
constexpr int kMonsters = 40;
constexpr int kWarmUpFrames = 30;

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What must live before the level loads and go after the battle: the
// clock, the UI kit over the built content, the HUD, and the shell with its
// GL view, the director's hooks and the post-processing target.
struct SShellParts {
  SShellParts() {
    platform::SetClock(&m_clock);
    SetUIKit(&m_kit);
    m_bLaunched = m_controller.didFinishLaunching(BenchLaunchOptions());
  }
  ~SShellParts() {
    cocos2d::CCDirector::sharedDirector()->purgeDirector();
    SetUIKit(nullptr);
    platform::SetClock(nullptr);
  }

  platform::CManualClock m_clock;
  CUIKit m_kit{ZORVO_CONTENT_DIR};
  CBattleHud m_hud;
  CGameUIBridge m_bridge;
  AppController m_controller;
  bool m_bLaunched = false;
};

class CRenderedBattle : private SShellParts, public CDepotLevelBench {
 public:
  // One for both benches on its surface.
  static CRenderedBattle* Get() {
    CRenderedBattle* battle = MadeOncePerProcess<CRenderedBattle>([] { return new CRenderedBattle(); });
    return battle->m_bReady ? battle : nullptr;
  }

  ~CRenderedBattle() {
    // The battle scene leaves while the battle lives, the engine's GL
    // objects go while the view's context does.
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    if (m_bRunning) {
      director->replaceScene(cocos2d::CCScene::create());
      Frame();
    }
    InstallGameEntry(nullptr, nullptr);
    ClearFightWidgetFactories();
    ResetBattleUIState();
  }

  // One frame as the shell's run loop makes it, the battle kept steady.
  void Frame() {
    KeepBattleSteady(kMonsters);
    m_clock.AdvanceSeconds(kFrame);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
  }
  int Monsters() { return KeepBattleSteady(kMonsters); }
  size_t Widgets() const { return m_nWidgets; }

 private:
  CRenderedBattle() : CDepotLevelBench(&m_hud, nullptr) {
    if (!m_bLaunched || !IsLoaded()) return;
    AddBotsAndMonsters(kBots, kMonsters);
    std::vector<CLivingObj*> bots;
    m_neighbours.GetAIPlayers(&bots);
    // As the shell after loading a level: the battle seen from the first
    // waypoint while it has no camera of its own, and running.
    m_entry.ViewBattleFromFirstWaypoint();
    m_entry.Resume();
    InstallGameEntry(&m_entry, nullptr);
    g_GameNeighbours.ui = &m_bridge;
    ResetBattleUIState();
    cocos2d::CCScene* scene = MakeBattleScene(&m_nWidgets);
    if (scene == nullptr || m_hud.GetRegistry() == nullptr) return;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    m_bRunning = true;
    // Every widget's texts and pictures made, the monsters at the fighters.
    Silently([&] {
      for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    });
    EAGLView* view = EAGLView::sharedEGLView();
    m_bReady = static_cast<int>(bots.size()) == kBots && Monsters() == kMonsters && view != nullptr &&
               view->getSurfaceWidth() == 960 && view->getSurfaceHeight() == 640;
  }

  CGameSystemEntry m_entry{m_system.get()};
  size_t m_nWidgets = 0;
  bool m_bRunning = false;
  bool m_bReady = false;
};

double g_BattleFramesPerSecond = 0.0;

void BM_BattleRenderFrame(benchmark::State& state) {
  CRenderedBattle* battle = CRenderedBattle::Get();
  if (battle == nullptr) {
    state.SkipWithError("the shell, the depot battle or its battle scene could not be made");
    return;
  }
  double start = 0.0;
  Silently([&] {
    start = WallSeconds();
    for (auto _ : state) battle->Frame();
  });
  g_BattleFramesPerSecond = static_cast<double>(state.iterations()) / (WallSeconds() - start);
  state.counters["fps"] = g_BattleFramesPerSecond;
  state.counters["monsters"] = battle->Monsters();
  state.counters["widgets"] = static_cast<double>(battle->Widgets());
}

// The same surface cleared and presented.
void BM_RawClearSwap(benchmark::State& state) {
  CRenderedBattle* battle = CRenderedBattle::Get();
  EAGLView* view = EAGLView::sharedEGLView();
  if (battle == nullptr || view == nullptr) {
    state.SkipWithError("the shell could not be made");
    return;
  }
  // Whatever the 2D frame left: the whole surface is cleared.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, view->getSurfaceWidth(), view->getSurfaceHeight());
  glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
  const double start = WallSeconds();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view->window()->SwapBuffers();
  }
  const double fps = static_cast<double>(state.iterations()) / (WallSeconds() - start);
  state.counters["fps_raw"] = fps;
  if (g_BattleFramesPerSecond > 0.0) state.counters["x_raw"] = fps / g_BattleFramesPerSecond;
}

}  // namespace

// The battle first: the baseline compares with it.
BENCHMARK(BM_BattleRenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawClearSwap)->Unit(benchmark::kMillisecond)->UseRealTime();
