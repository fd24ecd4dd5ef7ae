#pragma once
// A fixed random sequence for the engine's random source: installed for the
// object's life, it answers the queued fractions in order (each as the draw
// whose (draw mod 1000) / 1000 gives it), then the fallback fraction, and
// counts the draws.
#include <deque>
#include <initializer_list>

#include "VoEngine/src/core/VoRandomSource.h"

class CFixedRandom : public Engine::IRandomSource {
 public:
  explicit CFixedRandom(float fallback = 0.5f) : m_fFallback(fallback) { Engine::SetRandomSource(this); }
  ~CFixedRandom() override { Engine::SetRandomSource(nullptr); }
  CFixedRandom(const CFixedRandom&) = delete;
  CFixedRandom& operator=(const CFixedRandom&) = delete;

  void Queue(std::initializer_list<float> fractions) { m_Queue.insert(m_Queue.end(), fractions); }
  void SetFallback(float fraction) { m_fFallback = fraction; }
  int GetDraws() const { return m_nDraws; }
  size_t GetQueued() const { return m_Queue.size(); }

  int32_t Next() override {
    ++m_nDraws;
    float fraction = m_fFallback;
    if (!m_Queue.empty()) {
      fraction = m_Queue.front();
      m_Queue.pop_front();
    }
    // Thousands of whole steps plus a multiple of 1000 above, so the
    // modulo is what is tested, not the value.
    return static_cast<int32_t>(fraction * 1000.0f + 0.5f) + 7000;
  }

 private:
  std::deque<float> m_Queue;
  float m_fFallback;
  int m_nDraws = 0;
};
