// Cost of a 568 x 320 frame shown through the post-processing node: the
// bloom chain forced on against the plain copy, in the same run. The bloom
// passes run at quarter size, which keeps a frame with them within four
// times a frame without (the "ratio" counter of BM_BloomOverCopy).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/FinishingView.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "platform/app/CManualClock.h"
#include "platform/app/CSdlWindow.h"

using namespace cocos2d;

namespace {

constexpr int kWide = 568;
constexpr int kHigh = 320;

// A 3D frame with some variety for the bright pass to keep.
void DrawStripes(float, int) {
  glClearColor(0.3f, 0.4f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  for (int x = 0; x < kWide; x += 64) {
    glScissor(x, 0, 16, kHigh);
    glClearColor(1.0f, 0.95f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

// The window, the director and a scene holding the node, for one benchmark.
class CFrameRig {
 public:
  CFrameRig() {
    m_window = platform::CSdlWindow::Create(kWide, kHigh, "PostProcessingBench");
    if (m_window == nullptr) return;
    platform::SetClock(&m_clock);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(new FinishingView(kWide, kHigh));
    director->setProjection(kCCDirectorProjection2D);
    director->setRender3DHook(DrawStripes);
    director->createPostProcessing(1.0f);
    m_post = director->getPostProcessing();
    if (m_post == nullptr) return;
    CCScene* scene = CCScene::create();
    scene->addChild(m_post);
    director->runWithScene(scene);
  }
  ~CFrameRig() {
    CCDirector* director = CCDirector::sharedDirector();
    director->setRender3DHook(nullptr);
    if (m_post != nullptr) {
      director->popScene();
      Frame();  // the purge
    }
    platform::SetClock(nullptr);
  }
  bool Ready() const { return m_post != nullptr; }
  void SetBloom(bool on) { m_post->setEnabledForDevice(on ? "bench" : "", on ? 1 : 0); }
  void Frame() {
    m_clock.AdvanceMicroseconds(16667);
    CCDirector::sharedDirector()->mainLoop();
  }

 private:
  std::unique_ptr<platform::CSdlWindow> m_window;
  platform::CManualClock m_clock;
  CCPostProcessing* m_post = nullptr;
};

void BM_PostProcessingFrame(benchmark::State& state) {
  CFrameRig rig;
  if (!rig.Ready()) {
    state.SkipWithError("no GL window or no post-processing node");
    return;
  }
  rig.SetBloom(state.range(0) != 0);
  rig.Frame();  // first use compiles and uploads
  for (auto _ : state) rig.Frame();
  state.SetLabel(state.range(0) != 0 ? "bloom chain" : "plain copy");
}
BENCHMARK(BM_PostProcessingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Both kinds of frame alternately, so that both see the same machine.
void BM_BloomOverCopy(benchmark::State& state) {
  CFrameRig rig;
  if (!rig.Ready()) {
    state.SkipWithError("no GL window or no post-processing node");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double seconds[2] = {0, 0};
  for (int bloom = 0; bloom < 2; ++bloom) {
    rig.SetBloom(bloom != 0);
    rig.Frame();
  }
  for (auto _ : state) {
    for (int bloom = 0; bloom < 2; ++bloom) {
      rig.SetBloom(bloom != 0);
      const Clock::time_point start = Clock::now();
      rig.Frame();
      seconds[bloom] += std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["copy_ms"] = seconds[0] * 1000.0 / frames;
  state.counters["bloom_ms"] = seconds[1] * 1000.0 / frames;
  state.counters["ratio"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0.0;
}
BENCHMARK(BM_BloomOverCopy)->Unit(benchmark::kMillisecond);

}  // namespace
