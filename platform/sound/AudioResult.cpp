/*
 * Turns a sound-layer result code into a fixed English sentence with a single switch, keeping no
 * state.
 */
#include "platform/sound/AudioResult.h"

namespace platform {

// Takes a plain integer, so a value outside the enum, such as 8, reaches the default text. The
// pointers refer to string literals: they stay valid for the whole run and must not be freed.
const char* AudioResultString(int32_t result) {
  switch (result) {
    case AUDIO_OK: return "Success.";
    case AUDIO_ERR_INVALID_PARAM: return "An argument was null or out of range.";
    case AUDIO_ERR_INVALID_HANDLE: return "The channel has ended, was stopped or was taken by another sound.";
    case AUDIO_ERR_FORMAT: return "The data is not a sound format this system can decode.";
    case AUDIO_ERR_MEMORY: return "Out of memory, or the decoded sound is too large.";
    case AUDIO_ERR_OUTPUT_INIT: return "The audio output device could not be opened.";
    case AUDIO_ERR_NEEDS_3D: return "This call needs a 3D channel.";
    case AUDIO_ERR_INITIALIZED: return "This call is only allowed before the sound system is initialised.";
    case AUDIO_ERR_UNINITIALIZED: return "The sound system has not been initialised.";
    default: return "Unknown error.";
  }
}

}  // namespace platform
