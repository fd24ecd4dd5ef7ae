#pragma once
// An engine-wide random source that gives the same draw every time, for the
// one test that installs it.
#include "VoEngine/src/core/VoRandomSource.h"

class CFixedRandom : public Engine::IRandomSource {
 public:
  explicit CFixedRandom(int32_t draw) : m_nDraw(draw) { Engine::SetRandomSource(this); }
  ~CFixedRandom() override { Engine::SetRandomSource(nullptr); }
  int32_t Next() override { return m_nDraw; }

 private:
  int32_t m_nDraw;
};
