/*
 * Splits a number into digits and shows each one as a picture on a widget's control. A digit of -1
 * marks an unused place, and DigitPicture builds a picture name only for 0 to 9.
 */
#include "UI/src/HintDigits.h"

#include <cstdio>

#include "UI/src/CBaseUI.h"
#include "VoEngine/src/core/VoHashName.h"

uint32_t DigitPicture(const char* format, int digit) {
  if (digit < 0 || digit > 9) return Engine::HashName("");
  char name[64];
  std::snprintf(name, sizeof(name), format, digit);
  return Engine::HashName(name);
}

void ShowDigit(CBaseUI* ui, const char* control, const char* element, const char* format, int digit, int shown) {
  const uint32_t controlHash = Engine::HashName(control);
  ui->SetElementAnimation(controlHash, Engine::HashName(element), DigitPicture(format, digit));
  ui->ShowControlStatus(controlHash, Engine::HashName("normal"), shown);
}

// Digits are packed to the left: 7 gives 7, -1, -1, then 42 gives 4, 2, -1 and 305 gives 3, 0, 5.
// It expects 0 to 999, as the first entry holds all the hundreds.
void SplitDigitsLeft(int n, int* digits) {
  const int hundreds = n / 100;
  const int tens = n / 10 % 10;
  const int units = n % 10;
  if (n >= 100) {
    digits[0] = hundreds;
    digits[1] = tens;
    digits[2] = units;
  } else if (n >= 10) {
    digits[0] = tens;
    digits[1] = units;
    digits[2] = -1;
  } else {
    digits[0] = units;
    digits[1] = -1;
    digits[2] = -1;
  }
}
