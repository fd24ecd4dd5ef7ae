/*
 * Drives the platform audio system that Init creates and Shutdown deletes; without one, calls that
 * need it do nothing or return a null, zero or neutral value. Channels started with the track flag
 * get a record of their own volume, which Update multiplies by the master volume each frame until
 * the channel ends. Untracked channels are left to the caller and ignore the master volume. The
 * distances for tracked channels are globals, shared by all sound systems.
 */
#include "VoEngine/src/sound/VoSoundSystem.h"

#include <climits>
#include <vector>

#include "VoEngine/src/core/VoLog.h"
#include "platform/sound/AudioResult.h"
#include "platform/sound/AudioTypes.h"
#include "platform/sound/COpenALOutput.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSoundSystem, CBase)

namespace {

// Shared by every tracked channel started after they are set.
float g_fMinDistance = 64.0f;
float g_fMaxDistance = 1920.0f;

float Clamp01(float value) { return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }

platform::SAudioVector ToVector(const float* v) { return platform::SAudioVector{v[0], v[1], v[2]}; }

}  // namespace

CSoundSystem::CSoundSystem(OutputFactory outputFactory) : m_OutputFactory(std::move(outputFactory)) {}

CSoundSystem::~CSoundSystem() {
  m_TrackedChannels.clear();
  // Deleting without Shutdown would leak the device and every sound.
  Shutdown();
}

bool CSoundSystem::Check(int result) {
  if (result == platform::AUDIO_OK) return true;
  LogMessage("FMOD error! (%d) %s\n", result, platform::AudioResultString(result));
  return false;
}

int CSoundSystem::Init(int maxChannels) {
  m_TrackedChannels.clear();
  // A second Init replaces the layer instead of leaking the first one.
  Shutdown();

  std::unique_ptr<platform::IAudioOutput> output;
  if (m_OutputFactory) output = m_OutputFactory();
  // Reached without a factory and also when the factory returns null.
  if (!output) output = std::make_unique<platform::COpenALOutput>();
  m_pSystem = new platform::CAudioSystem(std::move(output));

  uint32_t version = 0;
  if (!Check(m_pSystem->GetVersion(&version))) return 0;
  LogMessage("FMod Version: %08x\n", version);
  // Compared as plain integers: exactly 0x43600 passes, anything lower stops Init.
  if (version < kRequiredVersion) {
    LogMessage("Error!  You are using an old version of FMOD %08x. This program requires %08x\n", version,
               kRequiredVersion);
    return 0;
  }

  int drivers = 0;
  if (!Check(m_pSystem->GetNumDrivers(&drivers))) return 0;
  if (drivers == 0) {
    // No device is not a failure: the silent output lets Init go on, so callers can still make
    // sounds and channels.
    if (!Check(m_pSystem->SetOutput(platform::AUDIO_OUTPUT_NOSOUND))) return 0;
  } else {
    uint32_t caps = 0;
    platform::EAudioSpeakerMode speakerMode = platform::AUDIO_SPEAKERMODE_STEREO;
    // Driver 0 supplies the speaker mode. Output, speaker mode and buffer size are all chosen
    // before the layer's own Init below.
    if (!Check(m_pSystem->GetDriverCaps(0, &caps, &speakerMode))) return 0;
    if (!Check(m_pSystem->SetSpeakerMode(speakerMode))) return 0;
    if ((caps & platform::AUDIO_CAPS_HARDWARE_EMULATED) != 0) {
      // Only a driver flagged as emulated gets this buffer setting; the others keep the layer's
      // default.
      if (!Check(m_pSystem->SetDSPBufferSize(1024, 10))) return 0;
    }
    char name[256];
    if (!Check(m_pSystem->GetDriverInfo(0, name, sizeof(name)))) return 0;
    LogMessage("Sound Device: %s\n", name);
    LogMessage("\n");
  }

  if (maxChannels < 1) maxChannels = 1;
  // A return of 0 here or above leaves m_pSystem set, so later calls still reach the layer;
  // Shutdown or the next Init deletes it.
  if (!Check(m_pSystem->Init(maxChannels))) return 0;
  return 1;
}

void CSoundSystem::Shutdown() {
  if (m_pSystem == nullptr) return;
  // Closing ends the life of the sounds and channels handed out so far, so callers must not use
  // them after this, nor after a second Init, which also comes through here.
  m_pSystem->Close();
  delete m_pSystem;
  // The null makes a repeated Shutdown, such as the destructor's after an explicit one, return at
  // once.
  m_pSystem = nullptr;
  m_TrackedChannels.clear();
}

platform::CAudioSound* CSoundSystem::CreateSound(const void* data, int length, int is3D) {
  if (data == nullptr || m_pSystem == nullptr) return nullptr;
  // A negative length must not turn into a huge unsigned one; the layer
  // refuses zero bytes.
  size_t bytes = length > 0 ? static_cast<size_t>(length) : 0;
  uint32_t mode = is3D ? platform::AUDIO_3D : platform::AUDIO_2D;
  platform::CAudioSound* sound = nullptr;
  if (!Check(m_pSystem->CreateSound(data, bytes, mode, &sound))) return nullptr;
  int64_t used = 0;
  m_pSystem->GetMemoryInfo(&used, nullptr);
  // The counter has 64 bits but is printed with %d, so anything above INT_MAX shows as 2147483647.
  LogMessage("FMOD MemUsed = %d\n", used > INT_MAX ? INT_MAX : static_cast<int>(used));
  return sound;
}

void CSoundSystem::ReleaseSound(platform::CAudioSound* sound) {
  if (sound == nullptr || m_pSystem == nullptr) return;
  m_pSystem->ReleaseSound(sound);
}

float CSoundSystem::GetSoundLength(platform::CAudioSound* sound) {
  if (sound == nullptr || m_pSystem == nullptr) return 0.0f;
  uint32_t milliseconds = 0;
  if (!Check(sound->GetLength(&milliseconds))) return 0.0f;
  // 2500 milliseconds give 2.5.
  return static_cast<float>(milliseconds) / 1000.0f;
}

platform::SAudioChannel CSoundSystem::PlaySound(platform::CAudioSound* sound, int paused, int loop, int is3D,
                                                int reuse, int track) {
  platform::SAudioChannel channel;
  if (sound == nullptr || m_pSystem == nullptr) return channel;
  uint32_t mode = (loop ? platform::AUDIO_LOOP_NORMAL : platform::AUDIO_LOOP_OFF) |
                  (is3D ? platform::AUDIO_3D : platform::AUDIO_2D);
  // The mode is set on the sound, not on the channel, so it has to come before the start. A
  // refused mode is only logged and the sound is still started.
  Check(sound->SetMode(mode));
  int index = reuse ? platform::AUDIO_CHANNEL_REUSE : platform::AUDIO_CHANNEL_FREE;
  // A failed start returns a fresh null channel, whatever the call may have written into the local
  // one.
  if (!Check(m_pSystem->PlaySound(index, sound, paused != 0, &channel))) return platform::SAudioChannel();
  if (track) {
    // If this channel value still has a record, the same one comes back, so both fields are
    // written anew and an old volume cannot carry over.
    SSoundChannelRecord& record = m_TrackedChannels[channel];
    record.m_fVolume = 1.0f;
    record.m_Channel = channel;
    m_pSystem->SetChannelVolume(channel, m_fMasterVolume);
    // The distances are handed over at the start; a later Set3DSettings does not change this
    // channel.
    m_pSystem->SetChannel3DMinMaxDistance(channel, g_fMinDistance, g_fMaxDistance);
  }
  return channel;
}

void CSoundSystem::StopChannel(platform::SAudioChannel channel) {
  if (channel.IsNull() || m_pSystem == nullptr) return;
  // Forgotten before the stop, so the channel is untracked even when the layer reports an error.
  m_TrackedChannels.erase(channel);
  Check(m_pSystem->StopChannel(channel));
}

void CSoundSystem::SetChannelVolume(platform::SAudioChannel channel, float volume) {
  if (channel.IsNull() || m_pSystem == nullptr) return;
  auto tracked = m_TrackedChannels.find(channel);
  float applied = volume;
  if (tracked != m_TrackedChannels.end()) {
    // The record keeps the volume as given, unclamped, and only the product is limited. With
    // master 0.5, a volume of 1.5 is applied as 0.75; once master is 1.0, Update applies 1.0.
    tracked->second.m_fVolume = volume;
    applied = volume * m_fMasterVolume;
  }
  Check(m_pSystem->SetChannelVolume(channel, Clamp01(applied)));
}

int CSoundSystem::IsChannelPlaying(platform::SAudioChannel channel) {
  if (channel.IsNull() || m_pSystem == nullptr) return 0;
  bool playing = false;
  // A failed query is logged and counts as not playing.
  if (!Check(m_pSystem->IsChannelPlaying(channel, &playing))) return 0;
  return playing ? 1 : 0;
}

void CSoundSystem::SetChannelPosition(platform::SAudioChannel channel, const float* position) {
  if (channel.IsNull() || position == nullptr || m_pSystem == nullptr) return;
  platform::SAudioVector where = ToVector(position);
  platform::SAudioVector still;
  Check(m_pSystem->SetChannel3DAttributes(channel, &where, &still));
}

void CSoundSystem::SetListener(const float* position, const float* forward, const float* up) {
  if (position == nullptr || forward == nullptr || up == nullptr || m_pSystem == nullptr) return;
  platform::SAudioVector where = ToVector(position);
  platform::SAudioVector still;
  platform::SAudioVector ahead = ToVector(forward);
  platform::SAudioVector above = ToVector(up);
  Check(m_pSystem->Set3DListenerAttributes(0, &where, &still, &ahead, &above));
}

void CSoundSystem::Update() {
  if (m_pSystem == nullptr) return;
  m_pSystem->Update();
  // Ended channels are collected and erased after the loop, since erasing the current entry inside
  // it would invalidate the loop's iterator.
  std::vector<platform::SAudioChannel> finished;
  for (auto& entry : m_TrackedChannels) {
    bool playing = false;
    // A channel whose query fails is dropped like an ended one, so its error is not logged again
    // every frame.
    if (!Check(m_pSystem->IsChannelPlaying(entry.first, &playing)) || !playing) {
      finished.push_back(entry.first);
      continue;
    }
    // Set each frame even if nothing changed; this is how a new master volume reaches running
    // channels: own 0.8 with master 0.5 gives 0.4.
    m_pSystem->SetChannelVolume(entry.first, Clamp01(entry.second.m_fVolume * m_fMasterVolume));
  }
  for (platform::SAudioChannel channel : finished) m_TrackedChannels.erase(channel);
}

int CSoundSystem::Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale, float minDistance,
                                float maxDistance) {
  if (m_pSystem == nullptr) return platform::AUDIO_ERR_UNINITIALIZED;
  // Stored before the layer is asked, so the distances stay even when it refuses the other three
  // values.
  g_fMinDistance = minDistance;
  g_fMaxDistance = maxDistance;
  int result = m_pSystem->Set3DSettings(dopplerScale, distanceFactor, rolloffScale);
  Check(result);
  // The layer's own result code, where AUDIO_OK means success, unlike the 1 or 0 of
  // SetFrequencyScale.
  return result;
}

int CSoundSystem::SetFrequencyScale(float scale) {
  if (m_pSystem == nullptr) return 0;
  return Check(m_pSystem->SetPitchScale(scale)) ? 1 : 0;
}

float CSoundSystem::GetFrequencyScale() const { return m_pSystem != nullptr ? m_pSystem->GetPitchScale() : 1.0f; }

float CSoundSystem::GetMinDistance() { return g_fMinDistance; }

float CSoundSystem::GetMaxDistance() { return g_fMaxDistance; }

}  // namespace Engine
