#pragma once
// The engine as effects meet it: the material test engine with a device that
// records the particle quads it is handed, a sound system on a recording
// output with a manual clock, a fixed random sequence, and resource files of
// the tests' own: "spark.material" (one pass, texture unit 0 "stone.bmp"
// with nearest filters) and "pop.wav" (a quarter-second tone). Effect files
// are written as text and scrambled like the engine's resource files.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "VoEngine/src/effect/VoEffect.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "VoEngine/support/CFixedRandom.h"
#include "VoEngine/support/CQuadRecordingDevice.h"
#include "VoEngine/support/MaterialTestEngine.h"

#include "platform/app/CManualClock.h"
#include "platform/sound/CRecordingOutput.h"
#include "platform_sound/SineFile.h"
#include "support/Quietly.h"

// One frame of the effects' tests, in seconds.
constexpr float kSixtieth = 1.0f / 60.0f;

class EffectTestEngine : public MaterialTestEngine {
 protected:
  void SetUp() override {
    Engine::GetEngine()->SetSoundHooks(&m_soundHooks);
    MaterialTestEngine::SetUp();
    WriteFile("spark.material",
              "<Material><Solution name=\"S\"><PassGroup name=\"G\"><Pass>"
              "<TextureUnit channel=\"0\" name=\"stone.bmp\" minfilter=\"GL_NEAREST\" magfilter=\"GL_NEAREST\" />"
              "</Pass></PassGroup></Solution></Material>");
    SSineTone tone;
    const std::vector<unsigned char> wave = MakeSineFile(tone);
    WriteFile("pop.wav", std::string(wave.begin(), wave.end()));
    Register();
  }

  void TearDown() override {
    MaterialTestEngine::TearDown();
    Engine::GetEngine()->SetSoundHooks(nullptr);
  }

  // Registers what the test wrote into the folder since.
  void Register() {
    Quietly([&] { Engine::GetEngine()->LoadResourcePath(m_folder.path().c_str()); });
  }

  // Writes the text as the effect file `name`; its load's answer, with the
  // log it wrote. What the load read before a failure stays in the effect.
  int Load(Engine::CEffect* effect, const std::string& text, std::string* log = nullptr,
           const std::string& name = "test.effect") {
    WriteFile(name, text);
    int result = -1;
    std::string written = Quietly([&] {
      if (!effect->GetStream()->LoadFromFile((m_folder / name).c_str())) return;
      result = effect->LoadFromStream();
    });
    if (log != nullptr) *log = written;
    return result;
  }

  // What Save wrote.
  static std::string Saved(Engine::CEffect* effect) {
    return Written([&](FILE* file) { return effect->Save(file); });
  }

  static std::string EffectText(const std::string& body, const std::string& attributes = "") {
    return "<Effect " + attributes + ">" + body + "</Effect>";
  }
  static std::string SystemText(const std::string& name, const std::string& content,
                                const std::string& window = "begin_time=\"0\" duration_time=\"0\"") {
    return "<ParticleSystems><ParticleSystem name=\"" + name + "\" " + window + ">" + content +
           "</ParticleSystem></ParticleSystems>";
  }
  // A "Particle" element of a billboard system with one point emitter (its
  // children given) and the further children given.
  static std::string PointParticle(int quota, const std::string& emitter, const std::string& more = "") {
    return "<Particle type=\"0\" gfx=\"1\" quota=\"" + std::to_string(quota) +
           "\"><Emitter type=\"1\" position=\"0 0 0\" orientation=\"0 0 0 1\">" + emitter + "</Emitter>" + more +
           "</Particle>";
  }

  Engine::CRenderSystem* CreateRenderDevice(int, int) override {
    m_pQuads = new CQuadRecordingDevice();
    m_pDevice = m_pQuads;
    return m_pQuads;
  }

  std::unique_ptr<platform::IAudioOutput> MakeOutput() {
    auto output = std::make_unique<platform::CRecordingOutput>(&m_clock);
    m_pOutput = output.get();
    return output;
  }

  platform::CManualClock m_clock;
  platform::CRecordingOutput* m_pOutput = nullptr;
  Engine::CSoundSystemHooks m_soundHooks{[this] { return MakeOutput(); }};
  CQuadRecordingDevice* m_pQuads = nullptr;
  CFixedRandom m_random;
};
