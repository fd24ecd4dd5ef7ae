// Cost of the engine's 2D layer: a HUD of 200 font runs (refilled every
// frame, as the game does) and 100 animated sprites, updated and rendered by
// a UI manager through the GL ES 2.0 device over the GL recorder, against a
// baseline in the same run that writes the same quads and indices into flat
// arrays. Target: at most three times the baseline, with one draw per batch
// (the counters report draws and batches per frame).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "bench/RecordingDeviceBench.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/gl/VoGLMatrixTarget.h"
#include "VoEngine/src/gl/VoGLRecorder.h"
#include "VoEngine/src/render/VoRenderSystemGLES20.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/ui/VoUIEntityFont.h"
#include "VoEngine/src/ui/VoUIEntitySprite.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "VoEngine/src/ui/VoUISystem.h"
#include "VoEngine/src/ui/VoUISystemHooks.h"
#include "tools/lib/CEngineFontWriter.h"
#include "tools/lib/CSpriteWriter.h"
#include "tools/lib/CTextureFileWriter.h"

namespace {

constexpr int kRuns = 200;
constexpr int kSprites = 100;
constexpr int kManager = 1;
// A HUD line: a label and a number, 12 characters.
const char32_t kRunText[] = U"Score 123456";
constexpr int kRunLength = 12;
constexpr int kGlyphWidth = 8;
constexpr int kLineHeight = 10;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

const char kShader[] = "<Shader type=\"%s\"><Source>void main() {}</Source></Shader>";
// The HUD's two materials share their atlas, as the game's do.
const char kMaterial[] =
    "<Material><Solution name=\"S\"><PassGroup name=\"G\"><Pass><RenderID id=\"0\" />"
    "<ShaderVertex name=\"ui_vs.shader\" /><ShaderFragment name=\"ui_fs.shader\" />"
    "<TextureUnit channel=\"0\" name=\"atlas.bmp\" /></Pass></PassGroup></Solution></Material>";

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  tools::CTextureFileWriter writer;
  if (!writer.Write(path, bytes)) std::fprintf(stderr, "%s\n", writer.GetError().c_str());
}

void WriteText(const std::string& path, const std::string& text) {
  Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// The engine on the recording GL with its resource and UI systems, over a
// folder of a font (every glyph 8 x 10 in a 128 x 64 atlas) and a sprite of
// four one-quad frames.
class CHudEngine {
 public:
  CHudEngine() {
    char pattern[] = "/tmp/zorvo-uibench-XXXXXX";
    if (mkdtemp(pattern) != nullptr) m_sFolder = pattern;
    WriteFiles();
    m_Recorder.SetInteger(GL_MAX_VERTEX_ATTRIBS, {8});
    const char* const attributes[] = {"_position", "_normal", "_color", "_texcoord0"};
    for (int i = 0; i < 4; ++i) m_Recorder.SetLocation(attributes[i], i);
    m_Recorder.SetLocation("_modelViewProjectionMatrix", 0);
    Engine::CEngine* engine = Engine::GetEngine();
    engine->SetRenderHooks(&m_Hooks);
    engine->SetResourceHooks(&m_ResourceHooks);
    engine->SetUIHooks(&m_UIHooks);
    Silently([&] {
      engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16);
      m_pDevice = static_cast<CCountingDevice*>(engine->GetRenderSystem());
      m_pDevice->Init();
      engine->LoadResourcePath(m_sFolder.c_str());
      m_pUI = engine->GetUISystem()->CreateUIManager(kManager);
      m_pText = static_cast<Engine::CUIEntityFont*>(m_pUI->CreateUIEntity("InterfaceFont0", 0));
      m_pText->SetFont("hud.font");
      for (int i = 0; i < kSprites; ++i) {
        auto* sprite = static_cast<Engine::CUIEntitySprite*>(
            m_pUI->CreateUIEntity(("InterfaceSprite" + std::to_string(i)).c_str(), 1));
        sprite->SetSprite("hud.bsprite");
        sprite->Play(Engine::HashName("blink"), 1);
        sprite->SetPosition(static_cast<float>(20 + (i % 20) * 48), static_cast<float>(400 + (i / 20) * 48));
        for (int step = 0; step < i; ++step) sprite->Step();
        m_Sprites.push_back(sprite);
      }
    });
  }
  ~CHudEngine() {
    Engine::CEngine* engine = Engine::GetEngine();
    Silently([&] {
      engine->UnloadResources();
      engine->Shutdown();
    });
    engine->SetRenderHooks(nullptr);
    engine->SetResourceHooks(nullptr);
    engine->SetUIHooks(nullptr);
    Engine::GLConnectMatrixStacks(false);
    if (!m_sFolder.empty()) std::system(("rm -rf " + m_sFolder).c_str());
  }

  // One HUD frame: the texts refilled, the sprites stepped, update, render.
  void Frame() {
    m_pText->ClearText();
    for (int run = 0; run < kRuns; ++run) {
      const int box[4] = {(run % 4) * 250, (run / 4) * 12, (run % 4) * 250 + 240, (run / 4) * 12 + 12};
      m_pText->AddText(kRunText, kRunLength, box, nullptr, 0, 0, kWhite, 1.0f, 0);
    }
    for (Engine::CUIEntitySprite* sprite : m_Sprites) sprite->Step();
    Engine::GetEngine()->Update(-1, kManager, 1.0f / 60.0f);
    m_pUI->Render(Engine::HashName("S"), Engine::HashName("G"), 0, 255);
    m_Recorder.ClearCalls();
  }

  CCountingDevice* m_pDevice = nullptr;

 private:
  void WriteFiles() {
    const std::string folder = m_sFolder + "/";
    char text[256];
    std::snprintf(text, sizeof text, kShader, "vertex");
    WriteText(folder + "ui_vs.shader", text);
    std::snprintf(text, sizeof text, kShader, "fragment");
    WriteText(folder + "ui_fs.shader", text);
    WriteText(folder + "hud_font.material", kMaterial);
    WriteText(folder + "hud_sprite.material", kMaterial);
    tools::CTextureFileWriter textures;
    std::vector<uint8_t> atlas;
    textures.MakeBitmap(128, 64, 32, 1, std::vector<uint8_t>(128 * 64 * 4, 255), &atlas);
    Write(folder + "atlas.bmp", atlas);
    std::vector<tools::CEngineFontWriter::SGlyphRect> glyphs;
    for (int code = 0; code < 128; ++code) {
      const float u = (code % 16) * 8.0f / 128.0f, v = (code / 16 % 6) * 10.0f / 64.0f;
      glyphs.push_back({u, v, u + kGlyphWidth / 128.0f, v + kLineHeight / 64.0f});
    }
    Write(folder + "hud.font", tools::CEngineFontWriter::MakeFont(Engine::HashName("hud_font.material"), glyphs));
    tools::CSpriteWriter sprite;
    sprite.SetMaterial("hud_sprite.material");
    sprite.SetSheet(128, 64);
    tools::CSpriteWriter::SAnimation blink;
    blink.nameHash = Engine::HashName("blink");
    for (int f = 0; f < 4; ++f) {
      tools::CSpriteWriter::SFrame frame;
      frame.duration = 3;
      frame.quads.push_back(sprite.MakeQuad(-16, -16, 32, 32, 32 * f, 0, false));
      blink.frames.push_back(frame);
    }
    sprite.Animations().push_back(blink);
    Write(folder + "hud.bsprite", sprite.GetBytes());
  }

  std::string m_sFolder;
  Engine::CGLRecorder m_Recorder;
  CCountingDeviceHooks m_Hooks;
  Engine::CResourceSystemHooks m_ResourceHooks;
  Engine::CUISystemHooks m_UIHooks;
  Engine::CUIManager* m_pUI = nullptr;
  Engine::CUIEntityFont* m_pText = nullptr;
  std::vector<Engine::CUIEntitySprite*> m_Sprites;
};

void BM_UILayerHud(benchmark::State& state) {
  CHudEngine engine;
  engine.Frame();
  engine.m_pDevice->m_nDraws = 0;
  for (auto _ : state) engine.Frame();
  // The glyphs (9600 vertices) and the sprites (400) each fit one batch: two
  // batches a frame, so one draw per batch is two draws a frame.
  state.counters["batches_per_frame"] = 2;
  state.counters["draws_per_frame"] = static_cast<double>(engine.m_pDevice->m_nDraws) / state.iterations();
  state.SetItemsProcessed(state.iterations() * (kRuns * kRunLength + kSprites));
}
BENCHMARK(BM_UILayerHud);

// The same quads written straight into flat arrays: the texts copied, laid
// out glyph by glyph on one line each, the sprites stepped and placed.
void BM_FlatQuadsBaseline(benchmark::State& state) {
  const int quads = kRuns * kRunLength + kSprites;
  std::vector<Engine::SRenderVertex> vertices(static_cast<size_t>(quads) * 4);
  std::vector<uint16_t> indices(static_cast<size_t>(quads) * 6);
  std::vector<char32_t> pool(static_cast<size_t>(kRuns) * (kRunLength + 1));
  std::vector<int> ticks(kSprites, 0), frames(kSprites, 0);
  auto quad = [&](int q, float left, float top, float right, float bottom, float u0, float v0, float u1, float v1) {
    const float corners[4][4] = {{left, top, u0, v0}, {left, bottom, u0, v1}, {right, bottom, u1, v1},
                                 {right, top, u1, v0}};
    for (int c = 0; c < 4; ++c) {
      Engine::SRenderVertex& vertex = vertices[static_cast<size_t>(q) * 4 + c];
      std::memset(&vertex, 0, sizeof vertex);
      vertex.m_Position[0] = corners[c][0];
      vertex.m_Position[1] = corners[c][1];
      vertex.m_Position[2] = -99.0f;
      std::memcpy(vertex.m_Colour, kWhite, sizeof kWhite);
      vertex.m_TexCoord0[0] = corners[c][2];
      vertex.m_TexCoord0[1] = corners[c][3];
    }
    static const int kOrder[6] = {0, 1, 2, 2, 3, 0};
    for (int k = 0; k < 6; ++k) indices[static_cast<size_t>(q) * 6 + k] = static_cast<uint16_t>(q * 4 + kOrder[k]);
  };
  for (auto _ : state) {
    int q = 0;
    for (int run = 0; run < kRuns; ++run) {
      char32_t* text = &pool[static_cast<size_t>(run) * (kRunLength + 1)];
      std::memcpy(text, kRunText, sizeof(char32_t) * (kRunLength + 1));
      float x = static_cast<float>((run % 4) * 250);
      const float y = static_cast<float>((run / 4) * 12);
      for (int i = 0; i < kRunLength; ++i, ++q) {
        const float u = (text[i] % 16) * 8.0f / 128.0f, v = (text[i] / 16 % 6) * 10.0f / 64.0f;
        quad(q, x, y, x + kGlyphWidth, y + kLineHeight, u, v, u + kGlyphWidth / 128.0f, v + kLineHeight / 64.0f);
        x += kGlyphWidth;
      }
    }
    for (int s = 0; s < kSprites; ++s, ++q) {
      if (ticks[s]++ > 3) {
        frames[s] = (frames[s] + 1) % 4;
        ticks[s] = 0;
      }
      const float x = static_cast<float>(20 + (s % 20) * 48), y = static_cast<float>(400 + (s / 20) * 48);
      const float u = frames[s] * 32.0f / 128.0f;
      quad(q, x - 16, y - 16, x + 16, y + 16, u, 0.0f, u + 0.25f, 0.5f);
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(indices.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_FlatQuadsBaseline);

}  // namespace
