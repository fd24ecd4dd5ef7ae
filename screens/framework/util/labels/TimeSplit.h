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
// "GAME_UI_ITEM_LAB_MY_TIME_DHM" filled with days, hours and minutes
// (seconds below a minute count as none; a time past reads as none); the
// language's text goes through the checked formatter.
std::string FormatRemainingTimeDHM(int64_t seconds);
