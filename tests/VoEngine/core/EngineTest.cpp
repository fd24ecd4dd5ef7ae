/*
 * Drives CEngine through fake systems and compares the calls it makes with expected lists of text.
 * RecordingSystems implements the five hook interfaces, so Init, Update, Render and Shutdown on
 * the engine come back as entries in one vector. The hooks must be installed before Init, because
 * Init is where the engine asks them for its systems. Tests that look only at later calls clear
 * the vector after Init.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"

namespace {

using Engine::CEngine;

// Plays every system: hands out stand-in addresses (never dereferenced by the
// engine) and records each call in order.
class RecordingSystems : public Engine::IEngineRenderHooks,
                         public Engine::IEngineSoundHooks,
                         public Engine::IEngineUIHooks,
                         public Engine::IEngineSceneHooks,
                         public Engine::IEngineResourceHooks {
 public:
  // One list serves all five interfaces, so the order between, say, sound and scene calls can be
  // checked too.
  std::vector<std::string> calls;
  // ReloadDeviceResources returns this; a test sets it to 0 to see RebuildDeviceResources pass the
  // failure on.
  int reloadResult = 1;

  // The same object is passed five times, once as each hook interface, so it must stay alive while
  // the engine calls its hooks.
  void InstallInto(CEngine* engine) {
    engine->SetRenderHooks(this);
    engine->SetSoundHooks(this);
    engine->SetUIHooks(this);
    engine->SetSceneHooks(this);
    engine->SetResourceHooks(this);
  }

  // These six accessors use slots 0 to 5, one each, so a pointer to the wrong system compares
  // unequal.
  Engine::CRenderFlow* flow() { return Stand<Engine::CRenderFlow>(0); }
  Engine::CRenderSystem* device() { return Stand<Engine::CRenderSystem>(1); }
  Engine::CSoundSystem* sound() { return Stand<Engine::CSoundSystem>(2); }
  Engine::CUISystem* ui() { return Stand<Engine::CUISystem>(3); }
  Engine::CSceneSystem* scene() { return Stand<Engine::CSceneSystem>(4); }
  Engine::CResourceSystem* resources() { return Stand<Engine::CResourceSystem>(5); }

  Engine::CRenderFlow* CreateRenderFlow() override { return Record("create flow"), flow(); }
  Engine::CRenderSystem* CreateRenderDevice(int kind, int enable) override {
    return Record("create device " + std::to_string(kind) + " " + std::to_string(enable)), device();
  }
  void InvalidateStateCache() override { Record("invalidate"); }
  // Check adds nothing when the flow is the one handed out, so a correct call reads "render 1234 3
  // -1 9". Another pointer puts extra text into the entry, and the comparison of the lists fails.
  void RenderSolution(Engine::CRenderFlow* f, unsigned hash, int sceneId, int uiId, int pass) override {
    Record("render " + Check(f == flow()) + std::to_string(hash) + " " + std::to_string(sceneId) + " " +
           std::to_string(uiId) + " " + std::to_string(pass));
  }
  void DestroyRenderFlow(Engine::CRenderFlow* f) override { Record("destroy flow" + Check(f == flow())); }
  void DestroyRenderDevice(Engine::CRenderSystem* d) override { Record("destroy device" + Check(d == device())); }

  Engine::CSoundSystem* CreateSoundSystem(int maxChannels) override {
    return Record("create sound " + std::to_string(maxChannels)), sound();
  }
  void UpdateSoundSystem(Engine::CSoundSystem* s) override { Record("update sound" + Check(s == sound())); }
  void DestroySoundSystem(Engine::CSoundSystem* s) override { Record("destroy sound" + Check(s == sound())); }

  Engine::CUISystem* CreateUISystem() override { return Record("create ui"), ui(); }
  // The time step is unnamed and takes no part in the recorded text.
  void UpdateUIManager(Engine::CUISystem* s, int id, float) override {
    Record("update ui " + Check(s == ui()) + std::to_string(id));
  }
  void DestroyUISystem(Engine::CUISystem* s) override { Record("destroy ui" + Check(s == ui())); }

  Engine::CSceneSystem* CreateSceneSystem() override { return Record("create scene"), scene(); }
  void UpdateSceneManager(Engine::CSceneSystem* s, int id, float) override {
    Record("update scene " + Check(s == scene()) + std::to_string(id));
  }
  void DestroySceneSystem(Engine::CSceneSystem* s) override { Record("destroy scene" + Check(s == scene())); }

  Engine::CResourceSystem* CreateResourceSystem() override { return Record("create resources"), resources(); }
  // The path is appended to a std::string, which needs a non-null pointer, so null paths have to
  // be turned away before this hook.
  void RegisterPackage(Engine::CResourceSystem*, const char* path) override { Record(std::string("package ") + path); }
  void RegisterFolder(Engine::CResourceSystem*, const char* path) override { Record(std::string("folder ") + path); }
  void UnloadAll(Engine::CResourceSystem*) override { Record("unload"); }
  int ReloadDeviceResources(Engine::CResourceSystem*) override { return Record("reload"), reloadResult; }
  void DropUnreferenced(Engine::CResourceSystem*, int all) override { Record("drop " + std::to_string(all)); }
  void DestroyResourceSystem(Engine::CResourceSystem* s) override {
    Record("destroy resources" + Check(s == resources()));
  }
  // Only index 4 yields a manager, and the index is recorded as well, so a test can tell that it
  // arrived unchanged.
  Engine::CResourceManager* GetManager(Engine::CResourceSystem* s, int index) override {
    Record("manager " + Check(s == resources()) + std::to_string(index));
    return index == 4 ? manager() : nullptr;
  }
  Engine::CResourceManager* manager() { return Stand<Engine::CResourceManager>(6); }

 private:
  template <typename T>
  T* Stand(int index) {
    return reinterpret_cast<T*>(&m_tokens[index]);
  }
  static std::string Check(bool same) { return same ? "" : " (wrong object) "; }
  void Record(const std::string& call) { calls.push_back(call); }

  int m_tokens[7] = {};
};

// Installs the recorder but leaves Init to the tests, because they pass different arguments and
// one of them uses the engine before Init.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { systems.InstallInto(&engine); }

  CEngine engine;
  RecordingSystems systems;
};

TEST(EngineObjectTest, AFreshEngineHasNothing) {
  CEngine engine;
  EXPECT_EQ(engine.IsInitialised(), 0);
  EXPECT_EQ(engine.GetFrameCount(), 0);
  EXPECT_EQ(engine.GetResourceSystem(), nullptr);
  EXPECT_EQ(engine.GetUISystem(), nullptr);
  EXPECT_EQ(engine.GetSceneSystem(), nullptr);
  EXPECT_EQ(engine.GetSoundSystem(), nullptr);
  EXPECT_EQ(engine.GetRenderSystem(), nullptr);
  EXPECT_EQ(engine.GetRenderFlow(), nullptr);
  EXPECT_NE(Engine::GetEngine(), nullptr);
}

// Creation runs flow, device, sound, UI, scene, resources. Destruction is not its mirror image:
// the UI goes before the scene, and the resources, created last, are also destroyed last.
TEST_F(EngineTest, InitStartsTheSystemsInOrderAndShutdownStopsThemInItsOrder) {
  // The entry "create device 1 -1" shows the second argument arriving as the device kind and the
  // first as the enable value; 16 arrives as the sound system's maxChannels.
  engine.Init(-1, 1, 1, 0, 16);
  EXPECT_EQ(engine.IsInitialised(), 1);
  EXPECT_EQ(engine.GetRenderFlow(), systems.flow());
  EXPECT_EQ(engine.GetRenderSystem(), systems.device());
  EXPECT_EQ(engine.GetSoundSystem(), systems.sound());
  EXPECT_EQ(engine.GetUISystem(), systems.ui());
  EXPECT_EQ(engine.GetSceneSystem(), systems.scene());
  EXPECT_EQ(engine.GetResourceSystem(), systems.resources());

  EXPECT_EQ(engine.Shutdown(), 0);
  const std::vector<std::string> expected = {
      "create flow",  "create device 1 -1", "create sound 16", "create ui",    "create scene",
      "create resources", "destroy ui",     "destroy scene",   "destroy sound", "destroy flow",
      "destroy device",   "destroy resources",
  };
  EXPECT_EQ(systems.calls, expected);
  EXPECT_EQ(engine.IsInitialised(), 1);  // never reset
  EXPECT_EQ(engine.GetRenderFlow(), nullptr);
  EXPECT_EQ(engine.GetRenderSystem(), nullptr);
  EXPECT_EQ(engine.GetSoundSystem(), nullptr);
  EXPECT_EQ(engine.GetUISystem(), nullptr);
  EXPECT_EQ(engine.GetSceneSystem(), nullptr);
  EXPECT_EQ(engine.GetResourceSystem(), nullptr);
}

TEST_F(EngineTest, InitWithEnableZeroChangesNothing) {
  // The first argument gates the whole call: with 0 no hook runs and IsInitialised stays 0.
  engine.Init(0, 1, 1, 0, 16);
  EXPECT_EQ(engine.IsInitialised(), 0);
  EXPECT_TRUE(systems.calls.empty());
}

// Neither case is one the game makes; the engine keeps what exists (no leak)
// and refuses a device kind it does not know.
TEST_F(EngineTest, ASecondInitKeepsTheSystemsAndAnUnknownDeviceKindStartsNoRenderPart) {
  // A separate engine and recorder take the unknown kind 7, so their calls do not mix with the
  // fixture's. That kind yields neither flow nor device, yet sound still starts: a refused render
  // part does not end Init.
  CEngine other;
  RecordingSystems otherSystems;
  otherSystems.InstallInto(&other);
  other.Init(-1, 7, 1, 0, 16);
  EXPECT_EQ(other.GetRenderFlow(), nullptr);
  EXPECT_EQ(other.GetRenderSystem(), nullptr);
  EXPECT_EQ(other.GetSoundSystem(), otherSystems.sound());

  engine.Init(-1, 0, 1, 0, 8);
  // Clearing here leaves only what the second Init does, which must be nothing.
  systems.calls.clear();
  engine.Init(-1, 0, 1, 0, 8);
  EXPECT_TRUE(systems.calls.empty());
}

// An Update goes scene, UI, sound, and hands an id of -1 to the hook unchanged. Render invalidates
// the state cache before it draws and leaves the frame count alone, so two updates and one render
// give 2.
TEST_F(EngineTest, UpdateCountsFramesAndRenderWalksOneSolution) {
  engine.Init(-1, 1, 1, 0, 16);
  systems.calls.clear();
  engine.Update(3, -1, 0.016f);
  engine.Update(-1, 5, 0.016f);
  // The hash is the third argument here but comes right after the flow in RenderSolution, hence
  // "render 1234 3 -1 9".
  engine.Render(3, -1, 1234u, 9);
  EXPECT_EQ(engine.GetFrameCount(), 2);
  const std::vector<std::string> expected = {
      "update scene 3", "update ui -1", "update sound", "update scene -1",
      "update ui 5",    "update sound", "invalidate",   "render 1234 3 -1 9",
  };
  EXPECT_EQ(systems.calls, expected);
}

TEST_F(EngineTest, ResourceCallsReachTheResourceSystem) {
  EXPECT_EQ(engine.LoadResourcePath("res"), 0);  // no resource system yet
  EXPECT_EQ(engine.GetResourceManager(4), nullptr);
  engine.Init(-1, 1, 1, 0, 16);
  systems.calls.clear();
  // Null paths return 0 and leave no entry, so the expected list starts with "folder res".
  EXPECT_EQ(engine.LoadResourcePath(nullptr), 0);
  EXPECT_EQ(engine.LoadResourceZip(nullptr), 0);
  EXPECT_EQ(engine.LoadResourcePath("res"), 1);
  EXPECT_EQ(engine.LoadResourceZip("pack.zip"), 1);
  EXPECT_EQ(engine.RebuildDeviceResources(), 1);
  systems.reloadResult = 0;
  // The hook runs again but now answers 0, which is why the list holds two "reload" entries.
  EXPECT_EQ(engine.RebuildDeviceResources(), 0);
  engine.DropUnusedResources(1);
  EXPECT_EQ(engine.GetResourceManager(4), systems.manager());
  engine.UnloadResources();
  const std::vector<std::string> expected = {"folder res", "package pack.zip", "reload", "reload", "drop 1", "manager 4", "unload"};
  EXPECT_EQ(systems.calls, expected);
}

// Without hooks there is no system to call, so each step has to skip the missing ones: the single
// Update still counts one frame, and Shutdown still returns 0.
TEST(EngineObjectTest, WithoutInstalledSystemsInitStartsNoneAndFramesStillCount) {
  CEngine engine;
  engine.Init(-1, 1, 1, 0, 16);
  engine.Update(-1, -1, 0.1f);
  engine.Render(-1, -1, 0u, 0);
  EXPECT_EQ(engine.GetFrameCount(), 1);
  EXPECT_EQ(engine.GetSoundSystem(), nullptr);
  EXPECT_EQ(engine.RebuildDeviceResources(), 0);
  EXPECT_EQ(engine.Shutdown(), 0);
}

// The counter belongs to the class, not to one engine, and a whole Init and Shutdown in between
// neither uses up an id nor resets it. Comparing with the first id keeps the test independent of
// ids taken earlier in the process.
TEST(EngineObjectTest, CloneIdsCountUpAcrossEngines) {
  int first = CEngine::GetNextCloneId();
  CEngine engine;
  engine.Init(-1, 1, 1, 0, 16);
  engine.Shutdown();
  EXPECT_EQ(Engine::GetEngine()->GetNextCloneId(), first + 1);
  EXPECT_EQ(CEngine::GetNextCloneId(), first + 2);
}

}  // namespace
