/*
 * Shows an objective as counts or as a clock, using digit controls. SetCondition only stores the
 * values; the next Step switches all the controls off and then turns on those that the current
 * kind needs. A change of kind or a shorter number therefore leaves no old digits behind.
 */
#include "UI/src/effects/CLevelConditionUI.h"

#include "UI/src/effects/HintDigits.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Each control that ShowCounts or ShowClock turns on has to be listed here, or it would stay on
// after the objective is hidden or changes kind.
const char* const kControls[] = {
    "SystemHintUI_Boss",         "SystemHintUI_Kill",          "SystemHintUI_Wave",
    "SystemHintUI_CurKillHundred", "SystemHintUI_CurKillTen",  "SystemHintUI_CurKillDig",
    "SystemHintUI_Slant",        "SystemHintUI_TotalKillHundred", "SystemHintUI_TotalKillTen",
    "SystemHintUI_TotalKillDig", "SystemHintUI_MiniteHundred", "SystemHintUI_MiniteKillTen",
    "SystemHintUI_MiniteKillDig", "SystemHintUI_Colon",        "SystemHintUI_SecondKillTen",
    "SystemHintUI_SecondDig"};

int32_t Clamp999(int32_t value) { return value < 0 ? 0 : (value > 999 ? 999 : value); }

}  // namespace

void CLevelConditionUI::SetCondition(int32_t shown, int32_t red, int32_t kind, int32_t current, int32_t target) {
  m_bShown = shown;
  m_bRed = red;
  m_nKind = kind;
  m_nCurrent = Clamp999(current);
  // A time target is in seconds and stays whole: 1200 is 20 minutes, while a cut to 999 would read
  // 16:39.
  m_nTarget = kind == kTime ? target : Clamp999(target);
}

void CLevelConditionUI::BuildKeys() {
  AddKey("LevelConditionUI_Btn", nullptr, 0);
  SetKeyEnabled(Engine::HashName("LevelConditionUI_Btn"), 1);
}

void CLevelConditionUI::Step(float step) {
  for (const char* control : kControls) SetKeyEnabled(Engine::HashName(control), 0);
  if (m_bShown) {
    // A kind outside the four known ones shows nothing.
    if (m_nKind == kTime) {
      ShowClock();
    } else if (m_nKind == kBoss || m_nKind == kKills || m_nKind == kWaves) {
      ShowCounts();
    }
  }
  CBaseUI::Step(step);
}

void CLevelConditionUI::ShowCounts() {
  const char* label = m_nKind == kBoss ? "SystemHintUI_Boss" : m_nKind == kKills ? "SystemHintUI_Kill"
                                                                                  : "SystemHintUI_Wave";
  const uint32_t status = Engine::HashName(m_bRed ? "active" : "normal");
  ShowControlStatus(Engine::HashName(label), status, 1);
  const char* format = m_bRed ? "condition_red_%d" : "condition_%d";
  // -1 marks a leading place without a digit: 7 gives -1, -1, 7 and 42 gives -1, 4, 2, while the
  // inner zero of 305 is kept.
  const int current[3] = {m_nCurrent >= 100 ? m_nCurrent / 100 : -1, m_nCurrent >= 10 ? m_nCurrent / 10 % 10 : -1,
                          m_nCurrent % 10};
  ShowDigit(this, "SystemHintUI_CurKillHundred", "normal", format, current[0], 1);
  ShowDigit(this, "SystemHintUI_CurKillTen", "normal", format, current[1], 1);
  ShowDigit(this, "SystemHintUI_CurKillDig", "normal", format, current[2], 1);
  ShowControlStatus(Engine::HashName("SystemHintUI_Slant"), status, 1);
  int target[3];
  SplitDigitsLeft(m_nTarget, target);
  ShowDigit(this, "SystemHintUI_TotalKillHundred", "normal", format, target[0], 1);
  ShowDigit(this, "SystemHintUI_TotalKillTen", "normal", format, target[1], 1);
  ShowDigit(this, "SystemHintUI_TotalKillDig", "normal", format, target[2], 1);
}

void CLevelConditionUI::ShowClock() {
  // The clock counts down and stops at zero. A target of 125 with 50 gone leaves 75 seconds, drawn
  // as 01:15.
  const int seconds = m_nTarget > m_nCurrent ? m_nTarget - m_nCurrent : 0;
  const int minutes = seconds / 60;
  const char* format = m_bRed ? "condition_red_%d" : "condition_%d";
  // The hundreds place appears only from 100 minutes on; the tens place is drawn even when it is
  // 0.
  ShowDigit(this, "SystemHintUI_MiniteHundred", "normal", format, minutes >= 100 ? minutes / 100 % 10 : -1, 1);
  ShowDigit(this, "SystemHintUI_MiniteKillTen", "normal", format, minutes / 10 % 10, 1);
  ShowDigit(this, "SystemHintUI_MiniteKillDig", "normal", format, minutes % 10, 1);
  ShowControlStatus(Engine::HashName("SystemHintUI_Colon"), Engine::HashName(m_bRed ? "active" : "normal"), 1);
  ShowDigit(this, "SystemHintUI_SecondKillTen", "normal", format, seconds % 60 / 10, 1);
  ShowDigit(this, "SystemHintUI_SecondDig", "normal", format, seconds % 10, 1);
}
