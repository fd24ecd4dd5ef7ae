#pragma once
// The battle report's count of the earned experience and coins into the
// player bar: from the values before the battle to the record's, over
// total ÷ 100 seconds (1 to 6), plus the seconds each rank-up pop-up adds.
// Each frame moves what is left × dt ÷ the time left (at least 1 while any
// is left), so the count lands exactly on the totals when its time runs
// out and never passes them. Pure; main thread only.
#include <cstdint>

class CReportTransfer {
 public:
  static constexpr float kMinSeconds = 1.0f;
  static constexpr float kMaxSeconds = 6.0f;
  static constexpr float kExpPerSecond = 100.0f;

  // Starts from expBefore / coinsBefore towards + totalExp / + totalCoins.
  void Start(int64_t expBefore, int64_t totalExp, int32_t coinsBefore, int32_t totalCoins);
  // One frame; the steps moved are returned. False once nothing is left to
  // run (the time is up): the shown values are then the totals.
  bool Step(float dt, int64_t* expStep, int32_t* coinStep);
  // A rank-up pop-up holds the count for this long more.
  void AddSeconds(float seconds) { m_fSecondsLeft += seconds; }

  bool IsRunning() const { return m_fSecondsLeft > 0.0f; }
  float GetSecondsLeft() const { return m_fSecondsLeft; }
  int64_t GetShownExp() const { return m_nShownExp; }
  int32_t GetShownCoins() const { return static_cast<int32_t>(m_nShownCoins); }

 private:
  static int64_t StepOf(int64_t left, float dt, float secondsLeft);

  float m_fSecondsLeft = -1.0f;
  int64_t m_nShownExp = 0;
  int64_t m_nTargetExp = 0;
  int64_t m_nShownCoins = 0;
  int64_t m_nTargetCoins = 0;
};
