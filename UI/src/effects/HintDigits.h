#pragma once
// Counters of the hint elements are pictures of digits: a digit control's
// element shows the picture named by a format with the digit, and a blank
// position (a digit outside 0-9) the empty name, which shows nothing.
#include <cstdint>

class CBaseUI;

// The hash of the format with the digit; the empty name's hash outside 0-9.
uint32_t DigitPicture(const char* format, int digit);
// Sets the picture of the element and switches the control's "normal"
// status on or off.
void ShowDigit(CBaseUI* ui, const char* control, const char* element, const char* format, int digit, int shown);
// The significant digits of n (0-999) from the left, the rest blank (-1):
// 42 gives 4, 2, -1.
void SplitDigitsLeft(int n, int* digits);
