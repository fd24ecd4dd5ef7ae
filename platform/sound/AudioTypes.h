#pragma once
// Flags, indices and constants shared by the sound layer's calls.
#include <cstdint>

namespace platform {

// Version of this layer; callers refuse to run on one older than they need.
constexpr uint32_t kAudioVersion = 0x00044400;

// Channel slots are numbered in the low bits of a channel handle.
constexpr int kAudioMaxChannels = 4095;

// How a sound plays; one loop flag and one of 2D/3D.
enum EAudioMode : uint32_t {
  AUDIO_DEFAULT = 0,  // loop off, 2D
  AUDIO_LOOP_OFF = 0x1,
  AUDIO_LOOP_NORMAL = 0x2,
  AUDIO_2D = 0x8,
  AUDIO_3D = 0x10,
};

// Channel index arguments of CAudioSystem::PlaySound besides a slot number.
enum EAudioChannelIndex : int {
  AUDIO_CHANNEL_FREE = -1,   // a free slot, else the oldest one is taken
  AUDIO_CHANNEL_REUSE = -2,  // the channel passed in, when still live; else as FREE
};

enum EAudioOutputType : int {
  AUDIO_OUTPUT_AUTODETECT = 0,  // the output the system was made with
  AUDIO_OUTPUT_NOSOUND = 1,     // silent; channels still play and end in time
};

enum EAudioSpeakerMode : int {
  AUDIO_SPEAKERMODE_MONO = 1,
  AUDIO_SPEAKERMODE_STEREO = 2,
};

enum EAudioCaps : uint32_t {
  AUDIO_CAPS_NONE = 0,
  // The driver mixes in software behind an emulation layer and wants large buffers.
  AUDIO_CAPS_HARDWARE_EMULATED = 0x1,
};

}  // namespace platform
