/*
 * Holds the facts of one decoded sound and its play mode, and answers queries about them. The mode
 * is kept as two booleans, which SetMode changes and GetMode turns back into flags. The getters
 * here refuse a null out pointer.
 */
#include "platform/sound/CAudioSound.h"

#include "platform/sound/AudioTypes.h"

namespace platform {

CAudioSound::CAudioSound(uint32_t buffer, int64_t frames, int32_t channels, int32_t sampleRate)
    : m_buffer(buffer), m_frames(frames), m_channels(channels), m_sampleRate(sampleRate) {}

EAudioResult CAudioSound::GetLength(uint32_t* milliseconds) const {
  if (milliseconds == nullptr) return AUDIO_ERR_INVALID_PARAM;
  *milliseconds = static_cast<uint32_t>(m_frames * 1000 / m_sampleRate);
  return AUDIO_OK;
}

// All checks come before the first change, so a refused mode leaves the sound as it was. A mode of
// 0 is accepted and changes nothing.
EAudioResult CAudioSound::SetMode(uint32_t mode) {
  const uint32_t known = AUDIO_LOOP_OFF | AUDIO_LOOP_NORMAL | AUDIO_2D | AUDIO_3D;
  if ((mode & ~known) != 0) return AUDIO_ERR_INVALID_PARAM;
  if ((mode & AUDIO_LOOP_OFF) && (mode & AUDIO_LOOP_NORMAL)) return AUDIO_ERR_INVALID_PARAM;
  if ((mode & AUDIO_2D) && (mode & AUDIO_3D)) return AUDIO_ERR_INVALID_PARAM;
  if (mode & AUDIO_LOOP_OFF) m_looping = false;
  if (mode & AUDIO_LOOP_NORMAL) m_looping = true;
  if (mode & AUDIO_2D) m_3d = false;
  if (mode & AUDIO_3D) m_3d = true;
  return AUDIO_OK;
}

// Reports one flag of each pair: a new sound gives AUDIO_LOOP_OFF | AUDIO_2D, which is 0x9.
EAudioResult CAudioSound::GetMode(uint32_t* mode) const {
  if (mode == nullptr) return AUDIO_ERR_INVALID_PARAM;
  *mode = (m_looping ? AUDIO_LOOP_NORMAL : AUDIO_LOOP_OFF) | (m_3d ? AUDIO_3D : AUDIO_2D);
  return AUDIO_OK;
}

EAudioResult CAudioSound::GetDefaults(float* frequency) const {
  if (frequency == nullptr) return AUDIO_ERR_INVALID_PARAM;
  *frequency = static_cast<float>(m_sampleRate);
  return AUDIO_OK;
}

}  // namespace platform
