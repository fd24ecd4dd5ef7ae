#pragma once
// The engine on a headless GL ES 2.0 context, for pixel tests: the real GL
// ES 2.0 device and the resource system over a folder of the test's own
// files, written scrambled as the engine's are. A test writes its files,
// then starts the engine, which registers the folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/gl/VoGLMatrixTarget.h"
#include "VoEngine/src/render/VoRenderSystemGLES20.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/support/CDeviceOnlyRenderHooks.h"
#include "support/CHeadlessGL.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"
#include "tools/lib/CTextureFileWriter.h"

class GLEngineFixture : public ::testing::Test, public CDeviceOnlyRenderHooks {
 protected:
  using Bytes = std::vector<uint8_t>;

  // A square context of the side.
  void CreateContext(int side) {
    m_gl = CHeadlessGL::Create(side, side, platform::EGlesVersion::kEs2_0);
    ASSERT_NE(m_gl, nullptr);
  }

  // The engine with its GL ES 2.0 device, the folder registered.
  void StartEngine() {
    Engine::CEngine* engine = Engine::GetEngine();
    engine->SetRenderHooks(this);
    engine->SetResourceHooks(&m_resourceHooks);
    Quietly([&] {
      engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16);
      ASSERT_NE(engine->GetRenderSystem(), nullptr);
      ASSERT_EQ(engine->GetRenderSystem()->Init(), 1);
      engine->LoadResourcePath(m_folder.path().c_str());
    });
  }

  void TearDown() override {
    Engine::CEngine* engine = Engine::GetEngine();
    Quietly([&] {
      engine->UnloadResources();
      engine->Shutdown();
    });
    engine->SetRenderHooks(nullptr);
    engine->SetResourceHooks(nullptr);
    Engine::GLConnectMatrixStacks(false);
  }

  void WriteFile(const std::string& name, const std::string& text) { WriteBytes(name, Bytes(text.begin(), text.end())); }
  void WriteBytes(const std::string& name, const Bytes& bytes) {
    tools::CTextureFileWriter writer;
    ASSERT_TRUE(writer.Write(m_folder / name, bytes)) << writer.GetError();
  }

  // IEngineRenderHooks: the GL ES 2.0 device on the headless context.
  Engine::CRenderSystem* CreateRenderDevice(int, int) override { return new Engine::CRenderSystemGLES20(); }
  void DestroyRenderDevice(Engine::CRenderSystem* device) override { delete device; }

  std::unique_ptr<CHeadlessGL> m_gl;
  Engine::CResourceSystemHooks m_resourceHooks;
  TempFolder m_folder{"pixels"};
};
