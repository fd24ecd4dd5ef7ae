// Cost and allocations of the actors' frame: 100 actors, each with a
// 60-bone master mesh whose four animations play together through the
// mixer, a skill with a looping 3D sound and an effect, and a shown extra
// mesh with a sound of its own. Reports the heap allocations per frame
// (target 0) beside the time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Actor/src/actor/CActor.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "bench/CountedMalloc.h"
#include "platform/app/CManualClock.h"
#include "platform/sound/CRecordingOutput.h"
#include "tools/lib/CMeshWriter.h"
#include "tools/lib/CSkeletonWriter.h"
#include "tools/lib/CTextureFileWriter.h"

namespace {

using Engine::HashName;

// One benchmark iteration updates all of these, so the reported time is for the whole group, not
// for one actor.
constexpr int kActors = 100;
constexpr int kBones = 60;
// These names are hashed both when the skeleton is written and when the sequence is built; the
// shared list keeps the two sets of keys equal.
const char* const kAnimations[4] = {"idle", "walk", "aim", "breathe"};

// A device that hands out buffer names and draws nothing.
class CBenchDevice : public Engine::CRenderSystem {
 public:
  int CreateBuffer(GLenum, GLsizeiptr, const void*, GLenum, GLuint* handle) override {
    *handle = ++m_next;
    return 1;
  }
  int DeleteBuffer(GLuint* handle) override {
    *handle = 0;
    return 1;
  }
  void BindBuffer(GLenum, GLuint) override {}

 private:
  GLuint m_next = 0;
};

class CBenchRenderHooks : public Engine::IEngineRenderHooks {
 public:
  Engine::CRenderFlow* CreateRenderFlow() override { return nullptr; }
  // The device is allocated here and deleted in DestroyRenderDevice(), so ownership passes through
  // the engine and back.
  Engine::CRenderSystem* CreateRenderDevice(int, int) override { return new CBenchDevice(); }
  void InvalidateStateCache() override {}
  void RenderSolution(Engine::CRenderFlow*, unsigned, int, int, int) override {}
  void DestroyRenderFlow(Engine::CRenderFlow*) override {}
  void DestroyRenderDevice(Engine::CRenderSystem* device) override { delete device; }
};

// Writes the lowest byte first, as WAV files need: 8000 (0x1F40) in 4 bytes becomes 40 1F 00 00.
void WriteLe(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One second of a quiet 8 kHz tone as a PCM WAV file.
std::vector<uint8_t> ToneWav() {
  const uint32_t frames = 8000;
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus 16000 bytes of samples.
  WriteLe(&wav, 36 + 2 * frames, 4);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
  // The format chunk: 16 bytes long, PCM, one channel, 8000 samples a second, 16000 bytes a
  // second, 2 bytes a frame, 16 bits a sample. The rates must agree with each other: 8000 * 2 =
  // 16000.
  WriteLe(&wav, 16, 4);
  WriteLe(&wav, 1, 2);
  WriteLe(&wav, 1, 2);
  WriteLe(&wav, 8000, 4);
  WriteLe(&wav, 16000, 4);
  WriteLe(&wav, 2, 2);
  WriteLe(&wav, 16, 2);
  for (char c : std::string("data")) wav.push_back(static_cast<uint8_t>(c));
  WriteLe(&wav, 2 * frames, 4);
  // A sawtooth from 0 to 3900 that repeats every 40 samples, so 8000 / 40 = 200 times a second.
  for (uint32_t i = 0; i < frames; ++i) WriteLe(&wav, static_cast<uint32_t>((i % 40) * 100), 2);
  return wav;
}

// Writes the skeleton, mesh and sound that BuildActor() names. File names, animation names and the
// skin sub-mesh name must stay the same in both; false as soon as one file fails to write.
bool WriteResources(const std::string& folder) {
  tools::CSkeletonWriter rig;
  for (int i = 0; i < kBones; ++i) {
    tools::CSkeletonWriter::SBone bone;
    // A binary tree: bones 1 and 2 hang from 0, bone 59 from 29. A parent's index is always below
    // its child's, so parents are added first.
    bone.parent = i == 0 ? -1 : (i - 1) / 2;
    bone.record.m_uKey = HashName(("bone" + std::to_string(i)).c_str());
    bone.restPoseA = tools::CSkeletonWriter::Translation(0, 0, 0);
    bone.restPoseB = tools::CSkeletonWriter::Translation(0, i == 0 ? 0.0f : 0.1f, 0);
    rig.AddBone(bone);
  }
  for (const char* name : kAnimations) {
    tools::CSkeletonWriter::SAnimation animation;
    animation.name = name;
    animation.key = HashName(name);
    // Matches the last key time here and the duration of 2 that BuildActor() gives the mixer.
    animation.length = 2.0f;
    animation.keyTimes = {0.0f, 1.0f, 2.0f};
    for (int key = 0; key < 3; ++key) {
      // All bones of one key time come before the next key time, so a frame sits at key * kBones +
      // bone, 180 in all.
      for (int bone = 0; bone < kBones; ++bone) {
        animation.keyFrames.push_back(tools::CSkeletonWriter::Translation(0.01f * key, 0, 0));
      }
    }
    rig.AddAnimation(animation);
  }
  tools::CMeshWriter body;
  const float minimum[3] = {-1, 0, -1}, maximum[3] = {1, 2, 1};
  body.SetBounds(minimum, maximum);
  tools::CMeshWriter::SSubMesh skin = tools::CMeshWriter::MakeSubMesh("skin");
  skin.vertices.resize(3);
  skin.vertices[1].position[0] = 1.0f;
  skin.vertices[2].position[1] = 2.0f;
  skin.indices = {0, 1, 2};
  // All three vertices are bound to bone 0 with full weight.
  skin.skinWeights.assign(3, {{0, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}});
  body.AddSubMesh(skin);
  body.SetSkeleton(HashName("rig.skeleton"));
  tools::CTextureFileWriter files;
  const std::vector<uint8_t> wav = ToneWav();
  return rig.Write(folder + "/rig.skeleton") && body.Write(folder + "/body.mesh") &&
         files.Write(folder + "/hum.wav", tools::CTextureFileWriter::Bytes(wav.begin(), wav.end()));
}

// Gives one actor its load. The hashed names tie the parts together: the sequence "all" holds the
// four animations, the skill "act" plays it with the sound "hum" and the effect "glow", and the
// mesh "coat" carries "buzz". PlaySkill() comes last, when everything the skill refers to has been
// added.
void BuildActor(CActor* actor) {
  actor->CreateMesh(HashName("body.mesh"));
  CAnimationTable all;
  for (const char* name : kAnimations) {
    SMixerAnimation animation;
    animation.m_nEnabled = 1;
    animation.m_nLoop = 1;
    animation.m_fFadeIn = 0.2f;
    animation.m_fDuration = animation.m_fFinishTime = 2.0f;
    // One weight per bone of the written skeleton, all 1, so each animation acts on the full
    // skeleton.
    animation.m_BoneWeights.assign(kBones, 1.0f);
    all.emplace(HashName(name), animation);
  }
  const float one[3] = {1, 1, 1}, zero[3] = {0, 0, 0}, still[4] = {0, 0, 0, 1};
  actor->AddSequence(HashName("all"), all);
  actor->AddDummyPoint(HashName("hand"), 10, one, zero, still);
  actor->AddSound(HashName("hum"), HashName("hum.wav"), 0.0f, 0.0f);
  // Shares the file of "hum" under a key of its own, so the skill and the extra mesh each have a
  // separate sound entry.
  actor->AddSound(HashName("buzz"), HashName("hum.wav"), 0.1f, 0.0f);
  actor->AddEffect(HashName("glow"), HashName("glow.effect"), HashName("hand"), 0.0f, 0.0f);
  actor->AddPhyBox(HashName("chest"), HashName("hand"), 1, 2, 1, 0, 0);
  actor->AddSkill(HashName("act"), HashName("all"));
  actor->AddSkillSound(HashName("act"), HashName("hum"));
  actor->AddSkillEffect(HashName("act"), HashName("glow"));
  actor->AddMesh(HashName("coat"), HashName("body.mesh"), 0xFFFFFFFFu, HashName("skin"), 0, -1);
  actor->AddMeshSound(HashName("coat"), HashName("buzz"));
  actor->SetMeshVisible(HashName("coat"), 2, 0);
  actor->PlaySkill(HashName("act"), 1.0f, false, true, false);
}

// Writes the resources, starts the engine on the bench's hooks, builds and warms up the actors,
// then times their updates while counting allocations. The end undoes this in reverse, because the
// engine holds pointers to hooks that are locals of this function.
void BM_ActorsUpdate(benchmark::State& state) {
  const std::string folder = std::filesystem::temp_directory_path() / "zorvo-actor-bench";
  std::filesystem::create_directories(folder);
  // Fails before the engine is touched, so there is nothing to shut down on this path.
  if (!WriteResources(folder)) {
    state.SkipWithError("the resources could not be written");
    return;
  }
  platform::CManualClock clock;
  CBenchRenderHooks renderHooks;
  Engine::CResourceSystemHooks resourceHooks;
  Engine::CSoundSystemHooks soundHooks(
      [&clock] { return std::unique_ptr<platform::IAudioOutput>(new platform::CRecordingOutput(&clock)); });
  Engine::CEngine* engine = Engine::GetEngine();
  engine->SetRenderHooks(&renderHooks);
  engine->SetResourceHooks(&resourceHooks);
  engine->SetSoundHooks(&soundHooks);
  engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 256);
  engine->LoadResourcePath(folder.c_str());
  // Taken after the engine's start, so its allocations do not enter the setup figure.
  const uint64_t start = g_allocations.load();
  {
    // Declared before the actors, so they are destroyed first while their scene still exists. The
    // enclosing block ends both before the engine unloads its resources.
    Engine::CSceneManager scene;
    std::vector<std::unique_ptr<CActor>> actors;
    for (int i = 0; i < kActors; ++i) {
      actors.push_back(std::make_unique<CActor>(&scene));
      BuildActor(actors.back().get());
    }
    // The first frames size every scratch and start every sound.
    for (int frame = 0; frame < 10; ++frame) {
      for (auto& actor : actors) actor->Update(1.0f / 60.0f);
    }
    // Ends the setup count, which therefore covers the warm-up frames as well as the building, and
    // starts the count for the measured frames.
    const uint64_t before = g_allocations.load();
    // Shows the counting at work: building the actors allocates plenty.
    state.counters["setup_allocations"] = static_cast<double>(before - start);
    for (auto _ : state) {
      for (auto& actor : actors) actor->Update(1.0f / 60.0f);
    }
    const uint64_t made = g_allocations.load() - before;
    // Divided as doubles, so rare allocations still show: 5 in 1000 frames give 0.005 instead of
    // 0.
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    // Read from the first actor as a sign that the mixer was really loaded during the run.
    state.counters["mixer_animations"] = static_cast<double>(actors[0]->GetAnimationMixer()->GetAnimations().size());
  }
  engine->UnloadResources();
  engine->Shutdown();
  // The hooks stay set through Shutdown(), which may still need them to destroy the device, and
  // are taken off before they go out of scope.
  engine->SetRenderHooks(nullptr);
  engine->SetResourceHooks(nullptr);
  engine->SetSoundHooks(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ActorsUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
