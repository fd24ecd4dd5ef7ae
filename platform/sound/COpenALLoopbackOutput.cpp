/*
 * Renders the mix on demand by plugging a loopback device and its format into the base output's
 * opening sequence. Open in the base class calls OpenDevice, then AddContextAttributes, which
 * fixes the sample rate, channel count and float format that Render later writes. Render therefore
 * works only between a successful Open and Close.
 */
#include "platform/sound/COpenALLoopbackOutput.h"

#include <AL/alext.h>

#include "platform/app/CPlatformLog.h"

namespace platform {

namespace {

struct SLoopbackCalls {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT isFormatSupported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

// The extension's entry points are looked up rather than linked by name.
const SLoopbackCalls& LoopbackCalls() {
  // Looked up once, on the first call. Without the extension all three pointers stay null, which
  // OpenDevice and Render test for.
  static const SLoopbackCalls calls = [] {
    SLoopbackCalls found;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return found;
    found.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    found.isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    found.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return found;
  }();
  return calls;
}

}  // namespace

COpenALLoopbackOutput::COpenALLoopbackOutput(int sampleRate) : m_sampleRate(sampleRate) {}

int COpenALLoopbackOutput::GetOutputChannels() const {
  return GetSpeakerMode() == AUDIO_SPEAKERMODE_MONO ? 1 : 2;
}

bool COpenALLoopbackOutput::Render(float* out, int frames) {
  const SLoopbackCalls& calls = LoopbackCalls();
  if (out == nullptr || frames < 0 || calls.render == nullptr || !MakeCurrent()) return false;
  calls.render(GetDevice(), out, frames);
  return true;
}

ALCdevice* COpenALLoopbackOutput::OpenDevice() {
  const SLoopbackCalls& calls = LoopbackCalls();
  if (calls.open == nullptr || calls.isFormatSupported == nullptr || calls.render == nullptr) {
    CPlatformLog::Error("OpenAL: the loopback extension is missing");
    return nullptr;
  }
  // The warm-up is not consulted here, so m_warmContext stays null and Open creates a context with
  // the loopback format.
  return calls.open(nullptr);
}

bool COpenALLoopbackOutput::AddContextAttributes(std::vector<ALCint>* attributes) {
  ALCint channels = GetOutputChannels() == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
  // The function pointer needs no null test: Open gets here only with a device, and OpenDevice
  // yields one only when all three entry points were found.
  if (m_sampleRate < 1 || !LoopbackCalls().isFormatSupported(GetDevice(), m_sampleRate, channels, ALC_FLOAT_SOFT)) {
    CPlatformLog::Error("OpenAL: loopback cannot render %d Hz float", m_sampleRate);
    return false;
  }
  // Plain panning: measured levels must not depend on a head model.
  attributes->insert(attributes->end(), {ALC_FORMAT_CHANNELS_SOFT, channels, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY, m_sampleRate, ALC_HRTF_SOFT, ALC_FALSE});
  // No closing 0 is added, because Open appends the ContextAttributes list, which carries it.
  return true;
}

}  // namespace platform
