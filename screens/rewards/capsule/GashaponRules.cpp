/*
 * Pure arithmetic on server seconds passed in by the caller; no clock is read here.
 */
#include "screens/rewards/capsule/GashaponRules.h"

SGashaponFreeState GashaponFreeStateAt(int64_t now, int64_t lastFree, int64_t interval) {
  SGashaponFreeState state;
  // With interval 100, 97 elapsed seconds give a countdown of 1; at 98 none runs.
  if (now - lastFree + 1 < interval - 1) {
    state.countdownRunning = true;
    state.countdown = static_cast<float>(lastFree + interval - now - 2);
  }
  return state;
}

bool GashaponFreeDueAfterDraw(int64_t now, int64_t lastFree, int64_t interval) {
  return now - lastFree >= interval - 1;
}

SGashaponClockParts SplitGashaponCountdown(float seconds) {
  SGashaponClockParts parts;
  // The negated test also catches NaN. 3725 seconds split into 1, 2 and 5.
  if (!(seconds > 0)) return parts;
  const double left = seconds;
  parts.hours = static_cast<int32_t>(left / 3600);
  const double rest = left - parts.hours * 3600.0;
  parts.minutes = static_cast<int32_t>(rest / 60);
  parts.seconds = static_cast<int32_t>(rest - parts.minutes * 60.0);
  return parts;
}
