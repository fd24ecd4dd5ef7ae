/*
 * Checks the managers of the single resource kinds against real files: the tests write scrambled
 * files and packages to a temporary folder, register them and compare the names each registry then
 * holds. Most tests use managers or a CResourceSystem of their own and need the global engine only
 * to be initialised. ResourceEngineTest instead installs sound and resource hooks in the global
 * engine and takes one sound through loading, dropping and loading again. Captured log output
 * shows what was skipped and in which order things happened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/effect/VoEffect.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/material/VoShader.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/mesh/VoMesh.h"
#include "VoEngine/src/mesh/VoSkeleton.h"
#include "VoEngine/src/resource/VoResourceFactory.h"
#include "VoEngine/src/resource/VoResourceInfo.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/resource/VoSoundManager.h"
#include "VoEngine/src/resource/VoTextureManager.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "VoEngine/src/sound/VoSound.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "VoEngine/src/ui/VoFont.h"
#include "VoEngine/src/ui/VoSprite.h"
#include "platform/app/CManualClock.h"
#include "platform/sound/CRecordingOutput.h"
#include "platform_sound/SineFile.h"
#include "support/TempFolder.h"
#include "tools/lib/CPackageWriter.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

using Engine::CResourceManager;
using Engine::CResourcePtr;
using Engine::CResourceSystem;
using Engine::HashName;

// Captures standard output while the step runs and returns it. GoogleTest allows one such capture
// at a time, so calls must not be nested. An ASSERT_ inside the step would leave only the step,
// not the test.
template <typename Step>
std::string Logged(Step step) {
  testing::internal::CaptureStdout();
  step();
  return testing::internal::GetCapturedStdout();
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". The part must not be empty, as that would match at every position.
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Takes the names stored in the entries, so spelling and case are compared as well. The set makes
// the result independent of the registry's own order.
std::set<std::string> Names(const CResourceManager* manager) {
  std::set<std::string> names;
  for (const auto& entry : manager->GetResources()) names.insert(entry.second->GetName());
  return names;
}

// Creates the parent folders first, so callers can name files in folders that do not exist yet. A
// failed ASSERT_TRUE ends only this helper; the calling test records the failure and runs on.
void WriteScrambled(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(tools::CResourceScrambler::WriteScrambledFile(path, text.data(), text.size()));
}

class ResourceManagersTest : public ::testing::Test {
 protected:
  // The tests read the engine log, which is on only after Init. It runs again before each test, on
  // the same global engine.
  void SetUp() override { Engine::GetEngine()->Init(-1, 1, 1, 0, 16); }

  TempFolder folder;
};

TEST_F(ResourceManagersTest, TheNineManagersRegisterTheirOwnExtensionsOnly) {
  // Each row is the complete set its manager must hold, so a file missed by its own manager or
  // claimed by a second one fails a row. CAPS.BMP is there because extensions match without regard
  // to case.
  const struct {
    int index;
    const char* className;
    std::set<std::string> names;
  } managers[] = {
      {Engine::kManagerMesh, "CMeshManager", {"m.mesh"}},
      {Engine::kManagerFont, "CFontManager", {"f.font"}},
      {Engine::kManagerSprite, "CSpriteManager", {"s.bsprite"}},
      {Engine::kManagerEffect, "CEffectManager", {"e.effect"}},
      {Engine::kManagerMaterial, "CMaterialManager", {"mat.material"}},
      {Engine::kManagerShader, "CShaderManager", {"sh.shader"}},
      {Engine::kManagerTexture, "CTextureManager", {"t.bmp", "t.dds", "t.pvr", "CAPS.BMP"}},
      {Engine::kManagerSkeleton, "CSkeletonManager", {"sk.skeleton"}},
      {Engine::kManagerSound, "CSoundManager", {"a.ogg", "b.mp3", "c.wav"}},
  };
  std::string content = folder / "content";
  // One byte of content is enough because entries are made by name. The shader manager does try to
  // load its file at once, but it keeps the entry when that fails.
  for (const auto& manager : managers) {
    for (const std::string& name : manager.names) WriteScrambled(content + "/" + name, "x");
  }
  // These two extensions belong to no manager, so the names must turn up in none of the sets.
  WriteScrambled(content + "/readme.txt", "x");
  WriteScrambled(content + "/Game.xml", "x");
  std::string package = folder / "content.zip";
  tools::CPackageWriter writer;
  ASSERT_TRUE(writer.Open(package));
  // The prefix puts the entries in a folder inside the package. The expected names lack it, so
  // registering from a package must strip the folder just as registering from disk does.
  ASSERT_TRUE(writer.AddFolder(content, "Data/"));
  ASSERT_TRUE(writer.Close());

  // Folder and package must give the same sets. Each round has a new system, so the second cannot
  // pass on entries left by the first.
  for (bool fromPackage : {false, true}) {
    CResourceSystem system;
    Logged([&] {
      EXPECT_EQ(fromPackage ? system.RegisterPackage(package.c_str()) : system.RegisterFolder(content.c_str()), 1);
    });
    for (const auto& manager : managers) {
      const CResourceManager* registry = system.GetManager(manager.index);
      ASSERT_NE(registry, nullptr);
      EXPECT_EQ(registry->GetClassInfo()->m_uNameHash, HashName(manager.className));
      EXPECT_EQ(registry->GetClassInfo()->m_pParent, &CResourceManager::s_ClassInfo);
      EXPECT_EQ(Names(registry), manager.names) << manager.className << (fromPackage ? " package" : " folder");
    }
    // The indices just outside the valid range, on either side, give null instead of reading past
    // the managers.
    EXPECT_EQ(system.GetManager(-1), nullptr);
    EXPECT_EQ(system.GetManager(Engine::kManagerCount), nullptr);
    EXPECT_EQ(system.RegisterFolder(nullptr), 0);
    EXPECT_EQ(system.RegisterPackage(nullptr), 0);
  }
}

TEST_F(ResourceManagersTest, ASingleFileRegistersUnderTheFirstExtensionThatIsItsOwn) {
  // None of these files is written to disk, as registering reads only the name. "wav" has no dot
  // and ".wav" has nothing before it, so neither counts as a sound file. The order matters: the
  // second beep.wav is refused because the first is already in.
  const struct {
    const char* name;
    int result;
  } cases[] = {
      {"beep.wav", 1}, {"music.OGG", 1}, {"shot.mp3", 1}, {"beep.wav", 0} /* already registered */,
      {"beep.txt", 0}, {"wav", 0},       {".wav", 0},
  };
  Engine::CSoundManager sounds;
  for (const auto& c : cases) {
    std::string path = folder / c.name;
    Logged([&] { EXPECT_EQ(sounds.PreloadTypedFile(path.c_str()), c.result) << c.name; });
  }
  // Compares the whole set, so a refused row that still left an entry behind would show here.
  EXPECT_EQ(Names(&sounds), (std::set<std::string>{"beep.wav", "music.OGG", "shot.mp3"}));
  EXPECT_EQ(sounds.PreloadTypedFile(nullptr), 0);
}

TEST_F(ResourceManagersTest, APackageRegisteredTwiceWithTheTextureManagerIsOpenedOnce) {
  std::string package = folder / "textures.zip";
  tools::CPackageWriter writer;
  ASSERT_TRUE(writer.Open(package));
  for (const char* name : {"Ui/t.bmp", "Ui/t.dds", "Ui/t.pvr"}) ASSERT_TRUE(writer.AddData(name, "x", 1));
  ASSERT_TRUE(writer.Close());

  Engine::CTextureManager textures;
  Logged([&] { EXPECT_EQ(textures.PreloadTypedZip(package.c_str()), 1); });
  // Registering again still returns 1, although all three entries are known already. Each is
  // logged as existing, and the counts below stay at one package and three resources.
  std::string log = Logged([&] { EXPECT_EQ(textures.PreloadTypedZip(package.c_str()), 1); });
  EXPECT_EQ(Occurrences(log, "Exist file : Ui/t."), 3) << log;
  EXPECT_EQ(textures.GetPackageCount(), 1);
  EXPECT_EQ(textures.GetResourceCount(), 3);

  // Registered with every kind from one listing, only the kinds it holds
  // open it.
  CResourceSystem system;
  Logged([&] { EXPECT_EQ(system.RegisterPackage(package.c_str()), 1); });
  EXPECT_EQ(system.GetManager(Engine::kManagerTexture)->GetPackageCount(), 1);
  EXPECT_EQ(system.GetManager(Engine::kManagerTexture)->GetResourceCount(), 3);
  EXPECT_EQ(system.GetManager(Engine::kManagerSound)->GetPackageCount(), 0);
}

// The class each kind is made as.
const Engine::SClassInfo* ExpectedClass(uint32_t type) {
  switch (type) {
    case Engine::kResourceSound: return &Engine::CSound::s_ClassInfo;
    case Engine::kResourceShader: return &Engine::CShader::s_ClassInfo;
    case Engine::kResourceTexture: return &Engine::CTexture::s_ClassInfo;
    case Engine::kResourceMesh: return &Engine::CMesh::s_ClassInfo;
    case Engine::kResourceSkeleton: return &Engine::CSkeleton::s_ClassInfo;
    case Engine::kResourceMaterial: return &Engine::CMaterial::s_ClassInfo;
    case Engine::kResourceEffect: return &Engine::CEffect::s_ClassInfo;
    case Engine::kResourceSprite: return &Engine::CSprite::s_ClassInfo;
    case Engine::kResourceFont: return &Engine::CFont::s_ClassInfo;
    default: return nullptr;
  }
}

TEST_F(ResourceManagersTest, TheFactoryMakesEveryKindAndNothingBeyond) {
  // One manager can stand as owner for every kind, since the test only compares the pointer the
  // new object reports. It is declared outside the loop and so outlives all the objects.
  Engine::CTextureManager owner;
  for (uint32_t type = 0; type < 12; ++type) {
    std::unique_ptr<Engine::CResource> made(Engine::CResourceFactory::CreateResource(type, &owner));
    // From this number on the factory must return null instead of an object of some default class.
    if (type >= Engine::kResourceTypeCount) {
      EXPECT_EQ(made, nullptr) << type;
      continue;
    }
    ASSERT_NE(made, nullptr) << type;
    EXPECT_EQ(made->GetType(), type);
    EXPECT_EQ(made->GetManager(), &owner);
    EXPECT_EQ(made->IsValid(), 0);
    EXPECT_EQ(made->GetClassInfo(), ExpectedClass(type)) << type;
    EXPECT_EQ(IsKindOf(made.get(), &Engine::CResource::s_ClassInfo), 1);
  }
  Engine::CResourceFactory::DestroyResource(nullptr);
}

TEST_F(ResourceManagersTest, TheShaderManagerLoadsAsItRegisters) {
  std::string shader = folder / "Font.shader";
  WriteScrambled(shader, "<Shader/>");
  CResourceSystem system;
  std::string log = Logged([&] { system.RegisterFolder(folder.path().c_str()); });
  // Both messages come from one registration. The load message standing before the preload message
  // shows that the shader was read before its entry was announced.
  size_t loaded = log.find("Load from file: " + shader);
  size_t registered = log.find("Preloading path : " + shader);
  ASSERT_NE(loaded, std::string::npos) << log;
  EXPECT_LT(loaded, registered) << log;
  // The entry holds its shader already (this one fails to build: no device).
  Engine::CResourceInfo* info = system.GetManager(Engine::kManagerShader)->FindResourceInfo(HashName("Font.shader"));
  ASSERT_NE(info, nullptr);
  // PeekResource does not load anything itself, so an object found here must come from the
  // registration.
  EXPECT_NE(info->PeekResource().Get(), nullptr);
}

// The whole chain through the global engine: its resource and sound systems,
// a sound file registered from a folder and played from its resource.
class ResourceEngineTest : public ResourceManagersTest {
 protected:
  // Replaces the base SetUp instead of calling it, because the hooks have to be in place before
  // Init runs. The recording output with its manual clock stands in for a real sound device.
  void SetUp() override {
    m_soundHooks = std::make_unique<Engine::CSoundSystemHooks>([this] {
      auto output = std::make_unique<platform::CRecordingOutput>(&m_clock);
      return std::unique_ptr<platform::IAudioOutput>(std::move(output));
    });
    Engine::CEngine* engine = Engine::GetEngine();
    engine->SetSoundHooks(m_soundHooks.get());
    engine->SetResourceHooks(&m_resourceHooks);
    engine->Init(-1, 1, 1, 0, 4);
  }
  // Resources are unloaded while the sound system they belong to still exists. The hooks are
  // members of this fixture but the engine is global, so it must let go of them before the fixture
  // is destroyed.
  void TearDown() override {
    Engine::CEngine* engine = Engine::GetEngine();
    engine->UnloadResources();
    engine->Shutdown();
    engine->SetSoundHooks(nullptr);
    engine->SetResourceHooks(nullptr);
  }

  // Starts at -1 so that a call that writes nothing cannot be mistaken for an empty sound system,
  // which reports 0.
  int64_t SoundBytesHeld() {
    int64_t current = -1;
    Engine::GetEngine()->GetSoundSystem()->GetAudioSystem()->GetMemoryInfo(&current, nullptr);
    return current;
  }

  // Declared before the hooks and therefore destroyed after them, as the output they create is
  // given a pointer to this clock.
  platform::CManualClock m_clock;
  std::unique_ptr<Engine::CSoundSystemHooks> m_soundHooks;
  Engine::CResourceSystemHooks m_resourceHooks;
};

TEST_F(ResourceEngineTest, ASoundLoadsFromItsFileDropsWhenUnusedAndLoadsAgain) {
  std::vector<unsigned char> wav = MakeSineFile(SSineTone());  // 0.25 s of 16-bit mono
  ASSERT_TRUE(tools::CResourceScrambler::WriteScrambledFile(folder / "beep.wav", wav.data(), wav.size()));
  // The extension gets this file registered as a sound; only the later load finds out that the
  // content is none.
  WriteScrambled(folder / "noise.ogg", std::string(400, 'Z'));
  Engine::CEngine* engine = Engine::GetEngine();
  ASSERT_NE(engine->GetResourceSystem(), nullptr);
  Logged([&] { EXPECT_EQ(engine->LoadResourcePath(folder.path().c_str()), 1); });
  CResourceManager* sounds = engine->GetResourceSystem()->GetManager(Engine::kManagerSound);

  Engine::CSoundPtr beep = sounds->GetResource("beep.wav");
  ASSERT_NE(beep.Get(), nullptr);
  EXPECT_EQ(beep->IsValid(), 1);
  ASSERT_NE(beep->GetHandle(), nullptr);
  EXPECT_FLOAT_EQ(engine->GetSoundSystem()->GetSoundLength(beep->GetHandle()), 0.25f);
  // 4000 bytes are 2000 samples of 2 bytes each, or 8000 samples per second over 0.25 s. The file
  // header is not part of the count.
  EXPECT_EQ(SoundBytesHeld(), 4000);

  // Bytes the sound layer cannot decode are no sound.
  CResourcePtr noise;
  Logged([&] { noise = sounds->GetResource("noise.ogg"); });
  // A failed load still hands out an object, so callers have to ask IsValid and not just test the
  // pointer.
  ASSERT_NE(noise.Get(), nullptr);
  EXPECT_EQ(noise->IsValid(), 0);

  // A rebuild after a context loss leaves sounds alone.
  EXPECT_EQ(engine->RebuildDeviceResources(), 1);
  engine->DropUnusedResources(1);
  EXPECT_EQ(SoundBytesHeld(), 4000);  // held by `beep`
  // Leaves the registry entry as the only holder, which is what lets the next drop free the sound
  // data.
  beep.Release();
  engine->DropUnusedResources(1);
  EXPECT_EQ(SoundBytesHeld(), 0);

  // The entry outlived the drop, so asking by name reads the file again. The same 4000 bytes show
  // that nothing was left over from the first load.
  beep = sounds->GetResource("beep.wav");
  ASSERT_NE(beep.Get(), nullptr);
  EXPECT_NE(beep->GetHandle(), nullptr);
  EXPECT_EQ(SoundBytesHeld(), 4000);
}

}  // namespace
