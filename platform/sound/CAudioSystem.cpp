/*
 * Manages sounds, channel slots and listener settings, and drives an audio output that does the
 * actual playing. Output and speaker mode are chosen before Init; sounds and channels can be used
 * only after it. PlaySound fills a slot and returns a handle made of slot number and serial, and
 * later channel calls pass through FindChannel, which compares that serial with the slot's. The
 * end of a voice is noticed by polling in Update, IsChannelPlaying and ChooseSlot. Distance
 * attenuation is computed here and reaches the output as a plain gain.
 */
#include "platform/sound/CAudioSystem.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "platform/sound/CAudioDecoder.h"
#include "platform/sound/CRecordingOutput.h"

namespace platform {

namespace {

// Metres per second; scaled by the distance factor into world units.
constexpr float kSpeedOfSound = 343.3f;

// A single NaN or infinite coordinate would spread through the distance into the gain, so callers
// test vectors before storing them.
bool Finite(const SAudioVector& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Clamp01(float value) { return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }

}  // namespace

// A null output is replaced by the recording one, so the other methods can use m_output without a
// null check.
CAudioSystem::CAudioSystem(std::unique_ptr<IAudioOutput> output) : m_output(std::move(output)) {
  if (!m_output) m_output = std::make_unique<CRecordingOutput>();
}

// Close returns at once when the system is not initialised, so destruction works before Init and
// after an explicit Close.
CAudioSystem::~CAudioSystem() { Close(); }

EAudioResult CAudioSystem::GetVersion(uint32_t* version) const {
  if (version == nullptr) return AUDIO_ERR_INVALID_PARAM;
  *version = kAudioVersion;
  return AUDIO_OK;
}

EAudioResult CAudioSystem::GetNumDrivers(int* count) {
  if (count == nullptr) return AUDIO_ERR_INVALID_PARAM;
  *count = m_output->GetDriverCount();
  return AUDIO_OK;
}

// Copies at most nameLength - 1 bytes and then the terminator: with a buffer of 4, "Speakers"
// becomes "Spe". The cut is made by bytes and still counts as success.
EAudioResult CAudioSystem::GetDriverInfo(int driver, char* name, int nameLength) {
  if (name == nullptr || nameLength < 1) return AUDIO_ERR_INVALID_PARAM;
  if (driver < 0 || driver >= m_output->GetDriverCount()) return AUDIO_ERR_INVALID_PARAM;
  std::string text = m_output->GetDriverName(driver);
  size_t length = text.size() < static_cast<size_t>(nameLength - 1) ? text.size()
                                                                   : static_cast<size_t>(nameLength - 1);
  std::memcpy(name, text.data(), length);
  name[length] = '\0';
  return AUDIO_OK;
}

// Either out pointer may be null when the caller does not want that value.
EAudioResult CAudioSystem::GetDriverCaps(int driver, uint32_t* caps, EAudioSpeakerMode* speakerMode) {
  if (driver < 0 || driver >= m_output->GetDriverCount()) return AUDIO_ERR_INVALID_PARAM;
  if (caps != nullptr) *caps = m_output->GetDriverCaps(driver);
  // Every output here mixes to stereo.
  if (speakerMode != nullptr) *speakerMode = AUDIO_SPEAKERMODE_STEREO;
  return AUDIO_OK;
}

// Refused after Init because the open output holds the buffers and voices. Autodetect keeps the
// current output, even when an earlier call chose the silent one.
EAudioResult CAudioSystem::SetOutput(EAudioOutputType type) {
  if (m_initialised) return AUDIO_ERR_INITIALIZED;
  switch (type) {
    case AUDIO_OUTPUT_AUTODETECT:
      return AUDIO_OK;
    case AUDIO_OUTPUT_NOSOUND:
      // Silent, but channels still end when their sound would have.
      m_output = std::make_unique<CRecordingOutput>();
      // The new output has not seen an earlier SetSpeakerMode, so the stored mode is passed on;
      // the two calls may come in either order.
      m_output->SetSpeakerMode(m_speakerMode);
      return AUDIO_OK;
  }
  return AUDIO_ERR_INVALID_PARAM;
}

EAudioResult CAudioSystem::SetSpeakerMode(EAudioSpeakerMode mode) {
  if (m_initialised) return AUDIO_ERR_INITIALIZED;
  if (mode != AUDIO_SPEAKERMODE_MONO && mode != AUDIO_SPEAKERMODE_STEREO) return AUDIO_ERR_INVALID_PARAM;
  m_speakerMode = mode;
  m_output->SetSpeakerMode(mode);
  return AUDIO_OK;
}

EAudioResult CAudioSystem::SetDSPBufferSize(int bufferLength, int bufferCount) {
  if (m_initialised) return AUDIO_ERR_INITIALIZED;
  if (bufferLength < 1 || bufferCount < 1) return AUDIO_ERR_INVALID_PARAM;
  // OpenAL Soft sizes its own mixing buffers; the request only validates.
  return AUDIO_OK;
}

// Can be called again after a failure or after Close, since m_initialised is set only once both
// the output and the slot table are ready.
EAudioResult CAudioSystem::Init(int maxChannels) {
  if (m_initialised) return AUDIO_ERR_INITIALIZED;
  if (maxChannels < 1 || maxChannels > kAudioMaxChannels) return AUDIO_ERR_INVALID_PARAM;
  // The output may grant fewer voices than asked, and the slot table follows that number. Slot and
  // voice numbers are the same: asking for 64 and getting 32 leaves slots 0 to 31.
  int granted = m_output->Open(maxChannels);
  if (granted < 1) return AUDIO_ERR_OUTPUT_INIT;
  if (granted > maxChannels) granted = maxChannels;
  try {
    m_channels.assign(static_cast<size_t>(granted), SAudioChannelState());
  } catch (const std::bad_alloc&) {
    // The output is already open here and must be closed again, because Close would return early
    // without m_initialised.
    m_output->Close();
    return AUDIO_ERR_MEMORY;
  }
  m_initialised = true;
  // Listener and 3D settings made before Init were only stored; this is where the output first
  // gets them.
  m_output->SetListener(m_listenerPosition, m_listenerVelocity, m_listenerForward, m_listenerUp);
  m_output->SetDoppler(m_dopplerScale, kSpeedOfSound * m_distanceFactor);
  return AUDIO_OK;
}

// The order matters: voices stop before their buffers go, and buffers go before the output closes.
// All sound pointers handed out become invalid. m_lastSerial is not reset, so a handle from before
// cannot match a play after the next Init.
EAudioResult CAudioSystem::Close() {
  if (!m_initialised) return AUDIO_OK;
  for (size_t slot = 0; slot < m_channels.size(); ++slot) {
    if (m_channels[slot].active) EndChannel(static_cast<int>(slot));
  }
  for (auto& entry : m_sounds) m_output->DeleteBuffer(entry.second->GetBuffer());
  m_sounds.clear();
  m_soundBytes = 0;
  m_output->Close();
  m_channels.clear();
  m_initialised = false;
  return AUDIO_OK;
}

// Frees the slots of finished voices before the output's own update. Without regular calls an
// ended channel stays marked active until another call polls it.
EAudioResult CAudioSystem::Update() {
  if (!m_initialised) return AUDIO_ERR_UNINITIALIZED;
  for (size_t slot = 0; slot < m_channels.size(); ++slot) {
    if (m_channels[slot].active && m_output->HasVoiceEnded(static_cast<int>(slot))) {
      EndChannel(static_cast<int>(slot));
    }
  }
  m_output->Update();
  return AUDIO_OK;
}

EAudioResult CAudioSystem::CreateSound(const void* data, size_t length, uint32_t mode, CAudioSound** sound) {
  if (sound == nullptr) return AUDIO_ERR_INVALID_PARAM;
  *sound = nullptr;
  if (!m_initialised) return AUDIO_ERR_UNINITIALIZED;
  if (data == nullptr || length == 0) return AUDIO_ERR_INVALID_PARAM;
  // A throwaway sound tests the flags, so a bad mode is refused before the costly decoding.
  CAudioSound probe(0, 0, 1, 1);
  if (probe.SetMode(mode) != AUDIO_OK) return AUDIO_ERR_INVALID_PARAM;

  SAudioPcm pcm;
  EAudioResult result = CAudioDecoder::Decode(data, length, &pcm);
  if (result != AUDIO_OK) return result;
  uint32_t buffer = 0;
  // Any failure of the output to create the buffer is reported as a lack of memory.
  if (!m_output->CreateBuffer(pcm, &buffer)) return AUDIO_ERR_MEMORY;
  try {
    auto created = std::make_unique<CAudioSound>(buffer, pcm.Frames(), pcm.channels, pcm.sampleRate);
    // The result can be ignored: the probe has accepted the same flags.
    created->SetMode(mode);
    // Taken before the move below, which leaves `created` empty.
    CAudioSound* raw = created.get();
    m_sounds.emplace(raw, std::move(created));
    m_soundBytes += raw->GetByteSize();
    if (m_soundBytes > m_peakSoundBytes) m_peakSoundBytes = m_soundBytes;
    *sound = raw;
  } catch (const std::bad_alloc&) {
    // The buffer belongs to the output and no sound owns it yet, so it has to be given back by
    // hand.
    m_output->DeleteBuffer(buffer);
    return AUDIO_ERR_MEMORY;
  }
  return AUDIO_OK;
}

// The pointer is looked up by its address and not dereferenced until found, so an unknown one is
// refused with an error. Without Init the map is empty and the same error results.
EAudioResult CAudioSystem::ReleaseSound(CAudioSound* sound) {
  if (sound == nullptr) return AUDIO_ERR_INVALID_PARAM;
  auto found = m_sounds.find(sound);
  if (found == m_sounds.end()) return AUDIO_ERR_INVALID_HANDLE;
  // The output cannot drop a buffer that a voice still plays.
  for (size_t slot = 0; slot < m_channels.size(); ++slot) {
    if (m_channels[slot].active && m_channels[slot].sound == sound) EndChannel(static_cast<int>(slot));
  }
  m_output->DeleteBuffer(sound->GetBuffer());
  m_soundBytes -= sound->GetByteSize();
  // Erasing destroys the sound, so its buffer and byte size are used before this line.
  m_sounds.erase(found);
  return AUDIO_OK;
}

EAudioResult CAudioSystem::GetMemoryInfo(int64_t* currentBytes, int64_t* peakBytes) const {
  if (currentBytes != nullptr) *currentBytes = m_soundBytes;
  if (peakBytes != nullptr) *peakBytes = m_peakSoundBytes;
  return AUDIO_OK;
}

// Starts a sound in the slot that ChooseSlot picks. `channel` is both input and output:
// AUDIO_CHANNEL_REUSE reads the old handle from it, and success writes the new one. It may be null
// when the caller needs no handle.
EAudioResult CAudioSystem::PlaySound(int channelIndex, CAudioSound* sound, bool paused, SAudioChannel* channel) {
  if (!m_initialised) return AUDIO_ERR_UNINITIALIZED;
  if (sound == nullptr) return AUDIO_ERR_INVALID_PARAM;
  if (m_sounds.find(sound) == m_sounds.end()) return AUDIO_ERR_INVALID_HANDLE;
  int slot = ChooseSlot(channelIndex, channel);
  if (slot < 0) return AUDIO_ERR_INVALID_PARAM;

  SAudioChannelState& state = m_channels[static_cast<size_t>(slot)];
  // The chosen slot may still be playing, either because the caller named it or because it was the
  // oldest. Its voice is stopped before the state is overwritten.
  if (state.active) EndChannel(slot);
  // Volume, position and distances return to their defaults, so nothing carries over from the
  // slot's previous sound.
  state = SAudioChannelState();
  // Each play gets a higher serial, which makes earlier handles to this slot stale and lets
  // ChooseSlot order plays by age.
  state.serial = ++m_lastSerial;
  state.active = true;
  state.paused = paused;
  state.spatial = sound->Is3D();
  state.sound = sound;
  state.frequency = static_cast<float>(sound->GetSampleRate());

  // The voice is fully set up before it starts, so its first samples already have the right pitch
  // and gain.
  m_output->BindVoice(slot, sound->GetBuffer(), sound->IsLooping());
  m_output->SetVoiceSpatial(slot, state.spatial);
  m_output->SetVoicePosition(slot, state.position, state.velocity);
  ApplyPitch(slot);
  ApplyGain(slot);
  // A paused channel holds its slot, ready, until SetChannelPaused starts the voice.
  if (!paused) m_output->PlayVoice(slot);
  if (channel != nullptr) *channel = SAudioChannel::Make(slot, state.serial);
  return AUDIO_OK;
}

EAudioResult CAudioSystem::Set3DListenerAttributes(int listener, const SAudioVector* position,
                                                   const SAudioVector* velocity, const SAudioVector* forward,
                                                   const SAudioVector* up) {
  if (listener != 0) return AUDIO_ERR_INVALID_PARAM;
  // All vectors are checked before the first is stored, so a bad one leaves the listener
  // unchanged. A null pointer keeps the current value.
  for (const SAudioVector* v : {position, velocity, forward, up}) {
    if (v != nullptr && !Finite(*v)) return AUDIO_ERR_INVALID_PARAM;
  }
  if (position != nullptr) m_listenerPosition = *position;
  if (velocity != nullptr) m_listenerVelocity = *velocity;
  if (forward != nullptr) m_listenerForward = *forward;
  if (up != nullptr) m_listenerUp = *up;
  if (!m_initialised) return AUDIO_OK;
  m_output->SetListener(m_listenerPosition, m_listenerVelocity, m_listenerForward, m_listenerUp);
  // Moving the listener changes the distance to each 3D channel, so their gains are computed
  // again. The gain of a 2D channel does not depend on it.
  for (size_t slot = 0; slot < m_channels.size(); ++slot) {
    if (m_channels[slot].active && m_channels[slot].spatial) ApplyGain(static_cast<int>(slot));
  }
  return AUDIO_OK;
}

EAudioResult CAudioSystem::Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale) {
  // The comparisons are written negated so that NaN, for which each comparison is false, is
  // refused too. Infinity would pass them and needs the isfinite tests.
  if (!(dopplerScale >= 0.0f) || !(distanceFactor > 0.0f) || !(rolloffScale >= 0.0f) ||
      !std::isfinite(dopplerScale) || !std::isfinite(distanceFactor) || !std::isfinite(rolloffScale)) {
    return AUDIO_ERR_INVALID_PARAM;
  }
  m_dopplerScale = dopplerScale;
  m_distanceFactor = distanceFactor;
  m_rolloffScale = rolloffScale;
  if (!m_initialised) return AUDIO_OK;
  // A distance factor of 2 gives a speed of sound of 686.6 world units per second.
  m_output->SetDoppler(m_dopplerScale, kSpeedOfSound * m_distanceFactor);
  // The rolloff scale is part of the gain formula, so playing 3D channels take it up at once.
  for (size_t slot = 0; slot < m_channels.size(); ++slot) {
    if (m_channels[slot].active && m_channels[slot].spatial) ApplyGain(static_cast<int>(slot));
  }
  return AUDIO_OK;
}

EAudioResult CAudioSystem::SetChannelVolume(SAudioChannel channel, float volume) {
  EAudioResult result;
  SAudioChannelState* state = FindChannel(channel, &result);
  if (state == nullptr) return result;
  // NaN would pass through Clamp01 unchanged, since both of its comparisons are false. Infinite
  // volumes are clamped to 0 or 1.
  if (std::isnan(volume)) return AUDIO_ERR_INVALID_PARAM;
  state->volume = Clamp01(volume);
  ApplyGain(channel.Slot());
  return AUDIO_OK;
}

// Shared by the simple channel getters, which name the state member to read. The handle is checked
// before `out`, so a stale handle with a null pointer reports the handle error.
template <typename T>
EAudioResult CAudioSystem::ReadChannelField(SAudioChannel channel, T SAudioChannelState::*field, T* out) {
  EAudioResult result;
  SAudioChannelState* state = FindChannel(channel, &result);
  if (state == nullptr) return result;
  if (out == nullptr) return AUDIO_ERR_INVALID_PARAM;
  *out = state->*field;
  return AUDIO_OK;
}

EAudioResult CAudioSystem::GetChannelVolume(SAudioChannel channel, float* volume) {
  return ReadChannelField(channel, &SAudioChannelState::volume, volume);
}

EAudioResult CAudioSystem::SetChannelFrequency(SAudioChannel channel, float frequency) {
  EAudioResult result;
  SAudioChannelState* state = FindChannel(channel, &result);
  if (state == nullptr) return result;
  // Playing backwards is not supported by the outputs.
  if (!(frequency > 0.0f) || !std::isfinite(frequency)) return AUDIO_ERR_INVALID_PARAM;
  state->frequency = frequency;
  // Only the pitch is sent on; the stored frequency stays in hertz, so GetChannelFrequency returns
  // what was set.
  ApplyPitch(channel.Slot());
  return AUDIO_OK;
}

// The scale applies to all channels: active ones change now, and later plays pick it up through
// ApplyPitch. It may be set before Init, when there are no slots to visit.
EAudioResult CAudioSystem::SetPitchScale(float scale) {
  if (!(scale > 0.0f) || !std::isfinite(scale)) return AUDIO_ERR_INVALID_PARAM;
  m_pitchScale = scale;
  for (size_t slot = 0; slot < m_channels.size(); ++slot) {
    if (m_channels[slot].active) ApplyPitch(static_cast<int>(slot));
  }
  return AUDIO_OK;
}

void CAudioSystem::ApplyPitch(int slot) {
  const SAudioChannelState& state = m_channels[static_cast<size_t>(slot)];
  const float rate = static_cast<float>(state.sound->GetSampleRate());
  // The output wants a ratio to the sound's own rate: a 22050 Hz sound set to 44100 Hz with a
  // pitch scale of 0.5 gives 2 * 0.5 = 1.
  m_output->SetVoicePitch(slot, state.frequency / rate * m_pitchScale);
}

EAudioResult CAudioSystem::GetChannelFrequency(SAudioChannel channel, float* frequency) {
  return ReadChannelField(channel, &SAudioChannelState::frequency, frequency);
}

EAudioResult CAudioSystem::SetChannelPaused(SAudioChannel channel, bool paused) {
  EAudioResult result;
  SAudioChannelState* state = FindChannel(channel, &result);
  if (state == nullptr) return result;
  // An unchanged state returns here, so PlayVoice is not called for a voice that is already
  // running.
  if (state->paused == paused) return AUDIO_OK;
  state->paused = paused;
  if (paused) {
    m_output->PauseVoice(channel.Slot());
  } else {
    m_output->PlayVoice(channel.Slot());
  }
  return AUDIO_OK;
}

EAudioResult CAudioSystem::GetChannelPaused(SAudioChannel channel, bool* paused) {
  return ReadChannelField(channel, &SAudioChannelState::paused, paused);
}

EAudioResult CAudioSystem::SetChannel3DAttributes(SAudioChannel channel, const SAudioVector* position,
                                                  const SAudioVector* velocity) {
  EAudioResult result;
  SAudioChannelState* state = FindChannel(channel, &result);
  if (state == nullptr) return result;
  if (!state->spatial) return AUDIO_ERR_NEEDS_3D;
  // Both vectors are checked before either is stored; a null one keeps its previous value.
  if ((position != nullptr && !Finite(*position)) || (velocity != nullptr && !Finite(*velocity))) {
    return AUDIO_ERR_INVALID_PARAM;
  }
  if (position != nullptr) state->position = *position;
  if (velocity != nullptr) state->velocity = *velocity;
  m_output->SetVoicePosition(channel.Slot(), state->position, state->velocity);
  // The output gets the position, but the attenuation for the new distance still has to be sent as
  // a gain.
  ApplyGain(channel.Slot());
  return AUDIO_OK;
}

EAudioResult CAudioSystem::SetChannel3DMinMaxDistance(SAudioChannel channel, float minDistance,
                                                      float maxDistance) {
  EAudioResult result;
  SAudioChannelState* state = FindChannel(channel, &result);
  if (state == nullptr) return result;
  if (!state->spatial) return AUDIO_ERR_NEEDS_3D;
  // The negated comparisons also refuse NaN. A finite maximum that is no smaller than the minimum
  // proves the minimum finite as well. Equal distances are allowed.
  if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance) || !std::isfinite(maxDistance)) {
    return AUDIO_ERR_INVALID_PARAM;
  }
  state->minDistance = minDistance;
  state->maxDistance = maxDistance;
  ApplyGain(channel.Slot());
  return AUDIO_OK;
}

// Unlike the setter, this also answers for a 2D channel, and either pointer may be null.
EAudioResult CAudioSystem::GetChannel3DMinMaxDistance(SAudioChannel channel, float* minDistance,
                                                      float* maxDistance) {
  EAudioResult result;
  SAudioChannelState* state = FindChannel(channel, &result);
  if (state == nullptr) return result;
  if (minDistance != nullptr) *minDistance = state->minDistance;
  if (maxDistance != nullptr) *maxDistance = state->maxDistance;
  return AUDIO_OK;
}

// Stopping a channel that has already ended, or whose slot a later sound took, succeeds. Handles
// that FindChannel cannot place still give an error.
EAudioResult CAudioSystem::StopChannel(SAudioChannel channel) {
  EAudioResult result;
  bool ended = false;
  SAudioChannelState* state = FindChannel(channel, &result, &ended);
  if (state == nullptr) return ended ? AUDIO_OK : result;
  EndChannel(channel.Slot());
  return AUDIO_OK;
}

EAudioResult CAudioSystem::IsChannelPlaying(SAudioChannel channel, bool* playing) {
  // The answer starts as false, so an ended channel reports "not playing" together with AUDIO_OK.
  if (playing == nullptr) return AUDIO_ERR_INVALID_PARAM;
  *playing = false;
  EAudioResult result;
  bool ended = false;
  SAudioChannelState* state = FindChannel(channel, &result, &ended);
  if (state == nullptr) return ended ? AUDIO_OK : result;
  // The voice may have finished since the last Update, so the output is asked directly and the
  // slot is freed here.
  if (m_output->HasVoiceEnded(channel.Slot())) {
    EndChannel(channel.Slot());
    return AUDIO_OK;
  }
  // A paused channel still counts as playing.
  *playing = true;
  return AUDIO_OK;
}

EAudioResult CAudioSystem::GetChannelIndex(SAudioChannel channel, int* index) {
  EAudioResult result;
  SAudioChannelState* state = FindChannel(channel, &result);
  if (state == nullptr) return result;
  if (index == nullptr) return AUDIO_ERR_INVALID_PARAM;
  *index = channel.Slot();
  return AUDIO_OK;
}

// Resolves a handle to its slot state, or returns null with the reason in `result`. The state
// pointer is good only until Close clears the table. `ended` separates a handle whose play is over
// from one that is malformed, for callers that treat the former as success.
SAudioChannelState* CAudioSystem::FindChannel(SAudioChannel channel, EAudioResult* result, bool* ended) {
  if (ended != nullptr) *ended = false;
  if (!m_initialised) {
    *result = AUDIO_ERR_UNINITIALIZED;
    return nullptr;
  }
  *result = AUDIO_ERR_INVALID_HANDLE;
  uint64_t serial = channel.Serial();
  size_t slot = static_cast<size_t>(channel.Slot());
  // A serial above m_lastSerial has not been given to a play so far, and a slot past the table
  // does not exist after this Init. Such handles are invalid, not ended.
  if (channel.IsNull() || serial == 0 || serial > m_lastSerial || slot >= m_channels.size()) return nullptr;
  SAudioChannelState& state = m_channels[slot];
  // With serial 5 in the handle and 9 in the slot, a later play has taken the slot over; with
  // equal serials and no active flag, the play itself has ended.
  if (state.serial != serial || !state.active) {
    if (ended != nullptr) *ended = true;
    return nullptr;
  }
  *result = AUDIO_OK;
  return &state;
}

// Returns a slot number, or -1 for an index that is out of range or unknown. The slot may still be
// active: ending its channel is left to PlaySound.
int CAudioSystem::ChooseSlot(int channelIndex, const SAudioChannel* previous) {
  if (channelIndex >= 0) {
    return static_cast<size_t>(channelIndex) < m_channels.size() ? channelIndex : -1;
  }
  if (channelIndex != AUDIO_CHANNEL_FREE && channelIndex != AUDIO_CHANNEL_REUSE) return -1;
  // A handle that is no longer live falls through to the search for a free slot.
  if (channelIndex == AUDIO_CHANNEL_REUSE && previous != nullptr) {
    EAudioResult result;
    if (FindChannel(*previous, &result) != nullptr) return previous->Slot();
  }
  int oldest = -1;
  for (size_t slot = 0; slot < m_channels.size(); ++slot) {
    SAudioChannelState& state = m_channels[slot];
    // Finished voices are cleared during the search, so their slots can be used before the next
    // Update.
    if (state.active && m_output->HasVoiceEnded(static_cast<int>(slot))) EndChannel(static_cast<int>(slot));
    if (!state.active) return static_cast<int>(slot);
    // The lowest serial marks the earliest start: with serials 7, 3 and 9 in three busy slots, the
    // second is taken. Paused channels are not spared.
    if (oldest < 0 || state.serial < m_channels[static_cast<size_t>(oldest)].serial) {
      oldest = static_cast<int>(slot);
    }
  }
  // Every slot is busy: the play that started first gives way.
  return oldest;
}

// Leaves the serial in place and clears the active flag, which makes FindChannel report handles to
// this play as ended. The sound pointer is cleared so that the slot does not refer to a sound that
// is released later.
void CAudioSystem::EndChannel(int slot) {
  SAudioChannelState& state = m_channels[static_cast<size_t>(slot)];
  m_output->StopVoice(slot);
  state.active = false;
  state.paused = false;
  state.sound = nullptr;
}

// Has to follow each change to a channel's volume, position or distances, because the output holds
// only the finished gain.
void CAudioSystem::ApplyGain(int slot) {
  m_output->SetVoiceGain(slot, ChannelGain(m_channels[static_cast<size_t>(slot)]));
}

// Inverse distance attenuation. With volume 0.8, minimum 1, maximum 100, rolloff 1 and distance 4,
// the denominator is 1 + 1 * 3 = 4 and the gain 0.8 * 1 / 4 = 0.2.
float CAudioSystem::ChannelGain(const SAudioChannelState& state) const {
  if (!state.spatial) return state.volume;
  float dx = state.position.x - m_listenerPosition.x;
  float dy = state.position.y - m_listenerPosition.y;
  float dz = state.position.z - m_listenerPosition.z;
  float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Beyond the maximum the channel is silent, not held at its last level. At exactly the maximum
  // it is still heard by the rules below.
  if (distance > state.maxDistance) return 0.0f;
  if (distance <= state.minDistance) return state.volume;
  // At the minimum distance this equals minDistance, so the curve joins the full-volume zone
  // without a jump. A rolloff of 0 keeps it there, giving full volume up to the maximum.
  float denominator = state.minDistance + m_rolloffScale * (distance - state.minDistance);
  // A zero minimum distance without rolloff leaves nothing to divide by.
  if (!(denominator > 0.0f)) return state.volume;
  return state.volume * (state.minDistance / denominator);
}

}  // namespace platform
