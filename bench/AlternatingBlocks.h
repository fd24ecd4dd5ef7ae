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

  // A whole run: both sides a block each untimed first (the driver makes
  // its shader variants for each side's state on first use), then the
  // benchmark's loop of `timed` (the side's frame with what the bench counts
  // around it) with `other` in its pauses.
  template <class Side, class Timed, class Other>
  void Run(benchmark::State& state, Side side, Timed timed, Other other) {
    for (int i = 0; i < m_nBlock; ++i) {
      side();
      other();
    }
    Start();
    for (auto _ : state) {
      timed();
      AfterFrame(state, other);
    }
  }

  // The ratio and each side's milliseconds per frame as counters of these
  // names, once a block ran.
  void Report(benchmark::State& state, const char* ratio, const char* sideMs, const char* otherMs) const {
    if (Ratio() <= 0.0) return;
    state.counters[ratio] = Ratio();
    state.counters[sideMs] = 1e3 * FrameSeconds();
    state.counters[otherMs] = 1e3 * OtherFrameSeconds();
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
