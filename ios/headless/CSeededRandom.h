#pragma once
// The engine's random source from a seed, so that a battle replays: the
// C library's own generator formula (multiplier 1103515245, increment
// 12345), 31 bits a draw, kept in this object rather than in the process.
#include <cstdint>

#include "VoEngine/src/core/VoRandomSource.h"

class CSeededRandom : public Engine::IRandomSource {
 public:
  explicit CSeededRandom(uint32_t seed) : m_nState(seed) {}
  int32_t Next() override;

 private:
  uint32_t m_nState;
};
