// Cost of particle effects: 50 systems of 100 living particles each, updated
// and drawn through the GL ES 2.0 device over the GL recorder, against a raw
// baseline in the same run that ages, moves and builds the same billboard
// quads from one flat array. Target: at most twice the baseline, with one
// vertex and one index allocation and one draw per system and pass (the
// counters report them per system and frame).
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "bench/RecordingDeviceBench.h"
#include "VoEngine/src/core/VoEngineHooks.h"
#include "VoEngine/src/effect/VoParticleSystem.h"
#include "VoEngine/src/gl/VoGLMatrixTarget.h"
#include "VoEngine/src/gl/VoGLRecorder.h"
#include "VoEngine/src/gl/VoMatrixMath.h"
#include "VoEngine/src/render/VoRenderSystemGLES20.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/scene/VoCamera3D.h"

namespace {

// Fifty systems stand in ten columns and five rows, and their number also sizes the baseline.
// kParticles has to equal the quota in kSystemXml, since it only scales the item count and does
// not reach the XML.
constexpr int kSystems = 50;
constexpr int kParticles = 100;
// At the XML's emit rate of 6000 a second, one step of this length is due 6000 / 60 = 100
// particles, which is exactly the quota. That is why a single update can fill a system.
constexpr float kFrame = 1.0f / 60.0f;

// Particles that live through the whole run, drifting slowly in a cone.
const char kSystemXml[] =
    "<ParticleSystem><Particle type=\"0\" gfx=\"1\" quota=\"100\">"
    "<Emitter type=\"1\" position=\"0 0 0\" orientation=\"-0.7071068 0 0 0.7071068\">"
    "<EmitRate value=\"6000\" /><Radian min_value=\"0\" max_value=\"0.5\" />"
    "<LiveTime min_value=\"100000\" max_value=\"100000\" /><Velocity min_value=\"0.00001\" max_value=\"0.00002\" />"
    "<Scale min_value=\"0.1 0.1 0.1\" max_value=\"0.2 0.2 0.2\" /><Color min_value=\"1 0.5 0 1\" max_value=\"1 1 0 1\" "
    "/>"
    "</Emitter></Particle></ParticleSystem>";

// The engine on the recording GL with the counting device and a program
// whose attributes and matrix are located, as a particle pass leaves it.
class CEngineOnRecorder {
 public:
  // The recorder gets its attribute limit and locations first, so queries made during Init and the
  // link find them. The hooks must be set before Init as well, because the unchecked cast to
  // CCountingDevice holds only if the engine made its device through them.
  CEngineOnRecorder() {
    m_Recorder.SetInteger(GL_MAX_VERTEX_ATTRIBS, {8});
    const char* const attributes[] = {"_position", "_normal", "_color", "_texcoord0"};
    for (int i = 0; i < 4; ++i) m_Recorder.SetLocation(attributes[i], i);
    m_Recorder.SetLocation("_modelViewProjectionMatrix", 0);
    Engine::CEngine* engine = Engine::GetEngine();
    engine->SetRenderHooks(&m_Hooks);
    Silently([&] {
      engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16);
      m_pDevice = static_cast<CCountingDevice*>(engine->GetRenderSystem());
      m_pDevice->Init();
      // The shader bodies name no attributes or matrix. The locations come from what was
      // registered on the recorder above, so the sources can stay this bare.
      GLuint vertexShader = 0, fragmentShader = 0, program = 0;
      m_pDevice->CompileShader(GL_VERTEX_SHADER, "void main() {}", &vertexShader);
      m_pDevice->CompileShader(GL_FRAGMENT_SHADER, "void main() {}", &fragmentShader);
      m_pDevice->LinkProgram(&program, vertexShader, fragmentShader);
      m_pDevice->UseProgram(program);
    });
    // The camera stands ten units in front of the plane z = 0, where the systems are placed, and
    // looks straight at it.
    m_Camera.SetPosition(0.0f, 0.0f, 10.0f);
    m_Camera.SetDirection(0.0f, 0.0f, -1.0f);
    m_pDevice->SetCamera(&m_Camera);
  }
  // Shutdown runs in the destructor body, while the recorder, hooks and camera are still alive as
  // members. The hooks are taken away only afterwards, so the engine still has them while it shuts
  // down.
  ~CEngineOnRecorder() {
    Engine::CEngine* engine = Engine::GetEngine();
    Silently([&] { engine->Shutdown(); });
    engine->SetRenderHooks(nullptr);
    Engine::GLConnectMatrixStacks(false);
  }

  Engine::CGLRecorder m_Recorder;
  CCountingDeviceHooks m_Hooks;
  CCountingDevice* m_pDevice = nullptr;
  Engine::CCamera3D m_Camera;
};

void BM_ParticleSystems(benchmark::State& state) {
  // Declared before the systems, so that they are destroyed first, while the engine is still up.
  CEngineOnRecorder engine;
  TiXmlDocument document;
  document.Parse(kSystemXml);
  std::vector<std::unique_ptr<Engine::CParticleSystem>> systems;
  for (int i = 0; i < kSystems; ++i) {
    systems.push_back(std::make_unique<Engine::CParticleSystem>());
    // Centres the grid on the origin. System 23, for example, gets x = 3 - 4.5 = -1.5 and y = 2 -
    // 2 = 0.
    const float at[3] = {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2.0f, 0.0f};
    systems.back()->LoadFromStream(document.RootElement());
    systems.back()->SetPosition(at);
    systems.back()->Start();
    systems.back()->Update(kFrame);  // the whole pool lives from here on
  }
  // The counts start again here, so that setup and the filling update do not enter the averages
  // taken after the loop.
  engine.m_pDevice->ResetStatistics();
  engine.m_pDevice->m_nVertexBlocks = 0;
  engine.m_pDevice->m_nIndexBlocks = 0;

  for (auto _ : state) {
    for (auto& system : systems) {
      system->Update(kFrame);
      system->PrepareFrame(&engine.m_Camera);
      system->Render(&engine.m_Camera, nullptr);
    }
    // Recorded calls would otherwise pile up over the iterations. Dropping them is part of the
    // timed frame.
    engine.m_Recorder.ClearCalls();
  }

  // One unit is one system in one frame: 1000 iterations give 50000, so 50000 vertex blocks would
  // report as 1.0.
  const double drawn = static_cast<double>(state.iterations()) * kSystems;
  // The first system speaks for the rest, as they are loaded from the same XML and stepped alike.
  // A value below 100 would mean that the pool was not full and the comparison uneven.
  state.counters["living_per_system"] = systems.front()->GetLivingCount();
  state.counters["vertex_blocks_per_draw"] = static_cast<double>(engine.m_pDevice->m_nVertexBlocks) / drawn;
  state.counters["index_blocks_per_draw"] = static_cast<double>(engine.m_pDevice->m_nIndexBlocks) / drawn;
  state.counters["draws_per_system"] = engine.m_pDevice->GetDrawCalls() / drawn;
  state.SetItemsProcessed(state.iterations() * kSystems * kParticles);
}
BENCHMARK(BM_ParticleSystems);

// The same particles as plain records, built into one preallocated block.
struct SFlatParticle {
  float age, life;
  float position[3], velocity[3], scale[3];
  float rotation;
  float colour[4];
  float uv[2];
};

// The baseline does the arithmetic in a single pass and stops at memory: the loop allocates
// nothing and submits nothing to GL. Items are counted in particles, as in the engine's bench, so
// the two rates compare directly.
void BM_RawBillboardBaseline(benchmark::State& state) {
  const int count = kSystems * kParticles;
  std::vector<SFlatParticle> particles(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    SFlatParticle& p = particles[static_cast<size_t>(i)];
    // Scale 0.15 and green 0.75 are the middles of the XML's ranges. Rotation cycles through five
    // values from 0 to 0.4 radians.
    p = SFlatParticle{0.0f,
                      100000.0f,
                      {i * 0.001f, 0.0f, 0.0f},
                      {0.0f, 0.00001f * 64.0f, 0.0f},
                      {0.15f, 0.15f, 0.15f},
                      0.1f * (i % 5),
                      {1.0f, 0.75f, 0.0f, 1.0f},
                      {0.0f, 0.0f}};
  }
  std::vector<Engine::SRenderVertex> vertices(static_cast<size_t>(count) * 4);
  // Holds the indices of one system only, 600 of them, and is overwritten for each group of 100
  // particles.
  std::vector<uint16_t> indices(static_cast<size_t>(kParticles) * 6);
  float face[16];
  const float eye[3] = {0.0f, 0.0f, 0.0f}, up[3] = {0.0f, 1.0f, 0.0f}, target[3] = {0.0f, 0.0f, 1.0f};
  // The view is fixed, so its axes are computed once. The loop reads side, up and normal from
  // elements 0-2, 4-6 and 8-10.
  Engine::MatrixLookAt(face, eye, up, target);
  // Corners run top left, bottom left, bottom right, top right. kTexCoords follows the same order
  // with v growing downwards, so the two tables must change together.
  static const float kCorners[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
  static const float kTexCoords[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      SFlatParticle& p = particles[static_cast<size_t>(i)];
      p.age += kFrame;
      // Velocity is a distance per frame here and is not multiplied by kFrame.
      for (int k = 0; k < 3; ++k) p.position[k] += p.velocity[k];
      // Turns the side and up axes within the billboard's plane. With rotation 0 they are the
      // plain view axes times the scale.
      const float c = std::cos(p.rotation), s = std::sin(p.rotation);
      float side[3], upward[3], normal[3];
      for (int k = 0; k < 3; ++k) {
        side[k] = p.scale[0] * (c * face[k] + s * face[4 + k]);
        upward[k] = p.scale[1] * (-s * face[k] + c * face[4 + k]);
        normal[k] = p.scale[2] * face[8 + k];
      }
      Engine::SRenderVertex* quad = &vertices[static_cast<size_t>(i) * 4];
      for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k < 3; ++k) {
          // Scale is a half extent: at 0.15 the quad is 0.3 wide and 0.3 high around the
          // particle's position.
          quad[corner].m_Position[k] = kCorners[corner][0] * side[k] + kCorners[corner][1] * upward[k] + p.position[k];
          quad[corner].m_Normal[k] = normal[k];
          quad[corner].m_Binormal[k] = 0.0f;
        }
        std::memcpy(quad[corner].m_Colour, p.colour, sizeof(p.colour));
        quad[corner].m_TexCoord0[0] = p.uv[0] + kTexCoords[corner][0];
        quad[corner].m_TexCoord0[1] = p.uv[1] + kTexCoords[corner][1];
        quad[corner].m_TexCoord1[0] = quad[corner].m_TexCoord1[1] = 0.0f;
      }
      // Two triangles share the diagonal from corner 0 to corner 2. Numbering restarts with each
      // system: particle 103 has local 3 and writes 12, 13, 14, 14, 15, 12 at indices 18 to 23.
      // The highest value is 399, well within 16 bits.
      static const uint16_t kOrder[6] = {0, 1, 2, 2, 3, 0};
      const int local = i % kParticles;
      for (int k = 0; k < 6; ++k) {
        indices[static_cast<size_t>(local * 6 + k)] = static_cast<uint16_t>(local * 4 + kOrder[k]);
      }
    }
    // Nothing reads the buffers afterwards, so without these barriers the optimizer could drop the
    // stores being measured.
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(indices.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RawBillboardBaseline);

}  // namespace
