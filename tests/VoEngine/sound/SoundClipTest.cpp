/*
 * Loads sound clips from bytes in memory and checks that the sound layer holds exactly what the
 * clips should keep. Each test gets a running sound system over a recording output, and leaks show
 * up as bytes still held or extra buffers. Load and Unload take the system as an argument, so
 * cases with a null or shut-down system are tried as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VoEngine/src/sound/VoSoundClip.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "platform/app/CManualClock.h"
#include "platform/sound/CRecordingOutput.h"
#include "platform_sound/SineFile.h"

using Engine::CSoundClip;
using Engine::CSoundSystem;

namespace {

class SoundClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_sound = std::make_unique<CSoundSystem>([this] {
      auto output = std::make_unique<platform::CRecordingOutput>(&m_clock);
      // The system owns the output; this plain pointer only lets the tests look at it.
      m_output = output.get();
      return std::unique_ptr<platform::IAudioOutput>(std::move(output));
    });
    ASSERT_EQ(m_sound->Init(4), 1);
    m_wav = MakeSineFile(SSineTone());  // 2000 frames of 16-bit mono
  }

  int64_t BytesHeld() {
    // Starts at -1 so that a query that writes nothing is not mistaken for zero bytes held.
    int64_t current = -1;
    m_sound->GetAudioSystem()->GetMemoryInfo(&current, nullptr);
    return current;
  }

  platform::CManualClock m_clock;
  platform::CRecordingOutput* m_output = nullptr;
  std::unique_ptr<CSoundSystem> m_sound;
  std::vector<unsigned char> m_wav;
};

TEST_F(SoundClipTest, LoadsA2DSoundFromTheBytesAndUnloadReleasesIt) {
  CSoundClip clip;
  ASSERT_EQ(clip.Load(m_sound.get(), m_wav.data(), static_cast<int>(m_wav.size())), 1);
  ASSERT_NE(clip.GetHandle(), nullptr);
  uint32_t mode = 0;
  clip.GetHandle()->GetMode(&mode);
  EXPECT_EQ(mode & platform::AUDIO_2D, platform::AUDIO_2D);
  EXPECT_FLOAT_EQ(m_sound->GetSoundLength(clip.GetHandle()), 0.25f);
  // 2000 frames of 2 bytes each make 4000; at 0.25 seconds that is 8000 frames a second.
  EXPECT_EQ(BytesHeld(), 4000);

  // Loading again replaces the sound rather than leaking it.
  ASSERT_EQ(clip.Load(m_sound.get(), m_wav.data(), static_cast<int>(m_wav.size())), 1);
  EXPECT_EQ(BytesHeld(), 4000);
  EXPECT_EQ(m_output->GetBufferCount(), 1);

  clip.Unload(m_sound.get());
  EXPECT_EQ(clip.GetHandle(), nullptr);
  EXPECT_EQ(BytesHeld(), 0);
}

TEST_F(SoundClipTest, NoBytesOrUndecodableBytesGiveNoSound) {
  // As long as the valid file, so only the content can be the reason for the refusal.
  std::vector<unsigned char> noise(m_wav.size(), 0x5A);
  struct {
    const char* name;
    CSoundSystem* system;
    const void* data;
    int length;
  } cases[] = {
      {"no system", nullptr, m_wav.data(), static_cast<int>(m_wav.size())},
      {"no data", m_sound.get(), nullptr, 100},
      {"empty", m_sound.get(), m_wav.data(), 0},
      {"noise", m_sound.get(), noise.data(), static_cast<int>(noise.size())},
  };
  for (const auto& c : cases) {
    CSoundClip clip;
    EXPECT_EQ(clip.Load(c.system, c.data, c.length), 0) << c.name;
    EXPECT_EQ(clip.GetHandle(), nullptr) << c.name;
  }
  EXPECT_EQ(BytesHeld(), 0);
}

TEST_F(SoundClipTest, AfterTheSystemIsGoneUnloadOnlyForgets) {
  CSoundClip clip;
  ASSERT_EQ(clip.Load(m_sound.get(), m_wav.data(), static_cast<int>(m_wav.size())), 1);
  m_sound->Shutdown();  // frees every sound of the layer
  // The shutdown has already freed the sound, so the clip must drop its handle without releasing
  // it again.
  clip.Unload(m_sound.get());
  EXPECT_EQ(clip.GetHandle(), nullptr);
  ASSERT_EQ(clip.Load(m_sound.get(), m_wav.data(), static_cast<int>(m_wav.size())), 0);
}

}  // namespace
