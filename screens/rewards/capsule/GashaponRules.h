#pragma once
// The capsule machine's free-draw timing as the dialog reads it from a
// reply: whether a countdown runs and how long, whether the free draw is
// due again after a draw, and a countdown cut into whole hours, minutes and
// seconds. All times are server seconds.
#include <cstdint>

struct SGashaponFreeState {
  bool countdownRunning = false;
  // Seconds left; 0 when no countdown runs.
  float countdown = 0;
};

struct SGashaponClockParts {
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
};

// The dialog's mode from the machine's reply: a countdown while the
// interval has not run out, else the free draw.
SGashaponFreeState GashaponFreeStateAt(int64_t now, int64_t lastFree, int64_t interval);
// After a draw: the free draw is already due again.
bool GashaponFreeDueAfterDraw(int64_t now, int64_t lastFree, int64_t interval);
// Each part truncated toward zero; a negative countdown is all zeros.
SGashaponClockParts SplitGashaponCountdown(float seconds);
