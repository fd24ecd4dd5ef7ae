/*
 * Plays nothing, but keeps the state a real output would have and works out from a clock how far
 * each voice has got. Progress is computed lazily: Settle adds the frames played since the voice's
 * last settling, and it runs before a pause, a pitch change or a read of the voice. Advancing the
 * clock is thus enough to make a sound end.
 */
#include "platform/sound/CRecordingOutput.h"

namespace platform {

namespace {

// Returned for a voice number the output does not have, so callers never
// read out of range.
SRecordedVoice g_noVoice;

}  // namespace

CRecordingOutput::CRecordingOutput(const IClock* clock) : m_clock(clock) {}

std::string CRecordingOutput::GetDriverName(int driver) {
  return driver >= 0 && driver < m_driverCount ? "No sound" : "";
}

uint32_t CRecordingOutput::GetDriverCaps(int driver) {
  return driver >= 0 && driver < m_driverCount ? m_caps : 0;
}

int CRecordingOutput::Open(int voices) {
  if (m_open || voices < 1 || m_maxVoices < 1) return 0;
  // Asking for 32 voices with m_maxVoices at 8 grants 8.
  int granted = voices < m_maxVoices ? voices : m_maxVoices;
  m_voices.assign(static_cast<size_t>(granted), SRecordedVoice());
  m_lastMicros = NowMicros();
  m_open = true;
  return granted;
}

void CRecordingOutput::Close() {
  m_voices.clear();
  m_buffers.clear();
  m_open = false;
}

bool CRecordingOutput::CreateBuffer(const SAudioPcm& pcm, uint32_t* buffer) {
  if (!m_open || pcm.channels < 1 || pcm.sampleRate < 1 || pcm.Frames() < 1) return false;
  uint32_t id = m_nextBuffer++;
  m_buffers[id] = SRecordedBuffer{pcm.Frames(), pcm.channels, pcm.sampleRate};
  *buffer = id;
  return true;
}

void CRecordingOutput::DeleteBuffer(uint32_t buffer) { m_buffers.erase(buffer); }

void CRecordingOutput::BindVoice(int voice, uint32_t buffer, bool looping) {
  SRecordedVoice* v = Voice(voice);
  if (v == nullptr) return;
  // An unknown buffer becomes 0, which PlayVoice refuses to start.
  v->buffer = m_buffers.count(buffer) ? buffer : 0;
  v->looping = looping;
  v->started = false;
  v->playing = false;
  v->framesPlayed = 0.0;
  v->since = NowMicros();
}

void CRecordingOutput::PlayVoice(int voice) {
  SRecordedVoice* v = Voice(voice);
  if (v == nullptr || v->buffer == 0 || v->playing) return;
  // Counting restarts from now, so time spent paused or waiting adds no frames. A voice already
  // playing returned above and keeps its start time.
  v->since = NowMicros();
  v->started = true;
  v->playing = true;
}

void CRecordingOutput::PauseVoice(int voice) {
  SRecordedVoice* v = Voice(voice);
  if (v == nullptr) return;
  // Must come before playing is cleared, or the frames since the last settling would be lost.
  Settle(*v);
  v->playing = false;
}

void CRecordingOutput::StopVoice(int voice) {
  SRecordedVoice* v = Voice(voice);
  if (v == nullptr) return;
  v->buffer = 0;
  v->started = false;
  v->playing = false;
}

bool CRecordingOutput::HasVoiceEnded(int voice) {
  SRecordedVoice* v = Voice(voice);
  if (v == nullptr) return true;
  // A voice that was bound but not played, or was stopped by StopVoice, has not ended.
  if (!v->started) return false;
  Settle(*v);
  auto buffer = m_buffers.find(v->buffer);
  // The frame count tells a finished voice from a paused one, as neither is playing.
  return !v->playing && !v->looping && buffer != m_buffers.end() &&
         v->framesPlayed >= static_cast<double>(buffer->second.frames);
}

void CRecordingOutput::SetVoiceGain(int voice, float gain) {
  if (SRecordedVoice* v = Voice(voice)) v->gain = gain;
}

void CRecordingOutput::SetVoicePitch(int voice, float pitch) {
  SRecordedVoice* v = Voice(voice);
  if (v == nullptr) return;
  // The time up to now is counted at the old pitch before the new one applies.
  Settle(*v);
  v->pitch = pitch;
}

void CRecordingOutput::SetVoiceSpatial(int voice, bool spatial) {
  if (SRecordedVoice* v = Voice(voice)) v->spatial = spatial;
}

void CRecordingOutput::SetVoicePosition(int voice, const SAudioVector& position, const SAudioVector& velocity) {
  SRecordedVoice* v = Voice(voice);
  if (v == nullptr) return;
  v->position = position;
  v->velocity = velocity;
}

void CRecordingOutput::SetListener(const SAudioVector& position, const SAudioVector& velocity,
                                   const SAudioVector& forward, const SAudioVector& up) {
  m_listenerPosition = position;
  m_listenerVelocity = velocity;
  m_listenerForward = forward;
  m_listenerUp = up;
}

void CRecordingOutput::SetDoppler(float factor, float speedOfSound) {
  m_dopplerFactor = factor;
  m_speedOfSound = speedOfSound;
}

const SRecordedVoice& CRecordingOutput::GetVoice(int voice) {
  SRecordedVoice* v = Voice(voice);
  if (v == nullptr) return g_noVoice;
  Settle(*v);
  return *v;
}

SRecordedVoice* CRecordingOutput::Voice(int voice) {
  if (voice < 0 || static_cast<size_t>(voice) >= m_voices.size()) return nullptr;
  return &m_voices[static_cast<size_t>(voice)];
}

int64_t CRecordingOutput::NowMicros() {
  const IClock* clock = m_clock != nullptr ? m_clock : GetClock();
  STimeValue now;
  // A clock that cannot be read stands still rather than jumping.
  if (clock != nullptr && clock->Now(&now)) m_lastMicros = now.seconds * 1'000'000 + now.microseconds;
  return m_lastMicros;
}

void CRecordingOutput::Settle(SRecordedVoice& voice) {
  int64_t now = NowMicros();
  auto found = m_buffers.find(voice.buffer);
  // If the clock went backwards nothing is added, so framesPlayed does not shrink.
  if (voice.playing && found != m_buffers.end() && now > voice.since) {
    const SRecordedBuffer& buffer = found->second;
    // Microseconds to frames: 500000 at 44100 Hz and pitch 2 adds 0.5 * 44100 * 2 = 44100 frames.
    voice.framesPlayed += static_cast<double>(now - voice.since) * 1e-6 * buffer.sampleRate * voice.pitch;
    if (!voice.looping && voice.framesPlayed >= static_cast<double>(buffer.frames)) {
      // Held at the buffer's length, which is what HasVoiceEnded compares with. A looping voice is
      // not clamped, so its count runs on over the repeats.
      voice.framesPlayed = static_cast<double>(buffer.frames);
      voice.playing = false;
    }
  }
  // Moved on for idle voices too, so no stretch of time is counted twice.
  voice.since = now;
}

}  // namespace platform
