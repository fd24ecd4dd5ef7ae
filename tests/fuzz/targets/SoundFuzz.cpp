// Sound files (WAV, Ogg Vorbis, MP3 and libsndfile's other formats) through
// the platform decoder, then as the engine's sound resources make them: a
// sound of the engine's sound system over a recording output, played once.
#include <memory>

#include "FuzzTarget.h"
#include "VoEngine/src/sound/VoSoundClip.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "platform/sound/CAudioDecoder.h"
#include "platform/sound/CRecordingOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SAudioPcm pcm;
  if (platform::CAudioDecoder::Decode(data, size, &pcm) == platform::AUDIO_OK) {
    fuzz::FuzzCheck(pcm.channels == 1 || pcm.channels == 2, "a sound of neither one nor two channels");
    fuzz::FuzzCheck(pcm.sampleRate > 0, "a sound without a rate");
    fuzz::FuzzCheck(static_cast<int64_t>(pcm.samples.size()) <= platform::CAudioDecoder::kMaxSamples,
                    "more samples than allowed");
  }

  static Engine::CSoundSystem* const system = [] {
    auto* sound = new Engine::CSoundSystem(
        [] { return std::unique_ptr<platform::IAudioOutput>(new platform::CRecordingOutput()); });
    fuzz::FuzzCheck(sound->Init(4) == 1, "the sound system did not start");
    return sound;
  }();
  if (size > 0x7FFFFFFF) return 0;
  Engine::CSoundClip clip;
  if (clip.Load(system, data, static_cast<int>(size))) {
    system->GetSoundLength(clip.GetHandle());
    platform::SAudioChannel channel = system->PlaySound(clip.GetHandle(), 0, 0, 0, 0, 1);
    system->Update();
    system->StopChannel(channel);
  }
  clip.Unload(system);
  return 0;
}
