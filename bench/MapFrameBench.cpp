// Cost of one frame of the demo battle map as `zorvo --engine-demo --map
// demo.bmap3d` draws it (the shell's director frame over the engine viewer,
// presented on a headless 960 x 640 window), against raw OpenGL ES drawing
// the same triangles with the same textures, shader and clear on the same
// window. Both present each frame and wait for it.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/gl/VoMatrixStacks.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/scene/VoSceneSystem.h"
#include "bench/ShellBench.h"
#include "cocos2d/scene/CCDisplayLinkDirector.h"
#include "ios/AppController.h"
#include "ios/demo/CEngineDemoView.h"
#include "ios/EAGLView.h"
#include "ios/GameEntryGlue.h"
#include "ios/SLaunchOptions.h"
#include "platform/CManualClock.h"

namespace {

const char kMap[] = "demo.bmap3d";
constexpr int kSceneId = 1;  // the viewer's scene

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
    m_bReady = true;
  }

  platform::CManualClock m_Clock;
  std::unique_ptr<CEngineDemoView> m_pView;
  std::unique_ptr<AppController> m_pController;
  std::string m_sError;
  bool m_bReady = false;
};

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// The map's visible triangles in one client-side batch, as the engine's
// batch holds them, drawn by a raw program over the engine's textures.
struct SRawMap {
  std::vector<Engine::SRenderVertex> vertices;
  std::vector<uint16_t> indices;
  float viewProjection[16];
  GLuint surfaceTexture = 0;
  GLuint lightmap = 0;
  GLuint program = 0;
  GLint matrix = -1;
  GLint position = -1, texcoord0 = -1, texcoord1 = -1;

  bool Build(Engine::CBspSceneManager* scene) {
    for (const auto& chain : scene->GetMaterialChains()) {
      for (Engine::SBspSurface* surface = chain.second; surface != nullptr; surface = surface->m_pNext) {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (uint16_t index : surface->m_Indices) indices.push_back(static_cast<uint16_t>(index + base));
        vertices.insert(vertices.end(), surface->m_Vertices.begin(), surface->m_Vertices.end());
      }
    }
    std::copy(Engine::GLGetModelViewProjectionMatrix(), Engine::GLGetModelViewProjectionMatrix() + 16,
              viewProjection);
    Engine::CResourceManager* textures =
        Engine::GetEngine()->GetResourceSystem()->GetManager(Engine::kManagerTexture);
    Engine::CResourcePtr floor = textures->GetResource("floor.bmp");
    if (floor.IsNull() || scene->GetLightmap().IsNull()) return false;
    surfaceTexture = static_cast<Engine::CTexture*>(floor.Get())->GetHandle();
    lightmap = scene->GetLightmap()->GetHandle();

    program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    matrix = glGetUniformLocation(program, "_modelViewProjectionMatrix");
    position = glGetAttribLocation(program, "_position");
    texcoord0 = glGetAttribLocation(program, "_texcoord0");
    texcoord1 = glGetAttribLocation(program, "_texcoord1");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glUniform1i(glGetUniformLocation(program, "u_lightmap"), 1);
    return linked == GL_TRUE && !indices.empty();
  }

  void Draw(int width, int height) {
    glViewport(0, 0, width, height);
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
    glDisableVertexAttribArray(GLuint(position));
    glDisableVertexAttribArray(GLuint(texcoord0));
    glDisableVertexAttribArray(GLuint(texcoord1));
  }
};

void BM_MapFrameEngine(benchmark::State& state) {
  CMapShell* shell = CMapShell::Get();
  if (shell == nullptr) {
    state.SkipWithError("the map demo did not start");
    return;
  }
  for (int i = 0; i < 10; ++i) shell->Frame();
  for (auto _ : state) shell->Frame();
  Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem();
  device->ResetStatistics();
  shell->Frame();
  state.counters["triangles"] = static_cast<double>(device->GetFaces());
}
BENCHMARK(BM_MapFrameEngine)->Unit(benchmark::kMillisecond);

void BM_MapFrameRawGL(benchmark::State& state) {
  CMapShell* shell = CMapShell::Get();
  if (shell == nullptr) {
    state.SkipWithError("the map demo did not start");
    return;
  }
  shell->Frame();
  SRawMap raw;
  if (!raw.Build(shell->GetScene())) {
    state.SkipWithError("the raw program or the map's textures are missing");
    return;
  }
  EAGLView* view = EAGLView::sharedEGLView();
  const int width = view->getSurfaceWidth();
  const int height = view->getSurfaceHeight();
  for (int i = 0; i < 10; ++i) {
    raw.Draw(width, height);
    view->window()->SwapBuffers();
  }
  for (auto _ : state) {
    raw.Draw(width, height);
    view->window()->SwapBuffers();
  }
  state.counters["triangles"] = static_cast<double>(raw.indices.size() / 3);
}
BENCHMARK(BM_MapFrameRawGL)->Unit(benchmark::kMillisecond);

}  // namespace
