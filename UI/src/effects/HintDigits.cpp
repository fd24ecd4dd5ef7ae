/*
 * Turns digits into hashed picture names and puts them on digit controls, and splits a counter
 * into the digits to show.
 */
#include "UI/src/effects/HintDigits.h"

#include <cstdio>

#include "UI/src/hud/CBaseUI.h"
#include "VoEngine/src/core/VoHashName.h"

uint32_t DigitPicture(const char* format, int digit) {
  if (digit < 0 || digit > 9) return Engine::HashName("");
  // The format takes exactly one integer; names longer than 63 characters would be cut before
  // hashing.
  char name[64];
  std::snprintf(name, sizeof(name), format, digit);
  return Engine::HashName(name);
}

void ShowDigit(CBaseUI* ui, const char* control, const char* element, const char* format, int digit, int shown) {
  const uint32_t controlHash = Engine::HashName(control);
  ui->SetElementAnimation(controlHash, Engine::HashName(element), DigitPicture(format, digit));
  ui->ShowControlStatus(controlHash, Engine::HashName("normal"), shown);
}

void SplitDigitsLeft(int n, int* digits) {
  // 305 gives 3, 0, 5: a zero inside the number is kept, only unused positions on the right become
  // -1.
  if (n >= 100) {
    digits[0] = n / 100;
    digits[1] = n / 10 % 10;
    digits[2] = n % 10;
  } else if (n >= 10) {
    digits[0] = n / 10;
    digits[1] = n % 10;
    digits[2] = -1;
  } else {
    digits[0] = n;
    digits[1] = -1;
    digits[2] = -1;
  }
}
