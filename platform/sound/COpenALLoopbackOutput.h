#pragma once
// OpenAL Soft without a sound card: the mix is rendered on request into
// float samples (ALC_SOFT_loopback), so tests can measure what plays.
#include <vector>

#include "platform/sound/COpenALOutput.h"

namespace platform {

class COpenALLoopbackOutput : public COpenALOutput {
 public:
  explicit COpenALLoopbackOutput(int sampleRate = 44100);

  int GetSampleRate() const { return m_sampleRate; }
  // 2, or 1 when the speaker mode was set to mono before Open.
  int GetOutputChannels() const;
  // Mixes `frames` frames of interleaved floats into `out` (frames x
  // GetOutputChannels() values); false before Open.
  bool Render(float* out, int frames);

 protected:
  ALCdevice* OpenDevice() override;
  bool AddContextAttributes(std::vector<ALCint>* attributes) override;
  std::string DeviceName() override { return "OpenAL loopback"; }

 private:
  int m_sampleRate;
};

}  // namespace platform
