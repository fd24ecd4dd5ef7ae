#pragma once
// One line of the battle's notices (match events): its kind, its text as
// prepared for the screen (plain text, never a format) and how long it
// stays on screen.
#include <cstdint>
#include <string>

struct SBattleNotice {
  int32_t m_nKind = 0;
  std::string m_Text;
  // Seconds.
  float m_fDisplayTime = 0.0f;
};
