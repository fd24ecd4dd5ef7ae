#pragma once
// The engine as actors meet it: the scene-entity test engine (resource
// system, a recording render device, "skin.material"), a sound system that
// plays into a recording output on a manual clock, one scene manager, and a
// folder of resources written by our tools: a three-bone rig with its
// animations, a skinned body and a hat, an extra skeleton and two sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Actor/src/actor/CActor.h"
#include "VoEngine/scene/SceneEntityTestEngine.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "platform/app/CManualClock.h"
#include "platform/sound/CRecordingOutput.h"
#include "platform_sound/SineFile.h"
#include "support/Quietly.h"
#include "tools/lib/CMeshWriter.h"
#include "tools/lib/CSkeletonWriter.h"

using Engine::HashName;

// A rig of `bones` bones; each named animation turns nothing,
// it only has a length.
inline tools::CSkeletonWriter ActorRig(int bones, const std::vector<std::pair<std::string, float>>& animations) {
  tools::CSkeletonWriter writer;
  for (int i = 0; i < bones; ++i) {
    tools::CSkeletonWriter::SBone bone;
    bone.parent = i == 0 ? -1 : (i - 1) / 2;  // a tree, shallow at any size
    bone.record.m_uKey = HashName(("bone" + std::to_string(i)).c_str());
    bone.restPoseA = tools::CSkeletonWriter::Translation(0, 0, 0);
    bone.restPoseB = tools::CSkeletonWriter::Translation(0, i == 0 ? 0.0f : 1.0f, 0);
    writer.AddBone(bone);
  }
  for (const auto& named : animations) {
    tools::CSkeletonWriter::SAnimation animation;
    animation.name = named.first;
    animation.key = HashName(named.first.c_str());
    animation.length = named.second;
    animation.keyTimes = {0.0f};
    animation.keyFrames.assign(bones, tools::CSkeletonWriter::Translation(0, 0, 0));
    writer.AddAnimation(animation);
  }
  return writer;
}

// A mesh of one triangle on the skeleton (none: all bits set), standing
// from y 0 to 2.
inline tools::CMeshWriter ActorMesh(const char* subMesh, uint32_t skeleton) {
  tools::CMeshWriter mesh;
  const float minimum[3] = {-1.0f, 0.0f, -1.0f};
  const float maximum[3] = {1.0f, 2.0f, 1.0f};
  mesh.SetBounds(minimum, maximum);
  tools::CMeshWriter::SSubMesh part = tools::CMeshWriter::MakeSubMesh(subMesh);
  part.material = HashName("skin.material");
  part.vertices.resize(3);
  part.vertices[1].position[0] = 1.0f;
  part.vertices[2].position[1] = 2.0f;
  part.indices = {0, 1, 2};
  if (skeleton != 0xFFFFFFFFu) part.skinWeights.assign(3, {{0, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}});
  mesh.AddSubMesh(part);
  mesh.SetSkeleton(skeleton);
  return mesh;
}

class ActorTestEngine : public SceneEntityTestEngine {
 protected:
  void SetUp() override {
    Engine::GetEngine()->SetSoundHooks(&m_soundHooks);
    SceneEntityTestEngine::SetUp();
    WriteResources();
    Register();
    m_scene = std::make_unique<Engine::CSceneManager>();
  }

  void TearDown() override {
    m_actors.clear();
    m_scene.reset();
    SceneEntityTestEngine::TearDown();
    Engine::GetEngine()->SetSoundHooks(nullptr);
  }

  virtual void WriteResources() {
    Write(ActorRig(3, {{"walk", 2.0f}, {"run", 1.0f}, {"wave", 2.0f}, {"blink", 0.01f}}), "rig.skeleton");
    Write(ActorRig(3, {{"jump", 0.5f}}), "extra.skeleton");
    Write(ActorMesh("skin", HashName("rig.skeleton")), "body.mesh");
    Write(ActorMesh("hat", 0xFFFFFFFFu), "hat.mesh");
    WriteSound("step.wav", 1.5);
    WriteSound("hum.wav", 1.0);
  }

  template <typename Writer>
  void Write(const Writer& writer, const std::string& name) {
    ASSERT_TRUE(writer.Write(m_folder / name)) << writer.GetError();
  }

  void WriteSound(const std::string& name, double seconds) {
    SSineTone tone;
    tone.seconds = seconds;
    std::vector<unsigned char> bytes = MakeSineFile(tone);
    WriteFile(name, std::string(bytes.begin(), bytes.end()));
  }

  // An actor in the scene, kept until the test ends.
  CActor* NewActor() {
    m_actors.push_back(std::make_unique<CActor>(m_scene.get()));
    return m_actors.back().get();
  }

  // Loads quietly; the log is kept.
  int Load(CActor* actor, const std::string& path) {
    int result = 0;
    m_log = Quietly([&] { result = actor->LoadFromFile(path.c_str()); });
    return result;
  }

  platform::CRecordingOutput* Output() { return m_output; }
  Engine::CSoundSystem* Sound() { return Engine::GetEngine()->GetSoundSystem(); }

  platform::CManualClock m_clock;
  platform::CRecordingOutput* m_output = nullptr;
  Engine::CSoundSystemHooks m_soundHooks{[this] {
    auto output = std::make_unique<platform::CRecordingOutput>(&m_clock);
    m_output = output.get();
    return std::unique_ptr<platform::IAudioOutput>(std::move(output));
  }};
  std::unique_ptr<Engine::CSceneManager> m_scene;
  std::vector<std::unique_ptr<CActor>> m_actors;
  std::string m_log;
};
