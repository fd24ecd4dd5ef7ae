#pragma once
// The engine as the render flow and the scene manager meet it: the flow and
// scene systems through their real hooks, the resource system with a folder
// of real material files, and a device that records the frame's clears,
// cameras and applied passes ("pass <render id>") in one log, which test
// renderables write their draws into too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "tools/lib/CTextureFileWriter.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/scene/VoSceneEntityRenderable.h"
#include "VoEngine/src/scene/VoSceneSystemHooks.h"

class CFlowTestDevice : public Engine::CRenderSystem {
 public:
  std::vector<std::string> m_log;
  int m_nRefusedRenderID = -1;  // ApplyPass answers 0 for passes with this id

  void Clear(int colour, int depth) override {
    m_log.push_back("clear " + std::to_string(colour) + " " + std::to_string(depth));
  }
  void SetCamera(Engine::CCamera* camera) override {
    m_pCurrentCamera = camera;
    m_log.push_back("camera");
  }
  int ApplyPass(Engine::CMatPass* pass) override {
    if (pass == nullptr) return 0;
    m_log.push_back("pass " + std::to_string(pass->GetRenderID()));
    return pass->GetRenderID() != m_nRefusedRenderID ? 1 : 0;
  }
  static Engine::CRenderSystem* Make(int) { return new CFlowTestDevice(); }
};

// Draws into the device's log as "draw <label>"; collects the materials it is
// given every frame.
class CTestRenderable : public Engine::CSceneEntityRenderable {
 public:
  CTestRenderable(const char* label, Engine::CSceneManager* manager)
      : CSceneEntityRenderable(Engine::HashName(label), manager), m_label(label) {}

  std::vector<Engine::CMaterialPtr> m_materials;

  int GetEntityType() const override { return 1; }
  int IsReady() const override { return 1; }
  const Engine::SBoundingBox* GetWorldBounds() override { return nullptr; }
  void OnFrameUpdate() override {
    for (const Engine::CMaterialPtr& material : m_materials) Collect(material);
  }
  void Draw(const Engine::CMaterialPtr&) override {
    auto* device = static_cast<CFlowTestDevice*>(Engine::GetEngine()->GetRenderSystem());
    device->m_log.push_back("draw " + m_label);
  }

 private:
  std::string m_label;
};

class FlowTestEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::CEngine* engine = Engine::GetEngine();
    engine->SetRenderHooks(&m_renderHooks);
    engine->SetSceneHooks(&m_sceneHooks);
    engine->SetResourceHooks(&m_resourceHooks);
    engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16);
    ASSERT_NE(device(), nullptr);
  }

  void TearDown() override {
    Engine::CEngine* engine = Engine::GetEngine();
    engine->UnloadResources();
    engine->Shutdown();
    engine->SetRenderHooks(nullptr);
    engine->SetSceneHooks(nullptr);
    engine->SetResourceHooks(nullptr);
  }

  static CFlowTestDevice* device() {
    return static_cast<CFlowTestDevice*>(Engine::GetEngine()->GetRenderSystem());
  }
  // The device's log since the last call.
  static std::vector<std::string> TakeLog() {
    std::vector<std::string> log;
    log.swap(device()->m_log);
    return log;
  }

  // Files read through engine streams: written the way the package tool
  // writes them.
  void WriteFile(const std::string& name, const std::string& text) {
    tools::CTextureFileWriter writer;
    ASSERT_TRUE(writer.Write(m_folder / name, tools::CTextureFileWriter::Bytes(text.begin(), text.end())))
        << writer.GetError();
  }
  void RegisterFolder() {
    testing::internal::CaptureStdout();
    Engine::GetEngine()->LoadResourcePath(m_folder.path().c_str());
    testing::internal::GetCapturedStdout();
  }

  Engine::CRenderFlowHooks m_renderHooks{CFlowTestDevice::Make};
  Engine::CSceneSystemHooks m_sceneHooks;
  Engine::CResourceSystemHooks m_resourceHooks;
  TempFolder m_folder{"flow"};
};
