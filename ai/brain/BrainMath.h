#pragma once
// The small vector and draw helpers the brain layers share. Points are three
// floats; draws come from the engine's random source over rand()'s range.
#include <cstdint>

#include "VoEngine/src/core/VoRandomSource.h"

namespace brain {

inline float SquaredDistance(const float* a, const float* b) {
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

inline void CopyPoint(float* out, const float* in) {
  for (int i = 0; i < 3; ++i) out[i] = in[i];
}

// One draw in [0, 2^31 − 1].
inline double Draw() { return static_cast<double>(static_cast<uint32_t>(Engine::NextRandom()) & 0x7FFFFFFFu); }

// Uniform in [0, 1): a draw / 2^31.
inline float Fraction() { return static_cast<float>(Draw() / 2147483648.0); }

}  // namespace brain
