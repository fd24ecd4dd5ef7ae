/*
 * Splits a count of seconds into days, hours, minutes and seconds, and fills a localised text with
 * them.
 */
#include "screens/framework/util/TimeSplit.h"

#include "GameSystem/src/text/CheckedFormat.h"
#include "screens/framework/util/UIUtilities.h"

// Null outputs are skipped. 93784 gives 1 day with 7384 left over, hence 2 hours, 3 minutes and 4
// seconds.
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
