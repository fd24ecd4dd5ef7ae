#pragma once
// Result codes of the sound layer. Zero is success; every other value names
// one failure and has a fixed text for logs.
#include <cstdint>

namespace platform {

enum EAudioResult : int32_t {
  AUDIO_OK = 0,
  AUDIO_ERR_INVALID_PARAM = 1,
  AUDIO_ERR_INVALID_HANDLE = 2,  // a channel whose sound ended, was stopped or stolen
  AUDIO_ERR_FORMAT = 3,          // bytes that are no sound we can decode
  AUDIO_ERR_MEMORY = 4,
  AUDIO_ERR_OUTPUT_INIT = 5,     // the output device could not be opened
  AUDIO_ERR_NEEDS_3D = 6,        // a 3D call on a 2D channel
  AUDIO_ERR_INITIALIZED = 7,     // only allowed before Init
  // Kept at 31: callers report this code for calls made before Init.
  AUDIO_ERR_UNINITIALIZED = 31,
};

// The log text for a result; "Unknown error." for a code we never return.
const char* AudioResultString(int32_t result);

}  // namespace platform
