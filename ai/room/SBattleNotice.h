#pragma once
// One line of the battle's system notices (match events): its kind, its
// text as prepared for the screen (plain text, never a format, at most
// kTextSize - 1 bytes) with its wide form, and how long it stays on screen.
#include <cstddef>
#include <cstdint>
#include <string>

struct SBattleNotice {
  static constexpr size_t kTextSize = 260;

  // The text, cut to whole characters of at most kTextSize - 1 bytes, and
  // its wide form.
  void SetText(const char* text);

  int32_t m_nKind = 0;
  std::string m_Text;
  char32_t m_wszText[kTextSize] = {};
  // Seconds left.
  float m_fDisplayTime = 0.0f;
};
