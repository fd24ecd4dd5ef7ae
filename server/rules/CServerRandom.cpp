/*
 * Draws numbers from one Mersenne Twister engine, locked around each use once constructed.
 */
#include "server/rules/CServerRandom.h"

CServerRandom::CServerRandom() : m_Engine(std::random_device{}()) {}

void CServerRandom::Seed(uint32_t seed) {
  std::lock_guard<std::mutex> hold(m_Lock);
  m_Engine.seed(seed);
}

int32_t CServerRandom::Next() {
  std::lock_guard<std::mutex> hold(m_Lock);
  // Dropping one of 32 bits keeps the result from going negative: 4294967295 becomes 2147483647.
  return static_cast<int32_t>(m_Engine() >> 1);
}

int64_t CServerRandom::Between(int64_t low, int64_t high) {
  if (high <= low) return low;
  std::lock_guard<std::mutex> hold(m_Lock);
  return std::uniform_int_distribution<int64_t>(low, high)(m_Engine);
}
