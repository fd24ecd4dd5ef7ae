// Cost of one frame of the demo battle map as `zorvo --engine-demo --map
// demo.bmap3d` draws it (the shell's director frame over the engine viewer
// and its scene, the 3D pass through the post-processing node at the shell's
// scale, presented on a headless 960 x 640 window) in the 2D projection of
// the battle screens, with the viewer's 2D layer hidden, against raw OpenGL ES drawing the same picture: the same
// triangles with the same textures and shader into a target of the same
// size, shown over the window by one textured quad. Both present each frame
// and wait for it; one frame of each is read back and must be the same
// picture. The two sides run in alternating blocks of the same run;
// "x_raw" is the engine frame's multiple of the raw one (target at most 1.2).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/gl/VoMatrixStacks.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/scene/VoSceneSystem.h"
#include "VoEngine/src/ui/VoUIEntity.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "VoEngine/src/ui/VoUISystem.h"
#include "bench/AlternatingBlocks.h"
#include "bench/FramePictures.h"
#include "bench/ShellBench.h"
#include "cocos2d/scene/CCDisplayLinkDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "cocos2d/textures/CCRenderTexture.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "ios/AppController.h"
#include "ios/EAGLView.h"
#include "ios/GameEntryGlue.h"
#include "ios/SLaunchOptions.h"
#include "ios/demo/CEngineDemoScene.h"
#include "ios/demo/CEngineDemoView.h"
#include "platform/app/CManualClock.h"
#include "platform/app/CScreenshot.h"

namespace {

const char kMap[] = "demo.bmap3d";
constexpr int kSceneId = 1;      // the viewer's scene
constexpr int kUIManagerId = 1;  // and its 2D layer
const char kSolution[] = "Demo";  // its render flow's solution
constexpr GLenum kDepth24 = 0x81A6;  // GL_DEPTH_COMPONENT24_OES, the shell's target's depth

// The content's floor shaders, as raw GL takes them.
const char kVertexShader[] = R"(
attribute vec3 _position;
attribute vec2 _texcoord0;
attribute vec2 _texcoord1;
uniform mat4 _modelViewProjectionMatrix;
varying vec2 v_texcoord;
varying vec2 v_lightcoord;
void main() {
  v_texcoord = _texcoord0;
  v_lightcoord = _texcoord1;
  gl_Position = _modelViewProjectionMatrix * vec4(_position, 1.0);
})";
const char kFragmentShader[] = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_lightmap;
varying vec2 v_texcoord;
varying vec2 v_lightcoord;
void main() {
  gl_FragColor = vec4(texture2D(u_texture, v_texcoord).rgb * texture2D(u_lightmap, v_lightcoord).rgb, 1.0);
})";
// The target's picture over the window.
const char kCopyVertexShader[] = R"(
attribute vec2 a_position;
varying vec2 v_texcoord;
void main() {
  v_texcoord = a_position * 0.5 + 0.5;
  gl_Position = vec4(a_position, 0.0, 1.0);
})";
const char kCopyFragmentShader[] = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texcoord;
void main() {
  gl_FragColor = texture2D(u_texture, v_texcoord);
})";


// The shell launched the way main launches it for the map, driven by a
// clock the benchmark moves.
class CMapShell {
 public:
  static CMapShell* Get() {
    CMapShell* shell = MadeOncePerProcess<CMapShell>([] { return new CMapShell(); });
    return shell->m_bReady ? shell : nullptr;
  }

  ~CMapShell() {
    InstallGameEntry(nullptr, nullptr);
    m_pView->Shutdown();
    cocos2d::CCDirector::sharedDirector()->purgeDirector();
    m_pController.reset();
    platform::SetClock(nullptr);
  }

  void Frame() {
    m_Clock.AdvanceMicroseconds(16667);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
  }
  // The size of the target the 3D pass draws into.
  int TargetWidth() const { return m_nTargetWidth; }
  int TargetHeight() const { return m_nTargetHeight; }
  const std::string& GetError() const { return m_sError; }

  Engine::CBspSceneManager* GetScene() const {
    return static_cast<Engine::CBspSceneManager*>(
        Engine::GetEngine()->GetSceneSystem()->GetSceneManager(kSceneId));
  }

 private:
  CMapShell() {
    platform::SetClock(&m_Clock);
    SLaunchOptions options = BenchLaunchOptions();
    m_pView = std::make_unique<CEngineDemoView>(ZORVO_CONTENT_DIR, Engine::CEngine::kRenderDeviceGLES20, kMap);
    InstallGameEntry(m_pView.get(), nullptr);
    m_pController = std::make_unique<AppController>();
    if (!m_pController->didFinishLaunching(options)) {
      m_sError = "no GL view";
      return;
    }
    if (!m_pView->IsReady()) {
      m_sError = m_pView->GetError();
      return;
    }
    // As main: the viewer's scene holds the post-processing node. In the 2D
    // projection, as the battle screens set it, the target lies on the
    // window pixel for pixel (the 3D one magnifies it a little).
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    director->setProjection(cocos2d::kCCDirectorProjection2D);
    director->replaceScene(CEngineDemoScene::create());
    cocos2d::CCPostProcessing* post = director->getPostProcessing();
    if (post == nullptr || post->getSourceRenderTexture() == nullptr) {
      m_sError = "no post-processing node";
      return;
    }
    cocos2d::CCTexture2D* target = post->getSourceRenderTexture()->getSprite()->getTexture();
    m_nTargetWidth = static_cast<int>(target->getPixelsWide());
    m_nTargetHeight = static_cast<int>(target->getPixelsHigh());
    // The map alone: the raw side draws no text or sprite.
    Engine::CUIManager* ui = Engine::GetEngine()->GetUISystem()->GetUIManager(kUIManagerId);
    if (ui == nullptr) {
      m_sError = "no 2D layer";
      return;
    }
    for (const auto& entity : ui->GetEntities()) entity.second->SetVisible(0);
    m_bReady = true;
  }

  platform::CManualClock m_Clock;
  std::unique_ptr<CEngineDemoView> m_pView;
  std::unique_ptr<AppController> m_pController;
  std::string m_sError;
  int m_nTargetWidth = 0;
  int m_nTargetHeight = 0;
  bool m_bReady = false;
};

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource) {
  GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, vertexSource));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragmentSource));
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  return linked == GL_TRUE ? program : 0;
}

// The map's visible triangles in one client-side batch, as the engine's
// batch holds them, drawn by a raw program over the engine's textures into a
// target of the 3D pass's size, then shown over the window.
struct SRawMap {
  std::vector<Engine::SRenderVertex> vertices;
  std::vector<uint16_t> indices;
  float viewProjection[16];
  GLuint surfaceTexture = 0;
  GLuint lightmap = 0;
  GLuint program = 0;
  GLint matrix = -1;
  GLint position = -1, texcoord0 = -1, texcoord1 = -1;
  GLuint copyProgram = 0;
  GLint copyPosition = -1;
  GLuint framebuffer = 0, colour = 0, depth = 0;
  int targetWidth = 0, targetHeight = 0;

  ~SRawMap() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteProgram(program);
    glDeleteProgram(copyProgram);
  }

  bool Build(Engine::CBspSceneManager* scene, int width, int height) {
    for (const auto& chain : scene->GetMaterialChains()) {
      for (Engine::SBspSurface* surface = chain.second; surface != nullptr; surface = surface->m_pNext) {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (uint16_t index : surface->m_Indices) indices.push_back(static_cast<uint16_t>(index + base));
        vertices.insert(vertices.end(), surface->m_Vertices.begin(), surface->m_Vertices.end());
      }
    }
    // The matrix the engine draws the map with: its scene alone, once.
    Engine::GetEngine()->Render(kSceneId, -1, Engine::HashName(kSolution), 0);
    std::copy(Engine::GLGetModelViewProjectionMatrix(), Engine::GLGetModelViewProjectionMatrix() + 16,
              viewProjection);
    Engine::CResourceManager* textures =
        Engine::GetEngine()->GetResourceSystem()->GetManager(Engine::kManagerTexture);
    Engine::CResourcePtr floor = textures->GetResource("floor.bmp");
    if (floor.IsNull() || scene->GetLightmap().IsNull()) return false;
    surfaceTexture = static_cast<Engine::CTexture*>(floor.Get())->GetHandle();
    lightmap = scene->GetLightmap()->GetHandle();

    program = Link(kVertexShader, kFragmentShader);
    copyProgram = Link(kCopyVertexShader, kCopyFragmentShader);
    if (program == 0 || copyProgram == 0) return false;
    matrix = glGetUniformLocation(program, "_modelViewProjectionMatrix");
    position = glGetAttribLocation(program, "_position");
    texcoord0 = glGetAttribLocation(program, "_texcoord0");
    texcoord1 = glGetAttribLocation(program, "_texcoord1");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glUniform1i(glGetUniformLocation(program, "u_lightmap"), 1);
    copyPosition = glGetAttribLocation(copyProgram, "a_position");
    glUseProgram(copyProgram);
    glUniform1i(glGetUniformLocation(copyProgram, "u_texture"), 0);

    // The target, sampled at its pixels as the shell's sprite samples it.
    targetWidth = width;
    targetHeight = height;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, kDepth24, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete && !indices.empty();
  }

  void Draw(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, targetWidth, targetHeight);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glClearColor(CEngineDemoView::kClearRed, CEngineDemoView::kClearGreen, CEngineDemoView::kClearBlue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glUniformMatrix4fv(matrix, 1, GL_FALSE, viewProjection);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lightmap);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, surfaceTexture);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(Engine::SRenderVertex);
    glEnableVertexAttribArray(GLuint(position));
    glEnableVertexAttribArray(GLuint(texcoord0));
    glEnableVertexAttribArray(GLuint(texcoord1));
    glVertexAttribPointer(GLuint(position), 3, GL_FLOAT, GL_FALSE, stride, vertices[0].m_Position);
    glVertexAttribPointer(GLuint(texcoord0), 2, GL_FLOAT, GL_FALSE, stride, vertices[0].m_TexCoord0);
    glVertexAttribPointer(GLuint(texcoord1), 2, GL_FLOAT, GL_FALSE, stride, vertices[0].m_TexCoord1);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    glDisableVertexAttribArray(GLuint(texcoord0));
    glDisableVertexAttribArray(GLuint(texcoord1));

    // The target over the window.
    static const float kQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(copyProgram);
    glBindTexture(GL_TEXTURE_2D, colour);
    glVertexAttribPointer(GLuint(copyPosition), 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(GLuint(position));
  }
};

// The engine's and the raw side's pictures of one frame each: the same, or
// the benchmark errs and the run fails.
bool SamePictures(benchmark::State& state, CMapShell* shell, SRawMap* raw) {
  EAGLView* view = EAGLView::sharedEGLView();
  const int width = view->getSurfaceWidth();
  const int height = view->getSurfaceHeight();
  std::vector<uint8_t> engine;
  std::vector<uint8_t> bare;
  view->requestFramePixels(&engine);
  shell->Frame();
  raw->Draw(width, height);
  platform::CScreenshot::ReadFramebuffer(width, height, &bare);
  view->window()->SwapBuffers();
  return bench_pictures::CheckSamePicture(state, "MapFrame", engine, bare, width, height);
}

// The shell and the raw side built over it; null (the benchmark erring)
// when either cannot be.
SRawMap* RawMap(benchmark::State& state, CMapShell** shell) {
  *shell = CMapShell::Get();
  if (*shell == nullptr) {
    state.SkipWithError("the map demo did not start");
    return nullptr;
  }
  static SRawMap* s_raw = nullptr;
  if (s_raw == nullptr) {
    (*shell)->Frame();
    s_raw = new SRawMap();
    if (!s_raw->Build((*shell)->GetScene(), (*shell)->TargetWidth(), (*shell)->TargetHeight())) {
      state.SkipWithError("the raw programs, target or the map's textures are missing");
      return nullptr;
    }
  }
  return s_raw;
}

// One raw frame presented.
void PresentRaw(SRawMap* raw) {
  EAGLView* view = EAGLView::sharedEGLView();
  raw->Draw(view->getSurfaceWidth(), view->getSurfaceHeight());
  view->window()->SwapBuffers();
}

void BM_MapFrameEngine(benchmark::State& state) {
  CMapShell* shell = nullptr;
  SRawMap* raw = RawMap(state, &shell);
  if (raw == nullptr || !SamePictures(state, shell, raw)) return;
  for (int i = 0; i < 10; ++i) shell->Frame();
  CAlternatingBlocks blocks(8);
  blocks.Start();
  for (auto _ : state) {
    shell->Frame();
    blocks.AfterFrame(state, [raw] { PresentRaw(raw); });
  }
  Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem();
  device->ResetStatistics();
  shell->Frame();
  state.counters["triangles"] = static_cast<double>(device->GetFaces());
  if (blocks.Ratio() > 0.0) {
    state.counters["x_raw"] = blocks.Ratio();
    state.counters["raw_ms"] = 1e3 * blocks.OtherFrameSeconds();
  }
}
BENCHMARK(BM_MapFrameEngine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MapFrameRawGL(benchmark::State& state) {
  CMapShell* shell = nullptr;
  SRawMap* raw = RawMap(state, &shell);
  if (raw == nullptr || !SamePictures(state, shell, raw)) return;
  for (int i = 0; i < 10; ++i) PresentRaw(raw);
  for (auto _ : state) PresentRaw(raw);
  state.counters["triangles"] = static_cast<double>(raw->indices.size() / 3);
}
BENCHMARK(BM_MapFrameRawGL)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVO_BENCH_MAIN_WITH_TEARDOWN();
