// Cost of the main menu's steady frame at 960 x 640 as the program shows
// it: the shell launched with its GL view over the built content, the menu
// frame's player bar and tool bar installed as the program installs them, a
// logged-in player's record seeded in this process (no server), and the
// main menu scene (`kScreenMainMenu`) run by the director until its entry
// is over. One frame is the director's: the scheduler, the frame tick, the
// scene's draw with the screens' per-frame logic, the present.
// Against, in alternating blocks of the same run:
// - the scene's draw alone: the same surface cleared, the running scene
//   visited and presented, no scheduler and no frame tick ("x_draw",
//   target at most 1.2);
// - the same surface cleared and presented, nothing else ("x_raw", target
//   at most 5).
// "allocations" counts the heap blocks a steady frame takes (every malloc
// and operator new of the program's own code), "label_renders" the labels'
// text renders (`CCLabelTTF::getRenderCount`); both per frame, both must
// be 0 (a run across the turn of a minute sees the frame's clock label
// drawn anew once, with its texture's blocks). "draws" counts the scene's GL draw calls. Times are wall time: the
// GL driver's threads count; "menu_cpu_ms" is the menu frame's time on the
// program's own thread alone.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "bench/AlternatingBlocks.h"
#include "bench/CountedMalloc.h"
#include "bench/MenuShellParts.h"
#include "bench/RecordingDeviceBench.h"
#include "bench/ShellBench.h"
#include "bench/ThreadSeconds.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios/AppController.h"
#include "ios/CGameSystemEntry.h"
#include "ios/EAGLView.h"
#include "ios/GameEntryGlue.h"
#include "platform/app/CManualClock.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUIKit.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/lobby/menu/CGameUI_toolsBar.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

namespace {

// Past the menu's entry and its once-a-second and once-a-minute checks.
constexpr int kWarmUpFrames = 240;
constexpr int kBlock = 8;
constexpr int64_t kPlayerUid = 7001;

class CMainMenuFrame : private SMenuShellParts {
 public:
  using SMenuShellParts::Frame;
  static CMainMenuFrame* Get() {
    CMainMenuFrame* menu = MadeOncePerProcess<CMainMenuFrame>([] { return new CMainMenuFrame(); });
    return menu->m_bReady ? menu : nullptr;
  }

  ~CMainMenuFrame() {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    if (m_bRunning) {
      director->replaceScene(cocos2d::CCScene::create());
      Frame();
    }
    ClearScreenBuilders();
    CLobbyMenuNeighbours::SetToolsBarFactory(nullptr);
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
  }

  // The running scene drawn and presented, nothing else.
  void DrawOnly() {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    EAGLView* view = EAGLView::sharedEGLView();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    director->getRunningScene()->visit();
    view->swapBuffers();
  }
  static void ClearAndPresent() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EAGLView::sharedEGLView()->swapBuffers();
  }
  unsigned int Draws() const { return m_nDraws; }

 private:
  CMainMenuFrame() {
    if (!m_bLaunched) return;
    // As the program installs the menus' neighbours, with the network up.
    CLobbyMenuNeighbours::Install();
    CLobbyMenuNeighbours::SetToolsBarFactory(&CGameUI_toolsBar::CreateForMenu);
    RegisterLobbyScreens();
    SWebSavePlayerData* mine = LogInPlayer(kPlayerUid);
    if (mine == nullptr) return;
    mine->m_Role.SetNickname("Bench");
    mine->m_Role.SetLevel(5);
    mine->m_Role.SetExp(800);
    mine->m_Role.SetCoins(4321);
    mine->m_Role.SetCredits(87);
    // Mail waiting: the frame's mail button pulses with its caption.
    mine->SetUnreadMailCounts(1, 2, 0);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* scene = BuildScreen(kScreenMainMenu, SScreenArgs());
    if (scene == nullptr) return;
    director->replaceScene(scene);
    m_bRunning = true;
    Silently([&] {
      for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    });
    auto* menu =
        dynamic_cast<CGameUI_Scene_Mainmenu_Chart*>(scene->getChildByTag(CGameUI_Scene_Mainmenu_Chart::kNodeTag));
    EAGLView* view = EAGLView::sharedEGLView();
    // The scene's GL draw calls (the director's frame counts them while
    // it draws, then starts again).
    const unsigned int draws = cocos2d::g_uNumberOfDraws;
    director->getRunningScene()->visit();
    m_nDraws = cocos2d::g_uNumberOfDraws - draws;
    m_bReady = director->getRunningScene() == scene && menu != nullptr && menu->GetToolsBar() != nullptr &&
               menu->GetEntryState() == CGameUI_Scene_Mainmenu_Chart::kEntryDone &&
               GameUI_playerBar::IsCreated() && GameUI_playerBar::sharedPlayerBar()->isRunning() &&
               view != nullptr && view->getSurfaceWidth() == 960 && view->getSurfaceHeight() == 640;
  }

  unsigned int m_nDraws = 0;
  bool m_bRunning = false;
  bool m_bReady = false;
};

// Counts over the timed frames of the menu's side.
struct SFrameCounts {
  uint64_t allocations = 0;
  unsigned long renders = 0;
  double seconds = 0.0;
  int64_t frames = 0;
  void Report(benchmark::State& state) const {
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["allocations"] = static_cast<double>(allocations) / n;
    state.counters["label_renders"] = static_cast<double>(renders) / n;
    state.counters["menu_cpu_ms"] = 1e3 * seconds / n;
  }
};

// The menu's frame in alternating blocks with `other`; "ratio" names the
// menu frame's multiple of it.
template <class Other>
void RunAgainst(benchmark::State& state, const char* ratio, Other other) {
  CMainMenuFrame* menu = CMainMenuFrame::Get();
  if (menu == nullptr) {
    state.SkipWithError("the shell or the main menu with its player bar and tool bar could not be made");
    return;
  }
  SFrameCounts counts;
  CAlternatingBlocks blocks(kBlock);
  Silently([&] {
    blocks.Run(
        state, [&] { menu->Frame(); },
        [&] {
          const uint64_t allocations = g_allocations.load(std::memory_order_relaxed);
          const unsigned long renders = cocos2d::CCLabelTTF::getRenderCount();
          const double start = ThreadSeconds();
          menu->Frame();
          counts.seconds += ThreadSeconds() - start;
          counts.allocations += g_allocations.load(std::memory_order_relaxed) - allocations;
          counts.renders += cocos2d::CCLabelTTF::getRenderCount() - renders;
          ++counts.frames;
        },
        [&] { other(menu); });
  });
  counts.Report(state);
  state.counters["draws"] = menu->Draws();
  blocks.Report(state, ratio, "menu_ms", "other_ms");
}

void BM_MainMenuFrameVsDraw(benchmark::State& state) {
  RunAgainst(state, "x_draw", [](CMainMenuFrame* menu) { menu->DrawOnly(); });
}

void BM_MainMenuFrameVsClear(benchmark::State& state) {
  RunAgainst(state, "x_raw", [](CMainMenuFrame*) { CMainMenuFrame::ClearAndPresent(); });
}

}  // namespace

BENCHMARK(BM_MainMenuFrameVsDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MainMenuFrameVsClear)->Unit(benchmark::kMillisecond)->UseRealTime();

ZORVO_BENCH_MAIN_WITH_TEARDOWN();
