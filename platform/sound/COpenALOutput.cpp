/*
 * Maps numbered voices to OpenAL sources on one device and one context. The device is opened on
 * first need and kept until destruction, while Open and Close create and destroy the context with
 * its sources and buffers. Voice calls go through Source, which checks the number and makes the
 * context current, so they do nothing while the output is closed. For a new play the order is
 * BindVoice, SetVoiceSpatial, SetVoicePosition, then PlayVoice, since binding stops the source and
 * switching the spatial mode resets its position.
 */
#include "platform/sound/COpenALOutput.h"

#include <AL/efx.h>

#include <utility>

#include "platform/app/CPlatformLog.h"
#include "platform/sound/COpenALWarmUp.h"

namespace platform {

COpenALOutput::~COpenALOutput() {
  Close();
  // Contexts belong to the device, so both have to be gone before it is closed.
  DropWarmContext();
  if (m_device != nullptr) alcCloseDevice(m_device);
}

// Asking for the count really opens the device, and it stays open for the later Open.
int COpenALOutput::GetDriverCount() { return EnsureDevice() ? 1 : 0; }

std::string COpenALOutput::GetDriverName(int driver) {
  if (driver != 0 || !EnsureDevice()) return "";
  return DeviceName();
}

uint32_t COpenALOutput::GetDriverCaps(int) { return AUDIO_CAPS_NONE; }

int COpenALOutput::Open(int voices) {
  if (m_context != nullptr || voices < 1 || !EnsureDevice()) return 0;
  std::vector<ALCint> attributes;
  if (!AddContextAttributes(&attributes)) return 0;
  // This list ends with the closing 0, so it must come last; OpenAL would ignore whatever followed
  // it.
  const std::vector<ALCint> tail = ContextAttributes(voices);
  attributes.insert(attributes.end(), tail.begin(), tail.end());
  // The warm-up's context serves when it was made as this one would be.
  if (m_warmContext != nullptr && attributes == m_warmAttributes) std::swap(m_context, m_warmContext);
  if (m_context == nullptr) m_context = alcCreateContext(m_device, attributes.data());
  // After a swap m_warmContext holds the null that was in m_context, so only a context that was
  // not adopted is destroyed here.
  DropWarmContext();
  if (m_context == nullptr || !MakeCurrent()) {
    CPlatformLog::Error("OpenAL: cannot create a context (error 0x%x)", alcGetError(m_device));
    if (m_context != nullptr) alcDestroyContext(m_context);
    m_context = nullptr;
    return 0;
  }
  // Clears any older error, which the first check in the loop would otherwise take for a failed
  // source.
  alGetError();
  // The device may hold fewer sources than asked for; take what it has.
  for (int i = 0; i < voices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    // With 64 voices asked for and 40 sources available, the 41st request fails and Open returns
    // 40.
    if (alGetError() != AL_NO_ERROR) break;
    m_sources.push_back(source);
  }
  if (m_sources.empty()) {
    Close();
    return 0;
  }
  m_spatial.assign(m_sources.size(), false);
  // The distance model is context state, so it has to be set again for each new context.
  alDistanceModel(AL_NONE);
  return static_cast<int>(m_sources.size());
}

void COpenALOutput::Close() {
  if (m_context == nullptr) return;
  if (MakeCurrent()) {
    // Sources go before buffers: OpenAL refuses to delete a buffer that is still attached to a
    // source.
    if (!m_sources.empty()) {
      for (ALuint source : m_sources) alSourceStop(source);
      alDeleteSources(static_cast<ALsizei>(m_sources.size()), m_sources.data());
    }
    for (ALuint buffer : m_buffers) alDeleteBuffers(1, &buffer);
  }
  m_sources.clear();
  m_spatial.clear();
  m_buffers.clear();
  // The context must not be current when it is destroyed. Another living output gets its own back
  // through MakeCurrent on its next call.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(m_context);
  m_context = nullptr;
}

bool COpenALOutput::CreateBuffer(const SAudioPcm& pcm, uint32_t* buffer) {
  if (!MakeCurrent() || pcm.Frames() < 1 || pcm.sampleRate < 1) return false;
  if (pcm.channels != 1 && pcm.channels != 2) return false;
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return false;
  ALenum format = pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  // The size is in bytes over all channels: 1000 stereo frames are 2000 samples, so 4000 bytes.
  alBufferData(id, format, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
               pcm.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return false;
  }
  // The set lets Close free what was not deleted and lets BindVoice reject unknown ids.
  m_buffers.insert(id);
  *buffer = id;
  return true;
}

void COpenALOutput::DeleteBuffer(uint32_t buffer) {
  // Unknown or already deleted ids are ignored. Voices using the buffer must be stopped first, as
  // OpenAL will not delete an attached buffer.
  if (m_buffers.erase(buffer) == 0 || !MakeCurrent()) return;
  ALuint id = buffer;
  alDeleteBuffers(1, &id);
}

void COpenALOutput::BindVoice(int voice, uint32_t buffer, bool looping) {
  ALuint source = Source(voice);
  if (source == 0) return;
  // A source refuses a new buffer while playing or paused, so it is stopped first. The rewind
  // returns it to AL_INITIAL, which keeps HasVoiceEnded false until the voice is played.
  alSourceStop(source);
  alSourceRewind(source);
  alSourcei(source, AL_BUFFER, m_buffers.count(buffer) ? static_cast<ALint>(buffer) : 0);
  alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void COpenALOutput::PlayVoice(int voice) {
  ALuint source = Source(voice);
  if (source == 0) return;
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // Playing a source that already plays would restart it from the beginning; a paused one resumes
  // where it was.
  if (state != AL_PLAYING) alSourcePlay(source);
}

void COpenALOutput::PauseVoice(int voice) {
  ALuint source = Source(voice);
  if (source != 0) alSourcePause(source);
}

void COpenALOutput::StopVoice(int voice) {
  ALuint source = Source(voice);
  if (source == 0) return;
  alSourceStop(source);
  // Detaching the buffer allows DeleteBuffer to free it afterwards.
  alSourcei(source, AL_BUFFER, 0);
}

bool COpenALOutput::HasVoiceEnded(int voice) {
  ALuint source = Source(voice);
  if (source == 0) return true;
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // A paused or not yet started voice is in another state and does not count as ended; a looping
  // one does not stop by itself.
  return state == AL_STOPPED;
}

void COpenALOutput::SetVoiceGain(int voice, float gain) {
  ALuint source = Source(voice);
  if (source != 0) alSourcef(source, AL_GAIN, gain);
}

void COpenALOutput::SetVoicePitch(int voice, float pitch) {
  ALuint source = Source(voice);
  if (source != 0) alSourcef(source, AL_PITCH, pitch);
}

void COpenALOutput::SetVoiceSpatial(int voice, bool spatial) {
  ALuint source = Source(voice);
  if (source == 0) return;
  // Remembered so that SetVoicePosition can ignore 2D voices, whose position would be an offset
  // from the listener and would pan them.
  m_spatial[static_cast<size_t>(voice)] = spatial;
  // A 2D voice sits on the listener, so it is neither panned nor shifted.
  alSourcei(source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
}

void COpenALOutput::SetVoicePosition(int voice, const SAudioVector& position, const SAudioVector& velocity) {
  ALuint source = Source(voice);
  if (source == 0 || !m_spatial[static_cast<size_t>(voice)]) return;
  // OpenAL is right-handed: forward is -z.
  alSource3f(source, AL_POSITION, position.x, position.y, -position.z);
  alSource3f(source, AL_VELOCITY, velocity.x, velocity.y, -velocity.z);
}

void COpenALOutput::SetListener(const SAudioVector& position, const SAudioVector& velocity,
                                const SAudioVector& forward, const SAudioVector& up) {
  if (!MakeCurrent()) return;
  // Same mirroring as for the voices; flipping z on one side only would swap front and back.
  alListener3f(AL_POSITION, position.x, position.y, -position.z);
  alListener3f(AL_VELOCITY, velocity.x, velocity.y, -velocity.z);
  // Forward first, then up. Forward (0, 0, 1) with up (0, 1, 0) becomes 0, 0, -1, 0, 1, 0, which
  // is OpenAL's default orientation.
  ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void COpenALOutput::SetDoppler(float factor, float speedOfSound) {
  // Doppler settings live in the context, so a call made before Open has no effect and must be
  // repeated after it.
  if (!MakeCurrent()) return;
  alDopplerFactor(factor);
  alSpeedOfSound(speedOfSound);
}

std::vector<ALCint> COpenALOutput::ContextAttributes(int voices) {
  // No effect sends: nothing here uses effects, and each of a context's
  // voices would carry the sends' state, which it allocates and clears as it
  // is made, in the start-up before the first frame.
  return {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, 0, ALC_MAX_AUXILIARY_SENDS, 0, 0};
}

ALCdevice* COpenALOutput::OpenDevice() {
  COpenALWarmUp* warmUp = COpenALWarmUp::Current();
  ALCdevice* device = nullptr;
  // Take succeeds once per warm-up, so a second output opens its own device. It may also succeed
  // with a null device, and then opening is tried again here.
  if (warmUp != nullptr && warmUp->Take(&device, &m_warmContext, &m_warmAttributes) && device != nullptr) {
    return device;
  }
  DropWarmContext();
  return alcOpenDevice(nullptr);
}

void COpenALOutput::DropWarmContext() {
  if (m_warmContext != nullptr) alcDestroyContext(m_warmContext);
  m_warmContext = nullptr;
}

bool COpenALOutput::AddContextAttributes(std::vector<ALCint>*) { return true; }

std::string COpenALOutput::DeviceName() {
  const ALCchar* name = nullptr;
  if (alcIsExtensionPresent(m_device, "ALC_ENUMERATE_ALL_EXT")) {
    // Asked of an open device, this gives that device's name rather than the list of all devices.
    name = alcGetString(m_device, ALC_ALL_DEVICES_SPECIFIER);
  }
  if (name == nullptr) name = alcGetString(m_device, ALC_DEVICE_SPECIFIER);
  return name != nullptr ? name : "";
}

bool COpenALOutput::MakeCurrent() {
  if (m_context == nullptr) return false;
  // Several outputs may live at once; OpenAL has one current context.
  if (alcGetCurrentContext() != m_context) return alcMakeContextCurrent(m_context) == ALC_TRUE;
  return true;
}

bool COpenALOutput::EnsureDevice() {
  if (m_device != nullptr) return true;
  // A failure is not remembered: the pointer stays null and the next call tries again.
  m_device = OpenDevice();
  return m_device != nullptr;
}

ALuint COpenALOutput::Source(int voice) {
  // OpenAL does not use 0 as a source name, so callers can take it as "no voice".
  if (voice < 0 || static_cast<size_t>(voice) >= m_sources.size() || !MakeCurrent()) return 0;
  return m_sources[static_cast<size_t>(voice)];
}

}  // namespace platform
