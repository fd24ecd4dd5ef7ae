#pragma once
// A benchmark's frames timed against another side's in alternating blocks of
// the same run, so that a change of the machine's load while it runs falls
// on both sides alike. Wall time: the GL driver's threads count.
#include <benchmark/benchmark.h>

#include <chrono>

class CAlternatingBlocks {
 public:
  explicit CAlternatingBlocks(int block) : m_nBlock(block) {}

  static double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }

  // Call once before the benchmark's loop.
  void Start() { m_fBlockStart = WallSeconds(); }

  // Call after each of the benchmark's frames: once a block of them is
  // done, `other` runs as many frames with the benchmark's timing paused.
  template <class Other>
  void AfterFrame(benchmark::State& state, Other other) {
    if (++m_nInBlock < m_nBlock) return;
    state.PauseTiming();
    const double otherStart = WallSeconds();
    m_fSeconds += otherStart - m_fBlockStart;
    m_nFrames += m_nBlock;
    for (int i = 0; i < m_nBlock; ++i) other();
    m_fBlockStart = WallSeconds();
    m_fOtherSeconds += m_fBlockStart - otherStart;
    m_nInBlock = 0;
    state.ResumeTiming();
  }

  // Seconds per frame of each side over the whole blocks; 0 before one.
  double FrameSeconds() const { return m_nFrames > 0 ? m_fSeconds / m_nFrames : 0.0; }
  double OtherFrameSeconds() const { return m_nFrames > 0 ? m_fOtherSeconds / m_nFrames : 0.0; }
  // The benchmark's frame as a multiple of the other's; 0 before a block.
  double Ratio() const { return m_fOtherSeconds > 0.0 ? m_fSeconds / m_fOtherSeconds : 0.0; }

 private:
  int m_nBlock;
  int m_nInBlock = 0;
  int m_nFrames = 0;
  double m_fBlockStart = 0.0;
  double m_fSeconds = 0.0;
  double m_fOtherSeconds = 0.0;
};
