/*
 * Rebuilds the wave display on every step: the picture and all digit places are switched off, then
 * those the current number needs are switched on again. A place left over from a longer number
 * therefore goes dark without being tracked.
 */
#include "UI/src/effects/CWaveNumHintUI.h"

#include "UI/src/effects/HintDigits.h"
#include "VoEngine/src/core/VoHashName.h"

void CWaveNumHintUI::Step(float step) {
  const char* const places[3] = {"SystemHintUI_Wave_Hint_WaveNum1", "SystemHintUI_Wave_Hint_WaveNum2",
                                 "SystemHintUI_Wave_Hint_WaveNum3"};
  const uint32_t picture = Engine::HashName("SystemHintUI_Wave_Hint_WaveImg");
  SetKeyEnabled(picture, 0);
  for (const char* place : places) SetKeyEnabled(Engine::HashName(place), 0);
  if (m_bShown) {
    ShowControlStatus(picture, Engine::HashName("normal"), 1);
    const int hundreds = m_nWave / 100;
    const int tens = m_nWave / 10 % 10;
    const int units = m_nWave % 10;
    const char* format = "condition_red_%d";
    // A single digit takes the middle place, two digits the first two: 7 shows on place 2, 42 as 4
    // and 2 on places 1 and 2, and 107 fills all three.
    if (m_nWave < 10) {
      ShowDigit(this, places[1], "hero", format, units, 1);
    } else if (m_nWave < 100) {
      ShowDigit(this, places[0], "hero", format, tens, 1);
      ShowDigit(this, places[1], "hero", format, units, 1);
    } else {
      ShowDigit(this, places[0], "hero", format, hundreds, 1);
      ShowDigit(this, places[1], "hero", format, tens, 1);
      ShowDigit(this, places[2], "hero", format, units, 1);
    }
  }
  CBaseUI::Step(step);
}
