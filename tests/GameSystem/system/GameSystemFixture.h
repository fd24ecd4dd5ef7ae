#pragma once
// A game system of the test's own over the real engine, with a render device
// that draws nothing, sound on a recording output with a manual clock, a
// save folder of its own and the neighbour doubles; a console keeps what the
// game prints. The global settings and the option record start from their
// defaults.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameStateBase.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "platform/app/CManualClock.h"
#include "platform/sound/CRecordingOutput.h"
#include "platform_sound/SineFile.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"
#include "support/ToneFiles.h"
#include "tools/lib/CResourceScrambler.h"

// A render device that draws nothing and keeps the fog colour it was given.
class CSilentDevice : public Engine::CRenderSystem {
 public:
  void SetFogColour(const float* colour) override {
    for (int i = 0; i < 4; ++i) m_afFogColour[i] = colour[i];
  }
  float m_afFogColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// A state that keeps the steps it was updated with.
class CTestState : public CGameStateBase {
 public:
  explicit CTestState(const char* name = "GameState", CallList* calls = nullptr) : m_szName(name), m_pCalls(calls) {}
  ~CTestState() override {
    if (m_pCalls != nullptr) m_pCalls->push_back(std::string("state deleted ") + m_szName);
  }
  const char* GetName() const override { return m_szName; }
  void Activate() override { ++m_nActivations; }
  void EnterBattle() override {}
  void DestroyBattleObjects() override {}
  void Update(float dt) override { m_Updates.push_back(dt); }
  void Render3D(float frameTime, int) override { m_Renders.push_back(frameTime); }
  void DrawOverlay(float frameTime, int) override { m_Overlays.push_back(frameTime); }
  void NotifyHUD() override { ++m_nNotices; }

  const char* m_szName;
  CallList* m_pCalls;
  int m_nActivations = 0;
  int m_nNotices = 0;
  std::vector<float> m_Updates;
  std::vector<float> m_Renders;
  std::vector<float> m_Overlays;
};

class GameSystemTest : public NeighbourTest {
 protected:
  // The class the shell picks for 960 x 640.
  static constexpr uint32_t kPhoneClass = Engine::HashName("iPhone4");

  void SetUp() override {
    NeighbourTest::SetUp();
    g_GameSettings = SGameSettings();
    g_FormulaConstants = SFormulaConstants();
    g_GameOption = SGameOption();
    IDebugConsole::Install(&m_console);
    m_system = MakeSystem();
    InitSystem(*m_system, 960, 640);
  }

  void TearDown() override {
    Quietly([&] { m_system.reset(); });
    IDebugConsole::Install(nullptr);
    g_GameOption = SGameOption();
    g_GameSettings = SGameSettings();
    g_FormulaConstants = SFormulaConstants();
    NeighbourTest::TearDown();
  }

  std::unique_ptr<CGameSystem> MakeSystem() {
    auto system = std::make_unique<CGameSystem>();
    CGameSystemBase::SEngineHooks hooks;
    hooks.render = &m_renderHooks;
    hooks.sound = &m_soundHooks;
    system->SetEngineHooks(hooks);
    return system;
  }

  void InitSystem(CGameSystem& system, int width, int height) {
    Quietly([&] { system.Init(kPhoneClass, 1, -1, 0, 0, width - 1, height - 1, 0, m_save.path().c_str()); });
  }

  // The process's game system (GameSystem()) in place of the test's own,
  // with the test's engine hooks: sounds that play keep their resources in
  // it. LeaveProcessGameSystem exits it and takes the hooks back.
  void UseProcessGameSystem() {
    CGameSystemBase::SEngineHooks hooks;
    hooks.render = &m_renderHooks;
    hooks.sound = &m_soundHooks;
    GameSystem()->SetEngineHooks(hooks);
    Quietly([&] { m_system.reset(); });
    InitSystem(*GameSystem(), 960, 640);
  }
  void LeaveProcessGameSystem() {
    Quietly([&] { GameSystem()->Exit(); });
    GameSystem()->SetEngineHooks(CGameSystemBase::SEngineHooks());
  }
  // Sine tones of the seconds under the names in the folder, which the
  // engine then serves as resources.
  static void WriteTones(const TempFolder& folder, std::initializer_list<const char*> names, double seconds = 0.25) {
    WriteToneFiles(folder, names, seconds);
  }

  // Started and running, without resources.
  void StartRunning() {
    Quietly([&] { m_system->Start(); });
    m_system->Resume();
  }

  // With every neighbour installed and a current state, a resumed frame of
  // a game system that has not started only moves the clock (and beats the
  // server heartbeat).
  void ExpectOnlyTheClockRuns() {
    InstallAll();
    auto* state = new CTestState();
    ASSERT_EQ(m_system->EnterBattleState(state), 1);
    m_system->Resume();
    m_calls.clear();
    const double before = m_system->GetGameTime();
    m_system->Update(0.25f);
    EXPECT_DOUBLE_EQ(m_system->GetGameTime(), before + 0.25);
    EXPECT_TRUE(state->m_Updates.empty());
    EXPECT_EQ(m_calls, (CallList{"room TickServerHeartbeat 0.25"}));
  }

  bool ConsoleHas(const std::string& text) const {
    for (const std::string& line : m_console.m_Lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  int PlayingVoices() const {
    int playing = 0;
    for (int voice = 0; voice < m_pOutput->GetVoiceCount(); ++voice) playing += m_pOutput->GetVoice(voice).playing;
    return playing;
  }

  static Engine::CRenderSystem* MakeSilentDevice(int) { return new CSilentDevice(); }

  std::unique_ptr<platform::IAudioOutput> MakeOutput() {
    auto output = std::make_unique<platform::CRecordingOutput>(&m_clock);
    m_pOutput = output.get();
    return output;
  }

  TempFolder m_save{"save"};
  CRecordingConsole m_console;
  platform::CManualClock m_clock;
  platform::CRecordingOutput* m_pOutput = nullptr;
  Engine::CRenderFlowHooks m_renderHooks{&MakeSilentDevice};
  Engine::CSoundSystemHooks m_soundHooks{[this] { return MakeOutput(); }};
  std::unique_ptr<CGameSystem> m_system;
};
