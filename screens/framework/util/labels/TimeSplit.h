#pragma once
// Countdowns as days, hours, minutes and seconds: the shops' remaining times
// and the arena's reward clock split a second count the same way.
#include <cstdint>
#include <string>

// Whole days, then the hours, minutes and seconds left over; integer
// division, so a negative count splits into negative parts.
void SplitSeconds(int* days, int* hours, int* minutes, int* seconds, int totalSeconds);
// "GAME_UI_ITEM_LAB_MY_TIME_DHMS" in the current language with the split
// parts, through the checked formatter.
std::string FormatTimeDHMS(int totalSeconds);
// "GAME_UI_ITEM_LAB_MY_TIME_DHM" with the whole days, hours and minutes of a
// remaining time; a time already past reads as zero.
std::string FormatRemainTimeDHM(int64_t remainingSeconds);
