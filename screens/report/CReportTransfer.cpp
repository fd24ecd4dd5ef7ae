/*
 * Start fixes the targets and the duration, then each Step shares out what is left over the time
 * still left, so seconds added midway slow the rest of the count. The duration follows the
 * experience alone; the coins run in the same time.
 */
#include "screens/report/CReportTransfer.h"

#include <algorithm>

void CReportTransfer::Start(int64_t expBefore, int64_t totalExp, int32_t coinsBefore, int32_t totalCoins) {
  m_fSecondsLeft = std::min(kMaxSeconds, std::max(kMinSeconds, static_cast<float>(totalExp) / kExpPerSecond));
  m_nShownExp = expBefore;
  m_nTargetExp = expBefore + totalExp;
  m_nShownCoins = coinsBefore;
  m_nTargetCoins = static_cast<int64_t>(coinsBefore) + totalCoins;
}

int64_t CReportTransfer::StepOf(int64_t left, float dt, float secondsLeft) {
  if (left <= 0) return 0;
  // The last frame of the time takes what is left.
  if (dt >= secondsLeft) return left;
  // With 100 left, a dt of 0.5 and 4 seconds to go this is 12.5, cut to 12.
  const int64_t step = static_cast<int64_t>(static_cast<double>(left) * dt / secondsLeft);
  return std::min(left, std::max<int64_t>(1, step));
}

bool CReportTransfer::Step(float dt, int64_t* expStep, int32_t* coinStep) {
  *expStep = 0;
  *coinStep = 0;
  if (m_fSecondsLeft <= 0.0f) return false;
  if (dt < 0.0f) dt = 0.0f;
  *expStep = StepOf(m_nTargetExp - m_nShownExp, dt, m_fSecondsLeft);
  *coinStep = static_cast<int32_t>(StepOf(m_nTargetCoins - m_nShownCoins, dt, m_fSecondsLeft));
  m_nShownExp += *expStep;
  m_nShownCoins += *coinStep;
  m_fSecondsLeft -= dt;
  return true;
}
