// Frames per second of a rendered battle frame at 960 x 640 on the headless
// GL ES context, as `zorvo --level 1007` draws it: the shell launched with
// its GL view, the depot battle (see DepotLevelBench.h) with 8 fighters
// (the local one and 7 bots) and 40 monsters kept fighting, the engine
// drawing through GL ES, installed as the shell's game so that the
// director's frame steps it and draws its 3D pass through the battle
// scene's post-processing node, under the battle scene with the HUD and
// every widget the program sets; each frame presented on the view's
// surface and waited for. Against the same frame drawn the older way, in
// alternating blocks of the same run: the post-processing node copying the
// 3D frame into its final target and showing that through the grading
// program. One frame's scene is drawn again each way over the same 3D
// picture and read back: the two must be the same picture. "x_old" is the frame's share of the older frame's time (target
// at most 0.55); "allocations" counts the heap blocks a steady frame takes
// (the engine's counted allocation: every operator new and engine block;
// target at most 10). The floor beside it: the same surface cleared and
// presented, nothing else ("x_raw": how many such frames one battle frame
// costs). "fps" and "fps_raw" are frames per second of wall time (the GL
// driver's threads count).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "UI/src/hud/CBattleHud.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "VoEngine/src/core/VoMemory.h"
#include "bench/AlternatingBlocks.h"
#include "bench/BattleSceneBench.h"
#include "bench/DepotLevelBench.h"
#include "bench/FramePictures.h"
#include "bench/ShellBench.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "ios/AppController.h"
#include "ios/CGameSystemEntry.h"
#include "ios/EAGLView.h"
#include "ios/GameEntryGlue.h"
#include "platform/app/CManualClock.h"
#include "platform/app/CScreenshot.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/CUIKit.h"

namespace {

constexpr int kBots = 7;
constexpr int kMonsters = 40;
constexpr int kWarmUpFrames = 30;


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
  // The last frame's scene drawn again over the same 3D picture, the newer
  // or the older way, and read back: both ways see the same battle.
  std::vector<uint8_t> Redrawn(bool older) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    EAGLView* view = EAGLView::sharedEGLView();
    DrawTheOlderWay(older);
    director->restore2DGLState();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, view->getSurfaceWidth(), view->getSurfaceHeight());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    director->getRunningScene()->visit();
    std::vector<uint8_t> pixels;
    platform::CScreenshot::ReadFramebuffer(view->getSurfaceWidth(), view->getSurfaceHeight(), &pixels);
    DrawTheOlderWay(false);
    return pixels;
  }
  // The post-processing's older way: every frame copied and graded.
  void DrawTheOlderWay(bool older) {
    if (cocos2d::CCPostProcessing* post = cocos2d::CCDirector::sharedDirector()->getPostProcessing()) {
      post->setAlwaysCopyAndGrade(older);
    }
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
    // The battle screens' projection: the 3D one magnifies every target
    // drawn through it a little, so the older way's extra copy would show
    // the 3D frame a little larger.
    cocos2d::CCDirector::sharedDirector()->setProjection(cocos2d::kCCDirectorProjection2D);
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
  EAGLView* view = EAGLView::sharedEGLView();
  std::vector<uint8_t> older;
  std::vector<uint8_t> newer;
  Silently([&] {
    battle->Frame();
    newer = battle->Redrawn(false);
    older = battle->Redrawn(true);
  });
  if (!bench_pictures::CheckSamePicture(state, "BattleRender", newer, older, view->getSurfaceWidth(),
                                        view->getSurfaceHeight(), 2)) {
    return;
  }
  int64_t allocations = 0;
  int64_t counted = 0;
  CAlternatingBlocks blocks(8);
  Silently([&] {
    blocks.Start();
    for (auto _ : state) {
      const int64_t before = Engine::GetAllocationCount();
      battle->Frame();
      allocations += Engine::GetAllocationCount() - before;
      ++counted;
      blocks.AfterFrame(state, [battle] {
        battle->DrawTheOlderWay(true);
        battle->Frame();
        battle->DrawTheOlderWay(false);
      });
    }
  });
  g_BattleFramesPerSecond = blocks.FrameSeconds() > 0.0 ? 1.0 / blocks.FrameSeconds() : 0.0;
  state.counters["fps"] = g_BattleFramesPerSecond;
  state.counters["monsters"] = battle->Monsters();
  state.counters["widgets"] = static_cast<double>(battle->Widgets());
  state.counters["allocations"] = counted > 0 ? static_cast<double>(allocations) / static_cast<double>(counted) : 0.0;
  if (blocks.Ratio() > 0.0) {
    state.counters["x_old"] = blocks.Ratio();
    state.counters["old_ms"] = 1e3 * blocks.OtherFrameSeconds();
    state.counters["new_ms"] = 1e3 * blocks.FrameSeconds();
  }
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
  const double start = CAlternatingBlocks::WallSeconds();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view->window()->SwapBuffers();
  }
  const double fps = static_cast<double>(state.iterations()) / (CAlternatingBlocks::WallSeconds() - start);
  state.counters["fps_raw"] = fps;
  if (g_BattleFramesPerSecond > 0.0) state.counters["x_raw"] = fps / g_BattleFramesPerSecond;
}

}  // namespace

// The battle first: the baseline compares with it.
BENCHMARK(BM_BattleRenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawClearSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

ZORVO_BENCH_MAIN_WITH_TEARDOWN();
