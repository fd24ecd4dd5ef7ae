/*
 * Splits second counts by integer division and puts the parts into a language text. The form with
 * seconds goes through SplitSeconds; the one without does its own 64-bit split, as SplitSeconds
 * takes an int.
 */
#include "screens/framework/util/labels/TimeSplit.h"

#include <algorithm>
#include <cstdint>

#include "GameSystem/src/text/CheckedFormat.h"
#include "screens/framework/util/kit/UIUtilities.h"

// 93784 splits into 1 day, 2 hours, 3 minutes and 4 seconds. A null pointer skips its part.
void SplitSeconds(int* days, int* hours, int* minutes, int* seconds, int totalSeconds) {
  const int rest = totalSeconds % 86400;
  if (days != nullptr) *days = totalSeconds / 86400;
  if (hours != nullptr) *hours = rest / 3600;
  if (minutes != nullptr) *minutes = rest % 3600 / 60;
  if (seconds != nullptr) *seconds = totalSeconds % 60;
}

std::string FormatTimeDHMS(int totalSeconds) {
  int days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  SplitSeconds(&days, &hours, &minutes, &seconds, totalSeconds);
  std::string text;
  CheckedFormat(&text, GetUITextByKey("GAME_UI_ITEM_LAB_MY_TIME_DHMS").c_str(), {days, hours, minutes, seconds});
  return text;
}

std::string FormatRemainingTimeDHM(int64_t seconds) {
  // Clamped before the division, which would otherwise yield negative parts.
  if (seconds < 0) seconds = 0;
  const int64_t rest = seconds % 86400;
  std::string text;
  CheckedFormat(&text, GetUITextByKey("GAME_UI_ITEM_LAB_MY_TIME_DHM").c_str(),
                {static_cast<long long>(seconds / 86400), static_cast<long long>(rest / 3600),
                 static_cast<long long>(rest % 3600 / 60)});
  return text;
}
