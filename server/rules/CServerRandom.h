#pragma once
// The server's draws (upgrade rolls, gift draws, matches): one seeded
// generator behind a lock, since handlers run on the front end's threads.
// Seeded from the system at start; tests fix the seed.
#include <cstdint>
#include <mutex>
#include <random>

#include "VoEngine/src/core/VoRandomSource.h"

class CServerRandom : public Engine::IRandomSource {
 public:
  CServerRandom();
  void Seed(uint32_t seed);
  // Uniform in 0 to 2^31 - 1.
  int32_t Next() override;
  // Uniform in [low, high]; low when high < low.
  int64_t Between(int64_t low, int64_t high);

 private:
  std::mutex m_Lock;
  std::mt19937 m_Engine;
};
