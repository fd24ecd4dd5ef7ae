// Cost of the blood splashes' frame (CScreenEffectUI::UpdateEffects and
// PlaceSplats: ageing, alpha and the four corners with their texture
// coordinates) at the content's "BloodSoakEffectMaxNum" live effects of
// "BloodSoakMax_Num" splats each, on the engine's 2D layer. Against the
// baseline in the same run: the same ageing, alpha, corners and texture
// coordinates written into flat arrays in a plain loop. "x_flat" is the
// element's multiple of the baseline (target at most 3).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/SBloodSoakRequest.h"
#include "UI/src/effects/CScreenEffectUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/gl/VoGLMatrixTarget.h"
#include "VoEngine/src/gl/VoGLRecorder.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/ui/VoUISystemHooks.h"
#include "bench/RecordingDeviceBench.h"
#include "bench/ThreadSeconds.h"

namespace {

// The content's UIParamsCfg.xml.
constexpr int kEffects = 16;
constexpr int kSplats = 4;
constexpr float kFrame = 1.0f / 60.0f;

// The top of its range: every effect gets the most splats.
class CTopRandom : public Engine::IRandomSource {
 public:
  // Equal to GetMax, so a draw scaled by the maximum comes out as exactly 1 and each run spawns
  // the same effects.
  int32_t Next() override { return 1000; }
  int32_t GetMax() const override { return 1000; }
};

// The engine on the recording GL with its UI system, the HUD parameters,
// the registry and the element with kEffects effects of kSplats splats.
class CBloodBench {
 public:
  CBloodBench() {
    Engine::CEngine* engine = Engine::GetEngine();
    // The hooks go in before Init, which is to run on the recording device. The engine keeps
    // pointers to members of this object, so the destructor has to take them out again.
    engine->SetRenderHooks(&m_Hooks);
    engine->SetResourceHooks(&m_ResourceHooks);
    engine->SetUIHooks(&m_UIHooks);
    Silently([&] { engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16); });
    // The options are global to the process. The whole struct is copied here and put back in the
    // destructor, so the gore setting doesn't leak into another bench.
    m_Saved = g_GameOption;
    g_GameOption.SetGore(1);
    m_pConfig = std::make_unique<CUICfgSystem>();
    CUICfgSystem::SBloodSoak& blood = m_pConfig->m_BloodSoak;
    blood.m_fDistance = 3.0f;
    // Far longer than a run can last: at 1/60 s a frame, 1.0e6 s takes 60 million frames. The
    // number of live splats therefore stays constant while the frames are timed.
    blood.m_fDuration = 1.0e6f;
    blood.m_fTotalTime = 2.0e6f;
    blood.m_nEffectMaxNum = kEffects;
    blood.m_nMaxNum = kSplats;
    blood.m_uTexSize = 256;
    blood.m_fTexWidth = 256.0f;
    blood.m_fTexHeight = 256.0f;
    // The keys start at 1, not 0. Each rectangle covers 128 of the 256 texels, so the texture
    // coordinates run from 0 to 0.5, as in the flat baseline.
    for (int i = 1; i <= kSplats; ++i) blood.m_Textures[i] = SBloodTexRect{0.0f, 0.0f, 128.0f, 128.0f};
    m_pRegistry = std::make_unique<CUIManagerSystem>();
    m_pElement = std::make_unique<CScreenEffectUI>();
    m_pElement->SetRandomSource(&m_Random);
    SBloodSoakRequest request;
    request.m_vMonsterPosition[0] = 10.0f;
    request.m_vViewDirection[0] = 1.0f;
    // The same request is queued once for each effect, and a single SpawnEffects call then turns
    // the queue into effects. The caller checks the outcome through Splats.
    for (int i = 0; i < kEffects; ++i) m_pRegistry->AddBloodSoakRequest(request);
    m_pElement->SpawnEffects();
  }
  ~CBloodBench() {
    // Released by hand, the element first and the config last, because members would otherwise be
    // destroyed only after this body, when the engine is already shut down.
    m_pElement.reset();
    m_pRegistry.reset();
    m_pConfig.reset();
    g_GameOption = m_Saved;
    Engine::CEngine* engine = Engine::GetEngine();
    Silently([&] { engine->Shutdown(); });
    // Cleared only after Shutdown, which may still need them, and before the hook members die with
    // this object.
    engine->SetRenderHooks(nullptr);
    engine->SetResourceHooks(nullptr);
    engine->SetUIHooks(nullptr);
    Engine::GLConnectMatrixStacks(false);
  }
  size_t Splats() const {
    size_t count = 0;
    for (const auto& effect : m_pElement->GetEffects()) count += effect.second.m_Splats.size();
    return count;
  }
  CScreenEffectUI& Element() { return *m_pElement; }

 private:
  Engine::CGLRecorder m_Recorder;
  CCountingDeviceHooks m_Hooks;
  Engine::CResourceSystemHooks m_ResourceHooks;
  Engine::CUISystemHooks m_UIHooks;
  SGameOption m_Saved;
  CTopRandom m_Random;
  std::unique_ptr<CUICfgSystem> m_pConfig;
  std::unique_ptr<CUIManagerSystem> m_pRegistry;
  std::unique_ptr<CScreenEffectUI> m_pElement;
};

// Set by the baseline and read by the element's bench. It stays 0 when the baseline is filtered
// out, and "x_flat" is then left out.
double g_FlatSecondsPerFrame = 0.0;

// The same splats as flat records and the corners as flat arrays.
void BM_BloodSoakFlatBaseline(benchmark::State& state) {
  // quad and tex each hold two opposite corners, as x0, y0, x1, y1; tex is in texels.
  struct SFlatSplat {
    float quad[4];
    float tex[4];
    float elapsed, fade, lifetime, alpha;
  };
  std::vector<SFlatSplat> splats(kEffects * kSplats);
  for (size_t i = 0; i < splats.size(); ++i) {
    splats[i] = SFlatSplat{{static_cast<float>(i), 10.0f, static_cast<float>(i) + 200.0f, 210.0f},
                           {0.0f, 0.0f, 128.0f, 128.0f},
                           0.0f,
                           1.0e6f,
                           3.0e6f,
                           1.0f};
  }
  // Four corners a splat, three floats a position and two a texture coordinate: 64 splats need 768
  // and 512 floats.
  std::vector<float> corners(splats.size() * 4 * 3);
  std::vector<float> texCoords(splats.size() * 4 * 2);
  std::vector<float> alphas(splats.size());
  const double start = ThreadSeconds();
  for (auto _ : state) {
    for (size_t i = 0; i < splats.size(); ++i) {
      SFlatSplat& s = splats[i];
      s.elapsed += kFrame;
      // Linear fade from fade to lifetime, clamped below. At elapsed 0 it gives 1 - (0 - 1e6) /
      // 2e6 = 1.5, stored as 1; at 2e6 it would give 0.5. The clamp is part of the work being
      // compared.
      float a = s.alpha * (1.0f - (s.elapsed - s.fade) / (s.lifetime - s.fade));
      alphas[i] = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
      const float u0 = s.tex[0] / 256.0f, v0 = s.tex[1] / 256.0f, u1 = s.tex[2] / 256.0f, v1 = s.tex[3] / 256.0f;
      const float xy[4][4] = {{s.quad[0], s.quad[1], u0, v0},
                              {s.quad[0], s.quad[3], u0, v1},
                              {s.quad[2], s.quad[3], u1, v1},
                              {s.quad[2], s.quad[1], u1, v0}};
      for (int c = 0; c < 4; ++c) {
        // Corners are stored splat by splat: corner 2 of splat 1 is number 6, so its position
        // starts at float 18 and its texture coordinates at float 12.
        float* corner = &corners[(i * 4 + c) * 3];
        corner[0] = xy[c][0];
        corner[1] = xy[c][1];
        corner[2] = -10.0f;
        texCoords[(i * 4 + c) * 2] = xy[c][2];
        texCoords[(i * 4 + c) * 2 + 1] = xy[c][3];
      }
    }
    // Nothing reads the arrays afterwards, so without these calls the compiler could drop the
    // writes being timed.
    benchmark::DoNotOptimize(corners.data());
    benchmark::DoNotOptimize(texCoords.data());
    benchmark::DoNotOptimize(alphas.data());
    benchmark::ClobberMemory();
  }
  g_FlatSecondsPerFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["splats"] = static_cast<double>(splats.size());
  state.counters["frame_us"] = g_FlatSecondsPerFrame * 1e6;
}

void BM_BloodSoakUpdateAndPlace(benchmark::State& state) {
  CBloodBench bench;
  // Fewer than 16 * 4 = 64 splats would make the element look cheaper than the baseline, so the
  // run is given up instead.
  if (bench.Splats() != static_cast<size_t>(kEffects * kSplats)) {
    state.SkipWithError("the effects could not be made");
    return;
  }
  CScreenEffectUI& element = bench.Element();
  const double start = ThreadSeconds();
  for (auto _ : state) {
    element.UpdateEffects(kFrame);
    element.PlaceSplats();
  }
  const double perFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  // Counted after the timed frames, so a value below 16 shows that effects ended during the run.
  state.counters["effects"] = static_cast<double>(element.CountLiveEffects());
  state.counters["splats"] = static_cast<double>(bench.Splats());
  state.counters["frame_us"] = perFrame * 1e6;
  if (g_FlatSecondsPerFrame > 0.0) state.counters["x_flat"] = perFrame / g_FlatSecondsPerFrame;
}

// The baseline is registered first because benchmarks run in this order and the second one divides
// by its result.
BENCHMARK(BM_BloodSoakFlatBaseline);
BENCHMARK(BM_BloodSoakUpdateAndPlace);

}  // namespace
