#include "screens/framework/util/labels/TimeSplit.h"

#include <algorithm>
#include <cstdint>

#include "GameSystem/src/text/CheckedFormat.h"
#include "screens/framework/util/kit/UIUtilities.h"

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

std::string FormatRemainTimeDHM(int64_t remainingSeconds) {
  const int64_t left = remainingSeconds > 0 ? remainingSeconds : 0;
  const int days = static_cast<int>(std::min<int64_t>(left / 86400, INT32_MAX));
  const int hours = static_cast<int>(left % 86400 / 3600);
  const int minutes = static_cast<int>(left % 3600 / 60);
  std::string text;
  CheckedFormat(&text, GetUITextByKey("GAME_UI_ITEM_LAB_MY_TIME_DHM").c_str(), {days, hours, minutes});
  return text;
}
